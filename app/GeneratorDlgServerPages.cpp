// Commands of the "ADO/ASP代码" and "PHP/JSP代码" menus.
#include "app/GeneratorDlg.h"
#include "serverpages/ConnectionDialogs.h"
#include "serverpages/CreateObjectDlg.h"
#include "serverpages/ExecuteDialogs.h"
#include "serverpages/Literals.h"
#include "serverpages/OpenTableDialogs.h"

namespace {

// What each object command creates, as it follows the variable name.
struct ServerObject {
    int command;
    const char* classPiece;
};

constexpr ServerObject kServerObjects[] = {
    {CGeneratorDlg::ID_ADO_COMMAND, "=Server.CreateObject(\"ADODB.Command\")"},
    {CGeneratorDlg::ID_ADO_RECORDSET, "=Server.CreateObject(\"ADODB.Recordset\")"},
    {CGeneratorDlg::ID_BROWSER_TYPE, "=Server.CreateObject(\"MSWC.BrowserType\")"},
    {CGeneratorDlg::ID_AD_ROTATOR, "=Server.CreateObject(\"MSWC.Adrotator\")"},
    {CGeneratorDlg::ID_FILE_ACCESS, "=Server.CreateObject(\"Scripting.FileSystemObject\")"},
    {CGeneratorDlg::ID_NEXT_LINK, "=Server.CreateObject(\"MSWC.NextLink\")"},
    {CGeneratorDlg::ID_PERMISSION_CHECKER, "=Server.CreateObject(\"MSWC.PermissionChecker\")"},
};

// Asks for the object variable's name; on OK replaces `output` with the statement that
// creates the object of `command`. Returns whether it did.
bool ComposeCreateObject(int command, CString& output)
{
    CCreateObjectDlg dlg;
    if (dlg.DoModal() != IDOK)
        return false;
    for (const ServerObject& object : kServerObjects) {
        if (object.command == command) {
            output = "Set ";
            output += dlg.m_strObject;
            output += object.classPiece;
            return true;
        }
    }
    return false;
}

}  // namespace

// ---- connections --------------------------------------------------------------------------

// Three lines: the connection object, the connection string, the call of Open. The database
// name stands in a VBScript string, its quotes doubled.
void CGeneratorDlg::OnAccessAsp()
{
    CAccessConnDlg dlg;
    dlg.m_strConn = "conn";
    dlg.m_strConnStr = "connstr";
    if (dlg.DoModal() != IDOK)
        return;
    m_strOutput = "Set ";
    m_strOutput += dlg.m_strConn;
    m_strOutput += "=Server.CreateObject(\"ADODB.Connection\")\r\n";
    if (dlg.m_bRelativePath) {
        m_strOutput += dlg.m_strConnStr;
        m_strOutput += "=\"DBQ=\"+server.mappath(\"";
        m_strOutput += VbLiteral(dlg.m_strDatabase);
        m_strOutput += "\")+\";";
    } else {
        m_strOutput += dlg.m_strConnStr;
        m_strOutput += "=\"DBQ=";
        m_strOutput += VbLiteral(dlg.m_strDatabase);
        m_strOutput += "\"";
        m_strOutput += "+\";";
    }
    // The value goes on to its end on the same line: a string literal cannot hold a break.
    m_strOutput += "DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"";
    m_strOutput += "\r\n";
    m_strOutput += dlg.m_strConn;
    m_strOutput += ".Open ";
    m_strOutput += dlg.m_strConnStr;
    UpdateData(FALSE);
}

// The connection-string name and the relative-path box are shown but not used.
void CGeneratorDlg::OnAccessVb()
{
    CAccessConnDlg dlg;
    dlg.m_strConn = "conn";
    dlg.m_strConnStr = "connstr";
    if (dlg.DoModal() != IDOK)
        return;
    m_strOutput = "dim ";
    m_strOutput += dlg.m_strConn;
    m_strOutput += " As ADODB.Connection\r\n";
    m_strOutput += "Set ";
    m_strOutput += dlg.m_strConn;
    m_strOutput += "= New ADODB.Connection\r\n";
    m_strOutput += dlg.m_strConn;
    m_strOutput += ".";
    m_strOutput += "Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = ";
    m_strOutput += VbLiteral(dlg.m_strDatabase);
    m_strOutput += ";\"";
    UpdateData(FALSE);
}

void CGeneratorDlg::OnSqlServerAsp()
{
    RunAndShow<CSqlServerConnDlg>(&CSqlServerConnDlg::m_strCode);
}

void CGeneratorDlg::OnOracleAsp()
{
    RunAndShow<COracleConnDlg>(&COracleConnDlg::m_strCode);
}

void CGeneratorDlg::OnPhpMySql()
{
    RunAndShow<CPhpMySqlConnDlg>(&CPhpMySqlConnDlg::m_strCode);
}

void CGeneratorDlg::OnJspMySql()
{
    RunAndShow<CJspMySqlConnDlg>(&CJspMySqlConnDlg::m_strCode);
}

// ---- server objects -----------------------------------------------------------------------

void CGeneratorDlg::OnAdoCommand()
{
    if (ComposeCreateObject(ID_ADO_COMMAND, m_strOutput))
        UpdateData(FALSE);
}

void CGeneratorDlg::OnAdoRecordset()
{
    if (ComposeCreateObject(ID_ADO_RECORDSET, m_strOutput))
        UpdateData(FALSE);
}

void CGeneratorDlg::OnBrowserType()
{
    if (ComposeCreateObject(ID_BROWSER_TYPE, m_strOutput))
        UpdateData(FALSE);
}

void CGeneratorDlg::OnAdRotator()
{
    if (ComposeCreateObject(ID_AD_ROTATOR, m_strOutput))
        UpdateData(FALSE);
}

void CGeneratorDlg::OnFileAccess()
{
    if (ComposeCreateObject(ID_FILE_ACCESS, m_strOutput))
        UpdateData(FALSE);
}

void CGeneratorDlg::OnNextLink()
{
    if (ComposeCreateObject(ID_NEXT_LINK, m_strOutput))
        UpdateData(FALSE);
}

void CGeneratorDlg::OnPermissionChecker()
{
    if (ComposeCreateObject(ID_PERMISSION_CHECKER, m_strOutput))
        UpdateData(FALSE);
}

// ---- record sets --------------------------------------------------------------------------

void CGeneratorDlg::OnAspOpenTable()
{
    RunAndShow(&CAspOpenTableDlg::m_strCode);
}

void CGeneratorDlg::OnJspOpenTable()
{
    RunAndShow(&CJspOpenTableDlg::m_strCode);
}

// ---- statements ---------------------------------------------------------------------------

// The execute dialogs' m_strCode belongs to their common base: name the dialog itself.
void CGeneratorDlg::OnAspInsert()
{
    RunAndShow<CAspInsertDlg>(&CAspInsertDlg::m_strCode);
}

void CGeneratorDlg::OnAspDelete()
{
    RunAndShow<CAspDeleteDlg>(&CAspDeleteDlg::m_strCode);
}

void CGeneratorDlg::OnAspUpdate()
{
    RunAndShow<CAspUpdateDlg>(&CAspUpdateDlg::m_strCode);
}
