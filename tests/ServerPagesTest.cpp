// Server-page connection code and server objects, driven through the real dialogs from the
// main window's menu.
#include "app/ShellIds.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/Encoding.h"
#include "serverpages/ConnectionComposer.h"
#include "serverpages/CreateObjectComposer.h"
#include "serverpages/ServerPageIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/Runs.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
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

// The harness call must stay qualified: the using-declarations above bring in only Command,
// RunSession and Session, and an unqualified RunOne would find this three-parameter function
// instead. The script is taken by value and moved on, so a caller that passes a named script keeps
// its own copy and can run it again.
std::string RunOne(int command, int templateId, harness::Script script)
{
    // The braces build the one argument harness::RunOne takes out of the command, the template and
    // the script, in that order.
    return harness::RunOne({command, templateId, std::move(script)});
}

// The text of what was collected, or "" when it is refused.
std::string Text(const fw::Composition<>& composition)
{
    // get_if gives null when the variant holds something other than a CString. EXPECT_NE records
    // the failure without leaving the function, so the fallback on the return line is what keeps a
    // null pointer from being read. A refusal therefore fails the test even where "" is the
    // expected text.
    const CString* text = std::get_if<CString>(&composition);
    EXPECT_NE(text, nullptr);
    return text ? text->str() : std::string();
}

// ---- Access -------------------------------------------------------------------------------

struct AccessCase {
    // One row drives both composers from the same input: asp is the text of
    // ComposeAccessAspConnection, vb that of ComposeAccessVbConnection. A row that turns
    // relativePath on must change the asp text and leave the vb text with the plain path.
    const char* name;
    AccessConnectionInput in;
    const char* asp;
    const char* vb;
    bool throughWindow;  // also typed into the dialog, from both commands
};

// GoogleTest finds this operator by argument-dependent lookup, so it has to stay in the namespace
// of AccessCase. With it, PrintToString gives the row's name in a failure trace; without it, the
// raw bytes of the struct would be printed.
std::ostream& operator<<(std::ostream& os, const AccessCase& c) { return os << c.name; }

