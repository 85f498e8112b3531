// The INSERT, UPDATE and DELETE statements as their composers write them, then the builders
// driven as a user drives them: entries added one at a time, values filled from a nested
// SELECT builder, the list rows, what each add leaves in the boxes, and the menu commands.
#include "app/GeneratorDlg.h"
#include "app/ShellIds.h"
#include "framework/qt/DialogWindow.h"
#include "sql/DeleteDlg.h"
#include "sql/InsertDlg.h"
#include "sql/DeleteComposer.h"
#include "sql/InsertComposer.h"
#include "sql/SelectDlg.h"
#include "sql/UpdateComposer.h"
#include "sql/UpdateDlg.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/Runs.h"
#include "tests/harness/Steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using harness::Window;
using Rows = std::vector<std::vector<QString>>;
using Items = std::vector<QString>;

namespace ins = sql_ids::insert_builder;
namespace upd = sql_ids::update_builder;
namespace del = sql_ids::delete_builder;
namespace sel = sql_ids::select_builder;

using harness::RunDialog;

// Handed to each composer call in these tests. The dialogs receive no dialect here, but their
// statements are expected to match what the composers write with this one.
constexpr Dialect kLegacy = Dialect::Legacy;

// The statement of the nested SELECT builder below, as its composer writes it.
std::string Nested()
{
    // Composed, not spelled out, so the tests that use it check where the nested statement is
    // placed and framed without depending on its own layout.
    return ComposeSelect({"a", "t", "", {}}, kLegacy).text.str();
}

// The nested SELECT builder confirming SELECT a FROM t, whose statement is Nested().
std::pair<int, harness::Script> SelectAFromT()
{
    // Returns a dialog id with its script, ready to be listed in RunDialog after the builder that
    // opens it. The column and table must stay the same as in Nested(), since the tests compare
    // the two.
    return {CSelectDlg::IDD, [](Window& w) {
                steps::AddColumn(w, "a");
                steps::AddTable(w, "t");
                w.Ok();
            }};
}

// The nested SELECT builder with entries of its own, cancelled.
std::pair<int, harness::Script> SelectCancelled()
{
    // The entries are deliberately conspicuous: if a cancelled builder wrote anything back, "zzz"
    // would appear in a value box or in the statement.
    return {CSelectDlg::IDD, [](Window& w) {
                steps::AddColumn(w, "zzz");
                steps::AddTable(w, "zzz");
                w.Cancel();
            }};
}

// One entry as typed: field, value and the two boxes.
struct Entry {
    // Filled by position: {"c", "n", false, true} is a host variable that is not a string. The two
    // boxes are neighbours of the same type, so swapping them compiles and quotes the value
    // instead.
    const char* field;
    const char* value;
    bool isString = false;
    bool host = false;
};

// ---- the composers ---------------------------------------------------------------------

constexpr ValueKind kNumber = ValueKind::Integer;
constexpr ValueKind kText = ValueKind::Text;

// Lets the case tables below build a CStringArray inside an initialiser, where there is no room
// for separate Add calls. The order of the items is kept.
CStringArray Array(std::initializer_list<const char*> items)
{
    CStringArray array;
    for (const char* item : items)
        array.Add(item);
    return array;
}

// A value takes one of several forms. Plain text is left alone, blanks included. The string box
// adds single quotes and doubles those inside. The host box frames the text, so n becomes \" & n &
// \" without the backslashes, and with both boxes the quotes go outside the frame. With
// placeholders a host variable becomes a question mark and is listed beside the text, as Text with
// the string box and as Integer without it.
TEST(DmlComposers, EntryValuesInEachFormAndWhatBindingRefuses)
{
    // Stands for a value box filled by a nested builder: the text it wrote and the variables that
    // belong to it. The variables count only while the box still holds that text. With "(SELECT
    // ?)" the variable n is passed on; once the text is "5" the list is empty.
    const FieldFill filled = {"(SELECT ?)", {{"n", kNumber}}};
    const struct {
        const char* name;
        EntryValueInput input;
        const char* text;  // nullptr: refused with `refusal`
        // Both have defaults so that the short cases can stop at the text. A refused case has to
        // write {} for the variables to reach the refusal by position.
        BoundVariables variables = {};
        unsigned refusal = 0;
    } cases[] = {
        {"plain", {"1"}, "1"},
        {"string", {"x", TRUE}, "'x'"},
        {"string with quotes", {"O'Brien \"张三\" & 李四", TRUE}, "'O''Brien \"张三\" & 李四'"},
        {"empty string", {"", TRUE}, "''"},
        {"host", {"n", FALSE, TRUE}, "\" & n & \""},
        {"host string", {"s", TRUE, TRUE}, "'\" & s & \"'"},
        {"host across lines", {"行一\r\n行二", FALSE, TRUE}, "\" & 行一\r\n行二 & \""},
        {"blanks kept", {" a  b "}, " a  b "},
        {"host in list", {"ids", FALSE, TRUE, {}, "IN"}, "\" & ids & \""},
        {"bound", {"v", FALSE, TRUE, {}, "=", HostForm::Placeholders}, "?", {{"v", kNumber}}},
        {"bound string", {"$v", TRUE, TRUE, {}, {}, HostForm::Placeholders}, "?", {{"$v", kText}}},
        {"bound unmarked", {"x", TRUE, FALSE, {}, {}, HostForm::Placeholders}, "'x'"},
        {"bound from a nested builder", {"(SELECT ?)", FALSE, FALSE, filled, {}, HostForm::Placeholders}, "(SELECT ?)",
         {{"n", kNumber}}},
        {"bound nested then edited", {"5", FALSE, FALSE, filled, {}, HostForm::Placeholders}, "5"},
        {"bound digit first", {"1x", FALSE, TRUE, {}, {}, HostForm::Placeholders}, nullptr, {},
         bound_refusal::kNotAVariable},
        {"bound in list", {"ids", FALSE, TRUE, {}, "IN", HostForm::Placeholders}, nullptr, {}, bound_refusal::kInList},
        {"bound not in list", {"ids", FALSE, TRUE, {}, "NOT IN", HostForm::Placeholders}, nullptr, {},
         bound_refusal::kInList},
        {"bound is null", {"v", FALSE, TRUE, {}, "IS NULL", HostForm::Placeholders}, nullptr, {},
         bound_refusal::kNoValue},
        {"bound is not null", {"v", FALSE, TRUE, {}, "IS NOT NULL", HostForm::Placeholders}, nullptr, {},
         bound_refusal::kNoValue},
    };
    for (const auto& c : cases) {
        // The result holds either the text with its variables or a refusal. The refused cases all
        // ask for placeholders with the host box ticked: a name starting with a digit, a variable
        // inside IN or NOT IN, and a variable for IS NULL or IS NOT NULL. The same IN entry is
        // accepted when no placeholders are asked for.
        const fw::Composition<BoundText> composed = ComposeEntryValue(c.input, kLegacy);
        if (!c.text) {
            // Compares the whole result with a refusal carrying the expected code, so both a
            // composed text and a refusal for another reason fail.
            EXPECT_EQ(composed, (fw::Composition<BoundText>(fw::Refusal{c.refusal}))) << c.name;
            continue;
        }
        // ASSERT because std::get throws when the other alternative is held. It ends the whole
        // test, so the cases after a failing one are not run.
        ASSERT_TRUE(std::holds_alternative<BoundText>(composed)) << c.name;
        EXPECT_EQ(std::get<BoundText>(composed).text.str(), c.text) << c.name;
        EXPECT_EQ(std::get<BoundText>(composed).variables, c.variables) << c.name;
    }
}

