// The SELECT builder driven as a user drives it: columns, tables, the ten condition kinds,
// subqueries to any depth, and the menu command that shows the statement.
#include "app/GeneratorDlg.h"
#include "app/ShellIds.h"
#include "framework/qt/DialogWindow.h"
#include "sql/SelectDlg.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/Runs.h"
#include "tests/harness/Steps.h"

#include <QApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using harness::Window;
using Rows = std::vector<std::vector<QString>>;
using Items = std::vector<QString>;

using namespace sql_ids::select_builder;
// The ten radio buttons, for loops that must visit each kind. The order is not that of the
// template, where kNotIn follows kIn directly; the keyboard test spells out that order itself.
constexpr int kKinds[] = {kCompare, kIsNotNull, kIsNull, kBetween, kNotBetween,
                          kLike, kIn, kExists, kNotExists, kNotIn};

using steps::AddColumn;
using steps::AddTable;

// Runs one builder whose windows (the builder and any nested ones) take the scripts in turn;
// returns DoModal's result.
int RunBuilder(CSelectDlg& dlg, std::vector<harness::Script> scripts)
{
    harness::Windows windows;
    // Nested builders are CSelectDlg windows too, so one template id serves for the whole list.
    // The scripts must stand in the order in which the windows open.
    for (auto& s : scripts)
        windows.emplace_back(CSelectDlg::IDD, std::move(s));
    return harness::RunDialog(dlg, std::move(windows));
}

// ---- the statement, columns and tables -------------------------------------------------

TEST(SelectBuilder, StartsEmptyAndOkWithNothingAddedGivesTheBareStatement)
{
    CSelectDlg dlg;
    std::vector<bool> checked;
    // The question marks here and below are placeholders that differ from the expected empty
    // values, so a script that did not run cannot pass for an empty builder.
    QString operatorShown = "?";
    Items operators;
    Items columnHeadings, conditionHeadings;
    std::vector<int> widths;
    Rows columnRows = {{"?"}}, conditionRows = {{"?"}};
    Items tables = {"?"}, inValues = {"?"};
    const int result = RunBuilder(dlg, {[&](Window& w) {
        for (int id : kKinds)
            checked.push_back(w.Checked(id));
        checked.push_back(w.Checked(kDistinct));
        checked.push_back(w.Checked(kOrWithOthers));
        checked.push_back(w.Checked(kHostVariable));
        operatorShown = w.ComboSelection(kOperator);
        operators = w.Items(kOperator);
        columnHeadings = w.Headings(kColumnList);
        conditionHeadings = w.Headings(kConditionList);
        // The column widths are read from the Qt header view inside the list widget, so this part
        // depends on how the list is built and not just on the harness.
        auto* columns = w.Widget(kColumnList)->findChild<QHeaderView*>();
        auto* conditions = w.Widget(kConditionList)->findChild<QHeaderView*>();
        widths = {columns->sectionSize(0), columns->sectionSize(1), columns->sectionSize(2),
                  conditions->sectionSize(0)};
        columnRows = w.Rows(kColumnList);
        conditionRows = w.Rows(kConditionList);
        tables = w.Items(kTableList);
        inValues = w.Items(kInValueList);
        w.Ok();
    }});
    EXPECT_EQ(result, IDOK);
    // The line breaks around the column list and after FROM are written even when both lists are
    // empty.
    EXPECT_EQ(dlg.Composed().str(), "SELECT \r\n\r\n FROM \r\n");
    // Thirteen is the ten kinds plus the distinct, or and host variable boxes.
    EXPECT_EQ(checked, std::vector<bool>(13, false));
    EXPECT_EQ(operatorShown, "");
    EXPECT_EQ(operators, (Items{"=", "<>", ">", ">=", "<", "<="}));
    EXPECT_EQ(columnHeadings, (Items{"列名", "唯一", "别名"}));
    EXPECT_EQ(conditionHeadings, (Items{"以添加条件"}));
    EXPECT_EQ(widths, (std::vector<int>{100, 100, 100, 600}));
    EXPECT_TRUE(columnRows.empty());
    EXPECT_TRUE(conditionRows.empty());
    EXPECT_TRUE(tables.empty());
    EXPECT_TRUE(inValues.empty());
}

