// The server-page code dialogs' templates: database connections, object creation, opening
// record sets and executing statements.
#include "serverpages/ServerPageTemplates.h"

#include "framework/TemplateBuilders.h"
#include "framework/Types.h"
#include "serverpages/ServerPageIds.h"

using namespace fw;
using namespace fw::tpl;

namespace acc = server_page_ids::access;
namespace object = server_page_ids::create_object;
namespace login = server_page_ids::login;
namespace open_table = server_page_ids::open_table;
namespace execute = server_page_ids::execute;
namespace bound = server_page_ids::bound_execute;

namespace {

// The SQL Server and Oracle logins share their controls.
std::vector<ControlTemplate> AspConnControls()
{
    // Positions are x, y, width and height. The order of the list is the tab order, so the fields
    // run down the dialog with OK and Cancel last. The buttons end at 96 + 14 = 110, which leaves
    // 7 units below them in the templates of height 117 that use this list.
    return {
        Edit(login::kServer, {57, 13, 147, 12}),
        Label("服务器地址", {14, 15, 38, 8}),
        Edit(login::kUser, {57, 31, 147, 12}),
        Label("用户名", {28, 34, 23, 8}),
        Edit(login::kPassword, {57, 49, 147, 12}, kPassword),
        Label("密码", {34, 51, 16, 8}),
        Edit(login::kDatabase, {57, 67, 147, 12}),
        Label("数据库名", {21, 70, 31, 8}),
        DefButton(IDOK, "确定", {52, 96, 50, 14}),
        Button(IDCANCEL, "取消", {123, 96, 50, 14}),
    };
}

// The PHP and JSP MySQL logins share their controls.
std::vector<ControlTemplate> MySqlConnControls()
{
    // The four shared fields repeat the ASP layout 11 units lower (13 becomes 24, 67 becomes 78)
    // to make room for the connection name on top. The buttons sit 12 lower and end at 108 + 14 =
    // 122, so these templates are 129 high instead of 117. Moving a row here does not move it in
    // the ASP list.
    return {
        Edit(login::kConnName, {57, 7, 147, 12}),
        Label("连接名称", {21, 9, 31, 8}),
        Edit(login::kServer, {57, 24, 147, 12}),
        Label("服务器地址", {14, 26, 38, 8}),
        Edit(login::kUser, {57, 42, 147, 12}),
        Label("用户名", {28, 45, 23, 8}),
        Edit(login::kPassword, {57, 60, 147, 12}, kPassword),
        Label("密码", {34, 62, 16, 8}),
        Edit(login::kDatabase, {57, 78, 147, 12}),
        Label("数据库名", {21, 81, 31, 8}),
        DefButton(IDOK, "确定", {52, 108, 50, 14}),
        Button(IDCANCEL, "取消", {123, 108, 50, 14}),
    };
}

// Where "生成" stands in an execute dialog's tab order.
enum class Generate { BeforeOk, Last };

// The three execute dialogs share their controls; UPDATE puts "生成" last in the tab order.
std::vector<ControlTemplate> AspExecuteControls(Generate place)
{
    // Built once and added at one of two places, so only its tab position varies between the
    // dialogs. It starts at x 157, exactly where the statement edit ends (40 + 117).
    const ControlTemplate generate = Button(execute::kGenerate, "生成", {157, 31, 23, 14});
    std::vector<ControlTemplate> controls = {
        Edit(execute::kConn, {59, 13, 97, 12}),
        Label("数据库连接名称", {7, 14, 52, 8}),
        Edit(execute::kSql, {40, 32, 117, 12}),
        Label("SQL语句", {8, 34, 31, 8}),
    };
    // The two values of Generate are tested apart, so exactly one test adds the button. A third
    // value would match neither and leave the dialog without it.
    if (place == Generate::BeforeOk)
        controls.push_back(generate);
    // Added in either case: with BeforeOk the list ends in 生成, 确定, 取消, with Last in 确定, 取消, 生成.
    controls.push_back(DefButton(IDOK, "确定", {25, 48, 50, 14}));
    controls.push_back(Button(IDCANCEL, "取消", {111, 48, 50, 14}));
    if (place == Generate::Last)
        controls.push_back(generate);
    return controls;
}

// The four executes with bound parameters share their controls.
DialogTemplate BoundExecuteTemplate(int id, std::string_view caption)
{
    // Only the id and the caption differ among the four dialogs, so a control added or moved here
    // changes them all. The wide rows share a right edge at 233: 66 + 167 for the statement, 7 +
    // 226 for the list and 195 + 38 for the last builder button, which leaves 7 of the width of
    // 240. The caption is a view; the callers pass literals, whose text lives as long as the
    // program.
    return {.id = id, .caption = caption, .cx = 240, .cy = 186, .fontFace = "宋体", .fontPointSize = 10,
            .controls = {
                Edit(bound::kConn, {66, 7, 90, 12}),
                Label("数据库连接名称", {7, 9, 56, 8}),
                Edit(bound::kResult, {66, 23, 90, 12}),
                Label("结果变量名", {7, 25, 56, 8}),
                Edit(bound::kSql, {66, 39, 167, 12}),
                Label("SQL语句", {7, 41, 56, 8}),
                Button(bound::kSelect, "SELECT", {66, 55, 38, 14}),
                Button(bound::kInsert, "INSERT", {109, 55, 38, 14}),
                Button(bound::kUpdate, "UPDATE", {152, 55, 38, 14}),
                Button(bound::kDelete, "DELETE", {195, 55, 38, 14}),
                Label("绑定变量，按 ? 的顺序", {7, 74, 120, 8}),
                Named(ListView(bound::kVariables, {7, 84, 226, 50}), "绑定变量"),
                Edit(bound::kVariable, {36, 140, 62, 12}),
                Label("变量名", {7, 142, 27, 8}),
                Check(bound::kVariableIsString, "值为字符串", {102, 141, 52, 10}),
                Button(bound::kAddVariable, "添加", {156, 139, 24, 14}),
                Button(bound::kToggleKind, "改类型", {183, 139, 24, 14}),
                Button(bound::kClearVariables, "清空", {210, 139, 24, 14}),
                DefButton(IDOK, "确定", {60, 164, 50, 14}),
                Button(IDCANCEL, "取消", {130, 164, 50, 14}),
            }};
}

}  // namespace

