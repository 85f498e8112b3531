#include "serverpages/ConnectionComposer.h"

#include "framework/Pattern.h"
#include "serverpages/Literals.h"

#include <span>
#include <string_view>

// ---- Access -------------------------------------------------------------------------------

// The database name stands in a VBScript string, its quotes doubled. The connection string goes
// on to its end on the same line: a string literal cannot hold a break.
fw::Composition<> ComposeAccessAspConnection(const AccessConnectionInput& in)
{
    const char* pattern =
        in.relativePath
            ? "Set {{conn}}=Server.CreateObject(\"ADODB.Connection\")\r\n"
              "{{connstr}}=\"DBQ=\"+server.mappath(\"{{database}}\")+\";DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
              "{{conn}}.Open {{connstr}}"
            : "Set {{conn}}=Server.CreateObject(\"ADODB.Connection\")\r\n"
              "{{connstr}}=\"DBQ={{database}}\"+\";DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
              "{{conn}}.Open {{connstr}}";
    return fw::Fill(pattern, {{"conn", in.conn}, {"connstr", in.connStr}, {"database", VbLiteral(in.database)}});
}

fw::Composition<> ComposeAccessVbConnection(const AccessConnectionInput& in)
{
    return fw::Fill("dim {{conn}} As ADODB.Connection\r\n"
                    "Set {{conn}}= New ADODB.Connection\r\n"
                    "{{conn}}.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = {{database}};\"",
                    {{"conn", in.conn}, {"database", VbLiteral(in.database)}});
}

// ---- the server logins --------------------------------------------------------------------

namespace {

using Literal = CString (*)(const CString&);

// Whether a pattern names the connection variable.
enum class Conn { Fixed, Typed };

// `pattern` with the login fields in the holes {{server}}, {{user}}, {{password}} and
// {{database}}, each written by `literal`; for a typed connection, its name as typed in
// {{conn}}.
CString FillLogin(std::string_view pattern, Literal literal, const ServerLoginInput& in, Conn conn)
{
    const CString server = literal(in.server);
    const CString user = literal(in.user);
    const CString password = literal(in.password);
    const CString database = literal(in.database);
    const fw::Hole holes[] = {
        {"server", server}, {"user", user}, {"password", password}, {"database", database}, {"conn", in.conn}};
    return fw::Fill(pattern, std::span<const fw::Hole>(holes, conn == Conn::Typed ? 5 : 4));
}

}  // namespace

// The connection object is always "cnn".
fw::Composition<> ComposeSqlServerConnection(const ServerLoginInput& in)
{
    return FillLogin(
        "set cnn = server.createobject(\"ADODB.Connection\")\r\n"
        "cnn.open \"PROVIDER=SQLOLEDB;DATA SOURCE={{server}};UID={{user}};PWD={{password}};DATABASE={{database}}\"",
        &VbLiteral, in, Conn::Fixed);
}

// The connection object is always "adocon"; the server is written as address.database.
fw::Composition<> ComposeOracleConnection(const ServerLoginInput& in)
{
    return FillLogin(
        "set adocon=Server.Createobject(\"adodb.connection\")\r\n"
        "adocon.open\"Driver={microsoft odbc for oracle};server={{server}}.{{database}};uid={{user}};pwd={{password}};\"",
        &VbLiteral, in, Conn::Fixed);
}

fw::Composition<> ComposePhpMySqlConnection(const ServerLoginInput& in)
{
    return FillLogin("${{conn}}=mysql_connect (\"{{server}}\", \"{{user}}\",\"{{password}}\");\r\n"
                     "mysql_select_db(\"{{database}}\");\r\n",
                     &PhpLiteral, in, Conn::Typed);
}

// The first catch block ends without a line break: the URL declaration follows on its line.
fw::Composition<> ComposeJspMySqlConnection(const ServerLoginInput& in)
{
    return FillLogin("<%@ page import=\"java.sql.*\"%>\r\n"
                     "<%\r\n"
                     "try{\r\n"
                     "Class.forName(\"com.mysql.jdbc.Driver\").newInstance();\r\n"
                     "}catch (Exception ex){\r\n"
                     "\tout.println(ex.toString());\r\n"
                     "}String xDb_Conn_Str = \"jdbc:mysql://{{server}}:3306/{{database}}\";\r\n"
                     "Connection {{conn}} = null;\r\n"
                     "try{\r\n"
                     "{{conn}}= DriverManager.getConnection(xDb_Conn_Str,\"{{user}}\",\"{{password}}\");\r\n"
                     "}catch (SQLException ex){\r\n"
                     "out.println(ex.toString());\r\n"
                     "}\r\n"
                     "%>\r\n",
                     &JavaLiteral, in, Conn::Typed);
}

// ---- MySQL today: PDO and mysqli (PHP 8), JDBC 4 ------------------------------------------

// Errors are raised as exceptions (PHP 8's default, written out). The host and the database
// stand in the DSN, which has no way to quote a ";" in them.
fw::Composition<> ComposePdoConnection(const ServerLoginInput& in)
{
    return FillLogin("${{conn}} = new PDO(\"mysql:host={{server}};port=3306;dbname={{database}};charset=utf8mb4\",\r\n"
                     "\t\"{{user}}\", \"{{password}}\",\r\n"
                     "\t[PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);\r\n",
                     &PhpLiteral, in, Conn::Typed);
}

// The character set is chosen before the connection is made: the handshake already carries
// the database name, which a server whose own set is latin1 would read wrongly. The check
// serves PHP 8.0, whose mysqli reports a failed connection only there; from 8.1 on
// real_connect throws first.
fw::Composition<> ComposeMysqliConnection(const ServerLoginInput& in)
{
    return FillLogin("${{conn}} = mysqli_init();\r\n"
                     "${{conn}}->options(MYSQLI_SET_CHARSET_NAME, \"utf8mb4\");\r\n"
                     "${{conn}}->real_connect(\"{{server}}\", \"{{user}}\", \"{{password}}\", \"{{database}}\");\r\n"
                     "if (${{conn}}->connect_errno) {\r\n"
                     "\tdie(\"Connect failed: \" . ${{conn}}->connect_error);\r\n"
                     "}\r\n",
                     &PhpLiteral, in, Conn::Typed);
}

// The driver registers itself (JDBC 4): no Class.forName. The connection is closed at the end
// of the block, where the page's statements on it go. The page declares its encoding: a
// container reads an undeclared page as ISO-8859-1, which garbles any typed value outside ASCII.
fw::Composition<> ComposeJdbc4Connection(const ServerLoginInput& in)
{
    return FillLogin(
        "<%@ page import=\"java.sql.*\" pageEncoding=\"UTF-8\"%>\r\n"
        "<%\r\n"
        "String xDb_Conn_Str = \"jdbc:mysql://{{server}}:3306/{{database}}\";\r\n"
        "try (Connection {{conn}} = DriverManager.getConnection(xDb_Conn_Str, \"{{user}}\", \"{{password}}\")) {\r\n"
        "\t// statements on {{conn}}\r\n"
        "} catch (SQLException ex) {\r\n"
        "\tout.println(ex.toString());\r\n"
        "}\r\n"
        "%>\r\n",
        &JavaLiteral, in, Conn::Typed);
}