// DISTINCT belongs to the single column, so it can appear in the middle of the list, as in
// DISTINCT a,b AS x,DISTINCT count(*) AS n. The table list box shows its entries sorted, whereas
// FROM keeps the order of adding: t2, t1 AS u, a_emp.
TEST(SelectBuilder, ColumnsWithDistinctAndAliasesTablesInTheOrderOfAdding)
{
    CSelectDlg dlg;
    Rows rows;
    Items tables;
    std::vector<CString> afterAdd;
    bool distinctAfterAdd = true;
    RunBuilder(dlg, {[&](Window& w) {
        AddColumn(w, {"a", "", true});
        // Read right after an add that had the box checked, to show that adding a column clears
        // it; otherwise b would inherit DISTINCT from a.
        distinctAfterAdd = w.Checked(kDistinct);
        AddColumn(w, {"b", "x"});
        // The four edits are collected here and below after an add that had filled them, so empty
        // text proves that the add cleared them.
        afterAdd = {w.Text(kColumn), w.Text(kColumnAlias)};
        AddColumn(w, {"count(*)", "n", true});
        AddTable(w, "t2");
        AddTable(w, {"t1", "u"});
        afterAdd.push_back(w.Text(kTable));
        afterAdd.push_back(w.Text(kTableAlias));
        AddTable(w, "a_emp");
        rows = w.Rows(kColumnList);
        tables = w.Items(kTableList);
        w.Ok();
    }});
    EXPECT_EQ(dlg.Composed().str(), "SELECT \r\nDISTINCT a,b AS x,DISTINCT count(*) AS n\r\n FROM t2,t1 AS u,a_emp\r\n");
    EXPECT_EQ(rows, (Rows{{"a", "是", ""}, {"b", "", "x"}, {"count(*)", "是", "n"}}));
    EXPECT_EQ(tables, (Items{"a_emp", "t1 AS u", "t2"}));
    EXPECT_FALSE(distinctAfterAdd);
    for (const CString& field : afterAdd)
        EXPECT_EQ(field.str(), "");
}

TEST(SelectBuilder, EmptyNamesStillAddEntries)
{
    CSelectDlg dlg;
    Rows rows;
    Items tables;
    RunBuilder(dlg, {[&](Window& w) {
        AddColumn(w, "a");
        AddColumn(w, "");
        AddTable(w, "");
        AddTable(w, "t");
        rows = w.Rows(kColumnList);
        tables = w.Items(kTableList);
        w.Ok();
    }});
    // The empty first table leaves the FROM list empty; the empty second column adds a bare comma.
    EXPECT_EQ(dlg.Composed().str(), "SELECT \r\na,\r\n FROM t\r\n");
    EXPECT_EQ(rows, (Rows{{"a", "", ""}, {"", "", ""}}));
    // The list box does show the empty table, although the statement has no trace of it.
    EXPECT_EQ(tables, (Items{"", "t"}));
}

TEST(SelectBuilder, WhatIsTypedButNotAddedStaysOut)
{
    CSelectDlg dlg;
    RunBuilder(dlg, {[&](Window& w) {
        AddColumn(w, "c");
        AddTable(w, "emp");
        w.Type(kColumn, "lost");
        w.Type(kTable, "lost");
        // A kind is chosen and a column typed, so the missing click on the add button is the one
        // thing that keeps this condition out of the statement.
        w.Click(kIsNull);
        w.Type(kCondColumn, "lost");
        w.Ok();
    }});
    EXPECT_EQ(dlg.Composed().str(), "SELECT \r\nc\r\n FROM emp\r\n");
}

TEST(SelectBuilder, CancelComposesNothing)
{
    // Both ways out are tried, the Cancel button and closing the window, and both must end in
    // IDCANCEL.
    for (bool closeBox : {false, true}) {
        CSelectDlg dlg;
        const int result = RunBuilder(dlg, {[&](Window& w) {
            // A column, a table and a condition are really added first, so the empty result shows
            // that cancelling leaves out finished entries and not just typed text.
            AddColumn(w, "c");
            AddTable(w, "emp");
            w.Click(kIsNull);
            w.Click(kAddCondition);
            if (closeBox)
                w.Dialog()->close();
            else
                w.Cancel();
        }});
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.Composed().str(), "");
    }
}

// ---- conditions ------------------------------------------------------------------------

struct ConditionCase {
    const char* name;
    int kind;  // radio button, 0 for none
    bool host;
    const char* op;  // operator to choose, nullptr for none
    std::vector<std::pair<int, const char*>> fields;  // typed before adding
    std::vector<const char*> inValues;                // added to the IN list first
    const char* condition;                            // the row shown and chained
};

