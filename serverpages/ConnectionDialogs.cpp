#include "serverpages/ConnectionDialogs.h"

#include "framework/Pattern.h"
#include "serverpages/Literals.h"
#include "serverpages/ServerPageIds.h"

#include <span>

namespace acc = server_page_ids::access;
namespace login = server_page_ids::login;

// ---- Access -------------------------------------------------------------------------------

void CAccessConnDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, acc::kDatabase, m_strDatabase);
    DDX_Text(pDX, acc::kConnStr, m_strConnStr);
    DDX_Text(pDX, acc::kConn, m_strConn);
    DDX_Check(pDX, acc::kRelativePath, m_bRelativePath);
}

// The database name stands in a VBScript string, its quotes doubled. The connection string goes
// on to its end on the same line: a string literal cannot hold a break.
void CAccessAspConnDlg::OnOK()
{
    UpdateData(TRUE);
    const char* pattern =
        m_bRelativePath
            ? "Set {{conn}}=Server.CreateObject(\"ADODB.Connection\")\r\n"
              "{{connstr}}=\"DBQ=\"+server.mappath(\"{{database}}\")+\";DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
              "{{conn}}.Open {{connstr}}"
            : "Set {{conn}}=Server.CreateObject(\"ADODB.Connection\")\r\n"
              "{{connstr}}=\"DBQ={{database}}\"+\";DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
              "{{conn}}.Open {{connstr}}";
    m_strCode =
        fw::Fill(pattern, {{"conn", m_strConn}, {"connstr", m_strConnStr}, {"database", VbLiteral(m_strDatabase)}});
    CDialog::OnOK();
}

void CAccessVbConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = fw::Fill(
        "dim {{conn}} As ADODB.Connection\r\n"
        "Set {{conn}}= New ADODB.Connection\r\n"
        "{{conn}}.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = {{database}};\"",
        {{"conn", m_strConn}, {"database", VbLiteral(m_strDatabase)}});
    CDialog::OnOK();
}

// ---- SQL Server (ASP) ---------------------------------------------------------------------

void CServerLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, login::kDatabase, m_strDatabase);
    DDX_Text(pDX, login::kPassword, m_strPassword);
    DDX_Text(pDX, login::kServer, m_strServer);
    DDX_Text(pDX, login::kUser, m_strUser);
}

// The login fields go into their holes, each as `literal` writes it, and the connection
// variable's name, where there is one, as typed.
CString CServerLoginDlg::FillLogin(std::string_view pattern, Literal literal, const CString* conn) const
{
    const CString server = literal(m_strServer);
    const CString user = literal(m_strUser);
    const CString password = literal(m_strPassword);
    const CString database = literal(m_strDatabase);
    const fw::Hole holes[] = {{"server", server},
                              {"user", user},
                              {"password", password},
                              {"database", database},
                              {"conn", conn ? std::string_view(conn->str()) : std::string_view()}};
    return fw::Fill(pattern, std::span<const fw::Hole>(holes, conn ? 5 : 4));
}

// The connection object is always "cnn".
void CSqlServerConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = FillLogin(
        "set cnn = server.createobject(\"ADODB.Connection\")\r\n"
        "cnn.open \"PROVIDER=SQLOLEDB;DATA SOURCE={{server}};UID={{user}};PWD={{password}};DATABASE={{database}}\"",
        &VbLiteral);
    CDialog::OnOK();
}

// ---- Oracle (ASP) -------------------------------------------------------------------------

// The connection object is always "adocon"; the server is written as address.database.
void COracleConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = FillLogin(
        "set adocon=Server.Createobject(\"adodb.connection\")\r\n"
        "adocon.open\"Driver={microsoft odbc for oracle};server={{server}}.{{database}};uid={{user}};pwd={{password}};\"",
        &VbLiteral);
    CDialog::OnOK();
}

// ---- MySQL (PHP, JSP) ---------------------------------------------------------------------

void CMySqlConnDlg::DoDataExchange(CDataExchange* pDX)
{
    CServerLoginDlg::DoDataExchange(pDX);
    DDX_Text(pDX, login::kConnName, m_strConn);
}

// ---- MySQL (PHP) --------------------------------------------------------------------------

void CPhpMySqlConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = FillConnection(
        "${{conn}}=mysql_connect (\"{{server}}\", \"{{user}}\",\"{{password}}\");\r\n"
        "mysql_select_db(\"{{database}}\");\r\n",
        &PhpLiteral);
    CDialog::OnOK();
}

// ---- MySQL (JSP) --------------------------------------------------------------------------

// The first catch block ends without a line break: the URL declaration follows on its line.
void CJspMySqlConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = FillConnection(
        "<%@ page import=\"java.sql.*\"%>\r\n"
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
        &JavaLiteral);
    CDialog::OnOK();
}

// ---- MySQL today: PDO and mysqli (PHP 8), JDBC 4 ------------------------------------------

// Errors are raised as exceptions (PHP 8's default, written out). The host and the database
// stand in the DSN, which has no way to quote a ";" in them.
void CPhpPdoConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = FillConnection(
        "${{conn}} = new PDO(\"mysql:host={{server}};port=3306;dbname={{database}};charset=utf8mb4\",\r\n"
        "\t\"{{user}}\", \"{{password}}\",\r\n"
        "\t[PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);\r\n",
        &PhpLiteral);
    CDialog::OnOK();
}

// The character set is chosen before the connection is made: the handshake already carries
// the database name, which a server whose own set is latin1 would read wrongly. The check
// serves PHP 8.0, whose mysqli reports a failed connection only there; from 8.1 on
// real_connect throws first.
void CPhpMysqliConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = FillConnection(
        "${{conn}} = mysqli_init();\r\n"
        "${{conn}}->options(MYSQLI_SET_CHARSET_NAME, \"utf8mb4\");\r\n"
        "${{conn}}->real_connect(\"{{server}}\", \"{{user}}\", \"{{password}}\", \"{{database}}\");\r\n"
        "if (${{conn}}->connect_errno) {\r\n"
        "\tdie(\"Connect failed: \" . ${{conn}}->connect_error);\r\n"
        "}\r\n",
        &PhpLiteral);
    CDialog::OnOK();
}

// The driver registers itself (JDBC 4): no Class.forName. The connection is closed at the end
// of the block, where the page's statements on it go. The page declares its encoding: a
// container reads an undeclared page as ISO-8859-1, which garbles any typed value outside ASCII.
void CJspJdbc4ConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = FillConnection(
        "<%@ page import=\"java.sql.*\" pageEncoding=\"UTF-8\"%>\r\n"
        "<%\r\n"
        "String xDb_Conn_Str = \"jdbc:mysql://{{server}}:3306/{{database}}\";\r\n"
        "try (Connection {{conn}} = DriverManager.getConnection(xDb_Conn_Str, \"{{user}}\", \"{{password}}\")) {\r\n"
        "\t// statements on {{conn}}\r\n"
        "} catch (SQLException ex) {\r\n"
        "\tout.println(ex.toString());\r\n"
        "}\r\n"
        "%>\r\n",
        &JavaLiteral);
    CDialog::OnOK();
}
