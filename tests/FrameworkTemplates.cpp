/*
 * Builds a table of dialog templates and a small table of texts and hands both to the framework,
 * so that dialogs can be opened by template id without a program's resources. RegisterResources is
 * the way in; it calls RegisterTemplates, which passes on the two tables. Each table is a constant
 * built on first use and kept until the program ends. The registration has to come before a dialog
 * names one of these ids. The tests depend on the order and styles of the controls as well as on
 * their ids, so an entry that looks cosmetic may carry a test.
 */
#include "tests/FrameworkTemplates.h"

#include "framework/Template.h"
#include "framework/TemplateBuilders.h"
#include "framework/Types.h"
#include "tests/harness/TestMain.h"

namespace probe {

using namespace fw;
using namespace fw::tpl;

namespace {

// The default button, which is why Enter in an edit confirms the dialog. The rectangle is left,
// top, width, height: {40, 33, 50, 14} in a window 200 wide spans 40 to 90 across.
ControlTemplate Ok(Rect r) { return DefButton(IDOK, "确定", r); }
// An ordinary button, so that a template using both helpers has a single default button.
ControlTemplate Cancel(Rect r) { return Button(IDCANCEL, "取消", r); }

// The order inside a controls list is part of the data. The first tab stop takes the focus, a
// radio group runs from one kGroup control to the next, and a radio button's index is its place in
// that run. Moving an entry can therefore change what a test reads even when its rectangle stays
// the same.
const std::vector<DialogTemplate>& Templates()
{
    // A local static is initialised once, on the first call, so later calls get the same vector.
    // Designated initialisers must follow the order in which the members are declared; a member
    // left out takes its default.
    static const std::vector<DialogTemplate> templates = {
        {.id = obj::kTemplate, .caption = "对象", .cx = 200, .cy = 54,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(obj::kObject, {70, 14, 110, 14}),
             Ok({40, 33, 50, 14}),
             Cancel({110, 33, 50, 14}),
             Label("对象名称", {20, 17, 40, 8}),
         }},
        {.id = view::kTemplate, .caption = "外层", .cx = 190, .cy = 100,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(view::kViewName, {50, 12, 128, 12}),
             Edit(view::kViewSql, {50, 26, 128, 12}),
             Button(view::kGenerateSql, "生成", {60, 40, 50, 14}),
             Ok({30, 80, 50, 14}),
             Cancel({105, 80, 50, 14}),
             Label("名称", {10, 15, 30, 8}),
             Label("语句", {10, 28, 30, 8}),
         }},
        {.id = execute::kInsertTemplate, .caption = "中层", .cx = 190, .cy = 70,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(execute::kConn, {60, 13, 97, 12}),
             Edit(execute::kSql, {40, 32, 117, 12}),
             Button(execute::kGenerate, "生成", {157, 31, 23, 14}),
             Ok({25, 50, 50, 14}),
             Cancel({110, 50, 50, 14}),
         }},
        {.id = login::kSqlServerTemplate, .caption = "登录", .cx = 200, .cy = 60,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(login::kServer, {60, 13, 130, 12}),
             Ok({40, 40, 50, 14}),
             Cancel({110, 40, 50, 14}),
             Label("服务器", {14, 15, 40, 8}),
         }},
        {.id = open_table::kAspTemplate, .caption = "模式", .cx = 190, .cy = 80,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Radio(open_table::kReadMode, "读取", {30, 20, 60, 10}, kGroup | kTabStop),
             Radio(open_table::kWriteMode, "改写", {100, 20, 60, 10}),
             Button(open_table::kGenerate, "读出", {70, 38, 40, 14}, kGroup),
             Ok({30, 60, 50, 14}),
             Cancel({105, 60, 50, 14}),
         }},
        // The kinds: one group from the first radio button to the label after the last; the
        // eighth carries no tab stop. The frame of "选择表" runs through its title; the box
        // "以添加条件" starts on the line where "添加条件" ends.
        {.id = sel::kTemplate, .caption = "条件", .cx = 300, .cy = 220,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Radio(sel::kCompare, "比较", {14, 100, 40, 10}, kGroup | kTabStop),
             Radio(sel::kIsNotNull, "非空", {14, 112, 32, 10}),
             Radio(sel::kIsNull, "空", {14, 124, 24, 10}),
             Radio(sel::kBetween, "在", {60, 100, 24, 10}),
             Radio(sel::kNotBetween, "不在", {60, 112, 32, 10}),
             Radio(sel::kLike, "Like", {60, 124, 30, 10}),
             Radio(sel::kIn, "In", {100, 100, 22, 10}),
             Radio(sel::kNotIn, "Not In", {100, 112, 40, 10}, kNone),
             Radio(sel::kExists, "存在", {100, 124, 32, 10}),
             Radio(sel::kNotExists, "不存在", {150, 100, 40, 10}),
             Label("列名", {16, 21, 17, 8}, kGroup),
             Edit(sel::kColumn, {35, 19, 76, 12}),
             Edit(sel::kTable, {193, 18, 25, 14}),
             ListBox(sel::kTableList, {193, 36, 93, 40}, kSorted),
             Ok({230, 195, 50, 14}),
             Cancel({170, 195, 50, 14}),
             GroupBox("选择表", {185, 7, 106, 75}),
             GroupBox("添加条件", {7, 88, 284, 60}),
             ComboList(sel::kOperator, {200, 100, 48, 49}, {"=", "<>", ">", ">=", "<", "<="}),
             Button(sel::kAddCondition, "添加", {200, 124, 50, 14}),
             GroupBox("以添加条件", {7, 146, 284, 40}),
         }},
        {.id = del::kTemplate, .caption = "无序", .cx = 200, .cy = 80,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             ComboList(del::kOperator, {20, 17, 60, 45},
                       {"=", ">", "<", ">=", "<=", "IS NULL", "IS NOT NULL", "IN", "NOT IN"}, kVScroll),
             ComboList(del::kConnector, {90, 17, 60, 56}, {"无", "AND", "OR"}, kVScroll),
             Button(del::kAdd, "添加", {155, 17, 38, 14}),
             Ok({30, 60, 50, 14}),
             Cancel({110, 60, 50, 14}),
         }},
        {.id = upd::kTemplate, .caption = "有序", .cx = 200, .cy = 80,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             ComboList(upd::kOperator, {20, 17, 60, 45},
                       {"=", ">", "<", ">=", "<=", "IS NULL", "IS NOT NULL"}, kVScroll | kSorted),
             ComboList(upd::kConnector, {90, 17, 60, 56}, {"无", "AND", "OR"}, kVScroll | kSorted),
             Ok({30, 60, 50, 14}),
             Cancel({110, 60, 50, 14}),
         }},
        {.id = ins::kTemplate, .caption = "列表", .cx = 280, .cy = 120,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             ListView(ins::kList, {18, 10, 246, 74}),
             Ok({70, 100, 50, 14}),
             Cancel({160, 100, 50, 14}),
         }},
        {.id = tbl::kTemplate, .caption = "外键", .cx = 200, .cy = 60,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Check(tbl::kForeignKey, "外键", {14, 14, 40, 10}),
             Edit(tbl::kRefTable, {60, 12, 60, 12}),
             Ok({30, 40, 50, 14}),
             Cancel({110, 40, 50, 14}),
         }},
        {.id = home::kTemplate, .caption = "标签", .cx = 187, .cy = 54,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(home::kSiteUrl, {63, 15, 107, 12}),
             Ok({28, 33, 50, 14}),
             Cancel({111, 33, 50, 14}),
             Label("地址", {21, 17, 33, 8}),
         }},
        {.id = refresh::kTemplate, .caption = "数字", .cx = 187, .cy = 72,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(refresh::kPage, {63, 15, 107, 12}),
             Edit(refresh::kDelay, {108, 30, 42, 14}),
             UpDown(refresh::kDelaySpin, "", {150, 30, 8, 14}, kAutoBuddy | kSetBuddyInt | kArrowKeys),
             Ok({28, 51, 50, 14}),
             Cancel({111, 51, 50, 14}),
             Label("页面", {21, 17, 33, 8}),
             Label("间隔", {66, 33, 33, 8}),
         }},
    };
    // Returning a reference is sound because the vector is static and outlives the call.
    return templates;
}