// The host variable flag acts differently by kind. A comparison frames its value as " & v & "; IN
// puts single quotes around that frame for each value; EXISTS uses " +sql+ " instead. LIKE and the
// two NULL kinds ignore the flag. BETWEEN with the flag has two blanks after AND, and without it
// one. With no kind chosen, what remains is the column and a blank, and the typed comparison value
// is ignored.
const ConditionCase kConditionCases[] = {
    {"compare", kCompare, false, ">", {{kCompareValue, "5"}}, {}, "age >5"},
    {"compare host", kCompare, true, ">=", {{kCompareValue, "v"}}, {}, "age >=\" & v & \""},
    {"compare no operator", kCompare, false, nullptr, {{kCompareValue, "5"}}, {}, "age 5"},
    {"compare quoted", kCompare, false, "<>", {{kCompareValue, "'O'Brien'"}}, {}, "age <>'O'Brien'"},
    {"not null", kIsNotNull, false, nullptr, {}, {}, "age IS NOT NULL"},
    {"not null host", kIsNotNull, true, nullptr, {}, {}, "age IS NOT NULL"},
    {"null", kIsNull, false, nullptr, {}, {}, "age IS NULL"},
    {"null host", kIsNull, true, nullptr, {}, {}, "age IS NULL"},
    {"between", kBetween, false, nullptr, {{kBetweenLow, "1"}, {kBetweenHigh, "9"}}, {}, "age BETWEEN 1 AND 9"},
    {"between host", kBetween, true, nullptr, {{kBetweenLow, "lo"}, {kBetweenHigh, "hi"}}, {},
     "age BETWEEN \" & lo & \" AND  \" & hi & \""},
    {"not between", kNotBetween, false, nullptr, {{kBetweenLow, "1"}, {kBetweenHigh, "9"}}, {},
     "age NOT BETWEEN 1 AND 9"},
    {"not between host", kNotBetween, true, nullptr, {{kBetweenLow, "lo"}, {kBetweenHigh, "hi"}}, {},
     "age NOT BETWEEN \" & lo & \" AND  \" & hi & \""},
    {"like", kLike, false, nullptr, {{kLikePattern, "'a%'"}}, {}, "age LIKE 'a%'"},
    {"like host", kLike, true, nullptr, {{kLikePattern, "'a%'"}}, {}, "age LIKE 'a%'"},
    {"in", kIn, false, nullptr, {}, {"1", "2"}, "age IN (1,2)"},
    {"in host", kIn, true, nullptr, {}, {"v"}, "age IN ('\" & v & \"')"},
    {"not in", kNotIn, false, nullptr, {}, {"1", "2"}, "age NOT IN (1,2)"},
    {"not in host", kNotIn, true, nullptr, {}, {"v", "w"}, "age NOT IN ('\" & v & \"','\" & w & \"')"},
    {"exists", kExists, false, nullptr, {{kSubqueryText, "s"}}, {}, "age EXISTS (s)"},
    {"exists host", kExists, true, nullptr, {{kSubqueryText, "sql"}}, {}, "age EXISTS (\" +sql+ \")"},
    {"not exists", kNotExists, false, nullptr, {{kSubqueryText, "s"}}, {}, "age NOT EXISTS (s)"},
    {"not exists host", kNotExists, true, nullptr, {{kSubqueryText, "sql"}}, {}, "age NOT EXISTS (\" +sql+ \")"},
    {"no kind", 0, false, nullptr, {{kCompareValue, "5"}}, {}, "age "},
    {"no kind host", 0, true, nullptr, {}, {}, "age "},
};

TEST(SelectConditions, EachKindRendersInBothHostVariableStates)
{
    for (const ConditionCase& c : kConditionCases) {
        CSelectDlg dlg;
        Rows rows;
        RunBuilder(dlg, {[&](Window& w) {
            // Kind 0 leaves the radio group untouched, which is the state of a freshly opened
            // builder.
            if (c.kind)
                w.Click(c.kind);
            // The flag has to be set before the IN values are added below, since a value is framed
            // when it enters the list and not when the condition is built.
            w.SetCheck(kHostVariable, c.host);
            if (c.op)
                w.Choose(kOperator, c.op);
            for (const auto& [id, text] : c.fields)
                w.Type(id, text);
            for (const char* v : c.inValues)
                steps::AddInValue(w, v);
            w.Type(kCondColumn, "age");
            w.Click(kAddCondition);
            rows = w.Rows(kConditionList);
            w.Ok();
        }});
        // The list row holds the bare condition. In the statement the same text follows where,
        // with no connector because it is the first one.
        EXPECT_EQ(rows, (Rows{{c.condition}})) << c.name;
        EXPECT_EQ(dlg.Composed().str(), std::string("SELECT \r\n\r\n FROM \r\n where ") + c.condition + "\r\n")
            << c.name;
    }
}

