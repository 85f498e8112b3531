/*
 * Runs PHP and JSP page texts as real programs and hands back what the programs printed. A JSP
 * page is cut into pieces by Elements; PageClass turns these into Java source and Encodings reads
 * the charsets from them, and CompileAndRun passes the results to javac and java. Page files live
 * in temporary folders that last only for the call, so runs share nothing on disk. The fixture at
 * the end recreates the databases and their user before each test, then gets connection texts by
 * filling in the dialog with FillConnection.
 */
#include "tests/engines/Pages.h"

#include "serverpages/ServerPageIds.h"
#include "tests/engines/Engines.h"
#include "tests/harness/Commands.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <vector>

namespace pages {

using engines::RunProgram;
using engines::WriteFile;

harness::Script FillConnection(const std::string& conn, const std::string& password, const std::string& server,
                               const std::string& database)
{
    namespace login = server_page_ids::login;
    // The strings are captured by copy because the script runs after this call, when the
    // arguments, some of them temporaries, may be gone.
    return [conn, password, server, database](harness::Window& w) {
        w.Type(login::kConnName, conn);
        w.Type(login::kServer, server);
        w.Type(login::kUser, "web");
        w.Type(login::kPassword, password);
        w.Type(login::kDatabase, database);
        w.Ok();
    };
}

// ---- PHP ------------------------------------------------------------------------------------

engines::Run Php(const QStringList& args)
{
    // With diagnostics on standard error, standard output holds only what the page itself prints.
    // The options stand before `args` because php hands whatever follows the script's name to the
    // script.
    return RunProgram("php", QStringList{"-n", "-d", "display_errors=stderr", "-d", "error_reporting=-1"} + args);
}

engines::Run PhpWithMySql(const std::string& page)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("page.php"), page);
    // The order matters: pdo_mysql needs mysqlnd and pdo loaded before it, and mysqli needs
    // mysqlnd.
    return Php({"-d", "extension=mysqlnd", "-d", "extension=pdo", "-d", "extension=pdo_mysql", "-d", "extension=mysqli",
                dir.filePath("page.php")});
}

std::string PhpString(const std::string& text)
{
    std::string s = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\')
            s += '\\';
        s += c;
    }
    return s + "'";
}

// ---- JSP ------------------------------------------------------------------------------------

std::string JavaString(const std::string& text)
{
    std::string s = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            s += '\\';
        // A Java string literal cannot run over a line end, so line breaks become escapes. Other
        // bytes, Chinese text included, pass unchanged and are read in the encoding javac is
        // given.
        if (c == '\r')
            s += "\\r";
        else if (c == '\n')
            s += "\\n";
        else
            s += c;
    }
    return s + "\"";
}

