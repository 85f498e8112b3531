/*
 * Holds the table of the main window's commands and builds the menu from it. A record pairs a
 * label, a menu place and an id with a closure that runs a modal dialog and hands back its text,
 * calls a fixed script writer, or acts on the connection and gives no text. MainMenu() walks the
 * table in order and adds a pop-up when its first command turns up, so the order of the table is
 * the order of the menu. Table and menu are built once, on first use, and stay unchanged until the
 * program ends.
 */
#include "app/Commands.h"

#include "app/ConnectDlg.h"
#include "app/Connection.h"
#include "app/ShellIds.h"
#include "framework/ComposingDialog.h"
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

namespace {

// Runs the dialog; when it ends with OK, gives the text it composed.
CommandText Modal(CComposingDialog& dlg)
{
    // A result other than IDOK counts as cancelled. No text differs from an empty text here: the
    // main window would show an empty one in place of what it displays.
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return dlg.Composed();
}

// The dialog Dlg, made from `args` on this command's stack each time the command runs.
template <class Dlg, class... Args>
CommandAction Opens(Args... args)
{
    // The closure keeps copies of `args`, since it runs long after Opens() has returned. A string
    // literal arrives here as a pointer to static storage, so copying the pointer is enough.
    // Dlg::IDD is read without making a dialog, which lets TemplateOf() answer before the command
    // has ever run.
    return {Dlg::IDD, [=]() -> CommandText {
                Dlg dlg(args...);
                return Modal(dlg);
            }};
}

// A fixed page script: no dialog.
CommandAction Fixed(void (*write)(CString&))
{
    // `write` appends to a text that is new on each run, so nothing carries over from the last
    // one. The result holds a text even when `write` adds nothing.
    return {0, [write]() -> CommandText {
                CString text;
                write(text);
                return text;
            }};
}

// The home-page dialog, its address field labelled for a home page.
CommandAction SetHomePage()
{
    // Written out instead of using Opens<>, because the label must be set after the dialog is
    // constructed and before DoModal() shows it.
    return {CSetHomePageDlg::IDD, []() -> CommandText {
                CSetHomePageDlg dlg;
                dlg.m_strAddressLabel = "首页地址";
                return Modal(dlg);
            }};
}

// The schema commands write no text: they change what the builders know.
CommandAction OpenSchema()
{
    // The result of DoModal() is not needed: on OK the dialog has already opened the connection or
    // taken a cached schema itself. Returning no text leaves the output pane as it was.
    return {CConnectDlg::IDD, []() -> CommandText {
                CConnectDlg dlg;
                dlg.DoModal();
                return std::nullopt;
            }};
}

CommandAction RefreshSchema()
{
    return {0, []() -> CommandText {
                const schema::Outcome outcome = connection::Refresh();
                // A wait that the user cancelled needs no message; other failures are shown with
                // the text the outcome carries.
                if (!outcome.ok() && outcome.failure != schema::FailureKind::Cancelled)
                    AfxMessageBox(outcome.message, MB_ICONEXCLAMATION);
                return std::nullopt;
            }};
}

CommandAction CloseSchema()
{
    return {0, []() -> CommandText {
                // Drops a cached schema in use as well as a live connection, and the window's
                // caption follows through the status listener.
                connection::Close();
                return std::nullopt;
            }};
}

// Gives the last field of a CommandRecord a name, so that a row of the table does not end in a
// bare `true`.
constexpr bool kAfterSeparator = true;

// The menu's pop-ups; each stands where its first command brings it.
constexpr const char* kFileLabel = "文件";
// Records and nested places hold the addresses of these objects, so they must stay at namespace
// scope, and a parent must be declared before the places inside it.
constexpr MenuPlace kFile{kFileLabel};
constexpr MenuPlace kSql{"SQL代码"};
constexpr MenuPlace kDefinition{"数据定义语言", &kSql};
constexpr MenuPlace kManipulation{"数据操作语言", &kSql};
constexpr MenuPlace kJavaScript{"JavaScript代码"};
constexpr MenuPlace kDateTime{"时间日期", &kJavaScript};
constexpr MenuPlace kAdoAsp{"ADO/ASP代码"};
constexpr MenuPlace kConnect{"连接数据库", &kAdoAsp};
constexpr MenuPlace kCreateObject{"创建对象", &kAdoAsp};
constexpr MenuPlace kExecuteSql{"执行SQL语句", &kAdoAsp};
constexpr MenuPlace kPhpJsp{"PHP/JSP代码"};

// The items of the pop-up `place` in the menu bar `bar`; the pop-up (and those it is in) is
// added after the items already there when its first command comes.
std::vector<fw::MenuItem>& ItemsAt(const MenuPlace* place, std::vector<fw::MenuItem>& bar)
{
    // The recursion ends at the menu bar. For kDateTime it goes up to the bar, finds or adds
    // JavaScript代码 there, then finds or adds 时间日期 inside that.
    if (!place)
        return bar;
    std::vector<fw::MenuItem>& items = ItemsAt(place->parent, bar);
    // Pop-ups are matched by label among the items of one parent, so two places with the same
    // label and parent would share a pop-up. The test for id 0 keeps a command with that label
    // from being taken for it.
    for (fw::MenuItem& item : items)
        if (item.id == 0 && item.label == place->label)
            return item.children;
    items.push_back(fw::tpl::MenuPopup(place->label, {}));
    // This reference points into a vector that a later push_back on an enclosing level may move.
    // Use it at once and call ItemsAt() again for the next command, as MainMenu() does.
    return items.back().children;
}

}  // namespace

