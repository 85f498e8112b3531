// The SQL builders' templates: INSERT, UPDATE, CREATE DATABASE, CREATE TABLE, SELECT, DELETE
// and CREATE VIEW.
#include "sql/SqlTemplates.h"

#include "framework/TemplateBuilders.h"
#include "framework/Types.h"
#include "sql/BoundVariables.h"
#include "sql/SqlIds.h"

using namespace fw;
using namespace fw::tpl;

namespace ins = sql_ids::insert_builder;
namespace told = sql_ids::told;
namespace upd = sql_ids::update_builder;
namespace db = sql_ids::create_database;
namespace tbl = sql_ids::create_table;
namespace sel = sql_ids::select_builder;
namespace del = sql_ids::delete_builder;
namespace view = sql_ids::create_view;

// Hands out one table for all the builders. The ids tie an entry to its dialog class: CSelectDlg
// passes 143 to its base as its template, and its data exchange and message map name the controls
// by the ids used here. A control removed or renumbered on one side only leaves the other pointing
// at nothing, so both take the constants from sql/SqlIds.h. Ids need to differ only within one
// template: 1014 is the table box in five of them, and 1095 is a query button in INSERT but the
// operator combo in DELETE.
const std::vector<DialogTemplate>& SqlTemplates()
{
    // Rectangles are left, top, width, height: UPDATE's group 更新条件 starts at 7 and is 121 high, so
    // it ends at 128, just above 更新内容 at 132. Control order matters too. In SELECT the ten radio
    // buttons stand together; kGroup on the first opens their group and kGroup on the label after
    // the last closes it, so a radio button moved below that label would no longer exclude the
    // others. Named gives a control a name of its own where a label is absent or ambiguous: UPDATE
    // has two labels 字段名, told apart as 条件字段名 and 更新字段名.
    static const std::vector<DialogTemplate> dialogs = {
        // INSERT builder.
        {.id = ins::kTemplate, .caption = "SQL插入数据", .cx = 287, .cy = 186,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(ins::kField, {59, 7, 40, 12}),
             Edit(ins::kValue, {58, 25, 58, 13}),
             Check(ins::kIsString, "值为字符串", {141, 25, 47, 10}),
             Check(ins::kHostVariable, "值为主变量", {192, 25, 88, 10}),
             Button(ins::kAdd, "添加", {164, 10, 38, 11}),
             Edit(ins::kTable, {86, 124, 96, 14}),
             DefButton(IDOK, "确定", {72, 165, 50, 14}),
             Button(IDCANCEL, "取消", {162, 165, 50, 14}),
             Label("字段名", {32, 13, 25, 8}),
             Label("值", {33, 27, 9, 8}),
             Named(ListView(ins::kList, {18, 40, 246, 74}), "字段和值"),
             Label("表名", {64, 127, 17, 8}),
             Button(ins::kQuery, "查询", {118, 24, 20, 14}),
         }},
        // UPDATE builder.
        {.id = upd::kTemplate, .caption = "SQL数据更新", .cx = 293, .cy = 322,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Named(Edit(upd::kCondField, {56, 18, 40, 12}), "条件字段名"),
             Named(Edit(upd::kCondValue, {39, 32, 58, 13}), "条件值"),
             Check(upd::kCondIsString, "值为字符串", {138, 34, 53, 10}),
             Check(upd::kCondHostVariable, "值为主变量", {194, 34, 83, 10}),
             Named(Edit(upd::kSetField, {59, 141, 40, 12}), "更新字段名"),
             Named(Edit(upd::kSetValue, {58, 159, 58, 13}), "更新值"),
             Check(upd::kSetIsString, "值为字符串", {146, 160, 48, 10}),
             Check(upd::kSetHostVariable, "值为主变量", {198, 160, 83, 10}),
             Edit(upd::kTable, {92, 268, 96, 14}),
             DefButton(IDOK, "确定", {72, 301, 50, 14}),
             Button(IDCANCEL, "取消", {162, 301, 50, 14}),
             Label("字段名", {32, 147, 25, 8}),
             Label("值", {33, 161, 9, 8}),
             ListView(upd::kSetList, {18, 174, 246, 74}),
             Button(upd::kAddSet, "添加", {164, 144, 38, 11}),
             Label("表名", {70, 271, 17, 8}),
             GroupBox("更新内容", {7, 132, 279, 127}),
             GroupBox("更新条件", {7, 7, 279, 121}),
             Label("字段名", {25, 20, 25, 8}),
             Label("值", {14, 34, 9, 8}),
             Button(upd::kAddCondition, "添加", {223, 17, 38, 11}),
             ListView(upd::kCondList, {17, 48, 246, 74}),
             Named(ComboList(upd::kOperator, {102, 17, 41, 45}, {"=", ">", "<", ">=", "<=", "IS NULL", "IS NOT NULL"},
                             kSorted | kVScroll),
                   "条件运算符"),
             Named(ComboList(upd::kConnector, {157, 17, 48, 56}, {"无（第一个条件）", "AND", "OR"}, kSorted | kVScroll),
                   "与其他条件的关系"),
             Button(upd::kQueryCondition, "查询", {105, 31, 20, 14}),
             Button(upd::kQuerySet, "查询", {123, 159, 20, 14}),
         }},
        // CREATE DATABASE.
        {.id = db::kTemplate, .caption = "创建数据库", .cx = 208, .cy = 54,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(db::kDatabaseName, {78, 14, 113, 14}),
             DefButton(IDOK, "确定", {42, 33, 50, 14}),
             Button(IDCANCEL, "取消", {111, 33, 50, 14}),
             Label("数据库名称", {14, 16, 41, 8}),
         }},
        // CREATE TABLE.
        {.id = tbl::kTemplate, .caption = "创建表", .cx = 328, .cy = 235,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(tbl::kTable, {63, 10, 103, 12}),
             Edit(tbl::kField, {47, 34, 61, 12}),
             Edit(tbl::kType, {238, 34, 43, 12}),
             Check(tbl::kNotNull, "非空", {13, 51, 32, 10}),
             Check(tbl::kUnique, "唯一", {45, 51, 32, 10}),
             Check(tbl::kPrimaryKey, "主键", {79, 51, 32, 10}),
             // The box's text runs on into the label of the edit after it.
             Named(Check(tbl::kForeignKey, "外键   参照", {113, 51, 48, 10}), "外键"),
             Named(Edit(tbl::kRefTable, {164, 50, 35, 12}), "参照表"),
             Named(Edit(tbl::kRefField, {218, 50, 40, 12}), "参照字段"),
             Edit(tbl::kDefault, {37, 67, 43, 12}),
             Edit(tbl::kCheck, {127, 67, 85, 12}),
             Button(tbl::kAdd, "添加", {271, 66, 50, 14}),
             DefButton(IDOK, "确定", {53, 214, 50, 14}),
             Button(IDCANCEL, "取消", {169, 214, 50, 14}),
             Label("表名称", {34, 13, 25, 8}),
             Named(ListView(tbl::kColumnList, {7, 98, 314, 111}), "字段列表"),
             Label("字段名", {19, 36, 25, 8}),
             Label("数据类型(字符同时输入（长度）)", {113, 36, 117, 8}),
             GroupBox("添加字段", {7, 24, 314, 68}),
             Label("关系", {200, 52, 17, 8}),
             Label("默认值", {7, 69, 25, 8}),
             Label("检查约束", {89, 68, 33, 8}),
             Label("字段", {261, 52, 17, 8}),
             Named(ComboList(tbl::kOnDelete, {281, 50, 32, 62}, {"", "RESTRICT", "CASCADE", "SET NULL"}, kSorted | kVScroll),
                   "ON DELETE"),
         }},
        // SELECT builder.
        {.id = sel::kTemplate, .caption = "查询语句", .cx = 380, .cy = 356,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Radio(sel::kCompare, "算术运算", {114, 154, 48, 10}, kGroup | kTabStop),
             Radio(sel::kIsNotNull, "非空", {14, 170, 32, 10}),
             Radio(sel::kIsNull, "空", {14, 180, 24, 10}),
             Radio(sel::kBetween, "在", {46, 170, 24, 10}),
             Radio(sel::kNotBetween, "不在", {46, 181, 32, 10}),
             Radio(sel::kLike, "Link", {191, 175, 30, 10}),
             Radio(sel::kIn, "In", {14, 194, 22, 10}),
             Radio(sel::kNotIn, "Not In", {14, 208, 29, 10}, kNone),  // no tab stop
             Radio(sel::kExists, "存在", {131, 202, 32, 10}),
             Radio(sel::kNotExists, "不存在", {168, 202, 40, 10}),
             Label("列名", {16, 21, 17, 8}, kGroup),
             Edit(sel::kColumn, {35, 19, 76, 12}),
             Check(sel::kDistinct, "结果唯一", {117, 20, 46, 10}),
             Named(Edit(sel::kColumnAlias, {35, 34, 76, 12}), "列别名"),
             Button(sel::kAddColumn, "添加", {118, 34, 36, 13}),
             ListView(sel::kColumnList, {17, 55, 160, 62}),
             Named(Edit(sel::kTable, {193, 18, 25, 14}), "表名"),
             Named(Edit(sel::kTableAlias, {231, 18, 23, 14}), "表别名"),
             Button(sel::kAddTable, "添加", {261, 18, 21, 14}),
             ListBox(sel::kTableList, {193, 36, 93, 81}, kSorted),
             Label("列名", {14, 155, 17, 8}),
             Named(Edit(sel::kCondColumn, {33, 153, 75, 12}), "条件列名"),
             DefButton(IDOK, "确定", {323, 7, 50, 14}),
             Button(IDCANCEL, "取消", {323, 24, 50, 14}),
             GroupBox("选择表", {185, 7, 106, 118}),
             GroupBox("选择列", {7, 7, 176, 118}),
             GroupBox("添加条件", {7, 140, 364, 109}),
             Named(ComboList(sel::kOperator, {169, 152, 48, 49}, {"=", "<>", ">", ">=", "<", "<="}), "算术运算符"),
             Named(Edit(sel::kCompareValue, {222, 152, 99, 12}), "比较值"),
             Named(Edit(sel::kBetweenLow, {81, 172, 40, 14}), "之间 起始值"),
             Named(Edit(sel::kBetweenHigh, {129, 172, 40, 14}), "之间 结束值"),
             Label("之间", {174, 176, 17, 8}),
             Named(Edit(sel::kLikePattern, {223, 173, 77, 12}), "Link 匹配模式"),
             Button(sel::kAddCondition, "添加", {232, 216, 50, 14}),
             Button(sel::kSubquery, "生成子查询,请先选中要生成的选项", {230, 231, 128, 14}),
             Named(Edit(sel::kInValue, {47, 193, 40, 12}), "In 值"),
             Named(ListBox(sel::kInValueList, {47, 207, 40, 38}, kSorted), "In 值列表"),
             Button(sel::kAddInValue, "添加", {92, 193, 22, 12}),
             Label("AS", {220, 21, 10, 8}),
             GroupBox("", {118, 196, 108, 52}),
             Named(Edit(sel::kSubqueryText, {133, 220, 84, 18}), "存在 子查询"),
             GroupBox("以添加条件", {7, 247, 364, 63}),
             ListView(sel::kConditionList, {9, 257, 357, 52}),
             Check(sel::kOrWithOthers, "与其他条件或（不选为与）", {229, 190, 112, 10}),
             Check(sel::kHostVariable, "值为主变量", {229, 201, 108, 10}),
             Label("别名", {16, 35, 16, 8}),
         }},
        // DELETE builder.
        {.id = del::kTemplate, .caption = "删除纪录", .cx = 287, .cy = 172,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(del::kField, {62, 18, 40, 12}),
             Named(ComboList(del::kOperator, {108, 17, 41, 45},
                             {"=", ">", "<", ">=", "<=", "IS NULL", "IS NOT NULL", "IN", "NOT IN"}, kVScroll),
                   "运算符"),
             Named(Edit(del::kValue, {155, 17, 56, 13}), "值"),
             ComboList(del::kConnector, {77, 32, 57, 56}, {"无（第一个条件）", "AND", "OR"}, kVScroll),
             Check(del::kIsString, "值为字符串", {138, 33, 40, 10}),
             Check(del::kHostVariable, "值为主变量", {183, 33, 90, 10}),
             Button(del::kQuery, "查询", {212, 18, 20, 14}),
             Button(del::kAdd, "添加", {235, 18, 38, 14}),
             ListView(del::kList, {19, 48, 246, 74}),
             Edit(del::kTable, {107, 128, 93, 12}),
             DefButton(IDOK, "确定", {62, 151, 50, 14}),
             Button(IDCANCEL, "取消", {167, 151, 50, 14}),
             Label("字段名", {31, 20, 25, 8}),
             GroupBox("更新条件", {8, 7, 271, 141}),
             Label("与其他条件的关系 ", {12, 35, 64, 8}),
             Label("表名", {83, 131, 16, 8}),
         }},
        // CREATE VIEW.
        {.id = view::kTemplate, .caption = "创建视图", .cx = 187, .cy = 106,
         .fontFace = "宋体", .fontPointSize = 10,
         .controls = {
             Edit(view::kViewName, {52, 12, 128, 12}),
             Edit(view::kViewSql, {52, 26, 128, 12}),
             Button(view::kGenerateSql, "生成SQL语句", {61, 40, 50, 14}),
             Check(view::kCheckOption, "WITH CHECK OPTION", {50, 62, 84, 10}),
             DefButton(IDOK, "确定", {30, 85, 50, 14}),
             Button(IDCANCEL, "取消", {105, 85, 50, 14}),
             Label("视图名称", {19, 15, 31, 8}),
             Label("视图SQL语句", {7, 28, 43, 8}),
         }},
    };
    // Combo items are more than captions. CSelectDlg puts the operator's shown text straight into
    // the condition, so rewording one of the six items changes the SQL. SELECT's operator combo is
    // not kSorted and keeps the order written here, index 0 being = and index 5 being <=. UPDATE's
    // two combos and CREATE TABLE's ON DELETE combo are kSorted, so an item's index there need not
    // be its place in the braces; code that handles them must not count on the written order.
    return dialogs;
}