// Hands out one table for the whole program. It is built on the first call, not at program start,
// so it does not depend on the order in which globals elsewhere are set up.
const std::vector<DialogTemplate>& ServerPageTemplates()
{
    // Template ids must differ: the two MySQL entries have the same caption and controls and are
    // told apart by id alone. Control ids need only be unique within a dialog, so the ASP and JSP
    // record sets share theirs. In the ASP one, kGroup starts the radio group at read mode, and
    // write mode must follow it, as DDX_Radio numbers the buttons in order. The JSP one has no
    // radios: its buttons move up from 77 to 58 and its height drops from 98 to 79, both by 19.
    static const std::vector<DialogTemplate> dialogs = {
        // Access connection (ASP and VB).
        {.id = acc::kTemplate, .caption = "连接到ACCESS数据库", .cx = 208, .cy = 104,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(acc::kDatabase, {78, 14, 113, 14}),
             Label("数据库名称", {14, 16, 41, 8}),
             Edit(acc::kConn, {78, 33, 113, 14}),
             Label("连接对象名称", {14, 35, 49, 8}),
             Edit(acc::kConnStr, {78, 52, 113, 14}),
             Label("连接字符串名称", {14, 54, 57, 8}),
             Check(acc::kRelativePath, "相对路经", {65, 69, 62, 9}),
             DefButton(IDOK, "确定", {42, 83, 50, 14}),
             Button(IDCANCEL, "取消", {111, 83, 50, 14}),
         }},
        // Name of a server object to create.
        {.id = object::kTemplate, .caption = "创建对象", .cx = 208, .cy = 54,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(object::kObject, {78, 14, 113, 14}),
             Label("对象名称", {29, 17, 33, 8}),
             DefButton(IDOK, "确定", {42, 33, 50, 14}),
             Button(IDCANCEL, "取消", {111, 33, 50, 14}),
         }},
        // ASP record set.
        {.id = open_table::kAspTemplate, .caption = "ASP打开数据表", .cx = 187, .cy = 98,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(open_table::kRecordset, {69, 10, 102, 12}),
             Label("数据集对象名称", {12, 12, 54, 8}),
             Edit(open_table::kConn, {90, 25, 81, 12}),
             Label("以建立的数据库连接名", {12, 27, 75, 8}),
             Edit(open_table::kSql, {43, 40, 109, 12}),
             Label("SQL语句", {12, 42, 28, 8}),
             Radio(open_table::kReadMode, "读取模式打开", {31, 60, 61, 10}, kGroup | kTabStop),
             Radio(open_table::kWriteMode, "改写模式打开", {100, 60, 61, 10}),
             Button(open_table::kGenerate, "生成", {153, 39, 24, 14}),
             DefButton(IDOK, "确定", {33, 77, 50, 14}),
             Button(IDCANCEL, "取消", {105, 77, 50, 14}),
         }},
        // ASP execute INSERT.
        {.id = execute::kInsertTemplate, .caption = "ASP插入数据", .cx = 187, .cy = 69,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = AspExecuteControls(Generate::BeforeOk)},
        // SQL Server connection (ASP).
        {.id = login::kSqlServerTemplate, .caption = "ASP连接SQL Server数据库", .cx = 219, .cy = 117,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = AspConnControls()},
        // ASP execute DELETE.
        {.id = execute::kDeleteTemplate, .caption = "ASP删除数据", .cx = 187, .cy = 69,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = AspExecuteControls(Generate::BeforeOk)},
        // ASP execute UPDATE.
        {.id = execute::kUpdateTemplate, .caption = "ASP更新数据", .cx = 187, .cy = 69,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = AspExecuteControls(Generate::Last)},
        // PHP connection to MySQL.
        {.id = login::kPhpMySqlTemplate, .caption = "连接MySQL Server数据库", .cx = 219, .cy = 129,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = MySqlConnControls()},
        // JSP connection to MySQL.
        {.id = login::kJspMySqlTemplate, .caption = "连接MySQL Server数据库", .cx = 219, .cy = 129,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = MySqlConnControls()},
        // JSP result set: the ASP record set's controls without the open mode, buttons moved up.
        {.id = open_table::kJspTemplate, .caption = "JSP打开表", .cx = 187, .cy = 79,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(open_table::kRecordset, {69, 10, 102, 12}),
             Label("数据集对象名称", {12, 12, 54, 8}),
             Edit(open_table::kConn, {90, 25, 81, 12}),
             Label("以建立的数据库连接名", {12, 27, 75, 8}),
             Edit(open_table::kSql, {43, 40, 109, 12}),
             Label("SQL语句", {12, 42, 28, 8}),
             Button(open_table::kGenerate, "生成", {153, 39, 24, 14}),
             DefButton(IDOK, "确定", {33, 58, 50, 14}),
             Button(IDCANCEL, "取消", {105, 58, 50, 14}),
         }},
        // Oracle connection (ASP).
        {.id = login::kOracleTemplate, .caption = "ASP连接Oracle数据库", .cx = 219, .cy = 117,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = AspConnControls()},
        BoundExecuteTemplate(bound::kPdoTemplate, "PHP执行SQL语句 (PDO)"),
        BoundExecuteTemplate(bound::kMysqliTemplate, "PHP执行SQL语句 (mysqli)"),
        BoundExecuteTemplate(bound::kJdbcTemplate, "JSP执行SQL语句 (PreparedStatement)"),
        BoundExecuteTemplate(bound::kAdoTemplate, "参数化执行 (ADODB.Command)"),
    };
    // The table is static, so the reference stays valid until the program ends; it is const, so
    // callers cannot alter the shared copy.
    return dialogs;
}

