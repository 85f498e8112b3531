// The PHP and JSP code in the languages it is written in. PHP: the connection text inside
// <?php … ?> passes `php -l`, and run with stand-ins for the two MySQL functions it passes
// the typed values as their arguments. JSP: the Java of the page (the code between <% and
// %>) is put into a class as a JSP container puts it into its service method, compiled with
// javac and run against a stand-in driver that prints what the page asks of it. Then every
// text against a MariaDB server of the test's own, with PHP's mysqli and PDO drivers and
// MariaDB Connector/J: each connects with the typed values and runs its queries.
#include "app/ShellIds.h"
#include "serverpages/ServerPageIds.h"
#include "tests/harness/Commands.h"
#include "tests/engines/Engines.h"
#include "tests/engines/ServerSuite.h"

#include <QFile>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using steps::FromMenu;
using engines::RunProgram;
using engines::WriteFile;
using harness::Window;
namespace cmd = shell_ids::cmd;

// The MySQL connection dialogs.
enum : int {
    kConn = server_page_ids::login::kConnName,
    kServer = server_page_ids::login::kServer,
    kUser = server_page_ids::login::kUser,
    kPassword = server_page_ids::login::kPassword,
    kDatabase = server_page_ids::login::kDatabase
};

// A password holding every character that could end or change a string literal.
constexpr const char* kAwkwardPassword = "pa$word\"q\\'t";

harness::Script FillConnection(const std::string& conn, const std::string& password = "s3cret",
                               const std::string& server = "db.example.cn", const std::string& database = "shop")
{
    return [conn, password, server, database](Window& w) {
        w.Type(kConn, conn);
        w.Type(kServer, server);
        w.Type(kUser, "web");
        w.Type(kPassword, password);
        w.Type(kDatabase, database);
        w.Ok();
    };
}

// ---- PHP ------------------------------------------------------------------------------------

std::string PhpConnection(const char* conn, const char* password = "s3cret")
{
    return FromMenu(cmd::kPhpMySql, {{server_page_ids::login::kPhpMySqlTemplate, FillConnection(conn, password)}});
}

// Runs php with no ini file, every diagnostic on standard error.
engines::Run Php(const QStringList& args)
{
    return RunProgram("php", QStringList{"-n", "-d", "display_errors=stderr", "-d", "error_reporting=-1"} + args);
}

TEST(Php, ConnectionCodePassesTheLinterAndCallsWithTheTypedValues)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("page.php");
    WriteFile(page, "<?php\r\n" + PhpConnection("conn") + "?>\r\n");

    const engines::Run lint = Php({"-l", page});
    EXPECT_EQ(lint.exitCode, 0) << lint.out << lint.err;
    EXPECT_NE(lint.out.find("No syntax errors detected"), std::string::npos) << lint.out;

    // The page as it stands, after stand-ins that print their arguments; then its variable.
    const QString stubs = dir.filePath("stubs.php");
    WriteFile(stubs,
              "<?php\n"
              "function mysql_connect($server, $user, $password) {\n"
              "  echo 'mysql_connect', json_encode(func_get_args()), \"\\n\"; return 'link 1'; }\n"
              "function mysql_select_db($database) {\n"
              "  echo 'mysql_select_db', json_encode(func_get_args()), \"\\n\"; return true; }\n");
    const QString show = dir.filePath("show.php");
    WriteFile(show, "<?php echo '$conn=', json_encode($conn), \"\\n\";\n");
    const engines::Run run = Php({"-d", "auto_prepend_file=" + stubs, "-d", "auto_append_file=" + show, page});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "mysql_connect[\"db.example.cn\",\"web\",\"s3cret\"]\n"
              "mysql_select_db[\"shop\"]\n"
              "$conn=\"link 1\"\n");

    // The mysql_ functions left PHP with version 7: the code stops at its first call.
    const engines::Run bare = Php({page});
    EXPECT_NE(bare.exitCode, 0);
    EXPECT_NE(bare.err.find("Call to undefined function mysql_connect()"), std::string::npos) << bare.err;
}

// The password reaches mysql_connect as typed: no variable is interpolated, no quote ends
// the string.
TEST(Php, AwkwardPasswordArrivesIntact)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("page.php");
    WriteFile(page, "<?php\r\n" + PhpConnection("conn", kAwkwardPassword) + "?>\r\n");
    const QString stubs = dir.filePath("stubs.php");
    WriteFile(stubs,
              "<?php\n"
              "function mysql_connect($server, $user, $password) { echo $password, \"\\n\"; }\n"
              "function mysql_select_db($database) {}\n");
    const engines::Run run = Php({"-d", "auto_prepend_file=" + stubs, page});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "pa$word\"q\\'t\n");
}