// ---- the condition kinds by keyboard ----------------------------------------------------

// The checked kinds and the focused one, after each key.
struct KindsSeen {
    // The id of the one checked kind, or minus the number of checked kinds when that is not
    // exactly one.
    std::vector<int> checked;
    // The id of the kind that has the focus, or 0 when the focus is outside the group.
    std::vector<int> focused;
};

// Presses one key the given number of times and records the state of the group after each press.
KindsSeen PressInKinds(Window& w, int key, int times)
{
    KindsSeen seen;
    for (int i = 0; i < times; ++i) {
        // The key is sent to whichever control has the focus now, so each press goes on from where
        // the last one ended. A control must therefore have the focus before the first call; the
        // tests click a kind first.
        QWidget* focus = QApplication::focusWidget();
        w.Key(fw::qt::DialogWindow::ControlIdOf(focus), key);
        int checked = 0, focused = 0, count = 0;
        for (int kind : kKinds) {
            if (w.Checked(kind)) {
                checked = kind;
                ++count;
            }
            if (w.HasFocus(kind))
                focused = kind;
        }
        // With none checked this records 0 and with two checked -2. Neither equals a control id,
        // so a broken radio group cannot match the expected sequence by chance.
        seen.checked.push_back(count == 1 ? checked : -count);
        seen.focused.push_back(focused);
    }
    return seen;
}

TEST(SelectKeyboard, ArrowKeysCheckEveryKindInTemplateOrderAndWrap)
{
    // Template order: 算术运算 非空 空 在 不在 Link In "Not In" 存在 不存在.
    const std::vector<int> forward = {kIsNotNull, kIsNull, kBetween, kNotBetween, kLike,
                                      kIn,        kNotIn,  kExists,  kNotExists,  kCompare};
    // Going back from kCompare wraps at once to kNotExists, the last kind, and the tenth press
    // arrives at kCompare again.
    const std::vector<int> backward = {kNotExists, kExists, kNotIn, kIn, kLike,
                                       kNotBetween, kBetween, kIsNull, kIsNotNull, kCompare};
    // Down and Right must act alike, and so must Up and Left. The key is streamed on failure to
    // tell the four runs apart.
    for (int key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}) {
        const bool ahead = key == Qt::Key_Down || key == Qt::Key_Right;
        CSelectDlg dlg;
        KindsSeen seen;
        RunBuilder(dlg, {[&](Window& w) {
            // The click gives the group a checked and focused starting point. Ten presses from
            // there visit the other nine kinds and return to this one.
            w.Click(kCompare);
            seen = PressInKinds(w, key, 10);
            w.Cancel();
        }});
        EXPECT_EQ(seen.checked, ahead ? forward : backward) << key;
        EXPECT_EQ(seen.focused, ahead ? forward : backward) << key;
    }
}

// Checking a button by keyboard has to reach the condition that is built, not just the display;
// otherwise the comparison clicked first would be added.
TEST(SelectKeyboard, AKindReachedByTheArrowKeysIsTheOneAdded)
{
    CSelectDlg dlg;
    Rows rows;
    RunBuilder(dlg, {[&](Window& w) {
        w.Click(kCompare);
        PressInKinds(w, Qt::Key_Down, 5);  // to "Link"
        w.Type(kLikePattern, "'a%'");
        w.Type(kCondColumn, "age");
        w.Click(kAddCondition);
        rows = w.Rows(kConditionList);
        w.Ok();
    }});
    EXPECT_EQ(rows, (Rows{{"age LIKE 'a%'"}}));
    EXPECT_EQ(dlg.Composed().str(), "SELECT \r\n\r\n FROM \r\n where age LIKE 'a%'\r\n");
}

TEST(SelectKeyboard, TheKindsAreOneTabStopEnteredAtTheCheckedKind)
{
    CSelectDlg dlg;
    int enteredUnchecked = 0, enteredChecked = 0, left = 0, backIn = 0;
    // Takes a Window to read like the other steps but ignores it, since the focus is asked from
    // the application.
    const auto focused = [](Window&) {
        QWidget* f = QApplication::focusWidget();
        return fw::qt::DialogWindow::ControlIdOf(f);
    };
    RunBuilder(dlg, {[&](Window& w) {
        // The column box follows the kinds in the template.
        w.Widget(kColumn)->setFocus();
        // Shift+Tab goes back from the column box into the group. With no kind checked it lands on
        // kCompare, the first one.
        w.Key(kColumn, Qt::Key_Tab, Qt::ShiftModifier);
        enteredUnchecked = focused(w);
        w.Click(kIn);
        // The focus is put back on the column box so that the second entry starts from the same
        // place as the first, this time with kIn checked.
        w.Widget(kColumn)->setFocus();
        w.Key(kColumn, Qt::Key_Tab, Qt::ShiftModifier);
        enteredChecked = focused(w);
        // One Tab leaves the group although kNotIn and the EXISTS kinds come after kIn, which is
        // what makes the group a single tab stop.
        w.Key(enteredChecked, Qt::Key_Tab);
        left = focused(w);
        w.Key(left, Qt::Key_Tab, Qt::ShiftModifier);
        backIn = focused(w);
        w.Cancel();
    }});
    EXPECT_EQ(enteredUnchecked, kCompare);
    EXPECT_EQ(enteredChecked, kIn);
    EXPECT_EQ(left, kColumn);
    EXPECT_EQ(backIn, kIn);
}

