// Server-page connection code and server objects, driven through the real dialogs from the
// main window's menu.
#include "app/ShellIds.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/Encoding.h"
#include "serverpages/ServerPageIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/Runs.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using harness::Window;

namespace cmd = shell_ids::cmd;

// The Access connection.
constexpr int kDatabase = server_page_ids::access::kDatabase, kConn = server_page_ids::access::kConn,
              kConnStr = server_page_ids::access::kConnStr, kRelative = server_page_ids::access::kRelativePath;
// The server logins.
constexpr int kConnName = server_page_ids::login::kConnName, kServer = server_page_ids::login::kServer,
              kUser = server_page_ids::login::kUser, kPassword = server_page_ids::login::kPassword,
              kDbName = server_page_ids::login::kDatabase;
// The server object's name.
constexpr int kObject = server_page_ids::create_object::kObject;

using harness::Command;
using harness::RunSession;
using harness::Session;

// Takes the script by value and moves it into the one-command initializer, so a caller can hand
// over a temporary lambda. The tests compare the returned text as the command's whole output.
std::string RunOne(int command, int templateId, harness::Script script)
{
    return harness::RunOne({command, templateId, std::move(script)});
}

// ---- Access -------------------------------------------------------------------------------

struct AccessCase {
    // Shown in the failure trace through operator<<, so it should tell the rows apart.
    const char* name;
    // Typed in each run, even when empty, so unlike the two names below it must not be null.
    const char* database;
    // An empty string is not the same as nullptr here: it is typed and wipes the seed. The row
    // with connStr "" therefore expects an assignment that starts with the equals sign.
    const char* conn;     // nullptr: the seeded name is kept
    const char* connStr;  // nullptr: the seeded name is kept
    // Whether the script clicks the relative-path box. In the ASP text the path then moves out of
    // the DBQ literal into a server.mappath call; the VB text stays the same.
    bool relative;
    // Expected text of the ASP command. Lines are parted by \r\n and the last line has no break
    // after it, so an added trailing break fails the comparison.
    const char* asp;
    // Expected text of the VB command for the same typed values. It never contains connStr.
    const char* vb;
};

// gtest's PrintToString finds this operator by argument-dependent lookup, so it has to stay in the
// namespace of AccessCase. Without it the trace would show the raw bytes of the struct instead of
// the name.
std::ostream& operator<<(std::ostream& os, const AccessCase& c) { return os << c.name; }

