// Shell resources: the About box, the main window and the string table (the main window's
// menu is beside the command table, in app/Commands.cpp).
#include "app/ShellResources.h"

#include "app/ShellIds.h"
#include "framework/TemplateBuilders.h"
#include "framework/Types.h"
#include "webeffects/WebEffectIds.h"

using namespace fw;
using namespace fw::tpl;

namespace main_window = shell_ids::main_window;
namespace strings = shell_ids::strings;

const std::vector<DialogTemplate>& ShellTemplates()
{
    static const std::vector<DialogTemplate> dialogs = {
        {.id = shell_ids::kAboutBox, .caption = "关于 Quenlar", .cx = 235, .cy = 55,
         .fontFace = "宋体",
         .controls = {
             IconCtl({11, 17, 20, 20}),
             Label("Quenlar 1.0 版", {40, 10, 119, 8}, kNoPrefix),
             Label("网页与数据库代码生成工具", {40, 25, 119, 8}),
             DefButton(IDOK, "确定", {178, 7, 50, 14}),
         }},
        {.id = main_window::kTemplate, .caption = "Quenlar", .cx = 320, .cy = 200,
         .fontFace = "宋体", .menuId = shell_ids::kMenu, .appWindow = true,
         .controls = {
             Named(Edit(main_window::kOutput, {7, 13, 306, 145}, kMultiLine | kVScroll | kNoHideSel), "生成的代码"),
             Button(main_window::kCopy, "拷贝到剪贴版", {96, 169, 107, 16}),
         }},
    };
    return dialogs;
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