// Fields and values are joined separately, each list with commas and no blanks, and the values
// arrive here already quoted or framed. Two empty pairs give "(,)" in both places, and no pair at
// all leaves both parentheses empty. A repeated field is written twice.
TEST(DmlComposers, InsertJoinsFieldsThenValues)
{
    const struct {
        const char* table;
        CStringArray fields, values;
        const char* statement;
    } cases[] = {
        {"t", Array({}), Array({}), "Insert into t() values()"},
        {"t", Array({"id"}), Array({"5"}), "Insert into t(id) values(5)"},
        {"t", Array({"a", "b", "c", "d"}), Array({"1", "'x'", "\" & n & \"", "'\" & s & \"'"}),
         "Insert into t(a,b,c,d) values(1,'x',\" & n & \",'\" & s & \"')"},
        {"t", Array({"", ""}), Array({"", ""}), "Insert into t(,) values(,)"},
        {"t", Array({"a", "a"}), Array({"1", "2"}), "Insert into t(a,a) values(1,2)"},
        {"人员", Array({"姓名", "备注", "b"}), Array({"'O''Brien \"张三\" & 李四'", "\" & 行一\r\n行二 & \"", " a  b "}),
         "Insert into 人员(姓名,备注,b) values('O''Brien \"张三\" & 李四',\" & 行一\r\n行二 & \", a  b )"},
    };
    // None of the statements contains a placeholder for this variable. The composer is expected to
    // hand the list through as it is, without matching it against the text.
    const BoundVariables variables = {{"v", kText}};
    for (const auto& c : cases) {
        const BoundText composed = ComposeInsert({c.table, c.fields, c.values, variables}, kLegacy);
        EXPECT_EQ(composed.text.str(), c.statement);
        EXPECT_EQ(composed.variables, variables);
    }
}

// The arrays are parallel: entry i of the left sides is put directly before entry i of the values,
// so "a=" and "'x'" give "a='x'". Assignments are joined with a comma, conditions with " and ",
// and " where " is written only if there is a condition. Without assignments this leaves two
// blanks after Set.
TEST(DmlComposers, UpdateWritesTheAssignmentsThenTheConditionsAndTheirVariablesSo)
{
    // The equals sign is part of the left side, so the statement composer adds none. Conditions
    // use the same scheme with their operator, as in "id>=" or "name IS NULL".
    EXPECT_EQ(ComposeSetLeft("a", kLegacy).str(), "a=");
    EXPECT_EQ(ComposeSetLeft("", kLegacy).str(), "=");
    const struct {
        CStringArray setLefts, setValues, condLefts, condValues;
        const char* statement;
    } cases[] = {
        {Array({}), Array({}), Array({}), Array({}), "Update t Set "},
        {Array({"a=", "b="}), Array({"'x'", "5"}), Array({}), Array({}), "Update t Set a='x',b=5"},
        {Array({}), Array({}), Array({"id>="}), Array({"5"}), "Update t Set  where id>=5"},
        {Array({"a=", "b="}), Array({"'x'", "5"}), Array({"id=", "name IS NULL"}), Array({"3", ""}),
         "Update t Set a='x',b=5 where id=3 and name IS NULL"},
        {Array({}), Array({}), Array({"name IS NULL"}), Array({"v"}), "Update t Set  where name IS NULLv"},
        {Array({"c=", "d="}), Array({"\" & n & \"", "'\" & s & \"'"}), Array({"e<", "f<=", "g>"}),
         Array({"\" & m & \"", "'\" & k & \"'", "9"}),
         "Update t Set c=\" & n & \",d='\" & s & \"' where e<\" & m & \" and f<='\" & k & \"' and g>9"},
    };
    // The two lists use different names so that their order in the result can be seen.
    const BoundVariables sets = {{"s", kText}}, conditions = {{"c", kNumber}, {"d", kNumber}};
    for (const auto& c : cases) {
        const BoundText composed = ComposeUpdate(
            {"t", c.setLefts, c.setValues, c.condLefts, c.condValues, sets, conditions}, kLegacy);
        EXPECT_EQ(composed.text.str(), c.statement);
        // The variables of the assignments come before those of the conditions, the order in which
        // the two parts stand in the statement. Question marks are matched by position, so the
        // reverse order would bind values to the wrong places.
        EXPECT_EQ(composed.variables, (BoundVariables{{"s", kText}, {"c", kNumber}, {"d", kNumber}}));
    }
}