// Each row is one set of typed values with both expected texts. With shop.mdb and no tick the ASP
// line reads "DBQ=shop.mdb"+";DefaultDir=..."; with data/shop.mdb ticked the literal ends after
// DBQ= and server.mappath("data/shop.mdb") is joined on. A typed quote is doubled in both
// languages, so a"b.mdb becomes a""b.mdb. Blanks around a value stay, and a value that spells a
// hole such as {{conn}} is not filled in again.
const AccessCase kAccessCases[] = {
    {"accepted at once", "", nullptr, nullptr, false,
     "Set conn=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "connstr=\"DBQ=\"+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "conn.Open connstr",
     "dim conn As ADODB.Connection\r\n"
     "Set conn= New ADODB.Connection\r\n"
     "conn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = ;\""},
    {"database file", "shop.mdb", nullptr, nullptr, false,
     "Set conn=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "connstr=\"DBQ=shop.mdb\"+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "conn.Open connstr",
     "dim conn As ADODB.Connection\r\n"
     "Set conn= New ADODB.Connection\r\n"
     "conn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = shop.mdb;\""},
    {"relative path", "data/shop.mdb", nullptr, nullptr, true,
     "Set conn=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "connstr=\"DBQ=\"+server.mappath(\"data/shop.mdb\")+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "conn.Open connstr",
     "dim conn As ADODB.Connection\r\n"
     "Set conn= New ADODB.Connection\r\n"
     "conn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = data/shop.mdb;\""},
    {"relative path, empty name", "", nullptr, nullptr, true,
     "Set conn=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "connstr=\"DBQ=\"+server.mappath(\"\")+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "conn.Open connstr",
     "dim conn As ADODB.Connection\r\n"
     "Set conn= New ADODB.Connection\r\n"
     "conn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = ;\""},
    {"renamed variables", "d:\\网站\\数据 库.mdb", "adoConn", "strConn", false,
     "Set adoConn=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "strConn=\"DBQ=d:\\网站\\数据 库.mdb\"+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "adoConn.Open strConn",
     "dim adoConn As ADODB.Connection\r\n"
     "Set adoConn= New ADODB.Connection\r\n"
     "adoConn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = d:\\网站\\数据 库.mdb;\""},
    {"quotes doubled in the VBScript and VB strings", "a\"b.mdb", nullptr, nullptr, true,
     "Set conn=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "connstr=\"DBQ=\"+server.mappath(\"a\"\"b.mdb\")+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "conn.Open connstr",
     "dim conn As ADODB.Connection\r\n"
     "Set conn= New ADODB.Connection\r\n"
     "conn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = a\"\"b.mdb;\""},
    {"renamed, relative, blanks kept", " db.mdb ", " c ", "", true,
     "Set  c =Server.CreateObject(\"ADODB.Connection\")\r\n"
     "=\"DBQ=\"+server.mappath(\" db.mdb \")+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     " c .Open ",
     "dim  c  As ADODB.Connection\r\n"
     "Set  c = New ADODB.Connection\r\n"
     " c .Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source =  db.mdb ;\""},
    {"names of the text's holes typed as values", "{{conn}}.mdb", "{{connstr}}", "{{database}}{{", true,
     "Set {{connstr}}=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "{{database}}{{=\"DBQ=\"+server.mappath(\"{{conn}}.mdb\")+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "{{connstr}}.Open {{database}}{{",
     "dim {{connstr}} As ADODB.Connection\r\n"
     "Set {{connstr}}= New ADODB.Connection\r\n"
     "{{connstr}}.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = {{conn}}.mdb;\""},
};

// Builds the script that both commands of a case run. The lambda keeps a reference to the case, so
// the case must outlive the run; the rows of kAccessCases are static and do.
harness::Script FillAccess(const AccessCase& c)
{
    return [&c](Window& w) {
        EXPECT_EQ(w.Caption(), "连接到ACCESS数据库");
        // Typed without a condition, so the rows with an empty name also go through typing and
        // don't just leave the field alone.
        w.Type(kDatabase, c.database);
        // Tests the pointer, not the length: nullptr keeps the seed "conn", while "" would replace
        // it.
        if (c.conn)
            w.Type(kConn, c.conn);
        if (c.connStr)
            w.Type(kConnStr, c.connStr);
        // A click toggles the box, so this gives the wanted state only because the dialog opens
        // with the box unticked.
        if (c.relative)
            w.Click(kRelative);
        // Proves both halves of that: without a click the box must be unticked at opening, and
        // with one click it must now be ticked. It has to run before Ok ends the dialog.
        EXPECT_EQ(w.Checked(kRelative), c.relative);
        w.Ok();
    };
}

TEST(AccessConnection, AspAndVbTexts)
{
    // One fill serves two runs per case, because both commands open the same template and differ
    // only in the text they write.
    for (const AccessCase& c : kAccessCases) {
        // Names the case in failures from inside the dialog script too, since the script runs
        // within this scope.
        SCOPED_TRACE(::testing::PrintToString(c));
        EXPECT_EQ(RunOne(cmd::kAccessAsp, server_page_ids::access::kTemplate, FillAccess(c)), c.asp);
        EXPECT_EQ(RunOne(cmd::kAccessVb, server_page_ids::access::kTemplate, FillAccess(c)), c.vb);
    }
}

TEST(AccessConnection, VbIgnoresTheConnectionStringNameAndTheBox)
{
    // The two inputs that are expected to leave no mark on the VB text; database and connection
    // name stay fixed across the runs.
    struct Variant {
        const char* connStr;
        bool relative;
    };
    // The first row repeats the dialog's own seeds as the baseline. The others tick the box,
    // rename the string, or do both with an empty name.
    const Variant variants[] = {{"connstr", false}, {"connstr", true}, {"cs", false}, {"", true}};
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.connStr);
        const std::string text = RunOne(cmd::kAccessVb, server_page_ids::access::kTemplate, [&](Window& w) {
            w.Type(kDatabase, "shop.mdb");
            w.Type(kConn, "cn");
            w.Type(kConnStr, v.connStr);
            if (v.relative)
                w.Click(kRelative);
            w.Ok();
        });
        // One expected text for all variants: neither "cs" nor a server.mappath call may show up
        // in it, while the typed "cn" stands in all three lines.
        EXPECT_EQ(text,
                  "dim cn As ADODB.Connection\r\n"
                  "Set cn= New ADODB.Connection\r\n"
                  "cn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = shop.mdb;\"");
    }
}

// Each run of the Access dialog starts from the seeds, whatever was typed, ticked or cancelled
// before, and from either command.
TEST(AccessConnection, OpensWithTheSeedsEveryTime)
{
    // The opening state of one dialog, copied out as plain values because the checks run after the
    // session, when the dialogs have ended.
    struct Seen {
        std::string database, conn, connStr;
        bool relative;
    };
    std::vector<Seen> seen;
    // Appends one entry per dialog opened, so the order of the entries is the order of the
    // commands.
    auto note = [&](Window& w) {
        seen.push_back({w.Text(kDatabase).str(), w.Text(kConn).str(), w.Text(kConnStr).str(), w.Checked(kRelative)});
    };
    // Notes the state first and changes it afterwards; the other way round the entry would hold
    // the typed values. It changes all four inputs, so any one of them carried over would show in
    // the next entry.
    auto typeOthers = [&](Window& w) {
        note(w);
        w.Type(kDatabase, "other.mdb");
        w.Type(kConn, "cn");
        w.Type(kConnStr, "cs");
        w.Click(kRelative);
    };
    // The order matters: an accepted dialog, then a cancelled one, then the other command, and
    // last a run that types nothing. Each of the last three opens after a dialog whose fields were
    // all changed.
    const Session s = RunSession({
        {cmd::kAccessAsp, server_page_ids::access::kTemplate,
         [&](Window& w) {
             typeOthers(w);
             w.Ok();
         }},
        {cmd::kAccessAsp, server_page_ids::access::kTemplate,
         [&](Window& w) {
             typeOthers(w);
             // Cancels with all fields changed, which must neither write a text nor alter what the
             // next dialog opens with.
             w.Cancel();
         }},
        {cmd::kAccessVb, server_page_ids::access::kTemplate,
         [&](Window& w) {
             typeOthers(w);
             w.Ok();
         }},
        {cmd::kAccessAsp, server_page_ids::access::kTemplate,
         [&](Window& w) {
             // Accepts the dialog untouched, so output 3 is built from the seeds alone.
             note(w);
             w.Ok();
         }},
    });
    // Four dialogs must have been seen. An assertion and not an expectation, because with fewer
    // entries the loop below would pass without having checked them all.
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& x : seen) {
        EXPECT_EQ(x.database, "");
        EXPECT_EQ(x.conn, "conn");
        EXPECT_EQ(x.connStr, "connstr");
        EXPECT_FALSE(x.relative);
    }
    // Stops the test before outputs 0 to 3 are indexed. There is one entry per command, the
    // cancelled one included.
    ASSERT_EQ(s.output.size(), 4u);
    // All four typed values at work: cn and cs as names, other.mdb as the path, and the ticked box
    // as server.mappath.
    EXPECT_EQ(s.output[0],
              "Set cn=Server.CreateObject(\"ADODB.Connection\")\r\n"
              "cs=\"DBQ=\"+server.mappath(\"other.mdb\")+\";"
              "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
              "cn.Open cs");
    // The second dialog was cancelled, so the output after it is still the text of the first.
    EXPECT_EQ(s.output[1], s.output[0]);
    // The box was ticked and "cs" typed here as well, yet the VB text takes up neither.
    EXPECT_EQ(s.output[2],
              "dim cn As ADODB.Connection\r\n"
              "Set cn= New ADODB.Connection\r\n"
              "cn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = other.mdb;\"");
    // With the seeds the empty path leaves "DBQ=" directly followed by the join, and no mappath
    // call since the box is unticked again.
    EXPECT_EQ(s.output[3],
              "Set conn=Server.CreateObject(\"ADODB.Connection\")\r\n"
              "connstr=\"DBQ=\"+\";"
              "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
              "conn.Open connstr");
    // After each command the window must show exactly the text that was generated.
    EXPECT_EQ(s.shown, s.output);
}

// ---- SQL Server, Oracle, PHP and JSP ------------------------------------------------------

struct ConnCase {
    const char* name;
    // Together with templateId this picks what is tested: the PDO and mysqli commands reuse the
    // PHP dialog and JDBC 4 reuses the JSP one, so the template alone does not decide the text.
    int command;
    int templateId;
    // Compared while the dialog is open. The rows with a connection name field all share one
    // caption, so it does not tell PHP from JSP.
    const char* caption;
    // Decides whether the script touches kConnName at all. The SQL Server and Oracle texts carry
    // the fixed names cnn and adocon instead of a typed one.
    bool hasConnName;  // the MySQL dialogs
    bool empty;        // accept at once; otherwise fill every field with a distinct value
    // The whole text including its final line break where there is one: the ASP texts end without
    // \r\n, the PHP and JSP texts with it.
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const ConnCase& c) { return os << c.name; }

const ConnCase kConnCases[] = {
    {"SQL Server", cmd::kSqlServerAsp, server_page_ids::login::kSqlServerTemplate, "ASP连接SQL Server数据库", false,
     false,
     "set cnn = server.createobject(\"ADODB.Connection\")\r\n"
     "cnn.open \"PROVIDER=SQLOLEDB;DATA SOURCE=192.168.0.7;UID=sa;PWD=Pa$5 \"\"w\\0'rd;DATABASE=商城\""},
    {"SQL Server, empty", cmd::kSqlServerAsp, server_page_ids::login::kSqlServerTemplate, "ASP连接SQL Server数据库",
     false, true,
     "set cnn = server.createobject(\"ADODB.Connection\")\r\n"
     "cnn.open \"PROVIDER=SQLOLEDB;DATA SOURCE=;UID=;PWD=;DATABASE=\""},
    {"Oracle", cmd::kOracleAsp, server_page_ids::login::kOracleTemplate, "ASP连接Oracle数据库", false, false,
     "set adocon=Server.Createobject(\"adodb.connection\")\r\n"
     "adocon.open\"Driver={microsoft odbc for oracle};server=192.168.0.7.商城;uid=sa;pwd=Pa$5 \"\"w\\0'rd;\""},
    {"Oracle, empty", cmd::kOracleAsp, server_page_ids::login::kOracleTemplate, "ASP连接Oracle数据库", false, true,
     "set adocon=Server.Createobject(\"adodb.connection\")\r\n"
     "adocon.open\"Driver={microsoft odbc for oracle};server=.;uid=;pwd=;\""},
    {"PHP", cmd::kPhpMySql, server_page_ids::login::kPhpMySqlTemplate, "连接MySQL Server数据库", true, false,
     "$link=mysql_connect (\"192.168.0.7\", \"sa\",\"Pa\\$5 \\\"w\\\\0'rd\");\r\n"
     "mysql_select_db(\"商城\");\r\n"},
    {"PHP, empty", cmd::kPhpMySql, server_page_ids::login::kPhpMySqlTemplate, "连接MySQL Server数据库", true, true,
     "$=mysql_connect (\"\", \"\",\"\");\r\n"
     "mysql_select_db(\"\");\r\n"},
    {"JSP", cmd::kJspMySql, server_page_ids::login::kJspMySqlTemplate, "连接MySQL Server数据库", true, false,
     "<%@ page import=\"java.sql.*\"%>\r\n"
     "<%\r\n"
     "try{\r\n"
     "Class.forName(\"com.mysql.jdbc.Driver\").newInstance();\r\n"
     "}catch (Exception ex){\r\n"
     "\tout.println(ex.toString());\r\n"
     "}String xDb_Conn_Str = \"jdbc:mysql://192.168.0.7:3306/商城\";\r\n"
     "Connection link = null;\r\n"
     "try{\r\n"
     "link= DriverManager.getConnection(xDb_Conn_Str,\"sa\",\"Pa$5 \\\"w\\\\0'rd\");\r\n"
     "}catch (SQLException ex){\r\n"
     "out.println(ex.toString());\r\n"
     "}\r\n"
     "%>\r\n"},
    {"JSP, empty", cmd::kJspMySql, server_page_ids::login::kJspMySqlTemplate, "连接MySQL Server数据库", true, true,
     "<%@ page import=\"java.sql.*\"%>\r\n"
     "<%\r\n"
     "try{\r\n"
     "Class.forName(\"com.mysql.jdbc.Driver\").newInstance();\r\n"
     "}catch (Exception ex){\r\n"
     "\tout.println(ex.toString());\r\n"
     "}String xDb_Conn_Str = \"jdbc:mysql://:3306/\";\r\n"
     "Connection  = null;\r\n"
     "try{\r\n"
     "= DriverManager.getConnection(xDb_Conn_Str,\"\",\"\");\r\n"
     "}catch (SQLException ex){\r\n"
     "out.println(ex.toString());\r\n"
     "}\r\n"
     "%>\r\n"},
    // Today's forms, on the same dialogs.
    {"PDO", cmd::kPhpPdo, server_page_ids::login::kPhpMySqlTemplate, "连接MySQL Server数据库", true, false,
     "$link = new PDO(\"mysql:host=192.168.0.7;port=3306;dbname=商城;charset=utf8mb4\",\r\n"
     "\t\"sa\", \"Pa\\$5 \\\"w\\\\0'rd\",\r\n"
     "\t[PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);\r\n"},
    {"PDO, empty", cmd::kPhpPdo, server_page_ids::login::kPhpMySqlTemplate, "连接MySQL Server数据库", true, true,
     "$ = new PDO(\"mysql:host=;port=3306;dbname=;charset=utf8mb4\",\r\n"
     "\t\"\", \"\",\r\n"
     "\t[PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);\r\n"},
    {"mysqli", cmd::kPhpMysqli, server_page_ids::login::kPhpMySqlTemplate, "连接MySQL Server数据库", true, false,
     "$link = mysqli_init();\r\n"
     "$link->options(MYSQLI_SET_CHARSET_NAME, \"utf8mb4\");\r\n"
     "$link->real_connect(\"192.168.0.7\", \"sa\", \"Pa\\$5 \\\"w\\\\0'rd\", \"商城\");\r\n"
     "if ($link->connect_errno) {\r\n"
     "\tdie(\"Connect failed: \" . $link->connect_error);\r\n"
     "}\r\n"},
    {"mysqli, empty", cmd::kPhpMysqli, server_page_ids::login::kPhpMySqlTemplate, "连接MySQL Server数据库", true, true,
     "$ = mysqli_init();\r\n"
     "$->options(MYSQLI_SET_CHARSET_NAME, \"utf8mb4\");\r\n"
     "$->real_connect(\"\", \"\", \"\", \"\");\r\n"
     "if ($->connect_errno) {\r\n"
     "\tdie(\"Connect failed: \" . $->connect_error);\r\n"
     "}\r\n"},
    {"JDBC 4", cmd::kJspJdbc4, server_page_ids::login::kJspMySqlTemplate, "连接MySQL Server数据库", true, false,
     "<%@ page import=\"java.sql.*\" pageEncoding=\"UTF-8\"%>\r\n"
     "<%\r\n"
     "String xDb_Conn_Str = \"jdbc:mysql://192.168.0.7:3306/商城\";\r\n"
     "try (Connection link = DriverManager.getConnection(xDb_Conn_Str, \"sa\", \"Pa$5 \\\"w\\\\0'rd\")) {\r\n"
     "\t// statements on link\r\n"
     "} catch (SQLException ex) {\r\n"
     "\tout.println(ex.toString());\r\n"
     "}\r\n"
     "%>\r\n"},
    {"JDBC 4, empty", cmd::kJspJdbc4, server_page_ids::login::kJspMySqlTemplate, "连接MySQL Server数据库", true, true,
     "<%@ page import=\"java.sql.*\" pageEncoding=\"UTF-8\"%>\r\n"
     "<%\r\n"
     "String xDb_Conn_Str = \"jdbc:mysql://:3306/\";\r\n"
     "try (Connection  = DriverManager.getConnection(xDb_Conn_Str, \"\", \"\")) {\r\n"
     "\t// statements on \r\n"
     "} catch (SQLException ex) {\r\n"
     "\tout.println(ex.toString());\r\n"
     "}\r\n"
     "%>\r\n"},
};

// The typed values stand in string literals of their language, escaped as it needs: the
// password holds a dollar sign, a double quote, a backslash and an apostrophe.
TEST(ConnectionCode, Texts)
{
    for (const ConnCase& c : kConnCases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        // Filled inside the dialog and checked after the run, for filled and empty rows alike.
        std::vector<std::string> atOpen;
        const std::string text = RunOne(c.command, c.templateId, [&](Window& w) {
            EXPECT_EQ(w.Caption(), c.caption);
            // kConnName is added only where the dialog has it, so four or five fields are read.
            std::vector<int> fields = {kServer, kUser, kPassword, kDbName};
            if (c.hasConnName)
                fields.push_back(kConnName);
            // Reads each field before anything is typed; moved below the typing it would record
            // the typed values.
            for (int id : fields)
                atOpen.push_back(w.Text(id).str());
            // Empty rows go straight to Ok, which pins that the dialogs accept blank fields and
            // still write a text.
            if (!c.empty) {
                if (c.hasConnName)
                    w.Type(kConnName, "link");
                w.Type(kServer, "192.168.0.7");
                w.Type(kUser, "sa");
                // In this C++ literal \\0 is a backslash followed by the digit 0, not a NUL, so
                // the typed password is 11 characters long.
                w.Type(kPassword, "Pa$5 \"w\\0'rd");
                w.Type(kDbName, "商城");
            }
            w.Ok();
        });
        EXPECT_EQ(text, c.expected);
        // These dialogs have no seeds, unlike the Access one: each field read at opening must be
        // blank.
        for (const std::string& t : atOpen)
            EXPECT_EQ(t, "");
    }
}

// Each field typed with the name of another field's hole in the text, and the conn hole's
// name in the database: each stands in the text as typed.
TEST(ConnectionCode, TypedHoleNamesStayAsTyped)
{
    // The values form a chain: server holds the user hole, user the password hole, and so on. If
    // the holes were filled one after another over the growing text, a value put in early would be
    // taken for a hole and replaced again. The last value also ends in an unclosed {{, which must
    // not swallow the text behind it.
    const std::pair<int, const char*> typed[] = {{kConnName, "{{server}}"}, {kServer, "{{user}}"},
                                                 {kUser, "{{password}}"},   {kPassword, "{{database}}"},
                                                 {kDbName, "{{conn}}{{"}};
    const std::string text = RunOne(cmd::kPhpMysqli, server_page_ids::login::kPhpMySqlTemplate, [&](Window& w) {
        for (const auto& [id, value] : typed)
            w.Type(id, value);
        w.Ok();
    });
    // The first dollar sign belongs to the text and the typed {{server}} follows it, hence the
    // ${{server}} at each use of the connection name.
    EXPECT_EQ(text,
              "${{server}} = mysqli_init();\r\n"
              "${{server}}->options(MYSQLI_SET_CHARSET_NAME, \"utf8mb4\");\r\n"
              "${{server}}->real_connect(\"{{user}}\", \"{{password}}\", \"{{database}}\", \"{{conn}}{{\");\r\n"
              "if (${{server}}->connect_errno) {\r\n"
              "\tdie(\"Connect failed: \" . ${{server}}->connect_error);\r\n"
              "}\r\n");
}

// Typed passwords are shown masked; the other fields show what was typed.
TEST(ConnectionCode, PasswordIsMasked)
{
    // All seven login commands, though they share four templates, since each command opens its
    // dialog on its own.
    const struct {
        int command;
        int templateId;
    } dialogs[] = {{cmd::kSqlServerAsp, server_page_ids::login::kSqlServerTemplate},
                   {cmd::kOracleAsp, server_page_ids::login::kOracleTemplate},
                   {cmd::kPhpMySql, server_page_ids::login::kPhpMySqlTemplate},
                   {cmd::kJspMySql, server_page_ids::login::kJspMySqlTemplate},
                   {cmd::kPhpPdo, server_page_ids::login::kPhpMySqlTemplate},
                   {cmd::kPhpMysqli, server_page_ids::login::kPhpMySqlTemplate},
                   {cmd::kJspJdbc4, server_page_ids::login::kJspMySqlTemplate}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.templateId);
        // The starting values differ on purpose: passwordMasked must be earned by the script, so a
        // run that never gets that far fails, while othersPlain is only ever turned false by a
        // field.
        bool passwordMasked = false, othersPlain = true;
        RunOne(d.command, d.templateId, [&](Window& w) {
            w.Type(kPassword, "tiger");
            // Gives null when the control is not a single-line edit, which the next line catches
            // before it is used.
            auto* password = qobject_cast<QLineEdit*>(w.Widget(kPassword));
            // Leaves only the script, not the test body. passwordMasked is then still false, so
            // the check after the run fails too.
            ASSERT_NE(password, nullptr);
            // In Qt text() returns the real content and displayText() what is drawn. Both are
            // needed: the field must keep "tiger" and yet not show it.
            passwordMasked = password->echoMode() == QLineEdit::Password && password->text() == "tiger" &&
                             !password->displayText().contains("tiger");
            for (int id : {kServer, kUser, kDbName}) {
                w.Type(id, "scott");
                auto* edit = qobject_cast<QLineEdit*>(w.Widget(id));
                // Folds the three fields into one flag; edit is tested before it is used, so a
                // control of another kind counts as not plain.
                othersPlain = othersPlain && edit && edit->displayText() == "scott";
            }
            // The generated text plays no part here, so the dialog is cancelled and RunOne's
            // result is dropped.
            w.Cancel();
        });
        EXPECT_TRUE(passwordMasked);
        EXPECT_TRUE(othersPlain);
    }
}