namespace {

// A piece of a page: template text, a directive (<%@ … %>), an expression (<%= … %>) or a
// scriptlet (<% … %>), with the text between its marks.
struct Element {
    enum Kind { Text, Directive, Expression, Scriptlet } kind;
    std::string text;
};

// The page in its pieces; false when a <% is not closed.
bool Elements(const std::string& jsp, std::vector<Element>* elements)
{
    std::size_t at = 0;
    while (at < jsp.size()) {
        const std::size_t open = jsp.find("<%", at);
        // The text piece may be empty, as when the page opens with a mark. On an unclosed mark the
        // pieces found so far stay in the vector.
        elements->push_back({Element::Text, jsp.substr(at, open == std::string::npos ? std::string::npos : open - at)});
        if (open == std::string::npos)
            return true;
        // The search starts past the opening mark so that the % of "<%>" is not used twice.
        const std::size_t close = jsp.find("%>", open + 2);
        if (close == std::string::npos)
            return false;
        // For "<%= x %>" open is 0 and close is 6, so inside is the 4 characters "= x " and the
        // expression's text is " x ".
        const std::string inside = jsp.substr(open + 2, close - open - 2);
        if (!inside.empty() && inside[0] == '@')
            elements->push_back({Element::Directive, inside.substr(1)});
        else if (!inside.empty() && inside[0] == '=')
            elements->push_back({Element::Expression, inside.substr(1)});
        else
            elements->push_back({Element::Scriptlet, inside});
        at = close + 2;
    }
    return true;
}

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trimmed(const std::string& s)
{
    std::size_t from = 0, to = s.size();
    while (from < to && Blank(s[from]))
        ++from;
    while (to > from && Blank(s[to - 1]))
        --to;
    return s.substr(from, to - from);
}

// The attributes of a page directive (name="value" or name='value'); none for another directive.
std::map<std::string, std::string> PageAttributes(const std::string& directive)
{
    std::map<std::string, std::string> attributes;
    std::size_t at = 0;
    while (at < directive.size() && Blank(directive[at]))
        ++at;
    // The character after "page" must be blank or the end, so a longer name that merely begins
    // with it is refused.
    if (directive.compare(at, 4, "page") != 0 || (at + 4 < directive.size() && !Blank(directive[at + 4])))
        return attributes;
    at += 4;
    for (;;) {
        // Each round resumes after the closing quote, so an = inside a value is never taken for a
        // new attribute. A malformed attribute ends the loop and keeps those already read.
        const std::size_t eq = directive.find('=', at);
        if (eq == std::string::npos)
            break;
        const std::string name = Trimmed(directive.substr(at, eq - at));
        const std::size_t quote = directive.find_first_of("\"'", eq + 1);
        if (quote == std::string::npos)
            break;
        // Only the same kind of quote closes the value, so the other kind may stand inside it.
        const std::size_t end = directive.find(directive[quote], quote + 1);
        if (end == std::string::npos)
            break;
        // emplace keeps the first value when a name is repeated.
        attributes.emplace(name, directive.substr(quote + 1, end - quote - 1));
        at = end + 1;
    }
    return attributes;
}

// The charset parameter of a content type ("text/html; charset=UTF-8"); empty when none.
std::string Charset(const std::string& contentType)
{
    // Only the search uses the lowered copy; the value is cut from the original at the same
    // position and keeps its case.
    std::string lower = contentType;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t at = lower.find("charset=");
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + 8;
    // In "text/html; Charset=GBK; x" the name is found at 11, the value starts at 19 and the
    // semicolon is at 22, giving "GBK". Without a semicolon the length is huge and substr stops at
    // the end.
    return Trimmed(contentType.substr(from, contentType.find(';', from) - from));
}

}  // namespace

PageEncodings Encodings(const std::string& jsp)
{
    std::vector<Element> elements;
    // The result is ignored: directives before an unclosed mark still count.
    Elements(jsp, &elements);
    std::string pageEncoding, charset;
    for (const Element& e : elements) {
        if (e.kind != Element::Directive)
            continue;
        const std::map<std::string, std::string> attributes = PageAttributes(e.text);
        if (const auto it = attributes.find("pageEncoding"); it != attributes.end() && pageEncoding.empty())
            pageEncoding = it->second;
        if (const auto it = attributes.find("contentType"); it != attributes.end() && charset.empty())
            charset = Charset(it->second);
    }
    // GBK as pageEncoding with a UTF-8 content type gives {GBK, UTF-8}; GBK alone gives GBK twice.
    const std::string either = !pageEncoding.empty() ? pageEncoding : !charset.empty() ? charset : "ISO-8859-1";
    return {either, charset.empty() ? either : charset};
}