// Every condition becomes a line ending in CR LF. From the second on, a line starts with a blank
// and its connector, where no connector means AND. For the first one the connector is dropped,
// even if it is OR.
TEST(DmlComposers, DeleteConditionLinesWithTheirConnectors)
{
    // For IN and NOT IN the parentheses are added around the value as it arrives, so '1,2,3' in
    // quotes stays one quoted text: IN('1,2,3'). The operators that are words get a blank before
    // them, while the signs follow the field directly.
    const struct {
        const char* name;
        std::vector<DeleteConditionInput> conditions;
        const char* statement;
    } cases[] = {
        {"no condition", {}, "DELETE FROM t WHERE "},
        {"one", {{"id", "=", "5", kNoConnector}}, "DELETE FROM t WHERE id=5\r\n"},
        {"connector of the first ignored", {{"id", "=", "5", "OR"}}, "DELETE FROM t WHERE id=5\r\n"},
        {"and, or",
         {{"id", ">", "5", kNoConnector}, {"name", "=", "'x'", "AND"}, {"age", "<=", "\" & n & \"", "OR"}},
         "DELETE FROM t WHERE id>5\r\n AND name='x'\r\n OR age<=\" & n & \"\r\n"},
        {"none between two joins with AND",
         {{"id", "=", "5", kNoConnector}, {"k", "<", "3", kNoConnector}, {"a", ">=", "1", "OR"},
          {"b", "=", "2", kNoConnector}},
         "DELETE FROM t WHERE id=5\r\n AND k<3\r\n OR a>=1\r\n AND b=2\r\n"},
        {"in", {{"id", "IN", "1,2,3", kNoConnector}}, "DELETE FROM t WHERE id IN(1,2,3)\r\n"},
        {"in string", {{"id", "IN", "'1,2,3'", kNoConnector}}, "DELETE FROM t WHERE id IN('1,2,3')\r\n"},
        {"not in", {{"id", "NOT IN", "1,2", kNoConnector}}, "DELETE FROM t WHERE id NOT IN(1,2)\r\n"},
        {"is null", {{"name", "IS NULL", "", kNoConnector}}, "DELETE FROM t WHERE name IS NULL\r\n"},
        {"is not null", {{"name", "IS NOT NULL", "", kNoConnector}}, "DELETE FROM t WHERE name IS NOT NULL\r\n"},
        {"across lines", {{"姓名", "=", "'O''Brien \"张\" & 李\r\n'", kNoConnector}},
         "DELETE FROM t WHERE 姓名='O''Brien \"张\" & 李\r\n'\r\n"},
        {"twice, the second after OR",
         {{"id", "NOT IN", "'\" & 1 & \"'", "OR"}, {"id", "NOT IN", "'\" & 1 & \"'", "OR"}},
         "DELETE FROM t WHERE id NOT IN('\" & 1 & \"')\r\n OR id NOT IN('\" & 1 & \"')\r\n"},
    };
    const BoundVariables variables = {{"v", kNumber}};
    for (const auto& c : cases) {
        // This string is all that is carried from one call to the next, so it has to start empty
        // for each case. With text left from the case before, the first condition would be joined
        // on with a connector.
        CString lines;
        for (const DeleteConditionInput& condition : c.conditions)
            AppendDeleteCondition(lines, condition, kLegacy);
        const BoundText composed = ComposeDelete({"t", lines, variables}, kLegacy);
        EXPECT_EQ(composed.text.str(), c.statement) << c.name;
        EXPECT_EQ(composed.variables, variables) << c.name;
    }
}

// ---- INSERT ----------------------------------------------------------------------------

void AddPair(Window& w, const Entry& e)
{
    // Puts the local Entry into the form of the shared step, which fills the boxes and presses
    // Add. Inside this file a plain AddPair call means this function.
    steps::AddPair(w, {e.field, e.value, e.isString, e.host});
}

// One run of the INSERT builder: what is entered, the statement expected after OK, and the list
// rows expected before it.
struct InsertCase {
    const char* name;
    std::vector<Entry> pairs;
    const char* statement;
    Rows rows;
};

// The rows hold the values in their finished form, as they go into the statement: x with the
// string box is listed as 'x'. Empty adds are not rejected, so two of them give two empty rows and
// one comma in each list.
const InsertCase kInsertCases[] = {
    {"no pair", {}, "Insert into t() values()", {}},
    {"one pair", {{"id", "5"}}, "Insert into t(id) values(5)", {{"id", "5"}}},
    {"each value form",
     {{"a", "1"}, {"b", "x", true}, {"c", "n", false, true}, {"d", "s", true, true}},
     "Insert into t(a,b,c,d) values(1,'x',\" & n & \",'\" & s & \"')",
     {{"a", "1"}, {"b", "'x'"}, {"c", "\" & n & \""}, {"d", "'\" & s & \"'"}}},
    {"host variable last", {{"id", "n", false, true}}, "Insert into t(id) values(\" & n & \")",
     {{"id", "\" & n & \""}}},
    {"two empty adds", {{"", ""}, {"", ""}}, "Insert into t(,) values(,)", {{"", ""}, {"", ""}}},
    {"empty string value", {{"a", "", true}}, "Insert into t(a) values('')", {{"a", "''"}}},
    {"same field twice", {{"a", "1"}, {"a", "2"}}, "Insert into t(a,a) values(1,2)", {{"a", "1"}, {"a", "2"}}},
};

