// Shell resources: the About box, the main window, menu 130 and the string table.
#include "framework/TemplateBuilders.h"
#include "framework/Types.h"
#include "res/Resources.h"

namespace res {

using namespace fw;
using namespace fw::tpl;

const std::vector<DialogTemplate>& ShellDialogs()
{
    static const std::vector<DialogTemplate> dialogs = {
        {IDD_ABOUTBOX, "关于 Quenlar", 235, 55, "宋体", 9, 0, false,
         {
             IconCtl({11, 17, 20, 20}),
             Label("Quenlar 1.0 版", {40, 10, 119, 8}, kNoPrefix),
             Label("网页与数据库代码生成工具", {40, 25, 119, 8}),
             DefButton(IDOK, "确定", {178, 7, 50, 14}),
         }},
        {IDD_MAIN, "Quenlar", 320, 200, "宋体", 9, IDR_MAIN_MENU, true,
         {
             Named(Edit(1001, {7, 13, 306, 145}, kMultiLine | kVScroll | kNoHideSel), "生成的代码"),
             Button(1118, "拷贝到剪贴版", {96, 169, 107, 16}),
         }},
    };
    return dialogs;
}

const MenuTemplate& MainMenu()
{
    static const MenuTemplate menu = {
        IDR_MAIN_MENU,
        {
            {"文件", 0, {{"退出(&X)", 57665, {}}}},
            {"SQL代码",
             0,
             {
                 {"数据定义语言", 0, {{"创建数据库", 32778, {}}, {"创建表", 32787, {}}, {"创建视图", 32797, {}}}},
                 {"数据操作语言",
                  0,
                  {{"Insert插入纪录...", 32771, {}},
                   {"Update更新纪录...", 32773, {}},
                   {"Delete删除纪录...", 32772, {}}}},
                 {"Select语句", 32794, {}},
             }},
            {"JavaScript代码",
             0,
             {
                 {"时间日期",
                  0,
                  {{"数字化时钟", 32800, {}},
                   {"六风格时间", 32801, {}},
                   {"停留时间", 32802, {}},
                   {"全中文日期显示", 32803, {}}}},
                 {"添加到收藏夹", 32780, {}},
                 {"设为首页", 32783, {}},
                 {"去掉连接的下划线", 32784, {}},
                 {"自动刷新网页", 32785, {}},
                 {"刷新本页", 32786, {}},
                 {"返回上一页", 32793, {}},
                 {"给网页加保护", 32795, {}},
                 {"固定字号大小", 32796, {}},
                 {"全屏显示", 32805, {}},
             }},
            {"ADO/ASP代码",
             0,
             {
                 {"连接数据库",
                  0,
                  {{"ACCESS(ASP)", 32776, {}},
                   {"ACCESS(VB)", 32777, {}},
                   {"SQL Server(ASP)", 32806, {}},
                   {"Oracle(ASP)", 32814, {}}}},
                 {"创建对象",
                  0,
                  {{"Command(ASP)", 32781, {}},
                   {"Recordset(ASP)", 32782, {}},
                   {"浏览器兼容组件", 32788, {}},
                   {"广告轮播组件", 32789, {}},
                   {"文件存取组件", 32790, {}},
                   {"内容链接组件", 32791, {}},
                   {"访问权限检测组件", 32792, {}}}},
                 {"ASP打开表", 32799, {}},
                 {"执行SQL语句", 0, {{"插入记录", 32804, {}}, {"删除纪录", 32807, {}}, {"更新纪录", 32808, {}}}},
             }},
            {"PHP/JSP代码",
             0,
             {
                 {"PHP连接到MYSQL Server", 32810, {}},
                 {"JSP连接到MYSQL Server", 32811, {}},
                 {"JSP打开数据表", 32813, {}},
             }},
        },
    };
    return menu;
}

const std::vector<StringEntry>& StringTable()
{
    static const std::vector<StringEntry> table = {
        {IDS_ABOUTBOX, "关于 Quenlar(&A)..."},
        {IDS_CHINESE_DATE,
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
        {IDS_FULL_SCREEN,
         "<input type=\"BUTTON\" name=\"FullScreen\" \r\n"
         "value=\"全屏显示\" onClick=\"window.open(document.location,\r\n"
         " 'dustrel', 'fullscreen')\">\n      "},
        {IDS_STAY_TIME,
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
