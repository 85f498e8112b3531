/*
 * Ties each menu command to a function that yields text for the output pane, and builds the menu
 * whose items carry the same ids. A chosen item's id leads to its row in Commands(), whose run
 * either returns text or, when its dialog did not end with OK, std::nullopt. The helpers in the
 * unnamed namespace make these functions for dialogs, fixed scripts and server objects. A new text
 * command needs an id in app/ShellIds.h, a row in Commands() and an item in MainMenu(). Both
 * tables are built on their first call and then shared by reference.
 */
#include "app/Commands.h"

#include "app/ShellIds.h"
#include "framework/Dialog.h"
#include "framework/TemplateBuilders.h"
#include "serverpages/BoundExecuteDialogs.h"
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
    // Captures nothing, as the dialog class is fixed by the template argument. One lambda type per
    // class results, and std::function gives them all the one type the table holds.
    return []() -> CommandText {
        // Constructed inside the lambda, so a dialog exists only while its command runs and each
        // run starts from the class's own defaults, not from what was typed last time.
        Dlg dlg;
        // Any result but IDOK counts as a cancel. The empty optional makes the main window leave
        // its present output alone, whereas an empty string would replace it.
        if (dlg.DoModal() != IDOK)
            return std::nullopt;
        // This is the dialog's own member function, not the template around it. It is called after
        // DoModal has returned but while dlg still exists, so the text must be returned before the
        // lambda ends.
        return dlg.Composed();
    };
}

// A fixed page script.
std::function<CommandText()> Fixed(void (*write)(CString&))
{
    // The pointer to the writer is copied into the lambda, which therefore stays valid after
    // Fixed() has returned.
    return [write]() -> CommandText {
        // Each run hands the writer a new, empty string. With no dialog to cancel, the result
        // always holds a value, so choosing such a command always replaces the output.
        CString text;
        write(text);
        return text;
    };
}

// A server object of the class that `classPiece` creates, under the name asked for.
std::function<CommandText()> CreateObject(const char* classPiece)
{
    // Only the pointer is copied, not the characters, so classPiece must outlive the table. The
    // string literals passed in Commands() do, as they last as long as the program; a temporary
    // string's buffer would not.
    return [classPiece]() -> CommandText {
        // The piece begins with "=" because the variable name asked for goes in front of it: the
        // name rs and the Recordset piece give rs=Server.CreateObject("ADODB.Recordset").
        CCreateObjectDlg dlg(classPiece);
        if (dlg.DoModal() != IDOK)
            return std::nullopt;
        return dlg.Composed();
    };
}

// Written out by hand because this dialog needs a label set between construction and DoModal, a
// step Composed<Dlg>() has no place for. It has the signature of CommandEntry::run, so its address
// goes straight into the table.
CommandText SetHomePage()
{
    CSetHomePageDlg dlg;
    // Has to come before DoModal, which returns only when the dialog has closed.
    dlg.m_strAddressLabel = "首页地址";
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return dlg.Composed();
}

}  // namespace

const std::vector<CommandEntry>& Commands()
{
    namespace cmd = shell_ids::cmd;
    // Built once, on the first call, and const from then on. CGeneratorDlg::GetMessageMap keeps
    // references to these entries in its handlers, so the vector must not be rebuilt, copied to a
    // temporary or allowed to grow after that. Building it opens no dialog and writes no script;
    // that happens only when an entry's run is called.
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
        {cmd::kAdoExecute, Composed<CAdoExecuteDlg>()},
        // PHP/JSP
        {cmd::kPhpMySql, Composed<CPhpMySqlConnDlg>()},
        {cmd::kJspMySql, Composed<CJspMySqlConnDlg>()},
        {cmd::kJspOpenTable, Composed<CJspOpenTableDlg>()},
        {cmd::kPhpPdo, Composed<CPhpPdoConnDlg>()},
        {cmd::kPhpMysqli, Composed<CPhpMysqliConnDlg>()},
        {cmd::kJspJdbc4, Composed<CJspJdbc4ConnDlg>()},
        {cmd::kPdoExecute, Composed<CPdoExecuteDlg>()},
        {cmd::kMysqliExecute, Composed<CMysqliExecuteDlg>()},
        {cmd::kJdbcExecute, Composed<CJdbcExecuteDlg>()},
    };
    // The reference stays valid until the program's statics are destroyed, so callers may hold on
    // to it.
    return commands;
}

