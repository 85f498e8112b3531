#include "serverpages/ConnectionDialogs.h"

#include "serverpages/Literals.h"
#include "serverpages/ServerPageIds.h"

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

// The database name stands in a VBScript string, its quotes doubled.
void CAccessAspConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = "Set ";
    m_strCode += m_strConn;
    m_strCode += "=Server.CreateObject(\"ADODB.Connection\")\r\n";
    if (m_bRelativePath) {
        m_strCode += m_strConnStr;
        m_strCode += "=\"DBQ=\"+server.mappath(\"";
        m_strCode += VbLiteral(m_strDatabase);
        m_strCode += "\")+\";";
    } else {
        m_strCode += m_strConnStr;
        m_strCode += "=\"DBQ=";
        m_strCode += VbLiteral(m_strDatabase);
        m_strCode += "\"";
        m_strCode += "+\";";
    }
    // The value goes on to its end on the same line: a string literal cannot hold a break.
    m_strCode += "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"";
    m_strCode += "\r\n";
    m_strCode += m_strConn;
    m_strCode += ".Open ";
    m_strCode += m_strConnStr;
    CDialog::OnOK();
}

void CAccessVbConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = "dim ";
    m_strCode += m_strConn;
    m_strCode += " As ADODB.Connection\r\n";
    m_strCode += "Set ";
    m_strCode += m_strConn;
    m_strCode += "= New ADODB.Connection\r\n";
    m_strCode += m_strConn;
    m_strCode += ".";
    m_strCode += "Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = ";
    m_strCode += VbLiteral(m_strDatabase);
    m_strCode += ";\"";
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

// The connection object is always "cnn".
void CSqlServerConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = "set cnn = server.createobject(\"ADODB.Connection\")\r\n";
    m_strCode += "cnn.open \"PROVIDER=SQLOLEDB;DATA SOURCE=";
    m_strCode += VbLiteral(m_strServer);
    m_strCode += ";UID=";
    m_strCode += VbLiteral(m_strUser);
    m_strCode += ";PWD=";
    m_strCode += VbLiteral(m_strPassword);
    m_strCode += ";DATABASE=";
    m_strCode += VbLiteral(m_strDatabase);
    m_strCode += "\"";
    CDialog::OnOK();
}

// ---- Oracle (ASP) -------------------------------------------------------------------------

// The connection object is always "adocon"; the server is written as address.database.
void COracleConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = "set adocon=Server.Createobject(\"adodb.connection\")\r\n";
    m_strCode += "adocon.open\"Driver={microsoft odbc for oracle};server=";
    m_strCode += VbLiteral(m_strServer);
    m_strCode += ".";
    m_strCode += VbLiteral(m_strDatabase);
    m_strCode += ";uid=";
    m_strCode += VbLiteral(m_strUser);
    m_strCode += ";pwd=";
    m_strCode += VbLiteral(m_strPassword);
    m_strCode += ";\"";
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
    m_strCode = "$";
    m_strCode += m_strConn;
    m_strCode += "=";
    m_strCode += "mysql_connect (\"";
    m_strCode += PhpLiteral(m_strServer);
    m_strCode += "\", \"";
    m_strCode += PhpLiteral(m_strUser);
    m_strCode += "\",\"";
    m_strCode += PhpLiteral(m_strPassword);
    m_strCode += "\");\r\n";
    m_strCode += "mysql_select_db(\"";
    m_strCode += PhpLiteral(m_strDatabase);
    m_strCode += "\");\r\n";
    CDialog::OnOK();
}

// ---- MySQL (JSP) --------------------------------------------------------------------------

