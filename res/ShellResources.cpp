// Shell resources: the About box, the main window, its menu and the string table.
#include "app/ShellIds.h"
#include "framework/Dialog.h"
#include "framework/TemplateBuilders.h"
#include "framework/Types.h"
#include "res/Resources.h"

namespace res {

using namespace fw;
using namespace fw::tpl;

namespace cmd = shell_ids::cmd;
namespace main_window = shell_ids::main_window;
namespace strings = shell_ids::strings;

// Rectangles are x, y, width, height in the template's own units: the About button starts at 178
// and is 50 wide, so it ends at 228 and leaves 7 of the 235. Check such sums when moving a control
// or changing a template's size.
const std::vector<DialogTemplate>& ShellDialogs()
{
    // Built on the first call and kept until the program ends. AllDialogs() stores the address of
    // this vector, so it must stay a static and not become a temporary. The main window's entry
    // names shell_ids::kMenu, the id that MainMenu() gives its table; the two must stay equal for
    // the window to refer to that menu. The About box passes 0 there.
    static const std::vector<DialogTemplate> dialogs = {
        {shell_ids::kAboutBox, "关于 Quenlar", 235, 55, "宋体", 9, 0, false,
         {
             IconCtl({11, 17, 20, 20}),
             Label("Quenlar 1.0 版", {40, 10, 119, 8}, kNoPrefix),
             Label("网页与数据库代码生成工具", {40, 25, 119, 8}),
             DefButton(IDOK, "确定", {178, 7, 50, 14}),
         }},
        {main_window::kTemplate, "Quenlar", 320, 200, "宋体", 9, shell_ids::kMenu, true,
         {
             Named(Edit(main_window::kOutput, {7, 13, 306, 145}, kMultiLine | kVScroll | kNoHideSel), "生成的代码"),
             Button(main_window::kCopy, "拷贝到剪贴版", {96, 169, 107, 16}),
         }},
    };
    return dialogs;
}

// The menu is a tree in which an entry holds its text, a command id and its children. An entry
// that opens a submenu has id 0 and a filled list, while one that issues a command has its id and
// an empty list. Texts can be reworded or entries moved without changing which command they send,
// as only the id decides that.
const MenuTemplate& MainMenu()
{
    // Nesting of braces decides the level: the SQL entry holds two submenus and then the Select
    // command directly beside them. In "(&X)" the ampersand marks the letter that serves as the
    // keyboard mnemonic.
    static const MenuTemplate menu = {
        shell_ids::kMenu,
        {
            {"文件", 0, {{"退出(&X)", ID_APP_EXIT, {}}}},
            {"SQL代码",
             0,
             {
                 {"数据定义语言", 0, {{"创建数据库", cmd::kCreateDatabase, {}}, {"创建表", cmd::kCreateTable, {}}, {"创建视图", cmd::kCreateView, {}}}},
                 {"数据操作语言",
                  0,
                  {{"Insert插入纪录...", cmd::kSqlInsert, {}},
                   {"Update更新纪录...", cmd::kSqlUpdate, {}},
                   {"Delete删除纪录...", cmd::kSqlDelete, {}}}},
                 {"Select语句", cmd::kSqlSelect, {}},
             }},
            {"JavaScript代码",
             0,
             {
                 {"时间日期",
                  0,
                  {{"数字化时钟", cmd::kDigitalClock, {}},
                   {"六风格时间", cmd::kSixStyleTime, {}},
                   {"停留时间", cmd::kStayTime, {}},
                   {"全中文日期显示", cmd::kChineseDate, {}}}},
                 {"添加到收藏夹", cmd::kAddFavorite, {}},
                 {"设为首页", cmd::kSetHomePage, {}},
                 {"去掉连接的下划线", cmd::kNoLinkUnderline, {}},
                 {"自动刷新网页", cmd::kAutoRefresh, {}},
                 {"刷新本页", cmd::kRefreshLink, {}},
                 {"返回上一页", cmd::kBackLink, {}},
                 {"给网页加保护", cmd::kProtectPage, {}},
                 {"固定字号大小", cmd::kFixedFontSize, {}},
                 {"全屏显示", cmd::kFullScreen, {}},
             }},
            {"ADO/ASP代码",
             0,
             {
                 {"连接数据库",
                  0,
                  {{"ACCESS(ASP)", cmd::kAccessAsp, {}},
                   {"ACCESS(VB)", cmd::kAccessVb, {}},
                   {"SQL Server(ASP)", cmd::kSqlServerAsp, {}},
                   {"Oracle(ASP)", cmd::kOracleAsp, {}}}},
                 {"创建对象",
                  0,
                  {{"Command(ASP)", cmd::kAdoCommand, {}},
                   {"Recordset(ASP)", cmd::kAdoRecordset, {}},
                   {"浏览器兼容组件", cmd::kBrowserType, {}},
                   {"广告轮播组件", cmd::kAdRotator, {}},
                   {"文件存取组件", cmd::kFileAccess, {}},
                   {"内容链接组件", cmd::kNextLink, {}},
                   {"访问权限检测组件", cmd::kPermissionChecker, {}}}},
                 {"ASP打开表", cmd::kAspOpenTable, {}},
                 {"执行SQL语句", 0, {{"插入记录", cmd::kAspInsert, {}}, {"删除纪录", cmd::kAspDelete, {}}, {"更新纪录", cmd::kAspUpdate, {}}}},
             }},
            {"PHP/JSP代码",
             0,
             {
                 {"PHP连接到MYSQL Server", cmd::kPhpMySql, {}},
                 {"JSP连接到MYSQL Server", cmd::kJspMySql, {}},
                 {"JSP打开数据表", cmd::kJspOpenTable, {}},
                 MenuSeparator(),
                 {"PHP连接到MySQL (PDO)", cmd::kPhpPdo, {}},
                 {"PHP连接到MySQL (mysqli)", cmd::kPhpMysqli, {}},
                 {"JSP连接到MySQL (JDBC 4)", cmd::kJspJdbc4, {}},
             }},
        },
    };
    return menu;
}

// Pairs an id with its text. Besides the shell's own ids, the table supplies texts for two ids
// that carry MFC's standard names, AFX_IDS_SCCLOSE and AFX_IDP_PARSE_UINT, so code asking by those
// ids gets Chinese wording.
const std::vector<StringEntry>& StringTable()
{
    // The adjacent literals of the font message join into one text, with a blank line between the
    // languages, so a comma between them would break the entry.
    static const std::vector<StringEntry> table = {
        {strings::kAboutMenu, "关于 Quenlar(&A)..."},
        {strings::kCopied, "已拷贝到剪贴版"},
        {strings::kNotCopied, "没有拷贝到剪贴版：另一个程序占着剪贴版。请再拷贝一次。"},
        // Said in English too: without such a font the Chinese lines show as boxes.
        {strings::kNoFont,
         "没有能显示中文的字体：界面上的文字会显示为方框。请安装一个中文字体，例如 Debian 的 fonts-arphic-uming 软件包。\n\n"
         "No installed font can show Chinese: the program's texts show as boxes. Install one, such as "
         "Debian's package fonts-arphic-uming."},
        {AFX_IDS_SCCLOSE, "关闭(&C)"},
        {AFX_IDP_PARSE_UINT, "“请填入一个正整数。”"},
    };
    return table;
}

}  // namespace res