// The expected literals are joined by the compiler, so a line of the generated text ends only
// where \r\n stands. The asp text is three lines: the DBQ piece and the DefaultDir piece share the
// second, and nothing follows the last. With the box ticked, data/shop.mdb gives
// connstr="DBQ="+server.mappath("data/shop.mdb")+";DefaultDir=..., while unticked shop.mdb stands
// directly after DBQ=. A quote in the file name is doubled, a"b.mdb becoming a""b.mdb, and blanks
// around a name stay.
const AccessCase kAccessCases[] = {
    {"accepted at once", {.database = "", .connStr = "connstr", .conn = "conn"},
     "Set conn=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "connstr=\"DBQ=\"+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "conn.Open connstr",
     "dim conn As ADODB.Connection\r\n"
     "Set conn= New ADODB.Connection\r\n"
     "conn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = ;\"",
     false},
    {"database file", {.database = "shop.mdb", .connStr = "connstr", .conn = "conn"},
     "Set conn=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "connstr=\"DBQ=shop.mdb\"+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "conn.Open connstr",
     "dim conn As ADODB.Connection\r\n"
     "Set conn= New ADODB.Connection\r\n"
     "conn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = shop.mdb;\"",
     true},
    {"relative path", {.database = "data/shop.mdb", .connStr = "connstr", .conn = "conn", .relativePath = TRUE},
     "Set conn=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "connstr=\"DBQ=\"+server.mappath(\"data/shop.mdb\")+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "conn.Open connstr",
     "dim conn As ADODB.Connection\r\n"
     "Set conn= New ADODB.Connection\r\n"
     "conn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = data/shop.mdb;\"",
     false},
    {"relative path, empty name", {.database = "", .connStr = "connstr", .conn = "conn", .relativePath = TRUE},
     "Set conn=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "connstr=\"DBQ=\"+server.mappath(\"\")+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "conn.Open connstr",
     "dim conn As ADODB.Connection\r\n"
     "Set conn= New ADODB.Connection\r\n"
     "conn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = ;\"",
     false},
    {"renamed variables", {.database = "d:\\网站\\数据 库.mdb", .connStr = "strConn", .conn = "adoConn"},
     "Set adoConn=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "strConn=\"DBQ=d:\\网站\\数据 库.mdb\"+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "adoConn.Open strConn",
     "dim adoConn As ADODB.Connection\r\n"
     "Set adoConn= New ADODB.Connection\r\n"
     "adoConn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = d:\\网站\\数据 库.mdb;\"",
     false},
    {"quotes doubled in the VBScript and VB strings",
     {.database = "a\"b.mdb", .connStr = "connstr", .conn = "conn", .relativePath = TRUE},
     "Set conn=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "connstr=\"DBQ=\"+server.mappath(\"a\"\"b.mdb\")+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "conn.Open connstr",
     "dim conn As ADODB.Connection\r\n"
     "Set conn= New ADODB.Connection\r\n"
     "conn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = a\"\"b.mdb;\"",
     false},
    {"renamed, relative, blanks kept", {.database = " db.mdb ", .connStr = "", .conn = " c ", .relativePath = TRUE},
     "Set  c =Server.CreateObject(\"ADODB.Connection\")\r\n"
     "=\"DBQ=\"+server.mappath(\" db.mdb \")+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     " c .Open ",
     "dim  c  As ADODB.Connection\r\n"
     "Set  c = New ADODB.Connection\r\n"
     " c .Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source =  db.mdb ;\"",
     false},
    {"names of the text's holes typed as values",
     {.database = "{{conn}}.mdb", .connStr = "{{database}}{{", .conn = "{{connstr}}", .relativePath = TRUE},
     "Set {{connstr}}=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "{{database}}{{=\"DBQ=\"+server.mappath(\"{{conn}}.mdb\")+\";"
     "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "{{connstr}}.Open {{database}}{{",
     "dim {{connstr}} As ADODB.Connection\r\n"
     "Set {{connstr}}= New ADODB.Connection\r\n"
     "{{connstr}}.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = {{conn}}.mdb;\"",
     true},
};

// Calls the composers directly, with no window, so a failure here lies in the text and not in how
// a dialog hands over its fields. Every row is checked, including those that FieldsReachTheText
// leaves out.
TEST(AccessConnectionComposer, AspAndVbTexts)
{
    for (const AccessCase& c : kAccessCases) {
        // The trace names the row in the message of a failure inside Text as well, where the check
        // itself knows nothing of the table.
        SCOPED_TRACE(::testing::PrintToString(c));
        EXPECT_EQ(Text(ComposeAccessAspConnection(c.in)), c.asp);
        EXPECT_EQ(Text(ComposeAccessVbConnection(c.in)), c.vb);
    }
}

// Holds the database and the connection variable fixed and varies the other two inputs, so one
// expected text must fit every variant.
TEST(AccessConnectionComposer, VbIgnoresTheConnectionStringNameAndTheBox)
{
    // The first two entries differ in the box alone, the first and third in the connection string
    // name alone. The last has an empty name together with the ticked box, which shows that
    // neither is needed for the VB text.
    const AccessConnectionInput variants[] = {
        {.database = "shop.mdb", .connStr = "connstr", .conn = "cn"},
        {.database = "shop.mdb", .connStr = "connstr", .conn = "cn", .relativePath = TRUE},
        {.database = "shop.mdb", .connStr = "cs", .conn = "cn"},
        {.database = "shop.mdb", .connStr = "", .conn = "cn", .relativePath = TRUE},
    };
    for (const AccessConnectionInput& in : variants) {
        SCOPED_TRACE(in.connStr.str());
        // The variable is cn and not the seed conn, so a composer that wrote the default name
        // instead of the given one would fail here. It has to appear in three places: the dim, the
        // Set and the Open.
        EXPECT_EQ(Text(ComposeAccessVbConnection(in)),
                  "dim cn As ADODB.Connection\r\n"
                  "Set cn= New ADODB.Connection\r\n"
                  "cn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = shop.mdb;\"");
    }
}

// Every field and the box reach the composer, from either command.
TEST(AccessConnection, FieldsReachTheText)
{
    // Two rows are marked for the window, one with the box left alone and one with it ticked, and
    // each runs from both commands, which makes four dialogs. The row with hole names also shows
    // that braces survive being typed.
    for (const AccessCase& c : kAccessCases) {
        if (!c.throughWindow)
            continue;
        SCOPED_TRACE(::testing::PrintToString(c));
        // The script is used for two runs, so it is a named constant that RunOne copies. It holds
        // the row by reference, which is sound because both runs end inside this turn of the loop.
        const harness::Script fill = [&c](Window& w) {
            EXPECT_EQ(w.Caption(), "连接到ACCESS数据库");
            w.Type(kDatabase, c.in.database);
            w.Type(kConn, c.in.conn);
            w.Type(kConnStr, c.in.connStr);
            // A click toggles the box, so it is made only for rows that want it ticked. This
            // relies on the dialog opening unticked, and the check on the next line fails if it
            // did not.
            if (c.in.relativePath)
                w.Click(kRelative);
            // relativePath is compared with TRUE to get a bool, the type Checked is compared
            // against.
            EXPECT_EQ(w.Checked(kRelative), c.in.relativePath == TRUE);
            w.Ok();
        };
        // Both commands open the same template, so the same script serves them. Only the command
        // decides whether the ASP or the VB text comes out.
        EXPECT_EQ(RunOne(cmd::kAccessAsp, server_page_ids::access::kTemplate, fill), c.asp);
        EXPECT_EQ(RunOne(cmd::kAccessVb, server_page_ids::access::kTemplate, fill), c.vb);
    }
}

// Each run of the Access dialog starts from the seeds, whatever was typed, ticked or cancelled
// before, and from either command.
TEST(AccessConnection, OpensWithTheSeedsEveryTime)
{
    // A snapshot of the four inputs as a dialog shows them before anything is typed. It is copied
    // to plain strings so that it can be checked after the window is gone.
    struct Seen {
        std::string database, conn, connStr;
        bool relative;
    };
    std::vector<Seen> seen;
    // Adds one snapshot for each dialog that runs, in the order they run, so the size of the list
    // also tells how many opened.
    auto note = [&](Window& w) {
        seen.push_back({w.Text(kDatabase).str(), w.Text(kConn).str(), w.Text(kConnStr).str(), w.Checked(kRelative)});
    };
    // The snapshot has to come before the typing, or it would record the new values instead of
    // what the dialog opened with. Each value typed differs from its seed and the box is toggled,
    // so anything carried over to the next run would show.
    auto typeOthers = [&](Window& w) {
        note(w);
        w.Type(kDatabase, "other.mdb");
        w.Type(kConn, "cn");
        w.Type(kConnStr, "cs");
        w.Click(kRelative);
    };
    // The four runs share one session, because state left from an earlier dialog could only show
    // there. The order covers reopening after OK, after Cancel, and after OK from the other
    // command. The last run types nothing, so its text is made from the seeds alone.
    const Session s = RunSession({
        {cmd::kAccessAsp, server_page_ids::access::kTemplate,
         [&](Window& w) {
             typeOthers(w);
             w.Ok();
         }},
        {cmd::kAccessAsp, server_page_ids::access::kTemplate,
         [&](Window& w) {
             // The cancelled run makes the same changes as the accepted one, so both an input that
             // leaks into the output and one that leaks into the next dialog would be caught.
             typeOthers(w);
             w.Cancel();
         }},
        {cmd::kAccessVb, server_page_ids::access::kTemplate,
         [&](Window& w) {
             typeOthers(w);
             w.Ok();
         }},
        {cmd::kAccessAsp, server_page_ids::access::kTemplate,
         [&](Window& w) {
             note(w);
             w.Ok();
         }},
    });
    // An ASSERT and not an EXPECT: with fewer snapshots a script did not run, and comparing the
    // outputs would only add noise. The size check before the indexing below also stops reads past
    // the end.
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& x : seen) {
        EXPECT_EQ(x.database, "");
        EXPECT_EQ(x.conn, "conn");
        EXPECT_EQ(x.connStr, "connstr");
        EXPECT_FALSE(x.relative);
    }
    ASSERT_EQ(s.output.size(), 4u);
    // cn, cs and other.mdb replace the seeds, and server.mappath appears because the click ticked
    // a box that opened unticked. A box that had stayed ticked would be turned off by the same
    // click and give the plain form.
    EXPECT_EQ(s.output[0],
              "Set cn=Server.CreateObject(\"ADODB.Connection\")\r\n"
              "cs=\"DBQ=\"+server.mappath(\"other.mdb\")+\";"
              "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
              "cn.Open cs");
    // The second run was cancelled, so the session still holds the text of the first.
    EXPECT_EQ(s.output[1], s.output[0]);
    EXPECT_EQ(s.output[2],
              "dim cn As ADODB.Connection\r\n"
              "Set cn= New ADODB.Connection\r\n"
              "cn.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = other.mdb;\"");
    // The final dialog was accepted untouched: the names are conn and connstr again, the path is
    // empty and server.mappath is gone.
    EXPECT_EQ(s.output[3],
              "Set conn=Server.CreateObject(\"ADODB.Connection\")\r\n"
              "connstr=\"DBQ=\"+\";"
              "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
              "conn.Open connstr");
    // Compared as whole lists, so the two must agree after every run, the cancelled one included.
    EXPECT_EQ(s.shown, s.output);
}

// ---- SQL Server, Oracle, PHP and JSP ------------------------------------------------------

// A login dialog and its composer.
struct LoginDialog {
    // Ties a composer to the command and the template that should lead to it, so one table can
    // test the text directly and through the window. compose is a plain function pointer, so any
    // free function with this signature fits.
    const char* name;
    fw::Composition<> (*compose)(const ServerLoginInput&);
    int command;
    int templateId;
    const char* caption;
    bool hasConnName;  // the MySQL dialogs
};

// The name serves as the trace in PasswordIsMasked, while the caption is compared with the opened
// window. Here hasConnName is false, so no script may look for the connection name field.
const LoginDialog kSqlServer = {"SQL Server", ComposeSqlServerConnection, cmd::kSqlServerAsp,
                                server_page_ids::login::kSqlServerTemplate, "ASP连接SQL Server数据库", false};
const LoginDialog kOracle = {"Oracle", ComposeOracleConnection, cmd::kOracleAsp,
                             server_page_ids::login::kOracleTemplate, "ASP连接Oracle数据库", false};
const LoginDialog kPhp = {"PHP", ComposePhpMySqlConnection, cmd::kPhpMySql,
                          server_page_ids::login::kPhpMySqlTemplate, "连接MySQL Server数据库", true};
const LoginDialog kJsp = {"JSP", ComposeJspMySqlConnection, cmd::kJspMySql,
                          server_page_ids::login::kJspMySqlTemplate, "连接MySQL Server数据库", true};
// PDO and mysqli open the same template as the older PHP command, as JDBC 4 does with the JSP one.
// The caption cannot tell them apart, so a command wired to the wrong composer shows only in the
// generated text.
const LoginDialog kPdo = {"PDO", ComposePdoConnection, cmd::kPhpPdo, server_page_ids::login::kPhpMySqlTemplate,
                          "连接MySQL Server数据库", true};
const LoginDialog kMysqli = {"mysqli", ComposeMysqliConnection, cmd::kPhpMysqli,
                             server_page_ids::login::kPhpMySqlTemplate, "连接MySQL Server数据库", true};
const LoginDialog kJdbc4 = {"JDBC 4", ComposeJdbc4Connection, cmd::kJspJdbc4,
                            server_page_ids::login::kJspMySqlTemplate, "连接MySQL Server数据库", true};

// Every field with a distinct value; the password holds a dollar sign, a double quote, a
// backslash and an apostrophe. SQL Server and Oracle have no connection name.
const ServerLoginInput kTyped = {"192.168.0.7", "sa", "Pa$5 \"w\\0'rd", "商城", "link"};
// The empty rows pin what comes out when nothing is typed: the composers do not refuse, they write
// the text with its gaps closed up, such as server=. for Oracle or $=mysql_connect for PHP.
const ServerLoginInput kEmpty = {};

// dialog points at one of the constants above, and in holds its own copy of the input. Objects of
// one source file are initialised in the order they are defined, so kTyped and kEmpty have to stay
// above the table that copies them.
struct ConnCase {
    const char* name;
    const LoginDialog* dialog;
    ServerLoginInput in;
    const char* expected;
};

// Needed for the same reason as the operator for AccessCase: PrintToString has to show the row's
// name.
std::ostream& operator<<(std::ostream& os, const ConnCase& c) { return os << c.name; }

// The typed password Pa$5 "w\0'rd shows the rules of each language. The ASP texts double the quote
// and leave the rest: Pa$5 ""w\0'rd. The PHP texts put a backslash before the dollar sign, the
// quote and the backslash, since PHP would otherwise read $5 and \0 specially: Pa\$5 \"w\\0'rd.
// The Java texts escape only the quote and the backslash. The backslashes in this table are
// doubled once more by C++. Oracle joins server and database with a dot: 192.168.0.7.商城.
const ConnCase kConnCases[] = {
    {"SQL Server", &kSqlServer, kTyped,
     "set cnn = server.createobject(\"ADODB.Connection\")\r\n"
     "cnn.open \"PROVIDER=SQLOLEDB;DATA SOURCE=192.168.0.7;UID=sa;PWD=Pa$5 \"\"w\\0'rd;DATABASE=商城\""},
    {"SQL Server, empty", &kSqlServer, kEmpty,
     "set cnn = server.createobject(\"ADODB.Connection\")\r\n"
     "cnn.open \"PROVIDER=SQLOLEDB;DATA SOURCE=;UID=;PWD=;DATABASE=\""},
    {"Oracle", &kOracle, kTyped,
     "set adocon=Server.Createobject(\"adodb.connection\")\r\n"
     "adocon.open\"Driver={microsoft odbc for oracle};server=192.168.0.7.商城;uid=sa;pwd=Pa$5 \"\"w\\0'rd;\""},
    {"Oracle, empty", &kOracle, kEmpty,
     "set adocon=Server.Createobject(\"adodb.connection\")\r\n"
     "adocon.open\"Driver={microsoft odbc for oracle};server=.;uid=;pwd=;\""},
    {"PHP", &kPhp, kTyped,
     "$link=mysql_connect (\"192.168.0.7\", \"sa\",\"Pa\\$5 \\\"w\\\\0'rd\");\r\n"
     "mysql_select_db(\"商城\");\r\n"},
    {"PHP, empty", &kPhp, kEmpty,
     "$=mysql_connect (\"\", \"\",\"\");\r\n"
     "mysql_select_db(\"\");\r\n"},
    {"JSP", &kJsp, kTyped,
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
    {"JSP, empty", &kJsp, kEmpty,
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
    {"PDO", &kPdo, kTyped,
     "$link = new PDO(\"mysql:host=192.168.0.7;port=3306;dbname=商城;charset=utf8mb4\",\r\n"
     "\t\"sa\", \"Pa\\$5 \\\"w\\\\0'rd\",\r\n"
     "\t[PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);\r\n"},
    {"PDO, empty", &kPdo, kEmpty,
     "$ = new PDO(\"mysql:host=;port=3306;dbname=;charset=utf8mb4\",\r\n"
     "\t\"\", \"\",\r\n"
     "\t[PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);\r\n"},
    {"mysqli", &kMysqli, kTyped,
     "$link = mysqli_init();\r\n"
     "$link->options(MYSQLI_SET_CHARSET_NAME, \"utf8mb4\");\r\n"
     "$link->real_connect(\"192.168.0.7\", \"sa\", \"Pa\\$5 \\\"w\\\\0'rd\", \"商城\");\r\n"
     "if ($link->connect_errno) {\r\n"
     "\tdie(\"Connect failed: \" . $link->connect_error);\r\n"
     "}\r\n"},
    {"mysqli, empty", &kMysqli, kEmpty,
     "$ = mysqli_init();\r\n"
     "$->options(MYSQLI_SET_CHARSET_NAME, \"utf8mb4\");\r\n"
     "$->real_connect(\"\", \"\", \"\", \"\");\r\n"
     "if ($->connect_errno) {\r\n"
     "\tdie(\"Connect failed: \" . $->connect_error);\r\n"
     "}\r\n"},
    {"JDBC 4", &kJdbc4, kTyped,
     "<%@ page import=\"java.sql.*\" pageEncoding=\"UTF-8\"%>\r\n"
     "<%\r\n"
     "String xDb_Conn_Str = \"jdbc:mysql://192.168.0.7:3306/商城\";\r\n"
     "try (Connection link = DriverManager.getConnection(xDb_Conn_Str, \"sa\", \"Pa$5 \\\"w\\\\0'rd\")) {\r\n"
     "\t// statements on link\r\n"
     "} catch (SQLException ex) {\r\n"
     "\tout.println(ex.toString());\r\n"
     "}\r\n"
     "%>\r\n"},
    {"JDBC 4, empty", &kJdbc4, kEmpty,
     "<%@ page import=\"java.sql.*\" pageEncoding=\"UTF-8\"%>\r\n"
     "<%\r\n"
     "String xDb_Conn_Str = \"jdbc:mysql://:3306/\";\r\n"
     "try (Connection  = DriverManager.getConnection(xDb_Conn_Str, \"\", \"\")) {\r\n"
     "\t// statements on \r\n"
     "} catch (SQLException ex) {\r\n"
     "\tout.println(ex.toString());\r\n"
     "}\r\n"
     "%>\r\n"},
    // Each field holds the name of another field's hole, the database the conn hole's: each
    // stands in the text as typed.
    {"hole names typed as values", &kMysqli, {"{{user}}", "{{password}}", "{{database}}", "{{conn}}{{", "{{server}}"},
     "${{server}} = mysqli_init();\r\n"
     "${{server}}->options(MYSQLI_SET_CHARSET_NAME, \"utf8mb4\");\r\n"
     "${{server}}->real_connect(\"{{user}}\", \"{{password}}\", \"{{database}}\", \"{{conn}}{{\");\r\n"
     "if (${{server}}->connect_errno) {\r\n"
     "\tdie(\"Connect failed: \" . ${{server}}->connect_error);\r\n"
     "}\r\n"},
};

// The typed values stand in string literals of their language, escaped as it needs.
TEST(ConnectionComposer, Texts)
{
    // Runs every row without a window, the empty ones and the one with hole names included; the
    // window test below takes only part of the table.
    for (const ConnCase& c : kConnCases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        // The call goes through the pointer in the row's dialog, so the row decides which composer
        // is tested.
        EXPECT_EQ(Text(c.dialog->compose(c.in)), c.expected);
    }
}

// Each dialog opens with its fields empty, and each field reaches its composer: the rows typed
// with every field.
TEST(ConnectionCode, FieldsReachTheText)
{
    // The expected texts are those of the direct test. If a row fails here and passes there, the
    // fault lies between the dialog's fields and the composer.
    for (const ConnCase& c : kConnCases) {
        // The server is enough to pick the rows: the empty rows have none and the row with hole
        // names has {{user}} there, so both are passed over. A new row that uses kTyped is run
        // through its window without further change.
        if (c.in.server != kTyped.server)
            continue;
        SCOPED_TRACE(::testing::PrintToString(c));
        const LoginDialog& d = *c.dialog;
        std::vector<std::string> atOpen;
        // The script captures by reference. That holds because RunOne returns the text only after
        // the script has run, while atOpen, c and d are still alive.
        const std::string text = RunOne(d.command, d.templateId, [&](Window& w) {
            EXPECT_EQ(w.Caption(), d.caption);
            std::vector<int> fields = {kServer, kUser, kPassword, kDbName};
            // Only the MySQL dialogs have the connection name, so its id is added for reading here
            // and typed into further down under the same condition.
            if (d.hasConnName)
                fields.push_back(kConnName);
            // All fields are read before the first one is typed into, so a value that typing puts
            // into a neighbouring field cannot be mistaken for an opening value.
            for (int id : fields)
                atOpen.push_back(w.Text(id).str());
            if (d.hasConnName)
                w.Type(kConnName, c.in.conn);
            w.Type(kServer, c.in.server);
            w.Type(kUser, c.in.user);
            w.Type(kPassword, c.in.password);
            w.Type(kDbName, c.in.database);
            w.Ok();
        });
        EXPECT_EQ(text, c.expected);
        for (const std::string& t : atOpen)
            EXPECT_EQ(t, "");
    }
}

// Typed passwords are shown masked; the other fields show what was typed.
TEST(ConnectionCode, PasswordIsMasked)
{
    // Goes by dialog and not by table row, so that each of the seven commands is tried once, even
    // those that share a template.
    for (const LoginDialog* d : {&kSqlServer, &kOracle, &kPhp, &kJsp, &kPdo, &kMysqli, &kJdbc4}) {
        SCOPED_TRACE(d->name);
        // The two flags start at opposite values on purpose. passwordMasked is set by a single
        // test, so false makes a script that never ran fail. othersPlain is gathered with && over
        // several fields and has to start true.
        bool passwordMasked = false, othersPlain = true;
        RunOne(d->command, d->templateId, [&](Window& w) {
            w.Type(kPassword, "tiger");
            auto* password = qobject_cast<QLineEdit*>(w.Widget(kPassword));
            // ASSERT returns from the script alone, not from the test. passwordMasked is then
            // still false, so the check after the run fails as well.
            ASSERT_NE(password, nullptr);
            // QLineEdit keeps the real content in text() and gives what is painted in
            // displayText(). Both are read: the first shows that the password arrived whole, the
            // second that it cannot be read on the screen.
            passwordMasked = password->echoMode() == QLineEdit::Password && password->text() == "tiger" &&
                             !password->displayText().contains("tiger");
            // These three fields exist in all seven dialogs; the connection name does not, so it
            // is not tried here.
            for (int id : {kServer, kUser, kDbName}) {
                w.Type(id, "scott");
                auto* edit = qobject_cast<QLineEdit*>(w.Widget(id));
                // The order of the && matters: a failed cast leaves edit null, and the test of
                // edit stops before displayText is called. One field that fails keeps the flag
                // false for the rest.
                othersPlain = othersPlain && edit && edit->displayText() == "scott";
            }
            w.Cancel();
        });
        EXPECT_TRUE(passwordMasked);
        EXPECT_TRUE(othersPlain);
    }
}

// ---- server objects -----------------------------------------------------------------------

struct ObjectCase {
    // classPiece is the input for the composer test and already begins with the equals sign, so
    // the composer has only to put Set and the name before it. The window test does not use it:
    // there the command must supply the class itself.
    int command;
    const char* classPiece;  // what the command hands its dialog
    const char* name;
    const char* expected;
    const char* expectedUnnamed;
};

// The names vary on purpose. " ad " keeps its blanks, giving Set  ad =Server..., and 链接 shows that
// a name outside ASCII passes through. Without a name the blank after Set stays: Set =Server....
const ObjectCase kObjectCases[] = {
    {cmd::kAdoCommand, "=Server.CreateObject(\"ADODB.Command\")", "cmd", "Set cmd=Server.CreateObject(\"ADODB.Command\")",
     "Set =Server.CreateObject(\"ADODB.Command\")"},
    {cmd::kAdoRecordset, "=Server.CreateObject(\"ADODB.Recordset\")", "rs",
     "Set rs=Server.CreateObject(\"ADODB.Recordset\")", "Set =Server.CreateObject(\"ADODB.Recordset\")"},
    {cmd::kBrowserType, "=Server.CreateObject(\"MSWC.BrowserType\")", "bc",
     "Set bc=Server.CreateObject(\"MSWC.BrowserType\")", "Set =Server.CreateObject(\"MSWC.BrowserType\")"},
    {cmd::kAdRotator, "=Server.CreateObject(\"MSWC.Adrotator\")", " ad ",
     "Set  ad =Server.CreateObject(\"MSWC.Adrotator\")", "Set =Server.CreateObject(\"MSWC.Adrotator\")"},
    {cmd::kFileAccess, "=Server.CreateObject(\"Scripting.FileSystemObject\")", "fso",
     "Set fso=Server.CreateObject(\"Scripting.FileSystemObject\")",
     "Set =Server.CreateObject(\"Scripting.FileSystemObject\")"},
    {cmd::kNextLink, "=Server.CreateObject(\"MSWC.NextLink\")", "链接", "Set 链接=Server.CreateObject(\"MSWC.NextLink\")",
     "Set =Server.CreateObject(\"MSWC.NextLink\")"},
    {cmd::kPermissionChecker, "=Server.CreateObject(\"MSWC.PermissionChecker\")", "pc",
     "Set pc=Server.CreateObject(\"MSWC.PermissionChecker\")", "Set =Server.CreateObject(\"MSWC.PermissionChecker\")"},
};

// Checks the composer alone, twice for each row: an empty name is not refused but yields a
// statement with nothing between Set and the equals sign.
TEST(CreateObjectComposer, NamedAndUnnamed)
{
    for (const ObjectCase& c : kObjectCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(ComposeCreateObject({c.name, c.classPiece})), c.expected);
        EXPECT_EQ(Text(ComposeCreateObject({"", c.classPiece})), c.expectedUnnamed);
    }
}

// All seven in one session, so each dialog opens right after another of the family: each
// command hands its class, and the typed name reaches the text.
TEST(ServerObjects, EachCommandWritesItsStatementAndTheDialogOpensEmpty)
{
    // Filled in the order of the table, so that index i of the session's results belongs to row i.
    std::vector<Command> commands;
    std::vector<std::string> atOpen;
    // The scripts run only after this loop has ended. Capturing c by reference still holds,
    // because c is itself a reference to an element of the static table. A loop variable that was
    // a copy would be gone by then.
    for (const ObjectCase& c : kObjectCases)
        commands.push_back({c.command, server_page_ids::create_object::kTemplate, [&](Window& w) {
                                EXPECT_EQ(w.Caption(), "创建对象");
                                // Read before typing, so a name left over from the dialog of the
                                // previous command would be recorded here.
                                atOpen.push_back(w.Text(kObject).str());
                                w.Type(kObject, c.name);
                                w.Ok();
                            }});
    const Session s = RunSession(std::move(commands));
    // Stops the test if the number of results differs from the number of rows, since the loop
    // below uses one index for both.
    ASSERT_EQ(s.output.size(), std::size(kObjectCases));
    for (std::size_t i = 0; i < s.output.size(); ++i) {
        const ObjectCase& c = kObjectCases[i];
        EXPECT_EQ(s.output[i], c.expected) << c.name;
        EXPECT_EQ(s.shown[i], s.output[i]) << c.name;
        EXPECT_EQ(atOpen[i], "") << c.name;
    }
}

}  // namespace