// An empty connection name leaves "$=" in the code, which PHP does not parse.
TEST(Php, EmptyConnectionNameIsNotPhp)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("page.php");
    WriteFile(page, "<?php\r\n" + PhpConnection("") + "?>\r\n");
    const engines::Run lint = Php({"-l", page});
    EXPECT_NE(lint.exitCode, 0);
    EXPECT_NE((lint.out + lint.err).find("syntax error, unexpected token \"=\""), std::string::npos)
        << lint.out << lint.err;
}

// ---- JSP ------------------------------------------------------------------------------------

std::string JspConnection(const char* password = "s3cret")
{
    return FromMenu(cmd::kJspMySql, {{server_page_ids::login::kJspMySqlTemplate, FillConnection("conn", password)}});
}

// The record-set lines for statement stmt over conn, the SQL made with "生成".
std::string JspRecordSet(const std::string& conn = "conn",
                         const steps::Query& query = {{{"id"}, {"name"}}, {{"emp"}}, {steps::Compare("salary", ">", "100")}})
{
    enum : int {
        kRecordset = server_page_ids::open_table::kRecordset,
        kConnName = server_page_ids::open_table::kConn,
        kGenerate = server_page_ids::open_table::kGenerate
    };
    steps::Windows windows;
    windows.emplace_back(server_page_ids::open_table::kJspTemplate, [conn](Window& w) {
        w.Type(kRecordset, "stmt");
        w.Type(kConnName, conn);
        w.Click(kGenerate);
        w.Ok();
    });
    steps::AppendSelect(query, windows);
    return FromMenu(cmd::kJspOpenTable, std::move(windows));
}

std::string JavaString(const std::string& text)
{
    std::string s = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            s += '\\';
        if (c == '\r')
            s += "\\r";
        else if (c == '\n')
            s += "\\n";
        else
            s += c;
    }
    return s + "\"";
}

// What a JSP container makes of a page: the imports of its page directives, then one method
// holding the scriptlets in order, with the template text between them written to `out`.
// The method throws what a container's service method throws (the servlet exception aside,
// as no servlet library is here): checked SQL exceptions must be caught in the page.
std::string PageClass(const std::string& jsp)
{
    std::string imports, body;
    std::size_t at = 0;
    while (at < jsp.size()) {
        const std::size_t open = jsp.find("<%", at);
        const std::string text = jsp.substr(at, open == std::string::npos ? std::string::npos : open - at);
        if (text.find_first_not_of(" \t\r\n") != std::string::npos)
            body += "out.write(" + JavaString(text) + ");\n";
        if (open == std::string::npos)
            break;
        const std::size_t close = jsp.find("%>", open + 2);
        if (close == std::string::npos)
            return "unterminated <% in the page";
        const std::string inside = jsp.substr(open + 2, close - open - 2);
        if (!inside.empty() && inside[0] == '@') {
            const std::size_t attr = inside.find("import=\"");
            if (attr != std::string::npos) {
                const std::size_t from = attr + 8, to = inside.find('"', from);
                imports += "import " + inside.substr(from, to - from) + ";\n";
            }
        } else if (!inside.empty() && inside[0] == '=') {
            body += "out.print(" + inside.substr(1) + ");\n";
        } else {
            body += inside + "\n";
        }
        at = close + 2;
    }
    return imports +
           "public class Page {\n"
           "    static void service(java.io.PrintWriter out) throws java.io.IOException {\n" +
           body +
           "    }\n"
           "    public static void main(String[] args) throws Exception {\n"
           "        java.io.PrintWriter out = new java.io.PrintWriter(System.out, true);\n"
           "        service(out);\n"
           "        out.flush();\n"
           "    }\n"
           "}\n";
}

struct Compiled {
    engines::Run javac;
    engines::Run java;  // run only when it compiled
};