// The first condition is an empty column plus its blank, the second an empty column plus " EXISTS
// ()". Joined by " and " after " where ", they leave three blanks before and, and two after it.
TEST(SelectConditions, WithNothingChosenAndNoColumnTheConditionIsOneBlank)
{
    CSelectDlg dlg;
    RunBuilder(dlg, {[&](Window& w) {
        w.Click(kAddCondition);
        w.Click(kExists);
        w.Click(kAddCondition);
        w.Ok();
    }});
    EXPECT_EQ(dlg.Composed().str(), "SELECT \r\n\r\n FROM \r\n where   and  EXISTS ()\r\n");
}

// The connector is taken from the flag at the moment a condition is added and stands in front of
// that condition. So c2, added with the flag on, gets or, and c3, added after the flag is switched
// off, gets and.
TEST(SelectConditions, ConnectorFlagChainsWithOrAndOnlyTheColumnIsCleared)
{
    CSelectDlg dlg;
    Rows rows;
    CString columnAfter;
    QString operatorAfter;
    CString valueAfter;
    bool kindAfter = false, orAfter = false, hostAfter = false;
    RunBuilder(dlg, {[&](Window& w) {
        AddColumn(w, "*");
        AddTable(w, "emp");
        w.Click(kCompare);
        w.Choose(kOperator, "<");
        w.Type(kCompareValue, "10");
        w.Click(kOrWithOthers);  // has no effect on the first condition
        w.Type(kCondColumn, "c1");
        w.Click(kAddCondition);
        // Read between two adds: the column must be empty, while the operator, value, kind and
        // connector flag stay for the next condition.
        columnAfter = w.Text(kCondColumn);
        operatorAfter = w.ComboSelection(kOperator);
        valueAfter = w.Text(kCompareValue);
        kindAfter = w.Checked(kCompare);
        orAfter = w.Checked(kOrWithOthers);
        w.Click(kIsNull);
        w.Type(kCondColumn, "c2");
        w.Click(kAddCondition);
        // The second click on the same box turns the flag off again.
        w.Click(kOrWithOthers);
        w.Click(kHostVariable);
        hostAfter = w.Checked(kHostVariable);
        // Neither operator nor value is entered again. The < and 10 left from c1 are used, now
        // framed because the host variable flag is on, giving c3 <" & 10 & ".
        w.Click(kCompare);
        w.Type(kCondColumn, "c3");
        w.Click(kAddCondition);
        rows = w.Rows(kConditionList);
        w.Ok();
    }});
    EXPECT_EQ(dlg.Composed().str(),
              "SELECT \r\n*\r\n FROM emp\r\n where c1 <10 or c2 IS NULL and c3 <\" & 10 & \"\r\n");
    EXPECT_EQ(rows, (Rows{{"c1 <10"}, {"c2 IS NULL"}, {"c3 <\" & 10 & \""}}));
    EXPECT_EQ(columnAfter.str(), "");
    EXPECT_EQ(operatorAfter, "<");
    EXPECT_EQ(valueAfter.str(), "10");
    EXPECT_TRUE(kindAfter);
    EXPECT_TRUE(orAfter);
    EXPECT_TRUE(hostAfter);
}

