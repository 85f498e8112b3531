// The PHP and JSP code in the languages it is written in. PHP: the connection text inside
// <?php … ?> passes `php -l`, and run with stand-ins for the two MySQL functions it passes
// the typed values as their arguments. JSP: the Java of the page (the code between <% and
// %>) is put into a class as a JSP container puts it into its service method, read in the
// encoding the page declares, compiled with javac and run against a stand-in driver that
// prints what the page asks of it (tests/engines/Pages.h). Then every
// text against a MariaDB server of the test's own, with PHP's mysqli and PDO drivers and
// MariaDB Connector/J: each connects with the typed values and runs its queries.
#include "app/ShellIds.h"
#include "serverpages/ServerPageIds.h"
#include "tests/harness/Commands.h"
#include "tests/engines/Engines.h"
#include "tests/engines/Pages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using engines::WriteFile;
using harness::Window;
using pages::CompileAndRun;
using pages::Compiled;
using pages::ConnectorJ;
using pages::FillConnection;
using pages::kAwkwardPassword;
using pages::OnMariaDb;
using pages::Php;
using pages::PhpWithMySql;
using pages::WithStatements;
using steps::FromMenu;
namespace cmd = shell_ids::cmd;

// ---- PHP ------------------------------------------------------------------------------------

std::string PhpConnection(const char* conn, const char* password = "s3cret")
{
    return FromMenu(cmd::kPhpMySql, {{server_page_ids::login::kPhpMySqlTemplate, FillConnection(conn, password)}});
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

// The legacy text declares no encoding, as it always did: a database typed in Chinese reaches
// the driver as the characters of its UTF-8 bytes, one each (the stand-in prints them in UTF-8).
TEST(Jsp, LegacyTextReadsADatabaseNamedInChineseAsIso88591)
{
    const Compiled c = CompileAndRun(FromMenu(
        cmd::kJspMySql,
        {{server_page_ids::login::kJspMySqlTemplate, FillConnection("conn", "s3cret", "db.example.cn", "商店")}}));
    ASSERT_EQ(c.javac.exitCode, 0) << c.javac.err;
    EXPECT_EQ(c.java.exitCode, 0) << c.java.err;
    EXPECT_EQ(c.java.out,
              "driver: connect jdbc:mysql://db.example.cn:3306/\xC3\xA5\xC2\x95\xC2\x86\xC3\xA5\xC2\xBA\xC2\x97"
              " user=web password=s3cret\n");
}

// ---- against a MariaDB server --------------------------------------------------------------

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
        const engines::Outcome reset = engines::MariaDb(Server()).Script("SET NAMES utf8mb4; DROP TABLE IF EXISTS `商店`.note;");
        ASSERT_TRUE(reset.ok) << reset.error;
        const std::string text =
            Connection(command, server_page_ids::login::kPhpMySqlTemplate, "db", kAwkwardPassword, "商店");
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
    const std::string page =
        WithStatements(Connection(cmd::kJspJdbc4, server_page_ids::login::kJspMySqlTemplate, "db"), JspNoteTable("db"));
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

// The Java of kPhpNoteTable, on the connection db.
constexpr const char* kJspNoteTable =
    "db.createStatement().executeUpdate(\"CREATE TABLE note(id int PRIMARY KEY, "
    "body varchar(20) CHARACTER SET utf8mb4)\");\r\n"
    "db.createStatement().executeUpdate(\"INSERT INTO note VALUES (1, '张三')\");\r\n"
    "ResultSet rs = db.createStatement().executeQuery(\"SELECT id, body, CHAR_LENGTH(body) FROM note\");\r\n"
    "while (rs.next()) out.println(rs.getInt(1) + \" \" + rs.getString(2) + \" \" + rs.getInt(3));\r\n";

// The JDBC 4 text declares its page UTF-8: the database named in Chinese in its URL is found
// and the Chinese value round-trips. The test then takes the declaration out of the text: a
// container reads an undeclared page as ISO-8859-1, each byte of the Chinese a character of
// its own. With the database shop the value is stored as those six characters, and the page,
// writing ISO-8859-1, prints the same bytes back; the database name in Chinese names no
// database of the user's.
TEST_F(OnMariaDb, JspJdbc4LogsInToADatabaseNamedInChineseAsItsPageIsUtf8)
{
    ASSERT_FALSE(ConnectorJ().isEmpty()) << "no MariaDB Connector/J (Debian package libmariadb-java)";
    const auto run = [this](const char* database, bool declared) {
        const engines::Outcome reset = engines::MariaDb(Server()).Script(
            "SET NAMES utf8mb4; DROP TABLE IF EXISTS shop.note; DROP TABLE IF EXISTS `商店`.note;");
        EXPECT_TRUE(reset.ok) << reset.error;
        std::string page = WithStatements(
            Connection(cmd::kJspJdbc4, server_page_ids::login::kJspMySqlTemplate, "db", kAwkwardPassword, database),
            kJspNoteTable);
        if (!declared) {
            const std::string declaration = " pageEncoding=\"UTF-8\"";
            const std::size_t at = page.find(declaration);
            if (at == std::string::npos) {
                ADD_FAILURE() << "no " << declaration << " in " << page;
                return std::string();
            }
            page.erase(at, declaration.size());
        }
        const Compiled c = CompileAndRun(page, ConnectorJ());
        EXPECT_EQ(c.javac.exitCode, 0) << c.javac.err;
        EXPECT_EQ(c.java.err, "");
        return c.java.out;
    };
    EXPECT_EQ(run("商店", true), "1 张三 2\n");
    EXPECT_EQ(run("shop", false), "1 张三 6\n");
    // The server names the database in its latin1 message, the characters latin1 lacks as \XXXX:
    // U+00E5 U+0095 U+0086 U+00E5 U+00BA U+0097.
    const std::string refused = run("商店", false);
    EXPECT_EQ(refused.rfind("java.sql.SQLSyntaxErrorException: ", 0), 0u) << refused;
    EXPECT_NE(refused.find("Access denied for user 'web'@'%' to database '\xE5\\0095\\0086\xE5\xBA\\0097'\n"),
              std::string::npos)
        << refused;
}

}  // namespace