// The first catch block ends without a line break: the URL declaration follows on its line.
void CJspMySqlConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = "<%@ page import=\"java.sql.*\"%>\r\n<%\r\ntry{\r\n";
    m_strCode += "Class.forName(\"com.mysql.jdbc.Driver\").newInstance();\r\n";
    m_strCode += "}catch (Exception ex){\r\n\tout.println(ex.toString());\r\n}";
    m_strCode += "String xDb_Conn_Str = \"jdbc:mysql://";
    m_strCode += JavaLiteral(m_strServer);
    m_strCode += ":3306/";
    m_strCode += JavaLiteral(m_strDatabase);
    m_strCode += "\";\r\n";
    m_strCode += "Connection ";
    m_strCode += m_strConn;
    m_strCode += " = null;\r\ntry{\r\n";
    m_strCode += m_strConn;
    m_strCode += "= DriverManager.getConnection(xDb_Conn_Str,\"";
    m_strCode += JavaLiteral(m_strUser);
    m_strCode += "\",\"";
    m_strCode += JavaLiteral(m_strPassword);
    m_strCode += "\");\r\n";
    m_strCode += "}catch (SQLException ex){\r\n";
    m_strCode += "out.println(ex.toString());\r\n}\r\n%>\r\n";
    CDialog::OnOK();
}

// ---- MySQL today: PDO and mysqli (PHP 8), JDBC 4 ------------------------------------------

// Errors are raised as exceptions (PHP 8's default, written out). The host and the database
// stand in the DSN, which has no way to quote a ";" in them.
void CPhpPdoConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = "$";
    m_strCode += m_strConn;
    m_strCode += " = new PDO(\"mysql:host=";
    m_strCode += PhpLiteral(m_strServer);
    m_strCode += ";port=3306;dbname=";
    m_strCode += PhpLiteral(m_strDatabase);
    m_strCode += ";charset=utf8mb4\",\r\n\t\"";
    m_strCode += PhpLiteral(m_strUser);
    m_strCode += "\", \"";
    m_strCode += PhpLiteral(m_strPassword);
    m_strCode += "\",\r\n\t[PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);\r\n";
    CDialog::OnOK();
}

// The check serves PHP 8.0, whose mysqli reports a failed connection only there; from 8.1 on
// the constructor throws first.
void CPhpMysqliConnDlg::OnOK()
{
    UpdateData(TRUE);
    const CString conn = "$" + m_strConn;
    m_strCode = conn;
    m_strCode += " = new mysqli(\"";
    m_strCode += PhpLiteral(m_strServer);
    m_strCode += "\", \"";
    m_strCode += PhpLiteral(m_strUser);
    m_strCode += "\", \"";
    m_strCode += PhpLiteral(m_strPassword);
    m_strCode += "\", \"";
    m_strCode += PhpLiteral(m_strDatabase);
    m_strCode += "\");\r\nif (";
    m_strCode += conn;
    m_strCode += "->connect_errno) {\r\n\tdie(\"Connect failed: \" . ";
    m_strCode += conn;
    m_strCode += "->connect_error);\r\n}\r\n";
    m_strCode += conn;
    m_strCode += "->set_charset(\"utf8mb4\");\r\n";
    CDialog::OnOK();
}

// The driver registers itself (JDBC 4): no Class.forName. The connection is closed at the end
// of the block, where the page's statements on it go.
void CJspJdbc4ConnDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = "<%@ page import=\"java.sql.*\"%>\r\n<%\r\n";
    m_strCode += "String xDb_Conn_Str = \"jdbc:mysql://";
    m_strCode += JavaLiteral(m_strServer);
    m_strCode += ":3306/";
    m_strCode += JavaLiteral(m_strDatabase);
    m_strCode += "\";\r\n";
    m_strCode += "try (Connection ";
    m_strCode += m_strConn;
    m_strCode += " = DriverManager.getConnection(xDb_Conn_Str, \"";
    m_strCode += JavaLiteral(m_strUser);
    m_strCode += "\", \"";
    m_strCode += JavaLiteral(m_strPassword);
    m_strCode += "\")) {\r\n\t// statements on ";
    m_strCode += m_strConn;
    m_strCode += "\r\n} catch (SQLException ex) {\r\n\tout.println(ex.toString());\r\n}\r\n%>\r\n";
    CDialog::OnOK();
}