// The main window's menu: each command's id leads to its entry in Commands() above, and so to
// its dialog.
const fw::MenuTemplate& MainMenu()
{
    using fw::tpl::MenuCommand;
    using fw::tpl::MenuPopup;
    using fw::tpl::MenuSeparator;
    namespace cmd = shell_ids::cmd;
    // Items take their ids from cmd, as the rows of Commands() do; ID_APP_EXIT is the exception,
    // as it has no row there and yields no text. An & in a label marks the access key, so "退出(&X)"
    // answers to X. The start-up font check walks these labels through all their children, so a
    // new label is covered by it without further work.
    static const fw::MenuTemplate menu = {
        .id = shell_ids::kMenu,
        .items = {
            MenuPopup("文件", {MenuCommand("退出(&X)", ID_APP_EXIT)}),
            MenuPopup("SQL代码", {
                MenuPopup("数据定义语言", {
                    MenuCommand("创建数据库", cmd::kCreateDatabase),
                    MenuCommand("创建表", cmd::kCreateTable),
                    MenuCommand("创建视图", cmd::kCreateView),
                }),
                MenuPopup("数据操作语言", {
                    MenuCommand("Insert插入纪录...", cmd::kSqlInsert),
                    MenuCommand("Update更新纪录...", cmd::kSqlUpdate),
                    MenuCommand("Delete删除纪录...", cmd::kSqlDelete),
                }),
                MenuCommand("Select语句", cmd::kSqlSelect),
            }),
            MenuPopup("JavaScript代码", {
                MenuPopup("时间日期", {
                    MenuCommand("数字化时钟", cmd::kDigitalClock),
                    MenuCommand("六风格时间", cmd::kSixStyleTime),
                    MenuCommand("停留时间", cmd::kStayTime),
                    MenuCommand("全中文日期显示", cmd::kChineseDate),
                }),
                MenuCommand("添加到收藏夹", cmd::kAddFavorite),
                MenuCommand("设为首页", cmd::kSetHomePage),
                MenuCommand("去掉连接的下划线", cmd::kNoLinkUnderline),
                MenuCommand("自动刷新网页", cmd::kAutoRefresh),
                MenuCommand("刷新本页", cmd::kRefreshLink),
                MenuCommand("返回上一页", cmd::kBackLink),
                MenuCommand("给网页加保护", cmd::kProtectPage),
                MenuCommand("固定字号大小", cmd::kFixedFontSize),
                MenuCommand("全屏显示", cmd::kFullScreen),
            }),
            MenuPopup("ADO/ASP代码", {
                MenuPopup("连接数据库", {
                    MenuCommand("ACCESS(ASP)", cmd::kAccessAsp),
                    MenuCommand("ACCESS(VB)", cmd::kAccessVb),
                    MenuCommand("SQL Server(ASP)", cmd::kSqlServerAsp),
                    MenuCommand("Oracle(ASP)", cmd::kOracleAsp),
                }),
                MenuPopup("创建对象", {
                    MenuCommand("Command(ASP)", cmd::kAdoCommand),
                    MenuCommand("Recordset(ASP)", cmd::kAdoRecordset),
                    MenuCommand("浏览器兼容组件", cmd::kBrowserType),
                    MenuCommand("广告轮播组件", cmd::kAdRotator),
                    MenuCommand("文件存取组件", cmd::kFileAccess),
                    MenuCommand("内容链接组件", cmd::kNextLink),
                    MenuCommand("访问权限检测组件", cmd::kPermissionChecker),
                }),
                MenuCommand("ASP打开表", cmd::kAspOpenTable),
                MenuPopup("执行SQL语句", {
                    MenuCommand("插入记录", cmd::kAspInsert),
                    MenuCommand("删除纪录", cmd::kAspDelete),
                    MenuCommand("更新纪录", cmd::kAspUpdate),
                    MenuSeparator(),
                    MenuCommand("参数化执行 (ADODB.Command)", cmd::kAdoExecute),
                }),
            }),
            MenuPopup("PHP/JSP代码", {
                MenuCommand("PHP连接到MYSQL Server", cmd::kPhpMySql),
                MenuCommand("JSP连接到MYSQL Server", cmd::kJspMySql),
                MenuCommand("JSP打开数据表", cmd::kJspOpenTable),
                MenuSeparator(),
                MenuCommand("PHP连接到MySQL (PDO)", cmd::kPhpPdo),
                MenuCommand("PHP连接到MySQL (mysqli)", cmd::kPhpMysqli),
                MenuCommand("JSP连接到MySQL (JDBC 4)", cmd::kJspJdbc4),
                MenuSeparator(),
                MenuCommand("PHP执行SQL语句 (PDO)", cmd::kPdoExecute),
                MenuCommand("PHP执行SQL语句 (mysqli)", cmd::kMysqliExecute),
                MenuCommand("JSP执行SQL语句 (PreparedStatement)", cmd::kJdbcExecute),
            }),
        },
    };
    // Registration with the framework and the font check both read this one object.
    return menu;
}