// Building a condition does not empty the value list, so the values 2 and 10 serve both IN and NOT
// IN, and k gets them together with the value added later.
TEST(SelectConditions, InAndNotInShareOneGrowingValueList)
{
    CSelectDlg dlg;
    Items listed;
    CString typedAfterAdd;
    RunBuilder(dlg, {[&](Window& w) {
        steps::AddInValue(w, "2");
        steps::AddInValue(w, "10");
        typedAfterAdd = w.Text(kInValue);
        w.Click(kIn);
        w.Type(kCondColumn, "id");
        w.Click(kAddCondition);
        w.Click(kNotIn);
        w.Type(kCondColumn, "id");
        w.Click(kAddCondition);
        // The flag affects values added from here on. The 2 and 10 already in the list stay
        // unframed even in the condition for k.
        w.Click(kHostVariable);
        steps::AddInValue(w, "v");
        w.Click(kIn);
        w.Type(kCondColumn, "k");
        w.Click(kAddCondition);
        listed = w.Items(kInValueList);
        w.Ok();
    }});
    EXPECT_EQ(dlg.Composed().str(),
              "SELECT \r\n\r\n FROM \r\n where id IN (2,10) and id NOT IN (2,10) and k IN (2,10,'\" & v & \"')\r\n");
    // The list box does not show the order of adding, but the conditions do keep it: 2 comes
    // before 10 there.
    EXPECT_EQ(listed, (Items{"'\" & v & \"'", "10", "2"}));
    // Unlike the column and table edits, the value edit is not cleared by adding.
    EXPECT_EQ(typedAfterAdd.str(), "10");
}

TEST(SelectConditions, HostFramedInValueKeepsTheEditAsTyped)
{
    CSelectDlg dlg;
    CString shown;
    RunBuilder(dlg, {[&](Window& w) {
        w.Click(kHostVariable);
        w.Type(kInValue, "v");
        w.Click(kAddInValue);
        // If the frame were written back to the edit, this second click would frame the value
        // twice; two identical entries show that it is not. They also show that duplicates are
        // accepted.
        w.Click(kAddInValue);  // reads the edit again, unframed
        shown = w.Text(kInValue);
        w.Click(kIn);
        w.Click(kAddCondition);
        w.Ok();
    }});
    EXPECT_EQ(shown.str(), "v");
    EXPECT_EQ(dlg.Composed().str(), "SELECT \r\n\r\n FROM \r\n where  IN ('\" & v & \"','\" & v & \"')\r\n");
}

// ---- subqueries ------------------------------------------------------------------------

// A nested builder that confirms SELECT a FROM t.
harness::Script NestedAFromT()
{
    // The script captures nothing, so one definition can serve as the nested window of several
    // tests.
    return [](Window& w) {
        AddColumn(w, "a");
        AddTable(w, "t");
        w.Ok();
    };
}

struct SubqueryCase {
    const char* name;
    int kind;
    int field;              // the field that receives the nested statement
    const char* fieldText;  // what it shows
    const char* condition;  // the condition built with the add buttons
};

// Parentheses are added in one place per kind. The comparison and LIKE fields receive the
// statement already in parentheses, because those conditions add none. IN and EXISTS put
// parentheses around their content themselves, so their fields receive the bare statement.
const SubqueryCase kSubqueryCases[] = {
    {"compare", kCompare, kCompareValue, "(SELECT \r\na\r\n FROM t\r\n)", "x =(SELECT \r\na\r\n FROM t\r\n)"},
    {"like", kLike, kLikePattern, "(SELECT \r\na\r\n FROM t\r\n)", "x LIKE (SELECT \r\na\r\n FROM t\r\n)"},
    {"in", kIn, kInValue, "SELECT \r\na\r\n FROM t\r\n", "x IN (SELECT \r\na\r\n FROM t\r\n)"},
    {"not in", kNotIn, kInValue, "SELECT \r\na\r\n FROM t\r\n", "x NOT IN (SELECT \r\na\r\n FROM t\r\n)"},
    {"exists", kExists, kSubqueryText, "SELECT \r\na\r\n FROM t\r\n", "x EXISTS (SELECT \r\na\r\n FROM t\r\n)"},
    {"not exists", kNotExists, kSubqueryText, "SELECT \r\na\r\n FROM t\r\n",
     "x NOT EXISTS (SELECT \r\na\r\n FROM t\r\n)"},
};

TEST(SelectSubquery, FillsTheChosenKindsFieldWithOnePairOfParentheses)
{
    for (const SubqueryCase& c : kSubqueryCases) {
        CSelectDlg dlg;
        CString shown;
        RunBuilder(dlg, {[&](Window& w) {
                      w.Click(c.kind);
                      // The operator is chosen for each kind to keep the script uniform, but it
                      // shows up just in the comparison: x =(SELECT ...).
                      w.Choose(kOperator, "=");
                      // The click returns after the nested builder has closed, having played the
                      // second script, so the field can be read on the next line.
                      w.Click(kSubquery);
                      shown = w.Text(c.field);
                      // An IN condition is built from the value list and not from the edit, so the
                      // nested statement has to be added to the list first. The other kinds read
                      // their field directly.
                      if (c.field == kInValue)
                          w.Click(kAddInValue);
                      w.Type(kCondColumn, "x");
                      w.Click(kAddCondition);
                      w.Ok();
                  },
                  NestedAFromT()});
        EXPECT_EQ(shown.str(), c.fieldText) << c.name;
        EXPECT_EQ(dlg.Composed().str(), std::string("SELECT \r\n\r\n FROM \r\n where ") + c.condition + "\r\n")
            << c.name;
    }
}