// Holds the texts the builders show or announce, looked up by id so that the code producing a
// message needs no wording. Two groups share the table. The refusals answer a value that cannot
// become a parameter: for EXISTS marked as a host variable in placeholder form, ComposeCondition
// returns the id kExists instead of a text, and OnAddCondition then adds nothing. The told entries
// are announced after an add button has done its work, as OnAddTable does with kTableAdded and the
// composed table. A new id needs its entry here as well as its constant.
const std::vector<StringEntry>& SqlStrings()
{
    namespace refusal = bound_refusal;
    // Neighbouring literals in one entry are joined by the language into a single text with
    // nothing between them; the comma after the last one ends it, and a comma too early would
    // break the entry. The refusals quote captions from the templates above, such as 值为主变量, 查询 and
    // SELECT's long subquery button, so a caption changed there has to be changed here too. Names
    // in double braces are filled in when the text is used and must keep their spelling: with T as
    // what was added, 已添加表 {{what}} reads 已添加表 T.
    static const std::vector<StringEntry> table = {
        {refusal::kNotAVariable,
         "标为“值为主变量”的值必须是程序里的一个变量名：字母、数字和下划线，不以数字开头（PHP 的变量可带 $）。"
         "一个参数只能代替一个值，子查询这样的SQL文本不能由变量提供。请改成变量名，或取消“值为主变量”。"},
        {refusal::kExists,
         "EXISTS 和 NOT EXISTS 的子查询是SQL文本，不能由变量提供：一个参数只能代替一个值。"
         "请取消“值为主变量”，用“生成子查询,请先选中要生成的选项”按钮生成子查询。"},
        {refusal::kInList,
         "IN 和 NOT IN 的列表是SQL文本，不能整个由一个变量提供：一个参数只能代替一个值。"
         "请取消“值为主变量”写出列表，或用“查询”按钮生成子查询。"},
        {refusal::kNoValue, "IS NULL 和 IS NOT NULL 后面没有值，不能用主变量。请取消“值为主变量”。"},
        {told::kColumnAdded, "已添加列 {{what}}"},
        {told::kTableAdded, "已添加表 {{what}}"},
        {told::kConditionAdded, "已添加条件 {{what}}"},
        {told::kValueAdded, "已添加值 {{what}}"},
        {told::kFieldAdded, "已添加字段 {{what}}"},
        {told::kSetAdded, "已添加更新 {{what}}"},
        {told::kSubqueryLevel, "子查询，第 {{level}} 层"},
    };
    // Like the template table, this one is a local static: it is built once, on the first call,
    // even if several threads make that call together, and it lives until the program ends.
    // Callers get a reference to const and may keep it, or pointers to its entries, because
    // nothing grows or reorders the vector afterwards. At namespace scope it might not be built
    // yet when a static initializer in another source file asked for it.
    return table;
}