// ---- server objects -----------------------------------------------------------------------

struct ObjectCase {
    // All rows open the same dialog, so the command alone decides which class name is written.
    int command;
    const char* name;
    const char* expected;
    // The text for a dialog accepted with the name left blank: the statement is still written,
    // with nothing between "Set " and the equals sign.
    const char* expectedUnnamed;
};

// The names also cover typing that might be altered on the way: " ad " keeps its blanks and gives
// "Set  ad =", and 链接 checks a name outside ASCII.
const ObjectCase kObjectCases[] = {
    {cmd::kAdoCommand, "cmd", "Set cmd=Server.CreateObject(\"ADODB.Command\")",
     "Set =Server.CreateObject(\"ADODB.Command\")"},
    {cmd::kAdoRecordset, "rs", "Set rs=Server.CreateObject(\"ADODB.Recordset\")",
     "Set =Server.CreateObject(\"ADODB.Recordset\")"},
    {cmd::kBrowserType, "bc", "Set bc=Server.CreateObject(\"MSWC.BrowserType\")",
     "Set =Server.CreateObject(\"MSWC.BrowserType\")"},
    {cmd::kAdRotator, " ad ", "Set  ad =Server.CreateObject(\"MSWC.Adrotator\")",
     "Set =Server.CreateObject(\"MSWC.Adrotator\")"},
    {cmd::kFileAccess, "fso", "Set fso=Server.CreateObject(\"Scripting.FileSystemObject\")",
     "Set =Server.CreateObject(\"Scripting.FileSystemObject\")"},
    {cmd::kNextLink, "链接", "Set 链接=Server.CreateObject(\"MSWC.NextLink\")",
     "Set =Server.CreateObject(\"MSWC.NextLink\")"},
    {cmd::kPermissionChecker, "pc", "Set pc=Server.CreateObject(\"MSWC.PermissionChecker\")",
     "Set =Server.CreateObject(\"MSWC.PermissionChecker\")"},
};