TEST(SelectSubquery, KindsWithoutAFieldDiscardTheNestedStatement)
{
    // Kind 0 stands for no choice. BETWEEN is here too: it has two fields, but a subquery fills
    // neither.
    for (int kind : std::vector<int>{0, kIsNotNull, kIsNull, kBetween, kNotBetween}) {
        CSelectDlg dlg;
        std::vector<CString> after;
        RunBuilder(dlg, {[&](Window& w) {
                      if (kind)
                          w.Click(kind);
                      // Each field gets a text made from its own id, so a nested statement written
                      // to a wrong field, or two fields swapped, would show.
                      for (int id : {kCompareValue, kBetweenLow, kBetweenHigh, kLikePattern, kInValue, kSubqueryText})
                          w.Type(id, "f" + CString(std::to_string(id)));
                      w.Click(kSubquery);
                      for (int id : {kCompareValue, kBetweenLow, kBetweenHigh, kLikePattern, kInValue, kSubqueryText})
                          after.push_back(w.Text(id));
                      w.Cancel();
                  },
                  NestedAFromT()});
        // Converted to plain strings so that the whole set can be compared in one expectation, in
        // the order of the loop above.
        std::vector<std::string> texts;
        for (const CString& t : after)
            texts.push_back(t.str());
        EXPECT_EQ(texts, (std::vector<std::string>{"f1064", "f1068", "f1069", "f1072", "f1076", "f1082"})) << kind;
    }
}

TEST(SelectSubquery, TwoLevelsDeepConfirmedAndOneCancelled)
{
    CSelectDlg dlg;
    CString existsField, compareAfterCancel, existsAfterCancel, columnAfterCancel;
    CString level1Value;
    bool hostAfterCancel = false;
    Items inValuesAfterCancel;
    // The scripts follow the order in which windows open: the outer builder, the subquery from its
    // first click, the one inside that, and last the subquery from the outer builder's second
    // click. Moving one would hand it to the wrong window.
    RunBuilder(dlg, {
                 // The outer builder: an EXISTS condition from the first subquery.
                 [&](Window& w) {
                     AddColumn(w, "name");
                     AddTable(w, {"emp", "e"});
                     w.Click(kExists);
                     w.Click(kSubquery);
                     existsField = w.Text(kSubqueryText);
                     // No column has been typed yet, which is why the final statement has two
                     // blanks between where and EXISTS.
                     w.Click(kAddCondition);
                     // Typed, not yet transferred, and kept through a cancelled subquery.
                     w.Click(kCompare);
                     w.Type(kCompareValue, "typed");
                     w.Type(kCondColumn, "pending");
                     w.Click(kHostVariable);
                     // Opens the fourth script's window, which is cancelled. What the outer
                     // builder holds is read straight afterwards.
                     w.Click(kSubquery);
                     compareAfterCancel = w.Text(kCompareValue);
                     existsAfterCancel = w.Text(kSubqueryText);
                     columnAfterCancel = w.Text(kCondColumn);
                     hostAfterCancel = w.Checked(kHostVariable);
                     inValuesAfterCancel = w.Items(kInValueList);
                     w.Ok();
                 },
                 // Level 1: a comparison with the second-level subquery.
                 [&](Window& w) {
                     AddColumn(w, "*");
                     AddTable(w, "dept");
                     w.Click(kCompare);
                     w.Choose(kOperator, "=");
                     // Opens the third script's window while two builders are already open. Its
                     // statement comes back in parentheses because the kind here is a comparison.
                     w.Click(kSubquery);
                     level1Value = w.Text(kCompareValue);
                     w.Type(kCondColumn, "id");
                     w.Click(kAddCondition);
                     w.Ok();
                 },
                 // Level 2.
                 [&](Window& w) {
                     AddColumn(w, "max(id)");
                     AddTable(w, "dept");
                     w.Ok();
                 },
                 // The cancelled subquery, with entries of its own.
                 [&](Window& w) {
                     AddColumn(w, "zzz");
                     AddTable(w, "zzz");
                     // A value is added in the nested builder so that the outer list, expected to
                     // be empty, proves that the two builders do not share their values.
                     steps::AddInValue(w, "9");
                     w.Cancel();
                 },
             });
    EXPECT_EQ(level1Value.str(), "(SELECT \r\nmax(id)\r\n FROM dept\r\n)");
    EXPECT_EQ(existsField.str(), "SELECT \r\n*\r\n FROM dept\r\n where id =(SELECT \r\nmax(id)\r\n FROM dept\r\n)\r\n");
    EXPECT_EQ(compareAfterCancel.str(), "typed");
    // The statement from the first, confirmed subquery must survive the second, cancelled one.
    EXPECT_EQ(existsAfterCancel.str(), existsField.str());
    EXPECT_EQ(columnAfterCancel.str(), "pending");
    EXPECT_TRUE(hostAfterCancel);
    EXPECT_TRUE(inValuesAfterCancel.empty());
    // The pending comparison was typed but not added, so the statement contains just the EXISTS
    // condition.
    EXPECT_EQ(dlg.Composed().str(),
              "SELECT \r\nname\r\n FROM emp AS e\r\n"
              " where  EXISTS (SELECT \r\n*\r\n FROM dept\r\n where id =(SELECT \r\nmax(id)\r\n FROM dept\r\n)\r\n)\r\n");
}