// Built once on the first call, like the templates. The ids come from bound_execute, and a message
// id added there needs its text here. Adjacent literals within an entry are joined by the language
// with nothing between them, so a long text can be split at any character.
const std::vector<StringEntry>& ServerPageStrings()
{
    // The names in double braces must match those used by the code that fills them: name in 320 to
    // 323, marks and variables in 325, marks and driver in 326 and 327, what in 330 and 331; 324
    // and 332 have none. CountPlaceholders shows how the server's and the driver's numbers can
    // part: a "?" inside a backquoted name counts for PDO's emulation but not for the server,
    // while SELECT 5--? has one parameter for the server and none for Connector/J.
    static const std::vector<StringEntry> table = {
        {bound::kPhpName, "“{{name}}”不是 PHP 的变量名：变量名由字母、数字和下划线组成，不以数字开头，前面可带 $。"},
        {bound::kJavaName,
         "“{{name}}”不是 Java 的变量名：变量名由字母、数字、_ 和 $ 组成，不以数字开头，也不能是 Java 的关键字。"},
        {bound::kVbName,
         "“{{name}}”不是 VBScript 的变量名：变量名由字母、数字和下划线组成，以字母开头，不超过 255 个字符，"
         "也不能是 VBScript 的关键字。"},
        {bound::kNameTaken, "“{{name}}”已是代码里语句对象的名字，请换一个变量名。"},
        {bound::kNoStatement, "SQL语句是空的：请用 SELECT、INSERT、UPDATE 或 DELETE 按钮生成，或者直接填写。"},
        {bound::kCountMismatch,
         "SQL语句中有 {{marks}} 个参数（?），绑定变量有 {{variables}} 个：两者必须一样多，按 ? 的顺序一一对应。"},
        {bound::kPdoEmulation,
         "MariaDB 读出 {{marks}} 个参数（?），PDO 默认的模拟预处理却读出 {{driver}} 个：它不认反引号里的名字、"
         "# 注释和 /*! */，-- 后也不要求空格，语句这样执行会出错。代码按 MariaDB 的读法写出；"
         "请在 new PDO 的选项里加上 PDO::ATTR_EMULATE_PREPARES => false，由服务器预处理语句。"},
        {bound::kConnectorJParse,
         "MariaDB 读出 {{marks}} 个参数（?），Connector/J 在客户端预处理时却读出 {{driver}} 个：它把 -- "
         "后不带空格的部分和 /*! */ 都当作注释，语句这样执行会出错。代码按 MariaDB 的读法写出；"
         "请在连接地址后加上 ?useServerPrepStmts=true，由服务器预处理语句，或在 -- 后加一个空格。"},
        {bound::kVariableAdded, "已添加变量 {{what}}"},
        {bound::kKindChanged, "已改类型 {{what}}"},
        {bound::kCleared, "已清空"},
    };
    return table;
}
