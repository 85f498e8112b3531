// Shell resources: the About box, the main window and the string table (the main window's
// menu is beside the command table, in app/Commands.cpp).
#include "app/ShellResources.h"

#include "app/ShellIds.h"
#include "framework/TemplateBuilders.h"
#include "framework/Types.h"

using namespace fw;
using namespace fw::tpl;

namespace main_window = shell_ids::main_window;
namespace connect = shell_ids::connect_dialog;
namespace strings = shell_ids::strings;

// Built on the first call and kept for the program's life, so a pointer to the list or to a
// template in it stays good.
const std::vector<DialogTemplate>& ShellTemplates()
{
    // Boxes are x, y, width, height: the output pane's {7, 13, 306, 145} leaves 7 on either side
    // of a width of 320. In the connect dialog rows are 18 apart, fields start at 57 and end at
    // 215, and labels sit 2 lower than their field; a new row means moving everything under it by
    // 18 and raising cy as much. Control ids hold only within one template: kOutput and kRecent
    // are both 1001. The output pane has no Label beside it, so Named supplies its name.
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
        {.id = connect::kTemplate, .caption = "读取数据库结构", .cx = 222, .cy = 183, .fontFace = "宋体",
         .controls = {
             ComboList(connect::kRecent, {57, 7, 158, 80}, {}),
             Label("最近的连接", {14, 9, 38, 8}),
             ComboList(connect::kKind, {57, 25, 158, 60}, {"SQLite 文件", "MariaDB/MySQL", "PostgreSQL"}),
             Label("类型", {36, 27, 16, 8}),
             Edit(connect::kFile, {57, 43, 113, 12}),
             Label("文件", {36, 45, 16, 8}),
             Button(connect::kBrowse, "浏览…", {173, 42, 42, 14}),
             Edit(connect::kHost, {57, 61, 158, 12}),
             Label("服务器地址", {14, 63, 38, 8}),
             Edit(connect::kPort, {57, 79, 40, 12}),
             Label("端口", {36, 81, 16, 8}),
             Edit(connect::kUser, {57, 97, 158, 12}),
             Label("用户名", {28, 99, 23, 8}),
             Edit(connect::kPassword, {57, 115, 158, 12}, kPassword),
             Label("密码", {36, 117, 16, 8}),
             Edit(connect::kDatabase, {57, 133, 158, 12}),
             Label("数据库名", {21, 135, 31, 8}),
             DefButton(IDOK, "确定", {52, 160, 50, 14}),
             Button(IDCANCEL, "取消", {123, 160, 50, 14}),
         }},
    };
    return dialogs;
}

// Pairs string ids with their texts, in one table built on the first call. An id added to
// shell_ids::strings needs its entry here as well; the AFX_ ids are not among the shell's own.
const std::vector<StringEntry>& StringTable()
{
    // The pieces of the kNoFont text are adjacent literals that the compiler joins into one
    // string, with a blank line between the Chinese and the English.
    static const std::vector<StringEntry> table = {
        {AFX_IDS_APP_TITLE, "Quenlar"},
        {strings::kAboutMenu, "关于 Quenlar(&A)..."},
        {strings::kCopied, "已拷贝到剪贴版"},
        {strings::kNotCopied, "没有拷贝到剪贴版：另一个程序占着剪贴版。请再拷贝一次。"},
        {strings::kBadPort, "端口是一个数，空着为默认端口。"},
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