std::string PageClass(const std::string& jsp)
{
    std::vector<Element> elements;
    // This text is not Java, so javac refuses it and CompileAndRun never starts java.
    if (!Elements(jsp, &elements))
        return "unterminated <% in the page";
    std::string imports, body;
    for (const Element& e : elements) {
        switch (e.kind) {
            case Element::Text:
                // Template text of blanks alone is dropped, so the output lacks the line breaks
                // between scriptlets.
                if (e.text.find_first_not_of(" \t\r\n") != std::string::npos)
                    body += "out.write(" + JavaString(e.text) + ");\n";
                break;
            case Element::Directive: {
                const std::map<std::string, std::string> attributes = PageAttributes(e.text);
                if (const auto it = attributes.find("import"); it != attributes.end()) {
                    std::size_t at = 0;
                    // "java.sql.*, java.util.*" gives two import lines: the loop writes the names
                    // before a comma, the line after it the last or only name.
                    for (std::size_t comma; (comma = it->second.find(',', at)) != std::string::npos; at = comma + 1)
                        imports += "import " + Trimmed(it->second.substr(at, comma - at)) + ";\n";
                    imports += "import " + Trimmed(it->second.substr(at)) + ";\n";
                }
                break;
            }
            case Element::Expression:
                body += "out.print(" + e.text + ");\n";
                break;
            case Element::Scriptlet:
                // The line break keeps a // comment at the scriptlet's end from swallowing the
                // code that follows.
                body += e.text + "\n";
                break;
        }
    }
    // The final flush is needed because the writer's automatic flushing covers println, not print
    // or write.
    return imports +
           "public class Page {\n"
           "    static void service(java.io.PrintWriter out) throws java.io.IOException {\n" +
           body +
           "    }\n"
           "    public static void main(String[] args) throws Exception {\n"
           "        java.io.PrintWriter out = new java.io.PrintWriter(\n"
           "            new java.io.OutputStreamWriter(System.out, " +
           JavaString(Encodings(jsp).response) +
           "), true);\n"
           "        service(out);\n"
           "        out.flush();\n"
           "    }\n"
           "}\n";
}

// javac reads the class in the page's encoding, as a container reads the page; the class's own
// lines and the stand-in driver are ASCII. The stand-in prints in UTF-8, whatever the locale.
Compiled CompileAndRun(const std::string& jsp, const QString& driverJar)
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
    const QString encoding = QString::fromStdString(Encodings(jsp).page);
    c.javac = RunProgram("javac", QStringList{"-encoding", encoding, "-d", dir.filePath("classes")} + sources);
    if (c.javac.exitCode == 0)
        c.java = RunProgram("java", {"-Dfile.encoding=UTF-8", "-Dstdout.encoding=UTF-8", "-cp", classPath, "Page"});
    return c;
}

std::string WithStatements(std::string page, const std::string& statements)
{
    const std::string mark = "\t// statements on db\r\n";
    const std::size_t at = page.find(mark);
    // The mark must match to the byte, tab and CRLF included. If it is missing the test is marked
    // failed but goes on with the page unchanged.
    if (at == std::string::npos)
        ADD_FAILURE() << "no place for the statements in " << page;
    else
        page.insert(at + mark.size(), statements);
    return page;
}

QString ConnectorJ()
{
    const QString jar = "/usr/share/java/mariadb-java-client.jar";
    return QFile::exists(jar) ? jar : QString();
}

// ---- against a MariaDB server --------------------------------------------------------------

// As root by the socket, the password written in SQL's own quoting.
void OnMariaDb::SetUp()
{
    engines::WithMariaDbServer<>::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so the failure has to
    // be checked here.
    if (HasFatalFailure())
        return;
    engines::MariaDb root(Server());
    // SET NAMES comes first because the server's default character set would misread the Chinese
    // name. In the password, q\\''t as SQL reads back as q\'t; it must stay equal to
    // kAwkwardPassword. The drops clear what an earlier test left on the shared server.
    const engines::Outcome o = root.Script(
        "SET NAMES utf8mb4; DROP DATABASE IF EXISTS shop; DROP DATABASE IF EXISTS `商店`; DROP USER IF EXISTS web;"
        "CREATE DATABASE shop; CREATE DATABASE `商店`;"
        "CREATE USER web IDENTIFIED BY 'pa$word\"q\\\\''t'; GRANT ALL ON shop.* TO web; GRANT ALL ON `商店`.* TO web;");
    ASSERT_TRUE(o.ok) << o.error;
}

std::string OnMariaDb::Connection(int command, int templateId, const std::string& conn, const std::string& password,
                                  const std::string& database) const
{
    // The texts connect over TCP to the server's loopback address, while SetUp's root connection
    // uses the socket.
    return steps::FromMenu(command, {{templateId, FillConnection(conn, password, Server().Address(), database)}});
}

}  // namespace pages