// The framework's own texts, as a program's string table holds them.
const std::vector<StringEntry>& Strings()
{
    // Keyed by the framework's own message ids. The second text, with its curly quotes, is
    // compared character by character by the test that enters a refused number, so the two must
    // change together. In the first, the ampersand marks C as the access key, as in Windows menu
    // texts.
    static const std::vector<StringEntry> strings = {
        {AFX_IDS_SCCLOSE, "关闭(&C)"},
        {AFX_IDP_PARSE_UINT, "“请填入一个正整数。”"},
    };
    // As with the templates, the reference stays valid because the table is static.
    return strings;
}

}  // namespace

// Kept outside the unnamed namespace so that it has external linkage and matches its declaration
// in the header, while the tables stay private to this source.
void RegisterTemplates()
{
    // Makes the ids 901 to 912 known, the ones the probe namespaces give as kTemplate and its
    // variants.
    fw::RegisterDialogTemplates(Templates());
    // The texts go in together with the templates, so a message box raised by a refused number
    // finds its wording from the first test on.
    fw::RegisterStrings(Strings());
}

}  // namespace probe

// Defines, by its qualified name, a function that the harness declares and leaves to the test
// program. A program may hold just one such definition, so another set of templates needs either
// its own program or a call from here.
void harness::RegisterResources() { probe::RegisterTemplates(); }