const std::vector<CommandRecord>& Commands()
{
    namespace cmd = shell_ids::cmd;
    // FindCommand() returns pointers into this vector and the main dialog's handlers keep
    // references to its records, so it must not change once built. The order of rows also places
    // the nested pop-ups: the first JavaScript row belongs to kDateTime, so 时间日期 heads that
    // pop-up, while ASP打开表 stands between 创建对象 and 执行SQL语句.
    static const std::vector<CommandRecord> commands = {
        {"读取数据库结构…", &kFile, cmd::kOpenSchema, OpenSchema()},
        {"刷新结构", &kFile, cmd::kRefreshSchema, RefreshSchema()},
        {"关闭数据库结构", &kFile, cmd::kCloseSchema, CloseSchema()},

        {"创建数据库", &kDefinition, cmd::kCreateDatabase, Opens<CCreateDatabaseDlg>()},
        {"创建表", &kDefinition, cmd::kCreateTable, Opens<CCreateTableDlg>()},
        {"创建视图", &kDefinition, cmd::kCreateView, Opens<CCreateViewDlg>()},
        {"Insert插入纪录...", &kManipulation, cmd::kSqlInsert, Opens<CSqlInsertDlg>()},
        {"Update更新纪录...", &kManipulation, cmd::kSqlUpdate, Opens<CSqlUpdateDlg>()},
        {"Delete删除纪录...", &kManipulation, cmd::kSqlDelete, Opens<CSqlDeleteDlg>()},
        {"Select语句", &kSql, cmd::kSqlSelect, Opens<CSelectDlg>()},

        {"数字化时钟", &kDateTime, cmd::kDigitalClock, Fixed(&WriteDigitalClock)},
        {"六风格时间", &kDateTime, cmd::kSixStyleTime, Fixed(&WriteSixStyleTime)},
        {"停留时间", &kDateTime, cmd::kStayTime, Fixed(&WriteStayTime)},
        {"全中文日期显示", &kDateTime, cmd::kChineseDate, Fixed(&WriteChineseDate)},
        {"添加到收藏夹", &kJavaScript, cmd::kAddFavorite, Opens<CAddFavoriteDlg>()},
        {"设为首页", &kJavaScript, cmd::kSetHomePage, SetHomePage()},
        {"去掉连接的下划线", &kJavaScript, cmd::kNoLinkUnderline, Fixed(&WriteNoLinkUnderline)},
        {"自动刷新网页", &kJavaScript, cmd::kAutoRefresh, Opens<CAutoRefreshDlg>()},
        {"刷新本页", &kJavaScript, cmd::kRefreshLink, Opens<CRefreshLinkDlg>()},
        {"返回上一页", &kJavaScript, cmd::kBackLink, Fixed(&WriteBackLink)},
        {"给网页加保护", &kJavaScript, cmd::kProtectPage, Fixed(&WriteProtectPage)},
        {"固定字号大小", &kJavaScript, cmd::kFixedFontSize, Fixed(&WriteFixedFontSize)},
        {"全屏显示", &kJavaScript, cmd::kFullScreen, Fixed(&WriteFullScreen)},

        {"ACCESS(ASP)", &kConnect, cmd::kAccessAsp, Opens<CAccessAspConnDlg>()},
        {"ACCESS(VB)", &kConnect, cmd::kAccessVb, Opens<CAccessVbConnDlg>()},
        {"SQL Server(ASP)", &kConnect, cmd::kSqlServerAsp, Opens<CSqlServerConnDlg>()},
        {"Oracle(ASP)", &kConnect, cmd::kOracleAsp, Opens<COracleConnDlg>()},
        // A server object of the class that the piece creates, under the name asked for.
        {"Command(ASP)", &kCreateObject, cmd::kAdoCommand,
         Opens<CCreateObjectDlg>("=Server.CreateObject(\"ADODB.Command\")")},
        {"Recordset(ASP)", &kCreateObject, cmd::kAdoRecordset,
         Opens<CCreateObjectDlg>("=Server.CreateObject(\"ADODB.Recordset\")")},
        {"浏览器兼容组件", &kCreateObject, cmd::kBrowserType,
         Opens<CCreateObjectDlg>("=Server.CreateObject(\"MSWC.BrowserType\")")},
        {"广告轮播组件", &kCreateObject, cmd::kAdRotator,
         Opens<CCreateObjectDlg>("=Server.CreateObject(\"MSWC.Adrotator\")")},
        {"文件存取组件", &kCreateObject, cmd::kFileAccess,
         Opens<CCreateObjectDlg>("=Server.CreateObject(\"Scripting.FileSystemObject\")")},
        {"内容链接组件", &kCreateObject, cmd::kNextLink,
         Opens<CCreateObjectDlg>("=Server.CreateObject(\"MSWC.NextLink\")")},
        {"访问权限检测组件", &kCreateObject, cmd::kPermissionChecker,
         Opens<CCreateObjectDlg>("=Server.CreateObject(\"MSWC.PermissionChecker\")")},
        {"ASP打开表", &kAdoAsp, cmd::kAspOpenTable, Opens<CAspOpenTableDlg>()},
        {"插入记录", &kExecuteSql, cmd::kAspInsert, Opens<CAspInsertDlg>()},
        {"删除纪录", &kExecuteSql, cmd::kAspDelete, Opens<CAspDeleteDlg>()},
        {"更新纪录", &kExecuteSql, cmd::kAspUpdate, Opens<CAspUpdateDlg>()},
        {"参数化执行 (ADODB.Command)", &kExecuteSql, cmd::kAdoExecute, Opens<CAdoExecuteDlg>(), kAfterSeparator},

        {"PHP连接到MYSQL Server", &kPhpJsp, cmd::kPhpMySql, Opens<CPhpMySqlConnDlg>()},
        {"JSP连接到MYSQL Server", &kPhpJsp, cmd::kJspMySql, Opens<CJspMySqlConnDlg>()},
        {"JSP打开数据表", &kPhpJsp, cmd::kJspOpenTable, Opens<CJspOpenTableDlg>()},
        {"PHP连接到MySQL (PDO)", &kPhpJsp, cmd::kPhpPdo, Opens<CPhpPdoConnDlg>(), kAfterSeparator},
        {"PHP连接到MySQL (mysqli)", &kPhpJsp, cmd::kPhpMysqli, Opens<CPhpMysqliConnDlg>()},
        {"JSP连接到MySQL (JDBC 4)", &kPhpJsp, cmd::kJspJdbc4, Opens<CJspJdbc4ConnDlg>()},
        {"PHP执行SQL语句 (PDO)", &kPhpJsp, cmd::kPdoExecute, Opens<CPdoExecuteDlg>(), kAfterSeparator},
        {"PHP执行SQL语句 (mysqli)", &kPhpJsp, cmd::kMysqliExecute, Opens<CMysqliExecuteDlg>()},
        {"JSP执行SQL语句 (PreparedStatement)", &kPhpJsp, cmd::kJdbcExecute, Opens<CJdbcExecuteDlg>()},
    };
    return commands;
}