// All seven in one session, so each dialog opens right after another of the family.
TEST(ServerObjects, EachCommandWritesItsStatementAndTheDialogOpensEmpty)
{
    // Two sessions, so the blank field at opening is checked both after dialogs that were typed
    // into and after ones that were not.
    for (bool named : {true, false}) {
        SCOPED_TRACE(named ? "named" : "unnamed");
        std::vector<Command> commands;
        std::vector<std::string> atOpen;
        // The scripts built here run only later, in RunSession. They refer to rows of the static
        // table and to atOpen, which both outlive this loop.
        for (const ObjectCase& c : kObjectCases)
            commands.push_back({c.command, server_page_ids::create_object::kTemplate, [&, named](Window& w) {
                                    EXPECT_EQ(w.Caption(), "创建对象");
                                    // Read before typing. The scripts run in table order, so entry
                                    // i belongs to row i.
                                    atOpen.push_back(w.Text(kObject).str());
                                    if (named)
                                        w.Type(kObject, c.name);
                                    w.Ok();
                                }});
        const Session s = RunSession(std::move(commands));
        // Output, shown text and opening text are indexed together below, so a missing command
        // must stop the test here.
        ASSERT_EQ(s.output.size(), std::size(kObjectCases));
        for (std::size_t i = 0; i < s.output.size(); ++i) {
            const ObjectCase& c = kObjectCases[i];
            EXPECT_EQ(s.output[i], named ? c.expected : c.expectedUnnamed) << c.name;
            // Checked per command and not just at the end, so a window that lagged behind the
            // generated text would be caught.
            EXPECT_EQ(s.shown[i], s.output[i]) << c.name;
            // A name left over from the command before would appear here, as each dialog opens
            // right after one that had its own name typed.
            EXPECT_EQ(atOpen[i], "") << c.name;
        }
    }
}

}  // namespace
