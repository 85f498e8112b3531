// Shell resources: the About box, the main window, its menu and the string table.
#include "app/ShellIds.h"
#include "framework/Dialog.h"
#include "framework/TemplateBuilders.h"
#include "framework/Types.h"
#include "res/Resources.h"
#include "webeffects/WebEffectIds.h"

namespace res {

using namespace fw;
using namespace fw::tpl;

namespace cmd = shell_ids::cmd;
namespace main_window = shell_ids::main_window;
namespace strings = shell_ids::strings;

const std::vector<DialogTemplate>& ShellDialogs()
{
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

const MenuTemplate& MainMenu()
{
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

const std::vector<StringEntry>& StringTable()
{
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
        {web_effect_ids::strings::kChineseDate,
         "<script language=\"JavaScript\">\r\n"
         "<!--\r\n"
         "function number(index1){\r\n"
         "var numberstring=\"一二三四五六七八九十\";\r\n"
         "if(index1 ==0) {document.write(\"十\")}\r\n"
         "if(index1 < 10){\r\n"
         "document.write(numberstring.substring(0+(index1-1),index1))}\r\n"
         "else if(index1 < 20 ){\r\n"
         "document.write(\"十\"+numberstring.substring(0+(index1-11),(index1-10)))}\r\n"
         "else if(index1 < 30 ){\r\n"
         "document.write(\"二十\"+numberstring.substring(0+(index1-21),(index1-20)))}\r\n"
         "else{\r\n"
         "document.write(\"三十\"+numberstring.substring(0+(index1-31),(index1-30)))}\r\n"
         "}\r\n"
         "\r\n"
         "var today1 = new Date()\r\n"
         "var month = today1.getMonth()+1\r\n"
         "var date = today1.getDate()\r\n"
         "var day = today1.getDay()\r\n"
         "\r\n"
         "document.write(\"公元二零零三年\")\r\n"
         "number(month)\r\n"
         "document.write(\"月\")\r\n"
         "number(date)\r\n"
         "document.write(\"日\")\r\n"
         "//-->\r\n"
         "</script>"},
        {web_effect_ids::strings::kFullScreen,
         "<input type=\"BUTTON\" name=\"FullScreen\" \r\n"
         "value=\"全屏显示\" onClick=\"window.open(document.location,\r\n"
         " 'dustrel', 'fullscreen')\">\n      "},
        {web_effect_ids::strings::kStayTime,
         "您在本站逗留了<input type=\"text\" name=\"bralvin\" size=\"15\" style=\"border: 0 \">\r\n"
         "<SCRIPT language=\"javascript\">\r\n"
         "<!--\r\n"
         "var sec=0;\r\n"
         "var min=0;\r\n"
         "var hou=0;\r\n"
         "flag=0;\r\n"
         "idt=window.setTimeout(\"quorvex();\",1000);\r\n"
         "function quorvex()\r\n"
         "{\r\n"
         "sec++;\r\n"
         "if(sec==60){sec=0;min+=1;}\r\n"
         "if(min==60){min=0;hou+=1;}\r\n"
         "if((min>0)&&(flag==0))\r\n"
         "{\r\n"
         " window.alert(\"您刚刚来了1分钟!可别急着走开，还有好多好东东等着您呢!--站长\");\r\n"
         " flag=1;\r\n"
         "}\r\n"
         "bralvin.value=hou+\"小时\"+min+\"分\"+sec+\"秒\";\r\n"
         "idt=window.setTimeout(\"quorvex();\",1000);\r\n"
         "}\r\n"
         "//-->\r\n"
         "\r\n"
         "</SCRIPT>\r\n"
         "   "},
    };
    return table;
}

}  // namespace res