TEST(SelectSubquery, FiftyBuildersOneInsideTheOtherCompleteAndUnwind)
{
    constexpr int kDepth = 50;
    std::vector<harness::Script> scripts;
    // One script per builder, with level 0 the outermost. The level is captured by value because
    // the scripts run after this loop has ended.
    for (int level = 0; level < kDepth; ++level)
        scripts.push_back([level](Window& w) {
            AddColumn(w, "c" + CString(std::to_string(level)));
            // The innermost builder, level 49, opens no subquery and so ends the nesting. The 49
            // others wait in the subquery click until the one inside has closed, then add their
            // condition.
            if (level + 1 < kDepth) {
                w.Click(kExists);
                w.Click(kSubquery);
                w.Click(kAddCondition);
            }
            w.Ok();
        });
    CSelectDlg dlg;
    EXPECT_EQ(RunBuilder(dlg, std::move(scripts)), IDOK);
    // Once the outermost builder has returned, no dialog may still be registered as active.
    EXPECT_EQ(CDialog::ActiveDialog(), nullptr);
    // The reference stays valid for the checks below because dlg lives to the end of the test.
    const std::string& s = dlg.Composed().str();
    const std::string outermost = "SELECT \r\nc0\r\n FROM \r\n where  EXISTS (SELECT \r\nc1\r\n FROM \r\n where  EXISTS (";
    EXPECT_EQ(s.substr(0, outermost.size()), outermost);
    // The innermost builder's statement, followed by the closing of the 49 around it.
    const std::string innermost = "SELECT \r\nc49\r\n FROM \r\n";
    // Each of the 49 outer builders closes with three characters, the parenthesis of EXISTS and
    // the line break of its own statement, so the tail is 147 long. The assertion stops the test
    // on a shorter text, where the unsigned subtractions below would wrap around.
    ASSERT_GE(s.size(), innermost.size() + 49 * 3);
    EXPECT_EQ(s.substr(s.size() - 49 * 3 - innermost.size(), innermost.size()), innermost);
    // Steps through the tail one closing at a time, so a missing or doubled parenthesis fails at
    // its position.
    for (std::size_t i = s.size() - 49 * 3; i < s.size(); i += 3)
        EXPECT_EQ(s.substr(i, 3), ")\r\n");
}

// ---- the menu command ------------------------------------------------------------------

TEST(SelectCommand, ShowsTheStatementInTheOutput)
{
    // Runs the command through the application's menu instead of opening the dialog directly. The
    // entry joins the command, the template of the window it opens and the script for that window.
    const harness::Session s = harness::RunSession({
        {shell_ids::cmd::kSqlSelect, CSelectDlg::IDD,
         [](Window& w) {
             AddColumn(w, "id");
             AddTable(w, "emp");
             w.Click(kIsNotNull);
             w.Type(kCondColumn, "name");
             w.Click(kAddCondition);
             w.Ok();
         }},
    });
    // The statement must arrive in both records unchanged, with its line breaks and the one at its
    // end.
    EXPECT_EQ(s.output.at(0), "SELECT \r\nid\r\n FROM emp\r\n where name IS NOT NULL\r\n");
    EXPECT_EQ(s.shown.at(0), "SELECT \r\nid\r\n FROM emp\r\n where name IS NOT NULL\r\n");
}

}  // namespace