TEST(InsertBuilder, PairsInTheOrderOfAddingWithEachValueForm)
{
    // A new dialog for each case, as the pairs of a dialog pile up until it is closed. The case
    // name is attached to every check because the loop continues after a failure.
    for (const InsertCase& c : kInsertCases) {
        CSqlInsertDlg dlg;
        Rows rows;
        const int result = RunDialog(dlg, {{CSqlInsertDlg::IDD, [&](Window& w) {
                                          w.Type(ins::kTable, "t");
                                          for (const Entry& e : c.pairs)
                                              AddPair(w, e);
                                          rows = w.Rows(ins::kList);
                                          w.Ok();
                                      }}});
        EXPECT_EQ(result, IDOK) << c.name;
        EXPECT_EQ(dlg.Composed().str(), c.statement) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

TEST(InsertBuilder, OpensEmptyAndEachAddClearsTheEntryButKeepsTheTable)
{
    CSqlInsertDlg dlg;
    Items headings;
    // The dummy row makes the check for an empty list fail if the script did not get as far as
    // reading it.
    Rows rowsAtStart = {{"?"}};
    std::vector<CString> atStart, afterAdd;
    std::vector<bool> checksAtStart, checksAfterAdd;
    RunDialog(dlg, {{CSqlInsertDlg::IDD, [&](Window& w) {
                   headings = w.Headings(ins::kList);
                   rowsAtStart = w.Rows(ins::kList);
                   atStart = {w.Text(ins::kField), w.Text(ins::kValue), w.Text(ins::kTable)};
                   checksAtStart = {w.Checked(ins::kIsString), w.Checked(ins::kHostVariable)};
                   w.Type(ins::kTable, "first");
                   // Both boxes are ticked so that their clearing can be seen. The table name is
                   // the one text expected to survive the add.
                   AddPair(w, {"a", "x", true, true});
                   afterAdd = {w.Text(ins::kField), w.Text(ins::kValue), w.Text(ins::kTable)};
                   checksAfterAdd = {w.Checked(ins::kIsString), w.Checked(ins::kHostVariable)};
                   w.Type(ins::kTable, "second");
                   AddPair(w, {"b", "2"});
                   w.Type(ins::kTable, "last");
                   // This entry is left pending when OK is pressed and must not show up in the
                   // statement. The table name, in contrast, is taken at OK: of the three typed
                   // names the last one is used.
                   w.Type(ins::kField, "typed but not added");
                   w.Ok();
               }}});
    EXPECT_EQ(headings, (Items{"字段名", "值"}));
    EXPECT_TRUE(rowsAtStart.empty());
    EXPECT_EQ(atStart, (std::vector<CString>{"", "", ""}));
    EXPECT_EQ(checksAtStart, (std::vector<bool>{false, false}));
    EXPECT_EQ(afterAdd, (std::vector<CString>{"", "", "first"}));
    EXPECT_EQ(checksAfterAdd, (std::vector<bool>{false, false}));
    EXPECT_EQ(dlg.Composed().str(), "Insert into last(a,b) values('\" & x & \"',2)");
}

TEST(InsertBuilder, QueryPutsTheSelectStatementInParenthesesIntoTheValueBox)
{
    CSqlInsertDlg dlg;
    CString field, value;
    bool stringTicked = false;
    Rows rows;
    RunDialog(dlg, {{CSqlInsertDlg::IDD,
               [&](Window& w) {
                   w.Type(ins::kTable, "t2");
                   w.Type(ins::kField, "x");
                   // Ticked before the query to show that filling the value box leaves the string
                   // box alone.
                   w.Click(ins::kIsString);
                   w.Click(ins::kQuery);
                   field = w.Text(ins::kField);
                   value = w.Text(ins::kValue);
                   stringTicked = w.Checked(ins::kIsString);
                   // Has to be cleared before the add. With the tick the nested statement would be
                   // quoted as text and no longer stand as a subquery.
                   w.SetCheck(ins::kIsString, false);
                   w.Click(ins::kAdd);
                   rows = w.Rows(ins::kList);
                   w.Ok();
               }},
              SelectAFromT()});
    EXPECT_EQ(field.str(), "x");
    EXPECT_EQ(value.str(), "(" + Nested() + ")");
    EXPECT_TRUE(stringTicked);
    EXPECT_EQ(rows, (Rows{{"x", QString::fromStdString("(" + Nested() + ")")}}));
    // Two pairs of parentheses meet here: the inner one was put into the value box by the query
    // button, the outer one belongs to values(). The list row holds the inner pair only.
    EXPECT_EQ(dlg.Composed().str(), "Insert into t2(x) values((" + Nested() + "))");
}

TEST(InsertBuilder, QueryCancelledLeavesEverythingAsTyped)
{
    CSqlInsertDlg dlg;
    std::vector<CString> after;
    std::vector<bool> checks;
    RunDialog(dlg, {{CSqlInsertDlg::IDD,
               [&](Window& w) {
                   w.Type(ins::kTable, "t");
                   w.Type(ins::kField, "f");
                   w.Type(ins::kValue, "typed");
                   // With this tick the later add also shows that the box still works after the
                   // cancelled query, since the typed value comes out in the host frame.
                   w.Click(ins::kHostVariable);
                   w.Click(ins::kQuery);
                   after = {w.Text(ins::kField), w.Text(ins::kValue), w.Text(ins::kTable)};
                   checks = {w.Checked(ins::kIsString), w.Checked(ins::kHostVariable)};
                   w.Click(ins::kAdd);
                   w.Ok();
               }},
              SelectCancelled()});
    EXPECT_EQ(after, (std::vector<CString>{"f", "typed", "t"}));
    EXPECT_EQ(checks, (std::vector<bool>{false, true}));
    EXPECT_EQ(dlg.Composed().str(), "Insert into t(f) values(\" & typed & \")");
}

TEST(InsertBuilder, ValuesReachTheStatementByteForByte)
{
    CSqlInsertDlg dlg;
    RunDialog(dlg, {{CSqlInsertDlg::IDD, [&](Window& w) {
                   w.Type(ins::kTable, "人员");
                   // The values are chosen for what might get lost or changed on the way through
                   // the controls: an apostrophe, which is doubled, double quotes and an
                   // ampersand, which are kept, text outside ASCII, a CR LF inside a value, and
                   // blanks at both ends and in the middle.
                   AddPair(w, {"姓名", "O'Brien \"张三\" & 李四", true});
                   AddPair(w, {"备注", "行一\r\n行二", false, true});
                   AddPair(w, {"b", " a  b "});
                   w.Ok();
               }}});
    EXPECT_EQ(dlg.Composed().str(),
              "Insert into 人员(姓名,备注,b) values('O''Brien \"张三\" & 李四',\" & 行一\r\n行二 & \", a  b )");
}

TEST(InsertBuilder, CancelComposesNothing)
{
    // Runs once with the Cancel button and once by closing the window. Both are expected to return
    // IDCANCEL and leave no statement.
    for (bool closeBox : {false, true}) {
        CSqlInsertDlg dlg;
        const int result = RunDialog(dlg, {{CSqlInsertDlg::IDD, [&](Window& w) {
                                          w.Type(ins::kTable, "t");
                                          // With a table and a stored pair there is a complete
                                          // statement to compose, so the empty result comes from
                                          // cancelling and not from missing input.
                                          AddPair(w, {"a", "1"});
                                          if (closeBox)
                                              w.Dialog()->close();
                                          else
                                              w.Cancel();
                                      }}});
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.Composed().str(), "");
    }
}

// ---- UPDATE ----------------------------------------------------------------------------

struct Condition {
    // By position again, with the operator between field and value. The operator is the text of an
    // entry in the combo box, such as ">=" or "IS NULL".
    const char* field;
    const char* op;
    const char* value;
    bool isString = false;
    bool host = false;
};

// The step receives an empty string in the fourth place, so no connector is asked for. A test that
// wants one selects it in the combo box before calling this.
void AddCondition(Window& w, const Condition& c)
{
    steps::AddUpdateCondition(w, {c.field, c.op, c.value, "", c.isString, c.host});
}

// Enters one assignment. It shares Entry with the INSERT pairs, as an assignment needs the same
// four things; the equals sign is not part of it.
void AddSet(Window& w, const Entry& e)
{
    steps::AddAssignment(w, {e.field, e.value, e.isString, e.host});
}

// Assignments and conditions have a list each in the dialog, hence two sets of expected rows.
struct UpdateCase {
    const char* name;
    std::vector<Entry> sets;
    std::vector<Condition> conditions;
    const char* statement;
    Rows setRows;
    Rows conditionRows;
};

// Condition rows show field and value but not the operator: id >= 5 is listed as "id" and "5". A
// value typed with IS NULL is not dropped; it follows the operator without a blank and gives "IS
// NULLv".
const UpdateCase kUpdateCases[] = {
    {"nothing", {}, {}, "Update t Set ", {}, {}},
    {"assignments only",
     {{"a", "x", true}, {"b", "5"}},
     {},
     "Update t Set a='x',b=5",
     {{"a", "'x'"}, {"b", "5"}},
     {}},
    {"conditions only", {}, {{"id", ">=", "5"}}, "Update t Set  where id>=5", {}, {{"id", "5"}}},
    {"both",
     {{"a", "x", true}, {"b", "5"}},
     {{"id", "=", "3"}, {"name", "IS NULL", ""}},
     "Update t Set a='x',b=5 where id=3 and name IS NULL",
     {{"a", "'x'"}, {"b", "5"}},
     {{"id", "3"}, {"name", ""}}},
    {"is not null", {}, {{"name", "IS NOT NULL", ""}}, "Update t Set  where name IS NOT NULL", {}, {{"name", ""}}},
    {"is null keeps a typed value after it",
     {},
     {{"name", "IS NULL", "v"}},
     "Update t Set  where name IS NULLv",
     {},
     {{"name", "v"}}},
    {"host forms",
     {{"c", "n", false, true}, {"d", "s", true, true}},
     {{"e", "<", "m", false, true}, {"f", "<=", "k", true, true}, {"g", ">", "9"}},
     "Update t Set c=\" & n & \",d='\" & s & \"' where e<\" & m & \" and f<='\" & k & \"' and g>9",
     {{"c", "\" & n & \""}, {"d", "'\" & s & \"'"}},
     {{"e", "\" & m & \""}, {"f", "'\" & k & \"'"}, {"g", "9"}}},
};

TEST(UpdateBuilder, AssignmentsThenConditionsWithEachValueForm)
{
    for (const UpdateCase& c : kUpdateCases) {
        CSqlUpdateDlg dlg;
        Rows setRows, conditionRows;
        RunDialog(dlg, {{CSqlUpdateDlg::IDD, [&](Window& w) {
                       w.Type(upd::kTable, "t");
                       // Conditions are entered before the assignments, the reverse of their order
                       // in the statement. The result must depend on which list an entry belongs
                       // to and not on when it was added.
                       for (const Condition& cond : c.conditions)
                           AddCondition(w, cond);
                       for (const Entry& e : c.sets)
                           AddSet(w, e);
                       setRows = w.Rows(upd::kSetList);
                       conditionRows = w.Rows(upd::kCondList);
                       w.Ok();
                   }}});
        EXPECT_EQ(dlg.Composed().str(), c.statement) << c.name;
        EXPECT_EQ(setRows, c.setRows) << c.name;
        EXPECT_EQ(conditionRows, c.conditionRows) << c.name;
    }
}

TEST(UpdateBuilder, OpensWithEqualsAndNoConnectorAndAddsLeaveTheirEntries)
{
    CSqlUpdateDlg dlg;
    // A fresh QString equals an empty one, and the connector is expected to be empty. Starting
    // from "?" makes sure that the check passes on a value that was really read.
    QString operatorAtStart = "?", connectorAtStart = "?", operatorAfter;
    Items setHeadings, conditionHeadings;
    std::vector<CString> condAfter, setAfter;
    std::vector<bool> checksAfter;
    RunDialog(dlg, {{CSqlUpdateDlg::IDD, [&](Window& w) {
                   operatorAtStart = w.ComboSelection(upd::kOperator);
                   connectorAtStart = w.ComboSelection(upd::kConnector);
                   setHeadings = w.Headings(upd::kSetList);
                   conditionHeadings = w.Headings(upd::kCondList);
                   w.Type(upd::kTable, "t");
                   AddCondition(w, {"id", ">", "1", true, false});
                   // Unlike the INSERT builder, this one keeps the entry after an add: texts,
                   // operator and boxes all stay as they were.
                   condAfter = {w.Text(upd::kCondField), w.Text(upd::kCondValue)};
                   operatorAfter = w.ComboSelection(upd::kOperator);
                   AddSet(w, {"a", "2", false, true});
                   setAfter = {w.Text(upd::kSetField), w.Text(upd::kSetValue), w.Text(upd::kTable)};
                   checksAfter = {w.Checked(upd::kCondIsString), w.Checked(upd::kCondHostVariable),
                                  w.Checked(upd::kSetIsString), w.Checked(upd::kSetHostVariable)};
                   // Each add reads its boxes again: pressing twice stores the entry twice.
                   w.Click(upd::kAddSet);
                   // The boxes still hold id > 1 as a string and a = 2 as a host variable, so the
                   // second press stores the same entries again. This is why both parts of the
                   // expected statement appear twice.
                   w.Click(upd::kAddCondition);
                   w.Ok();
               }}});
    EXPECT_EQ(operatorAtStart, "=");
    EXPECT_EQ(connectorAtStart, "");
    EXPECT_EQ(setHeadings, (Items{"字段名", "值"}));
    EXPECT_EQ(conditionHeadings, (Items{"字段名", "值"}));
    EXPECT_EQ(condAfter, (std::vector<CString>{"id", "1"}));
    EXPECT_EQ(operatorAfter, ">");
    EXPECT_EQ(setAfter, (std::vector<CString>{"a", "2", "t"}));
    // The order is string and host for the condition, then string and host for the assignment. The
    // two entries tick opposite boxes, so a mix-up between the groups would be noticed.
    EXPECT_EQ(checksAfter, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(dlg.Composed().str(), "Update t Set a=\" & 2 & \",a=\" & 2 & \" where id>'1' and id>'1'");
}

TEST(UpdateBuilder, AssignmentsUseEqualsAndConditionsAndWhateverTheConnectorShows)
{
    CSqlUpdateDlg dlg;
    RunDialog(dlg, {{CSqlUpdateDlg::IDD, [&](Window& w) {
                   // The connector is set to OR, then to the entry meaning none (the first
                   // condition), then to OR again. All conditions are still joined with "and", and
                   // the assignments with a comma.
                   w.Choose(upd::kConnector, "OR");
                   AddCondition(w, {"id", ">", "1"});
                   AddSet(w, {"a", "2"});
                   w.Choose(upd::kConnector, "无（第一个条件）");
                   AddCondition(w, {"k", "<", "3"});
                   w.Choose(upd::kConnector, "OR");
                   AddCondition(w, {"m", "IS NOT NULL", ""});
                   w.Type(upd::kTable, "named at the end");
                   w.Ok();
               }}});
    EXPECT_EQ(dlg.Composed().str(), "Update named at the end Set a=2 where id>1 and k<3 and m IS NOT NULL");
}

TEST(UpdateBuilder, EachQueryFillsItsOwnValueBoxAndCancelLeavesBoth)
{
    CSqlUpdateDlg dlg;
    std::vector<CString> afterCondQuery, afterSetQuery, afterCancel;
    // The two query buttons open four builders in all, and the scripts are used in the listed
    // order: two confirmed runs, first for the condition and then for the assignment, followed by
    // two cancelled ones in the same order.
    RunDialog(dlg, {{CSqlUpdateDlg::IDD,
               [&](Window& w) {
                   w.Type(upd::kTable, "t2");
                   w.Type(upd::kCondField, "id");
                   w.Choose(upd::kOperator, ">=");
                   w.Type(upd::kSetField, "a");
                   // Typed before the condition query to show that its result goes into the
                   // condition box and leaves this one as it is. The next query, for the
                   // assignment, then replaces it.
                   w.Type(upd::kSetValue, "typed set");
                   w.Click(upd::kQueryCondition);
                   afterCondQuery = {w.Text(upd::kCondField), w.Text(upd::kCondValue), w.Text(upd::kSetField),
                                     w.Text(upd::kSetValue)};
                   w.Click(upd::kAddCondition);
                   w.Click(upd::kQuerySet);
                   afterSetQuery = {w.Text(upd::kCondValue), w.Text(upd::kSetValue)};
                   w.Click(upd::kAddSet);
                   // Both entries are already stored by now, so these texts serve the cancelled
                   // queries alone. As no add follows, they must not reach the statement.
                   w.Type(upd::kCondValue, "typed cond");
                   w.Type(upd::kSetValue, "typed set");
                   w.Click(upd::kQueryCondition);
                   w.Click(upd::kQuerySet);
                   afterCancel = {w.Text(upd::kCondValue), w.Text(upd::kSetValue), w.Text(upd::kTable)};
                   w.Ok();
               }},
              SelectAFromT(), SelectAFromT(), SelectCancelled(), SelectCancelled()});
    EXPECT_EQ(afterCondQuery,
              (std::vector<CString>{"id", "(" + Nested() + ")", "a", "typed set"}));
    EXPECT_EQ(afterSetQuery,
              (std::vector<CString>{"(" + Nested() + ")", "(" + Nested() + ")"}));
    EXPECT_EQ(afterCancel, (std::vector<CString>{"typed cond", "typed set", "t2"}));
    // Each query button supplies the parentheses around the nested statement, and composing adds
    // no others.
    EXPECT_EQ(dlg.Composed().str(),
              "Update t2 Set a=(" + Nested() + ") where id>=(" + Nested() + ")");
}

// ---- DELETE ----------------------------------------------------------------------------

struct DeleteCondition {
    // The connector comes first here, as it does in the statement, while the shared step expects
    // it after the value. AddDelete does the reordering.
    const char* connector;  // chosen before adding; nullptr leaves it as it is
    const char* field;
    const char* op;
    const char* value;
    bool isString = false;
    bool host = false;
};

void AddDelete(Window& w, const DeleteCondition& c)
{
    // A null connector is passed on as an empty string. The combo box keeps its choice from one
    // add to the next, so a case that follows OR with no connector has to choose that entry by its
    // text, as the table below does.
    steps::AddDeleteCondition(w, {c.field, c.op, c.value, c.connector ? c.connector : "", c.isString, c.host});
}

// One run of the DELETE builder: the conditions in the order of adding, the statement, and the
// rows of three cells each.
struct DeleteCase {
    const char* name;
    std::vector<DeleteCondition> conditions;
    const char* statement;
    Rows rows;
};

// The rows show the operator in a cell of its own and leave the connector out. The value is listed
// as quoted or framed but without the parentheses of IN, which are added when the line is written:
// the row has '1,2,3' and the statement IN('1,2,3').
const DeleteCase kDeleteCases[] = {
    {"no condition", {}, "DELETE FROM t WHERE ", {}},
    {"one condition", {{nullptr, "id", "=", "5"}}, "DELETE FROM t WHERE id=5\r\n", {{"id", "=", "5"}}},
    {"connector of the first condition ignored", {{"OR", "id", "=", "5"}}, "DELETE FROM t WHERE id=5\r\n",
     {{"id", "=", "5"}}},
    {"and, or",
     {{nullptr, "id", ">", "5"}, {"AND", "name", "=", "x", true}, {"OR", "age", "<=", "n", false, true}},
     "DELETE FROM t WHERE id>5\r\n AND name='x'\r\n OR age<=\" & n & \"\r\n",
     {{"id", ">", "5"}, {"name", "=", "'x'"}, {"age", "<=", "\" & n & \""}}},
    {"none between two conditions joins with AND",
     {{nullptr, "id", "=", "5"}, {nullptr, "k", "<", "3"}, {"OR", "a", ">=", "1"}, {"无（第一个条件）", "b", "=", "2"}},
     "DELETE FROM t WHERE id=5\r\n AND k<3\r\n OR a>=1\r\n AND b=2\r\n",
     {{"id", "=", "5"}, {"k", "<", "3"}, {"a", ">=", "1"}, {"b", "=", "2"}}},
    {"in plain", {{nullptr, "id", "IN", "1,2,3"}}, "DELETE FROM t WHERE id IN(1,2,3)\r\n", {{"id", "IN", "1,2,3"}}},
    {"in string", {{nullptr, "id", "IN", "1,2,3", true}}, "DELETE FROM t WHERE id IN('1,2,3')\r\n",
     {{"id", "IN", "'1,2,3'"}}},
    {"not in plain", {{nullptr, "id", "NOT IN", "1,2"}}, "DELETE FROM t WHERE id NOT IN(1,2)\r\n",
     {{"id", "NOT IN", "1,2"}}},
    {"not in string", {{nullptr, "c", "NOT IN", "a", true}}, "DELETE FROM t WHERE c NOT IN('a')\r\n",
     {{"c", "NOT IN", "'a'"}}},
    {"is null", {{nullptr, "name", "IS NULL", ""}}, "DELETE FROM t WHERE name IS NULL\r\n",
     {{"name", "IS NULL", ""}}},
    {"is not null", {{nullptr, "name", "IS NOT NULL", ""}}, "DELETE FROM t WHERE name IS NOT NULL\r\n",
     {{"name", "IS NOT NULL", ""}}},
    {"both boxes", {{nullptr, "id", "=", "v", true, true}}, "DELETE FROM t WHERE id='\" & v & \"'\r\n",
     {{"id", "=", "'\" & v & \"'"}}},
};

TEST(DeleteBuilder, ConditionLinesWithTheirConnectors)
{
    // The conditions pile up inside a dialog and the first one is treated differently, so each
    // case needs a dialog of its own.
    for (const DeleteCase& c : kDeleteCases) {
        CSqlDeleteDlg dlg;
        Rows rows;
        RunDialog(dlg, {{CSqlDeleteDlg::IDD, [&](Window& w) {
                       w.Type(del::kTable, "t");
                       for (const DeleteCondition& cond : c.conditions)
                           AddDelete(w, cond);
                       rows = w.Rows(del::kList);
                       w.Ok();
                   }}});
        EXPECT_EQ(dlg.Composed().str(), c.statement) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

TEST(DeleteBuilder, OpensWithEqualsAndNoConnectorAndAnAddClearsNothing)
{
    CSqlDeleteDlg dlg;
    QString operatorAtStart, connectorAtStart, operatorAfter, connectorAfter;
    Items operators, connectors, headings;
    std::vector<CString> after;
    std::vector<bool> checksAfter;
    RunDialog(dlg, {{CSqlDeleteDlg::IDD, [&](Window& w) {
                   operatorAtStart = w.ComboSelection(del::kOperator);
                   connectorAtStart = w.ComboSelection(del::kConnector);
                   operators = w.Items(del::kOperator);
                   connectors = w.Items(del::kConnector);
                   headings = w.Headings(del::kList);
                   w.Type(del::kTable, "t");
                   // Every control is moved away from its opening state, so the readings below can
                   // tell an entry that was kept from one that was reset.
                   AddDelete(w, {"OR", "id", "NOT IN", "1", true, true});
                   after = {w.Text(del::kField), w.Text(del::kValue), w.Text(del::kTable)};
                   operatorAfter = w.ComboSelection(del::kOperator);
                   connectorAfter = w.ComboSelection(del::kConnector);
                   checksAfter = {w.Checked(del::kIsString), w.Checked(del::kHostVariable)};
                   // Stores the kept entry a second time. The connector OR is ignored for the
                   // first line and used for the second, although both adds read the same
                   // controls.
                   w.Click(del::kAdd);
                   w.Ok();
               }}});
    EXPECT_EQ(operatorAtStart, "=");
    EXPECT_EQ(connectorAtStart, "无（第一个条件）");
    EXPECT_EQ(operators, (Items{"=", ">", "<", ">=", "<=", "IS NULL", "IS NOT NULL", "IN", "NOT IN"}));
    EXPECT_EQ(connectors, (Items{"无（第一个条件）", "AND", "OR"}));
    EXPECT_EQ(headings, (Items{"字段名", "条件", "值"}));
    EXPECT_EQ(after, (std::vector<CString>{"id", "1", "t"}));
    EXPECT_EQ(operatorAfter, "NOT IN");
    EXPECT_EQ(connectorAfter, "OR");
    EXPECT_EQ(checksAfter, (std::vector<bool>{true, true}));
    EXPECT_EQ(dlg.Composed().str(),
              "DELETE FROM t WHERE id NOT IN('\" & 1 & \"')\r\n OR id NOT IN('\" & 1 & \"')\r\n");
}

TEST(DeleteBuilder, QueryFillsTheValueBoxUnframedAndInAddsTheParentheses)
{
    // Each case gives the operator and the string box together with the text expected on either
    // side of the nested statement.
    struct QueryCase {
        const char* op;
        bool isString;
        // The statement around the nested one, and the row's value around it.
        const char* before;
        // before and after frame the statement, while quote frames the value in the list row. With
        // NOT IN and the string box the row reads '...' and the statement NOT IN('...').
        const char* after;
        const char* quote;
    };
    const QueryCase cases[] = {
        {"IN", false, "DELETE FROM t2 WHERE id IN(", ")\r\n", ""},
        {"NOT IN", false, "DELETE FROM t2 WHERE id NOT IN(", ")\r\n", ""},
        {"NOT IN", true, "DELETE FROM t2 WHERE id NOT IN('", "')\r\n", "'"},
        {"=", false, "DELETE FROM t2 WHERE id=", "\r\n", ""},
    };
    for (const QueryCase& c : cases) {
        CSqlDeleteDlg dlg;
        CString field, value;
        QString op;
        Rows rows;
        RunDialog(dlg, {{CSqlDeleteDlg::IDD,
                   [&](Window& w) {
                       w.Type(del::kTable, "t2");
                       w.Type(del::kField, "id");
                       w.Choose(del::kOperator, c.op);
                       // Set before the query is run, but without effect on what the query puts
                       // into the box. The quotes are added when the condition is stored.
                       w.SetCheck(del::kIsString, c.isString);
                       w.Click(del::kQuery);
                       field = w.Text(del::kField);
                       value = w.Text(del::kValue);
                       op = w.ComboSelection(del::kOperator);
                       w.Click(del::kAdd);
                       rows = w.Rows(del::kList);
                       w.Ok();
                   }},
                  SelectAFromT()});
        EXPECT_EQ(field.str(), "id") << c.op;
        // The INSERT and UPDATE builders put the nested statement into the box in parentheses;
        // here it arrives bare. For IN and NOT IN the parentheses come from the condition line, so
        // bringing them along would double them.
        EXPECT_EQ(value.str(), Nested()) << c.op;
        EXPECT_EQ(op, c.op);
        const std::string rowValue = c.quote + Nested() + c.quote;
        EXPECT_EQ(rows, (Rows{{"id", c.op, QString::fromStdString(rowValue)}})) << c.op;
        EXPECT_EQ(dlg.Composed().str(), c.before + Nested() + c.after) << c.op;
    }
}

TEST(DeleteBuilder, QueryCancelledLeavesTheValueAsTyped)
{
    CSqlDeleteDlg dlg;
    std::vector<CString> after;
    RunDialog(dlg, {{CSqlDeleteDlg::IDD,
               [&](Window& w) {
                   w.Type(del::kField, "id");
                   w.Choose(del::kOperator, "IN");
                   w.Type(del::kValue, "7,8");
                   w.Click(del::kQuery);
                   after = {w.Text(del::kField), w.Text(del::kValue)};
                   w.Click(del::kAdd);
                   // The table is named after the condition has been added, which works because
                   // the name is read at OK.
                   w.Type(del::kTable, "t");
                   w.Ok();
               }},
              SelectCancelled()});
    EXPECT_EQ(after, (std::vector<CString>{"id", "7,8"}));
    EXPECT_EQ(dlg.Composed().str(), "DELETE FROM t WHERE id IN(7,8)\r\n");
}

TEST(DeleteBuilder, ValuesReachTheStatementByteForByte)
{
    CSqlDeleteDlg dlg;
    RunDialog(dlg, {{CSqlDeleteDlg::IDD, [&](Window& w) {
                   w.Type(del::kTable, "人员");
                   // The value itself ends in CR LF. The closing quote follows that line break,
                   // and then comes the CR LF that ends the condition line, so the expected text
                   // has one on each side of the quote.
                   AddDelete(w, {nullptr, "姓名", "=", "O'Brien \"张\" & 李\r\n", true});
                   w.Ok();
               }}});
    EXPECT_EQ(dlg.Composed().str(), "DELETE FROM 人员 WHERE 姓名='O''Brien \"张\" & 李\r\n'\r\n");
}

// ---- the menu commands -----------------------------------------------------------------

TEST(DmlCommands, ShowTheStatementInTheOutput)
{
    // The command, the dialog it is expected to open, the script that confirms the dialog, and the
    // statement. A single text is enough for both checks below, because the line breaks in these
    // statements are CR LF already and read back unchanged.
    struct CommandCase {
        int command;
        int dialog;
        harness::Script confirm;
        const char* statement;
    };
    const CommandCase cases[] = {
        {shell_ids::cmd::kSqlInsert, CSqlInsertDlg::IDD,
         [](Window& w) {
             w.Type(ins::kTable, "emp");
             AddPair(w, {"name", "x", true});
             w.Ok();
         },
         "Insert into emp(name) values('x')"},
        {shell_ids::cmd::kSqlUpdate, CSqlUpdateDlg::IDD,
         [](Window& w) {
             w.Type(upd::kTable, "emp");
             AddSet(w, {"a", "1"});
             AddCondition(w, {"id", "=", "2"});
             w.Ok();
         },
         "Update emp Set a=1 where id=2"},
        {shell_ids::cmd::kSqlDelete, CSqlDeleteDlg::IDD,
         [](Window& w) {
             w.Type(del::kTable, "emp");
             AddDelete(w, {nullptr, "id", "=", "2"});
             w.Ok();
         },
         "DELETE FROM emp WHERE id=2\r\n"},
    };
    for (const CommandCase& c : cases) {
        // Each case runs a session of its own, so its statement is the first entry in both lists:
        // output for the text produced, shown for what the output box displays.
        const harness::Session s = harness::RunSession({{c.command, c.dialog, c.confirm}});
        EXPECT_EQ(s.output.at(0), c.statement) << c.command;
        EXPECT_EQ(s.shown.at(0), c.statement) << c.command;
    }
}

}  // namespace
