// The PHP and JSP code in the languages it is written in. PHP: the connection text inside
// <?php … ?> passes `php -l`, and run with stand-ins for the two MySQL functions it passes
// the typed values as their arguments. JSP: the Java of the page (the code between <% and
// %>) is put into a class as a JSP container puts it into its service method, compiled with
// javac and run against a stand-in driver that prints what the page asks of it.
#include "tests/harness/Commands.h"
#include "serverpages/ServerPageIds.h"
#include "tests/engines/Engines.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using steps::FromMenu;
using engines::RunProgram;
using engines::WriteFile;
using harness::Window;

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

harness::Script FillConnection(const char* conn, const char* password = "s3cret")
{
    return [conn, password](Window& w) {
        w.Type(kConn, conn);
        w.Type(kServer, "db.example.cn");
        w.Type(kUser, "web");
        w.Type(kPassword, password);
        w.Type(kDatabase, "shop");
        w.Ok();
    };
}

// ---- PHP ------------------------------------------------------------------------------------

std::string PhpConnection(const char* conn, const char* password = "s3cret")
{
    return FromMenu({"PHP/JSP代码", "PHP连接到MYSQL Server"},
                    {{server_page_ids::login::kPhpMySqlTemplate, FillConnection(conn, password)}});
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
    return FromMenu({"PHP/JSP代码", "JSP连接到MYSQL Server"},
                    {{server_page_ids::login::kJspMySqlTemplate, FillConnection("conn", password)}});
}

// The record-set lines for statement stmt over conn, the SQL made with "生成".
std::string JspRecordSet()
{
    enum : int {
        kRecordset = server_page_ids::open_table::kRecordset,
        kConnName = server_page_ids::open_table::kConn,
        kGenerate = server_page_ids::open_table::kGenerate
    };
    steps::Windows windows;
    windows.emplace_back(server_page_ids::open_table::kJspTemplate, [](Window& w) {
        w.Type(kRecordset, "stmt");
        w.Type(kConnName, "conn");
        w.Click(kGenerate);
        w.Ok();
    });
    steps::AppendSelect({{{"id"}, {"name"}}, {{"emp"}}, {steps::Compare("salary", ">", "100")}}, windows);
    return FromMenu({"PHP/JSP代码", "JSP打开数据表"}, std::move(windows));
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

Compiled CompileAndRun(const std::string& jsp)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("Page.java"), PageClass(jsp));
    Compiled c;
    c.javac = RunProgram("javac", {"-encoding", "UTF-8", "-d", dir.filePath("classes"), dir.filePath("Page.java"),
                                   engines::SourceFile("tests/engines/java/com/mysql/jdbc/Driver.java")});
    if (c.javac.exitCode == 0)
        c.java = RunProgram("java", {"-cp", dir.filePath("classes"), "Page"});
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

}  // namespace