// Against the stand-in driver, or with `driverJar` on the class path instead.
Compiled CompileAndRun(const std::string& jsp, const QString& driverJar = {})
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("Page.java"), PageClass(jsp));
    QStringList sources = {dir.filePath("Page.java")};
    QString classPath = dir.filePath("classes");
    if (driverJar.isEmpty())
        sources << engines::SourceFile("tests/engines/java/com/mysql/jdbc/Driver.java");
    else
        classPath += ":" + driverJar;
    Compiled c;
    c.javac = RunProgram("javac", QStringList{"-encoding", "UTF-8", "-d", dir.filePath("classes")} + sources);
    if (c.javac.exitCode == 0)
        c.java = RunProgram("java", {"-cp", classPath, "Page"});
    return c;
}

TEST(Jsp, ConnectionCompilesAndConnectsWithTheTypedValues)
{
    const Compiled c = CompileAndRun(JspConnection());
    ASSERT_EQ(c.javac.exitCode, 0) << c.javac.err;
    EXPECT_EQ(c.java.exitCode, 0) << c.java.err;
    EXPECT_EQ(c.java.out, "driver: connect jdbc:mysql://db.example.cn:3306/shop user=web password=s3cret\n");
}

TEST(Jsp, AwkwardPasswordArrivesIntact)
{
    const Compiled c = CompileAndRun(JspConnection(kAwkwardPassword));
    ASSERT_EQ(c.javac.exitCode, 0) << c.javac.err;
    EXPECT_EQ(c.java.exitCode, 0) << c.java.err;
    EXPECT_EQ(c.java.out, "driver: connect jdbc:mysql://db.example.cn:3306/shop user=web password=pa$word\"q\\'t\n");
}

// The record-set lines call methods that throw SQLException and, unlike the connection code,
// catch nothing: pasted as they are into a scriptlet of the page, the page does not compile.
TEST(Jsp, RecordSetLinesOutsideATryBlockDoNotCompile)
{
    const Compiled c = CompileAndRun(JspConnection() + "<%\r\n" + JspRecordSet() + "%>\r\n");
    EXPECT_NE(c.javac.exitCode, 0);
    EXPECT_NE(c.javac.err.find("unreported exception SQLException; must be caught or declared to be thrown"),
              std::string::npos)
        << c.javac.err;
}

TEST(Jsp, RecordSetLinesInATryBlockRunTheQueryOnTheConnection)
{
    const Compiled c = CompileAndRun(JspConnection() + "<%\r\ntry{\r\n" + JspRecordSet() +
                                     "}catch (SQLException ex){\r\nout.println(ex.toString());\r\n}\r\n%>\r\n");
    ASSERT_EQ(c.javac.exitCode, 0) << c.javac.err;
    EXPECT_EQ(c.java.exitCode, 0) << c.java.err;
    EXPECT_EQ(c.java.out,
              "driver: connect jdbc:mysql://db.example.cn:3306/shop user=web password=s3cret\n"
              "driver: createStatement[1005, 1008]\n"
              "driver: executeQuery[SELECT id,name FROM emp where salary >100]\n");
}

// ---- against a MariaDB server --------------------------------------------------------------

// The database "shop" and its user "web", who logs in from anywhere with the awkward
// password; as root by the socket, written here in SQL's own quoting.
class OnMariaDb : public engines::WithMariaDbServer<> {
protected:
    void SetUp() override
    {
        engines::WithMariaDbServer<>::SetUp();
        engines::MariaDb root(Server());
        const engines::Outcome o = root.Script(
            "SET NAMES utf8mb4; DROP DATABASE IF EXISTS shop; DROP DATABASE IF EXISTS `商城`; DROP USER IF EXISTS web;"
            "CREATE DATABASE shop; CREATE DATABASE `商城`;"
            "CREATE USER web IDENTIFIED BY 'pa$word\"q\\\\''t'; GRANT ALL ON shop.* TO web; GRANT ALL ON `商城`.* TO web;");
        ASSERT_TRUE(o.ok) << o.error;
    }

    // The connection dialog of `command` filled with the server's address, the user web, the
    // awkward password (or `password`) and the database shop.
    std::string Connection(int command, int templateId, const std::string& conn,
                           const std::string& password = kAwkwardPassword, const std::string& database = "shop") const
    {
        return FromMenu(command, {{templateId, FillConnection(conn, password, Server().Address(), database)}});
    }
};

// PHP with its MySQL drivers (mysqlnd, mysqli, PDO), which `php -n` leaves out.
engines::Run PhpWithMySql(const std::string& page)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("page.php"), page);
    return Php({"-d", "extension=mysqlnd", "-d", "extension=pdo", "-d", "extension=pdo_mysql", "-d",
                "extension=mysqli", dir.filePath("page.php")});
}

