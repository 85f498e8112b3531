#include "app/Commands.h"

#include "app/ShellIds.h"
#include "serverpages/ConnectionDialogs.h"
#include "serverpages/CreateObjectDlg.h"
#include "serverpages/ExecuteDialogs.h"
#include "serverpages/OpenTableDialogs.h"
#include "sql/CreateDatabaseDlg.h"
#include "sql/CreateTableDlg.h"
#include "sql/CreateViewDlg.h"
#include "sql/DeleteDlg.h"
#include "sql/InsertDlg.h"
#include "sql/SelectDlg.h"
#include "sql/UpdateDlg.h"
#include "webeffects/FixedScripts.h"
#include "webeffects/SnippetDialogs.h"

#include <utility>

namespace {

// Runs the dialog on this command's stack; when it ends with OK, gives the member it composed.
template <class Dlg, class Member>
std::function<CommandText()> Composed(Member composed)
{
    return [composed]() -> CommandText {
        Dlg dlg;
        if (dlg.DoModal() != IDOK)
            return std::nullopt;
        return std::move(dlg.*composed);
    };
}

// A fixed page script.
std::function<CommandText()> Fixed(void (*write)(CString&))
{
    return [write]() -> CommandText {
        CString text;
        write(text);
        return text;
    };
}

// A server object of the class that `classPiece` creates, under the name asked for.
std::function<CommandText()> CreateObject(const char* classPiece)
{
    return [classPiece]() -> CommandText {
        CCreateObjectDlg dlg(classPiece);
        if (dlg.DoModal() != IDOK)
            return std::nullopt;
        return std::move(dlg.m_strCode);
    };
}

CommandText SetHomePage()
{
    CSetHomePageDlg dlg;
    dlg.m_strAddressLabel = "首页地址";
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return std::move(dlg.m_strCode);
}

}  // namespace

const std::vector<CommandEntry>& Commands()
{
    namespace cmd = shell_ids::cmd;
    static const std::vector<CommandEntry> commands = {
        // SQL
        {cmd::kCreateDatabase, Composed<CCreateDatabaseDlg>(&CCreateDatabaseDlg::m_strStatement)},
        {cmd::kCreateTable, Composed<CCreateTableDlg>(&CCreateTableDlg::m_strStatement)},
        {cmd::kCreateView, Composed<CCreateViewDlg>(&CCreateViewDlg::m_strStatement)},
        {cmd::kSqlInsert, Composed<CSqlInsertDlg>(&CSqlInsertDlg::m_strStatement)},
        {cmd::kSqlUpdate, Composed<CSqlUpdateDlg>(&CSqlUpdateDlg::m_strStatement)},
        {cmd::kSqlDelete, Composed<CSqlDeleteDlg>(&CSqlDeleteDlg::m_strStatement)},
        {cmd::kSqlSelect, Composed<CSelectDlg>(&CSelectDlg::m_strStatement)},
        // JavaScript: fixed scripts
        {cmd::kDigitalClock, Fixed(&WriteDigitalClock)},
        {cmd::kSixStyleTime, Fixed(&WriteSixStyleTime)},
        {cmd::kStayTime, Fixed(&WriteStayTime)},
        {cmd::kChineseDate, Fixed(&WriteChineseDate)},
        {cmd::kNoLinkUnderline, Fixed(&WriteNoLinkUnderline)},
        {cmd::kBackLink, Fixed(&WriteBackLink)},
        {cmd::kProtectPage, Fixed(&WriteProtectPage)},
        {cmd::kFixedFontSize, Fixed(&WriteFixedFontSize)},
        {cmd::kFullScreen, Fixed(&WriteFullScreen)},
        // JavaScript: snippets with a dialog
        {cmd::kAddFavorite, Composed<CAddFavoriteDlg>(&CAddFavoriteDlg::m_strCode)},
        {cmd::kSetHomePage, &SetHomePage},
        {cmd::kAutoRefresh, Composed<CAutoRefreshDlg>(&CAutoRefreshDlg::m_strCode)},
        {cmd::kRefreshLink, Composed<CRefreshLinkDlg>(&CRefreshLinkDlg::m_strCode)},
        // ADO/ASP: connections
        {cmd::kAccessAsp, Composed<CAccessAspConnDlg>(&CAccessAspConnDlg::m_strCode)},
        {cmd::kAccessVb, Composed<CAccessVbConnDlg>(&CAccessVbConnDlg::m_strCode)},
        {cmd::kSqlServerAsp, Composed<CSqlServerConnDlg>(&CSqlServerConnDlg::m_strCode)},
        {cmd::kOracleAsp, Composed<COracleConnDlg>(&COracleConnDlg::m_strCode)},
        // ADO/ASP: server objects
        {cmd::kAdoCommand, CreateObject("=Server.CreateObject(\"ADODB.Command\")")},
        {cmd::kAdoRecordset, CreateObject("=Server.CreateObject(\"ADODB.Recordset\")")},
        {cmd::kBrowserType, CreateObject("=Server.CreateObject(\"MSWC.BrowserType\")")},
        {cmd::kAdRotator, CreateObject("=Server.CreateObject(\"MSWC.Adrotator\")")},
        {cmd::kFileAccess, CreateObject("=Server.CreateObject(\"Scripting.FileSystemObject\")")},
        {cmd::kNextLink, CreateObject("=Server.CreateObject(\"MSWC.NextLink\")")},
        {cmd::kPermissionChecker, CreateObject("=Server.CreateObject(\"MSWC.PermissionChecker\")")},
        // ADO/ASP: record sets and statements
        {cmd::kAspOpenTable, Composed<CAspOpenTableDlg>(&CAspOpenTableDlg::m_strCode)},
        {cmd::kAspInsert, Composed<CAspInsertDlg>(&CAspInsertDlg::m_strCode)},
        {cmd::kAspDelete, Composed<CAspDeleteDlg>(&CAspDeleteDlg::m_strCode)},
        {cmd::kAspUpdate, Composed<CAspUpdateDlg>(&CAspUpdateDlg::m_strCode)},
        // PHP/JSP
        {cmd::kPhpMySql, Composed<CPhpMySqlConnDlg>(&CPhpMySqlConnDlg::m_strCode)},
        {cmd::kJspMySql, Composed<CJspMySqlConnDlg>(&CJspMySqlConnDlg::m_strCode)},
        {cmd::kJspOpenTable, Composed<CJspOpenTableDlg>(&CJspOpenTableDlg::m_strCode)},
        {cmd::kPhpPdo, Composed<CPhpPdoConnDlg>(&CPhpPdoConnDlg::m_strCode)},
        {cmd::kPhpMysqli, Composed<CPhpMysqliConnDlg>(&CPhpMysqliConnDlg::m_strCode)},
        {cmd::kJspJdbc4, Composed<CJspJdbc4ConnDlg>(&CJspJdbc4ConnDlg::m_strCode)},
    };
    return commands;
}
