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

// Runs the dialog on this command's stack; when it ends with OK, gives the text it composed.
template <class Dlg>
std::function<CommandText()> Composed()
{
    return []() -> CommandText {
        Dlg dlg;
        if (dlg.DoModal() != IDOK)
            return std::nullopt;
        return dlg.Composed();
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
        return dlg.Composed();
    };
}

CommandText SetHomePage()
{
    CSetHomePageDlg dlg;
    dlg.m_strAddressLabel = "首页地址";
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return dlg.Composed();
}

}  // namespace

const std::vector<CommandEntry>& Commands()
{
    namespace cmd = shell_ids::cmd;
    static const std::vector<CommandEntry> commands = {
        // SQL
        {cmd::kCreateDatabase, Composed<CCreateDatabaseDlg>()},
        {cmd::kCreateTable, Composed<CCreateTableDlg>()},
        {cmd::kCreateView, Composed<CCreateViewDlg>()},
        {cmd::kSqlInsert, Composed<CSqlInsertDlg>()},
        {cmd::kSqlUpdate, Composed<CSqlUpdateDlg>()},
        {cmd::kSqlDelete, Composed<CSqlDeleteDlg>()},
        {cmd::kSqlSelect, Composed<CSelectDlg>()},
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
        {cmd::kAddFavorite, Composed<CAddFavoriteDlg>()},
        {cmd::kSetHomePage, &SetHomePage},
        {cmd::kAutoRefresh, Composed<CAutoRefreshDlg>()},
        {cmd::kRefreshLink, Composed<CRefreshLinkDlg>()},
        // ADO/ASP: connections
        {cmd::kAccessAsp, Composed<CAccessAspConnDlg>()},
        {cmd::kAccessVb, Composed<CAccessVbConnDlg>()},
        {cmd::kSqlServerAsp, Composed<CSqlServerConnDlg>()},
        {cmd::kOracleAsp, Composed<COracleConnDlg>()},
        // ADO/ASP: server objects
        {cmd::kAdoCommand, CreateObject("=Server.CreateObject(\"ADODB.Command\")")},
        {cmd::kAdoRecordset, CreateObject("=Server.CreateObject(\"ADODB.Recordset\")")},
        {cmd::kBrowserType, CreateObject("=Server.CreateObject(\"MSWC.BrowserType\")")},
        {cmd::kAdRotator, CreateObject("=Server.CreateObject(\"MSWC.Adrotator\")")},
        {cmd::kFileAccess, CreateObject("=Server.CreateObject(\"Scripting.FileSystemObject\")")},
        {cmd::kNextLink, CreateObject("=Server.CreateObject(\"MSWC.NextLink\")")},
        {cmd::kPermissionChecker, CreateObject("=Server.CreateObject(\"MSWC.PermissionChecker\")")},
        // ADO/ASP: record sets and statements
        {cmd::kAspOpenTable, Composed<CAspOpenTableDlg>()},
        {cmd::kAspInsert, Composed<CAspInsertDlg>()},
        {cmd::kAspDelete, Composed<CAspDeleteDlg>()},
        {cmd::kAspUpdate, Composed<CAspUpdateDlg>()},
        // PHP/JSP
        {cmd::kPhpMySql, Composed<CPhpMySqlConnDlg>()},
        {cmd::kJspMySql, Composed<CJspMySqlConnDlg>()},
        {cmd::kJspOpenTable, Composed<CJspOpenTableDlg>()},
        {cmd::kPhpPdo, Composed<CPhpPdoConnDlg>()},
        {cmd::kPhpMysqli, Composed<CPhpMysqliConnDlg>()},
        {cmd::kJspJdbc4, Composed<CJspJdbc4ConnDlg>()},
    };
    return commands;
}