// A page's own lines after the connection: a table with a Chinese value, and its rows read
// back with the length the server counts. The column is utf8mb4 whatever the server's default;
// a connection left at latin1 would store the six bytes as six characters (and read them
// back unchanged).
constexpr const char* kPhpNoteTable =
    "$db->query(\"CREATE TABLE note(id int PRIMARY KEY, body varchar(20) CHARACTER SET utf8mb4)\");\r\n"
    "$db->query(\"INSERT INTO note VALUES (1, '张三')\");\r\n"
    "foreach ($db->query(\"SELECT id, body, CHAR_LENGTH(body) AS n FROM note\") as $row)\r\n"
    "\techo $row['id'], ' ', $row['body'], ' ', $row['n'], \"\\n\";\r\n";

TEST_F(OnMariaDb, PhpPdoConnectsAndReadsBackARow)
{
    const std::string text = Connection(cmd::kPhpPdo, server_page_ids::login::kPhpMySqlTemplate, "db");
    const engines::Run run = PhpWithMySql("<?php\r\n" + text + kPhpNoteTable + "?>\r\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "1 张三 2\n");
    EXPECT_EQ(run.exitCode, 0);

    // Errors are exceptions: a wrong password, and a query on a table that is not there.
    const engines::Run refused = PhpWithMySql(
        "<?php\r\n" + Connection(cmd::kPhpPdo, server_page_ids::login::kPhpMySqlTemplate, "db", "wrong") + "?>\r\n");
    EXPECT_NE(refused.err.find("Uncaught PDOException: SQLSTATE[HY000] [1045] Access denied for user 'web'"),
              std::string::npos)
        << refused.err;
    const engines::Run missing = PhpWithMySql("<?php\r\n" + text + "$db->query(\"SELECT * FROM nowhere\");\r\necho 'carried on';\r\n");
    EXPECT_NE(missing.err.find("Uncaught PDOException: SQLSTATE[42S02]"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "");
}

TEST_F(OnMariaDb, PhpMysqliConnectsAndReadsBackARow)
{
    const std::string text = Connection(cmd::kPhpMysqli, server_page_ids::login::kPhpMySqlTemplate, "db");
    const engines::Run run = PhpWithMySql("<?php\r\n" + text + kPhpNoteTable + "?>\r\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "1 张三 2\n");
    EXPECT_EQ(run.exitCode, 0);

    // A refused login: PHP 8.1 and later throw from real_connect; where errors are not
    // reported (PHP 8.0's default), the text's own check ends the page with the reason.
    const std::string wrong = Connection(cmd::kPhpMysqli, server_page_ids::login::kPhpMySqlTemplate, "db", "wrong");
    const engines::Run thrown = PhpWithMySql("<?php\r\n" + wrong + "echo 'carried on';\r\n");
    EXPECT_NE(thrown.err.find("Uncaught mysqli_sql_exception: Access denied for user 'web'"), std::string::npos)
        << thrown.err;
    EXPECT_EQ(thrown.out, "");
    const engines::Run checked =
        PhpWithMySql("<?php\r\nmysqli_report(MYSQLI_REPORT_OFF);\r\n" + wrong + "echo 'carried on';\r\n");
    EXPECT_EQ(checked.out.rfind("Connect failed: Access denied for user 'web'@", 0), 0u) << checked.out << checked.err;
    EXPECT_EQ(checked.out.find("carried on"), std::string::npos) << checked.out;
    EXPECT_EQ(checked.exitCode, 0) << checked.err;  // die, not a later fatal error
}

// A database named in Chinese on a server whose own character set is latin1: the connection
// must speak utf8mb4 from its handshake on, where the database name is sent.
TEST_F(OnMariaDb, PhpConnectionsLogInToADatabaseNamedInChinese)
{
    for (const int command : {cmd::kPhpPdo, cmd::kPhpMysqli}) {
        const engines::Outcome reset = engines::MariaDb(Server()).Script("SET NAMES utf8mb4; DROP TABLE IF EXISTS `商城`.note;");
        ASSERT_TRUE(reset.ok) << reset.error;
        const std::string text =
            Connection(command, server_page_ids::login::kPhpMySqlTemplate, "db", kAwkwardPassword, "商城");
        const engines::Run run = PhpWithMySql("<?php\r\n" + text + kPhpNoteTable + "?>\r\n");
        EXPECT_EQ(run.err, "") << command;
        EXPECT_EQ(run.out, "1 张三 2\n") << command;
    }
}

// The legacy text's functions are gone from PHP 7 on, drivers loaded or not.
TEST_F(OnMariaDb, PhpLegacyTextStopsAtItsFirstCall)
{
    const std::string text = Connection(cmd::kPhpMySql, server_page_ids::login::kPhpMySqlTemplate, "db");
    const engines::Run run = PhpWithMySql("<?php\r\n" + text + "echo 'carried on';\r\n");
    EXPECT_NE(run.err.find("Call to undefined function mysql_connect()"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.exitCode, 0);
}

// MariaDB Connector/J from Debian's libmariadb-java; it takes jdbc:mysql: addresses.
QString ConnectorJ()
{
    const QString jar = "/usr/share/java/mariadb-java-client.jar";
    return QFile::exists(jar) ? jar : QString();
}

// The page's own lines: a table with a row, then the record-set lines of "JSP打开数据表" on the
// connection with a query from the SELECT builder, and the rows printed.
std::string JspNoteTable(const std::string& conn)
{
    return conn + ".createStatement().executeUpdate(\"CREATE TABLE note(id int PRIMARY KEY, body varchar(20))\");\r\n" +
           conn + ".createStatement().executeUpdate(\"INSERT INTO note VALUES (1, 'Ann'), (2, 'Bob'), (3, 'Cid')\");\r\n" +
           JspRecordSet(conn, {{{"id"}, {"body"}}, {{"note"}}, {steps::Compare("id", ">=", "2")}}) +
           "while (rs.next()) out.println(rs.getInt(1) + \" \" + rs.getString(2));\r\n";
}

TEST_F(OnMariaDb, JspJdbc4ConnectsAndItsRecordSetLinesRunTheQuery)
{
    ASSERT_FALSE(ConnectorJ().isEmpty()) << "no MariaDB Connector/J (Debian package libmariadb-java)";
    std::string page = Connection(cmd::kJspJdbc4, server_page_ids::login::kJspMySqlTemplate, "db");
    // The page's statements go where the text marks their place, inside the block.
    const std::string mark = "\t// statements on db\r\n";
    const std::size_t at = page.find(mark);
    ASSERT_NE(at, std::string::npos) << page;
    page.insert(at + mark.size(), JspNoteTable("db"));
    const Compiled c = CompileAndRun(page, ConnectorJ());
    ASSERT_EQ(c.javac.exitCode, 0) << c.javac.err;
    EXPECT_EQ(c.java.err, "");
    EXPECT_EQ(c.java.out, "2 Bob\n3 Cid\n");

    // A refused login reaches the page's catch block.
    const Compiled refused = CompileAndRun(
        Connection(cmd::kJspJdbc4, server_page_ids::login::kJspMySqlTemplate, "db", "wrong"), ConnectorJ());
    ASSERT_EQ(refused.javac.exitCode, 0) << refused.javac.err;
    EXPECT_EQ(refused.java.exitCode, 0);
    EXPECT_NE(refused.java.out.find("java.sql.SQLInvalidAuthorizationSpecException"), std::string::npos)
        << refused.java.out << refused.java.err;
    EXPECT_NE(refused.java.out.find("Access denied for user 'web'"), std::string::npos) << refused.java.out;
}

// With a current driver the legacy text's Class.forName finds no com.mysql.jdbc.Driver and
// prints so; DriverManager then finds the driver by itself (JDBC 4) and the page connects.
TEST_F(OnMariaDb, JspLegacyTextPrintsTheMissingDriverClassAndConnectsAnyway)
{
    ASSERT_FALSE(ConnectorJ().isEmpty()) << "no MariaDB Connector/J (Debian package libmariadb-java)";
    const std::string page = Connection(cmd::kJspMySql, server_page_ids::login::kJspMySqlTemplate, "db") +
                             "<%\r\ntry{\r\n" + JspNoteTable("db") +
                             "}catch (SQLException ex){\r\nout.println(ex.toString());\r\n}\r\n%>\r\n";
    const Compiled c = CompileAndRun(page, ConnectorJ());
    ASSERT_EQ(c.javac.exitCode, 0) << c.javac.err;
    EXPECT_EQ(c.java.err, "");
    EXPECT_EQ(c.java.out, "java.lang.ClassNotFoundException: com.mysql.jdbc.Driver\n2 Bob\n3 Cid\n");
}

}  // namespace