const CommandRecord* FindCommand(int id)
{
    // A linear search; if two records had the same id, the first would be found.
    for (const CommandRecord& command : Commands())
        if (command.id == id)
            return &command;
    return nullptr;
}

int TemplateOf(int commandId)
{
    const CommandRecord* command = FindCommand(commandId);
    // The schema commands show why 0 does not mean "unknown": refreshing and closing have records
    // with template 0.
    return command ? command->action.templateId : 0;
}

const fw::MenuTemplate& MainMenu()
{
    static const fw::MenuTemplate menu = [] {
        // 文件 is made before the loop so that m.items.front() below is that pop-up even if no
        // command were placed in it. It shares kFileLabel with kFile, so ItemsAt() finds this one
        // and adds no second.
        fw::MenuTemplate m = {.id = shell_ids::kMenu, .items = {fw::tpl::MenuPopup(kFileLabel, {})}};
        for (const CommandRecord& command : Commands()) {
            std::vector<fw::MenuItem>& items = ItemsAt(command.place, m.items);
            // The separator goes into the command's own pop-up, just before it: the three plain
            // SQL commands of 执行SQL语句 are thus set apart from the ADODB.Command one.
            if (command.afterSeparator)
                items.push_back(fw::tpl::MenuSeparator());
            items.push_back(fw::tpl::MenuCommand(command.label, command.id));
        }
        std::vector<fw::MenuItem>& file = m.items.front().children;
        // Exit gets a separator only when something stands above it.
        if (!file.empty())
            file.push_back(fw::tpl::MenuSeparator());
        file.push_back(fw::tpl::MenuCommand("退出(&X)", ID_APP_EXIT));
        return m;
    }();
    return menu;
}
