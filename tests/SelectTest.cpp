// The SELECT statement and its pieces as the composer writes them, then the SELECT builder
// driven as a user drives it: columns, tables, the ten condition kinds, subqueries to any
// depth, and the menu command that shows the statement.
#include "app/GeneratorDlg.h"
#include "app/ShellIds.h"
#include "framework/qt/DialogWindow.h"
#include "sql/SelectComposer.h"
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
// The ten radio buttons of the condition kinds. The list is read as a set: the start test checks
// that none of them is ticked and PressInKinds scans it for the ticked and the focused one, so its
// order carries no meaning. It differs from the order on the dialog, which the keyboard test
// spells out itself.
constexpr int kKinds[] = {kCompare, kIsNotNull, kIsNull, kBetween, kNotBetween,
                          kLike, kIn, kExists, kNotExists, kNotIn};

using steps::AddColumn;
using steps::AddTable;

// Passed to every composer call in this file, the one inside Statement included. The expected
// texts of the window tests therefore hold as long as the builder composes in this dialect too.
constexpr Dialect kLegacy = Dialect::Legacy;

// ---- the composer ----------------------------------------------------------------------

TEST(SelectComposer, TheStatementFromTheRunningLists)
{
    // Literal statements, so that line ends and blanks are pinned to the character. The columns
    // stand on a line of their own after "SELECT \r\n", the tables follow " FROM ", and the "
    // where " line appears just when the condition text is not empty. With where "  and  EXISTS
    // ()" three blanks follow the word where: one from the frame and two from the text itself.
    const struct {
        const char* columns;
        const char* tables;
        const char* where;
        const char* statement;
    } cases[] = {
        {"", "", "", "SELECT \r\n\r\n FROM \r\n"},
        {"DISTINCT a,b AS x,DISTINCT count(*) AS n", "t2,t1 AS u,a_emp", "",
         "SELECT \r\nDISTINCT a,b AS x,DISTINCT count(*) AS n\r\n FROM t2,t1 AS u,a_emp\r\n"},
        {"a,", "t", "", "SELECT \r\na,\r\n FROM t\r\n"},
        {"", "", "age LIKE 'a%'", "SELECT \r\n\r\n FROM \r\n where age LIKE 'a%'\r\n"},
        {"", "", "  and  EXISTS ()", "SELECT \r\n\r\n FROM \r\n where   and  EXISTS ()\r\n"},
        {"*", "emp", "c1 <10 or c2 IS NULL and c3 <\" & 10 & \"",
         "SELECT \r\n*\r\n FROM emp\r\n where c1 <10 or c2 IS NULL and c3 <\" & 10 & \"\r\n"},
        {"id", "emp", "name IS NOT NULL", "SELECT \r\nid\r\n FROM emp\r\n where name IS NOT NULL\r\n"},
        {"name", "emp AS e", " EXISTS (SELECT \r\n*\r\n FROM dept\r\n where id =(SELECT \r\nmax(id)\r\n FROM dept\r\n)\r\n)",
         "SELECT \r\nname\r\n FROM emp AS e\r\n"
         " where  EXISTS (SELECT \r\n*\r\n FROM dept\r\n where id =(SELECT \r\nmax(id)\r\n FROM dept\r\n)\r\n)\r\n"},
    };
    // None of the texts above holds a "?", yet the same two variables must come back with every
    // case. This shows that the list is handed through whole and in order, without being matched
    // against placeholders in the text.
    const BoundVariables variables = {{"v", ValueKind::Integer}, {"w", ValueKind::Text}};
    for (const auto& c : cases) {
        const BoundText composed = ComposeSelect({c.columns, c.tables, c.where, variables}, kLegacy);
        EXPECT_EQ(composed.text.str(), c.statement) << c.statement;
        EXPECT_EQ(composed.variables, variables) << c.statement;
    }
}

TEST(SelectComposer, ColumnsAndTablesWithTheirOptionsJoinedWithCommas)
{
    // DISTINCT goes in front of the name and the alias after it with AS, each written just when it
    // is given. An empty name without options gives an empty text, which AppendToList then has to
    // cope with.
    const struct {
        ColumnInput column;
        const char* written;
    } columns[] = {
        {{"a", TRUE, ""}, "DISTINCT a"},
        {{"b", FALSE, "x"}, "b AS x"},
        {{"count(*)", TRUE, "n"}, "DISTINCT count(*) AS n"},
        {{"", FALSE, ""}, ""},
    };
    for (const auto& c : columns)
        EXPECT_EQ(ComposeColumn(c.column, kLegacy).str(), c.written) << c.written;
    EXPECT_EQ(ComposeTable({"t2", ""}, kLegacy).str(), "t2");
    EXPECT_EQ(ComposeTable({"t1", "u"}, kLegacy).str(), "t1 AS u");
    EXPECT_EQ(ComposeTable({"", ""}, kLegacy).str(), "");

    // The empty first entry leaves the list empty; an empty later one adds a bare comma.
    CString list;
    // A copy of the list after each step, because the final "a,,b" alone would not show when each
    // comma was written.
    std::vector<std::string> seen;
    for (const char* entry : {"", "a", "", "b"}) {
        // The comma depends on the list so far, not on the entry. The list goes "", then "a" with
        // no comma before it, then "a," for the empty entry, then "a,,b".
        AppendToList(list, entry, kLegacy);
        seen.push_back(list.str());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "a,", "a,,b"}));
}

TEST(SelectComposer, ConditionsChainWithOrOrAndExceptTheFirst)
{
    CString where;
    std::vector<std::string> seen;
    // The flag belongs to the condition being added and picks the connector in front of it, so the
    // TRUE of the first one has no effect. The empty last condition still brings its connector and
    // leaves " and " at the end. The first element has to name std::pair, since nested braces
    // alone give the loop no type to deduce.
    for (auto [condition, orWithOthers] : {std::pair{"c1 <10", TRUE}, {"c2 IS NULL", TRUE}, {"c3 <5", FALSE}, {"", FALSE}}) {
        AppendCondition(where, condition, orWithOthers, kLegacy);
        seen.push_back(where.str());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"c1 <10", "c1 <10 or c2 IS NULL", "c1 <10 or c2 IS NULL and c3 <5",
                                              "c1 <10 or c2 IS NULL and c3 <5 and "}));
}

// What a composer gives: the text and its variables, or the id of the refusal (0: none).
struct Composed {
    // Compared just when refusal is 0; the rows that expect a refusal leave it as "".
    const char* text;
    // Compared in order, which has to be the order of the "?" marks in the text. A row that leaves
    // it out expects no variables at all.
    BoundVariables variables = {};
    unsigned refusal = 0;
};

// Checks one composer result against its row. For a refusal the whole variant is compared, so both
// the alternative and the id have to match; a text in its place fails. The name goes into each
// message because many rows share these few lines.
void ExpectComposed(const fw::Composition<BoundText>& composed, const Composed& expected, const char* name)
{
    if (expected.refusal) {
        EXPECT_EQ(composed, (fw::Composition<BoundText>(fw::Refusal{expected.refusal}))) << name;
        return;
    }
    // Guards the std::get calls below, which would throw if the result were a refusal. ASSERT
    // leaves this function and not its caller, so the loop over the table goes on with the next
    // row.
    ASSERT_TRUE(std::holds_alternative<BoundText>(composed)) << name;
    EXPECT_EQ(std::get<BoundText>(composed).text.str(), expected.text) << name;
    EXPECT_EQ(std::get<BoundText>(composed).variables, expected.variables) << name;
}

using K = ConditionInput::Kind;

// Fills in the column on a copy, which keeps the table rows down to the fields that matter for
// their kind. The rows written without it have an empty column, and their texts start with the
// blank that separates the column from the condition.
ConditionInput Age(ConditionInput c)
{
    c.column = "age";
    return c;
}

// Switches a row to the placeholder form. Rows without it keep the default form of ConditionInput,
// which the table expects to be the splice form.
ConditionInput Bound(ConditionInput c)
{
    c.form = HostForm::Placeholders;
    return c;
}

// The kind a marked value is bound as follows from the condition, not from the value: comparison
// and BETWEEN values are expected as integers, the LIKE pattern and the IN values as text.
constexpr ValueKind kNumber = ValueKind::Integer;
constexpr ValueKind kText = ValueKind::Text;

// What a nested builder leaves behind in a field: the text it wrote and the variables that text
// needs. The variables count while the field still holds exactly this text. In "bound compare
// edited" the field says "5" instead, so n must not be bound, or there would be a variable without
// a "?".
const FieldFill kFilled = {"(SELECT ?)", {{"n", kNumber}}};

// The expected text of each kind in full. In the splice form a marked v becomes \" & v & \", which
// closes the surrounding string literal, joins the variable and opens the literal again. EXISTS
// joins with + instead, and BETWEEN has two blanks after AND when its values are marked but one
// when they are not. These differences are part of the expected text.
const struct ConditionComposerCase {
    const char* name;
    // The host box does not touch every kind. A null test has no value to mark, a spliced LIKE
    // pattern stays as typed, and the IN list arrives with its values already framed by
    // ComposeInValue. In the placeholder form the LIKE pattern does react: a marked p becomes "?"
    // bound as text.
    ConditionInput input;
    // A marked value that is not a plain variable name refuses the whole condition. With lo and 9
    // marked together there is no half-bound BETWEEN: the 9 turns the result into kNotAVariable,
    // while lo and $hi are both accepted. A marked EXISTS is refused with an id of its own.
    Composed composed;
} kConditionComposerCases[] = {
    // The splice form, each kind with the host box clear and ticked.
    {"compare", Age({.kind = K::Compare, .op = ">", .compareValue = "5"}), {"age >5"}},
    {"compare host", Age({.kind = K::Compare, .op = ">=", .compareValue = "v", .hostVariable = TRUE}),
     {"age >=\" & v & \""}},
    {"compare no operator", Age({.kind = K::Compare, .compareValue = "5"}), {"age 5"}},
    {"compare quoted", Age({.kind = K::Compare, .op = "<>", .compareValue = "'O'Brien'"}), {"age <>'O'Brien'"}},
    {"not null", Age({.kind = K::IsNotNull}), {"age IS NOT NULL"}},
    {"not null host", Age({.kind = K::IsNotNull, .hostVariable = TRUE}), {"age IS NOT NULL"}},
    {"null", Age({.kind = K::IsNull}), {"age IS NULL"}},
    {"null host", Age({.kind = K::IsNull, .hostVariable = TRUE}), {"age IS NULL"}},
    {"between", Age({.kind = K::Between, .betweenLow = "1", .betweenHigh = "9"}), {"age BETWEEN 1 AND 9"}},
    {"between host", Age({.kind = K::Between, .betweenLow = "lo", .betweenHigh = "hi", .hostVariable = TRUE}),
     {"age BETWEEN \" & lo & \" AND  \" & hi & \""}},
    {"not between", Age({.kind = K::NotBetween, .betweenLow = "1", .betweenHigh = "9"}), {"age NOT BETWEEN 1 AND 9"}},
    {"not between host",
     Age({.kind = K::NotBetween, .betweenLow = "lo", .betweenHigh = "hi", .hostVariable = TRUE}),
     {"age NOT BETWEEN \" & lo & \" AND  \" & hi & \""}},
    {"like", Age({.kind = K::Like, .likePattern = "'a%'"}), {"age LIKE 'a%'"}},
    {"like host", Age({.kind = K::Like, .likePattern = "'a%'", .hostVariable = TRUE}), {"age LIKE 'a%'"}},
    {"in", Age({.kind = K::In, .inList = "1,2"}), {"age IN (1,2)"}},
    {"in host", Age({.kind = K::In, .inList = "'\" & v & \"'", .hostVariable = TRUE}), {"age IN ('\" & v & \"')"}},
    {"not in", Age({.kind = K::NotIn, .inList = "1,2"}), {"age NOT IN (1,2)"}},
    {"not in host", Age({.kind = K::NotIn, .inList = "'\" & v & \"','\" & w & \"'", .hostVariable = TRUE}),
     {"age NOT IN ('\" & v & \"','\" & w & \"')"}},
    {"exists", Age({.kind = K::Exists, .subquery = "s"}), {"age EXISTS (s)"}},
    {"exists host", Age({.kind = K::Exists, .subquery = "sql", .hostVariable = TRUE}), {"age EXISTS (\" +sql+ \")"}},
    {"not exists", Age({.kind = K::NotExists, .subquery = "s"}), {"age NOT EXISTS (s)"}},
    {"not exists host", Age({.kind = K::NotExists, .subquery = "sql", .hostVariable = TRUE}),
     {"age NOT EXISTS (\" +sql+ \")"}},
    {"no kind", Age({.compareValue = "5"}), {"age "}},
    {"no kind host", Age({.hostVariable = TRUE}), {"age "}},
    {"no kind no column", {}, {" "}},
    {"exists no column", {.kind = K::Exists}, {" EXISTS ()"}},
    // The placeholder form: a marked value is "?", bound as its kind; an unmarked one is as
    // spliced, with the variables a nested builder put into its field while it is unchanged.
    {"bound compare", Bound(Age({.kind = K::Compare, .op = ">=", .compareValue = "v", .hostVariable = TRUE})),
     {"age >=?", {{"v", kNumber}}}},
    {"bound compare unmarked", Bound(Age({.kind = K::Compare, .op = "=", .compareValue = "(SELECT ?)",
                                          .compareFill = kFilled})),
     {"age =(SELECT ?)", {{"n", kNumber}}}},
    {"bound compare edited", Bound(Age({.kind = K::Compare, .op = "=", .compareValue = "5", .compareFill = kFilled})),
     {"age =5"}},
    {"bound compare expression", Bound(Age({.kind = K::Compare, .op = "=", .compareValue = "x + 1", .hostVariable = TRUE})),
     {"", {}, bound_refusal::kNotAVariable}},
    {"bound between", Bound(Age({.kind = K::Between, .betweenLow = "lo", .betweenHigh = "$hi", .hostVariable = TRUE})),
     {"age BETWEEN ? AND ?", {{"lo", kNumber}, {"$hi", kNumber}}}},
    {"bound not between", Bound(Age({.kind = K::NotBetween, .betweenLow = "lo", .betweenHigh = "hi", .hostVariable = TRUE})),
     {"age NOT BETWEEN ? AND ?", {{"lo", kNumber}, {"hi", kNumber}}}},
    {"bound between one end bound", Bound(Age({.kind = K::Between, .betweenLow = "lo", .betweenHigh = "9", .hostVariable = TRUE})),
     {"", {}, bound_refusal::kNotAVariable}},
    {"bound between unmarked", Bound(Age({.kind = K::Between, .betweenLow = "1", .betweenHigh = "9"})),
     {"age BETWEEN 1 AND 9"}},
    {"bound like", Bound(Age({.kind = K::Like, .likePattern = "p", .hostVariable = TRUE})), {"age LIKE ?", {{"p", kText}}}},
    {"bound like unmarked", Bound(Age({.kind = K::Like, .likePattern = "(SELECT ?)", .likeFill = kFilled})),
     {"age LIKE (SELECT ?)", {{"n", kNumber}}}},
    {"bound in", Bound(Age({.kind = K::In, .inList = "?,2", .hostVariable = TRUE, .inListVariables = {{"v", kText}}})),
     {"age IN (?,2)", {{"v", kText}}}},
    {"bound not in", Bound(Age({.kind = K::NotIn, .inList = "?", .inListVariables = {{"v", kText}}})),
     {"age NOT IN (?)", {{"v", kText}}}},
    {"bound exists", Bound(Age({.kind = K::Exists, .subquery = "(SELECT ?)", .subqueryFill = kFilled})),
     {"age EXISTS ((SELECT ?))", {{"n", kNumber}}}},
    {"bound exists marked", Bound(Age({.kind = K::Exists, .subquery = "sub", .hostVariable = TRUE})),
     {"", {}, bound_refusal::kExists}},
    {"bound not exists marked", Bound(Age({.kind = K::NotExists, .subquery = "sub", .hostVariable = TRUE})),
     {"", {}, bound_refusal::kExists}},
    {"bound null marked", Bound(Age({.kind = K::IsNull, .hostVariable = TRUE})), {"age IS NULL"}},
};

// ComposeCondition sees a finished IN list here; the next test covers how the single values of
// such a list are made.
TEST(SelectComposer, EachConditionKindInBothFormsAndBothHostVariableStates)
{
    for (const auto& c : kConditionComposerCases)
        ExpectComposed(ComposeCondition(c.input, kLegacy), c.composed, c.name);
}

TEST(SelectComposer, InValuesAsTypedFramedAsStringsOrBound)
{
    // A marked value is framed as a quoted string in the splice form, so v becomes '\" & v & \"'.
    // In the placeholder form it is a bare "?" bound as text, and the quotes have to go: a marked
    // 'x' with its own quotes is refused. Unmarked values pass as typed, taking along the
    // variables of a nested builder.
    const struct {
        const char* name;
        // Filled by position: the value, the host flag, the form, then the fill of a nested
        // builder. A reordering of these members would change what the rows mean.
        InValueInput input;
        Composed composed;
    } cases[] = {
        {"as typed", {"2"}, {"2"}},
        {"host", {"v", TRUE}, {"'\" & v & \"'"}},
        {"subquery", {"SELECT 1"}, {"SELECT 1"}},
        {"bound", {"v", TRUE, HostForm::Placeholders}, {"?", {{"v", kText}}}},
        {"bound unmarked from a nested builder", {"(SELECT ?)", FALSE, HostForm::Placeholders, kFilled},
         {"(SELECT ?)", {{"n", kNumber}}}},
        {"bound quoted", {"'x'", TRUE, HostForm::Placeholders}, {"", {}, bound_refusal::kNotAVariable}},
    };
    for (const auto& c : cases)
        ExpectComposed(ComposeInValue(c.input, kLegacy), c.composed, c.name);
}

// ---- the builder -----------------------------------------------------------------------

// What the builder composes from the running lists it keeps: the window tests below prove its
// entries reach them.
std::string Statement(const std::string& columns, const std::string& tables, const std::string& where = "")
{
    // The expected text comes from the composer itself, so a change to the frame of the statement
    // shows up in the literal cases of the first test and not in every window test. No variables
    // are passed because just the text is compared.
    return ComposeSelect({CString(columns), CString(tables), CString(where), {}}, kLegacy).text.str();
}

// Runs one builder whose windows (the builder and any nested ones) take the scripts in turn;
// returns DoModal's result.
int RunBuilder(CSelectDlg& dlg, std::vector<harness::Script> scripts)
{
    // Each script is paired with the same dialog id, since nested builders are the same dialog.
    // The scripts are therefore matched by the order in which the windows open, and a test with
    // subqueries has to list them in that order.
    harness::Windows windows;
    for (auto& s : scripts)
        windows.emplace_back(CSelectDlg::IDD, std::move(s));
    return harness::RunDialog(dlg, std::move(windows));
}

// ---- the statement, columns and tables -------------------------------------------------

TEST(SelectBuilder, StartsEmptyAndOkWithNothingAddedGivesTheBareStatement)
{
    CSelectDlg dlg;
    std::vector<bool> checked;
    // The "?" values here and below are there to be overwritten. Were the script not to run, the
    // checks for empty texts and lists would fail instead of passing on untouched variables.
    QString operatorShown = "?";
    Items operators;
    Items columnHeadings, conditionHeadings;
    std::vector<int> widths;
    Rows columnRows = {{"?"}}, conditionRows = {{"?"}};
    Items tables = {"?"}, inValues = {"?"};
    const int result = RunBuilder(dlg, {[&](Window& w) {
        // Ten kinds and the three check boxes after them make the 13 values compared below.
        for (int id : kKinds)
            checked.push_back(w.Checked(id));
        checked.push_back(w.Checked(kDistinct));
        checked.push_back(w.Checked(kOrWithOthers));
        checked.push_back(w.Checked(kHostVariable));
        operatorShown = w.ComboSelection(kOperator);
        operators = w.Items(kOperator);
        columnHeadings = w.Headings(kColumnList);
        conditionHeadings = w.Headings(kConditionList);
        // The widths are read from the Qt header inside each list control: three sections for the
        // columns, one for the conditions.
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
    EXPECT_EQ(dlg.Composed().str(), Statement("", ""));
    EXPECT_EQ(checked, std::vector<bool>(13, false));
    // The six operators are on offer but none is preselected. A comparison added in this state has
    // no operator, which the composer table writes as "age 5".
    EXPECT_EQ(operatorShown, "");
    EXPECT_EQ(operators, (Items{"=", "<>", ">", ">=", "<", "<="}));
    // The headings say column name, unique and alias. The second one is where a DISTINCT column
    // shows its mark.
    EXPECT_EQ(columnHeadings, (Items{"列名", "唯一", "别名"}));
    EXPECT_EQ(conditionHeadings, (Items{"以添加条件"}));
    EXPECT_EQ(widths, (std::vector<int>{100, 100, 100, 600}));
    EXPECT_TRUE(columnRows.empty());
    EXPECT_TRUE(conditionRows.empty());
    EXPECT_TRUE(tables.empty());
    EXPECT_TRUE(inValues.empty());
}

TEST(SelectBuilder, ColumnsWithDistinctAndAliasesTablesInTheOrderOfAdding)
{
    CSelectDlg dlg;
    Rows rows;
    Items tables;
    std::vector<CString> afterAdd;
    // Starts as true so that the check for a cleared box depends on the script having read it.
    bool distinctAfterAdd = true;
    RunBuilder(dlg, {[&](Window& w) {
        // The braces give the column name, the alias and whether DISTINCT is ticked.
        AddColumn(w, {"a", "", true});
        distinctAfterAdd = w.Checked(kDistinct);
        AddColumn(w, {"b", "x"});
        // Read right after an add that had both a name and an alias, so that both boxes had
        // something to clear. The table boxes are read the same way after t1.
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
    EXPECT_EQ(dlg.Composed().str(), Statement("DISTINCT a,b AS x,DISTINCT count(*) AS n", "t2,t1 AS u,a_emp"));
    // 是 means yes and marks the DISTINCT columns; the cell is empty for the others.
    EXPECT_EQ(rows, (Rows{{"a", "是", ""}, {"b", "", "x"}, {"count(*)", "是", "n"}}));
    // The list box shows the tables sorted, while the statement keeps t2, t1, a_emp as they were
    // added. The FROM text can therefore not be rebuilt from the items of the box.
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
        // The empty column comes second and the empty table first on purpose: the comma is written
        // when the list already has text, so the two orders give different results.
        AddColumn(w, "a");
        AddColumn(w, "");
        AddTable(w, "");
        AddTable(w, "t");
        rows = w.Rows(kColumnList);
        tables = w.Items(kTableList);
        w.Ok();
    }});
    // The empty first table leaves the FROM list empty; the empty second column adds a bare comma.
    EXPECT_EQ(dlg.Composed().str(), Statement("a,", "t"));
    EXPECT_EQ(rows, (Rows{{"a", "", ""}, {"", "", ""}}));
    // The empty table has an item of its own in the list box although it leaves no trace in the
    // statement.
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
        // A kind and a column are enough for a condition, but without the add button nothing
        // reaches the running text. The expected statement has no where line at all.
        w.Click(kIsNull);
        w.Type(kCondColumn, "lost");
        w.Ok();
    }});
    EXPECT_EQ(dlg.Composed().str(), Statement("c", "emp"));
}

TEST(SelectBuilder, CancelComposesNothing)
{
    // Closing the window by its frame has to end like the Cancel button: with IDCANCEL and no
    // text.
    for (bool closeBox : {false, true}) {
        CSelectDlg dlg;
        const int result = RunBuilder(dlg, {[&](Window& w) {
            // Columns, a table and a condition are added first, so that an empty result can come
            // just from cancelling.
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
        // Completely empty, unlike OK with nothing added, which gives the bare SELECT and FROM
        // frame. A caller can tell the two apart.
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
    // One text serves for the list row and for the where text, because a single condition has no
    // connector in front of it.
    const char* condition;                            // the row shown and chained
};

// One row per kind, each of its fields typed, the host box ticked where it changes the text;
// every text of each kind is the composer's table above.
const ConditionCase kConditionCases[] = {
    {"compare host", kCompare, true, ">=", {{kCompareValue, "v"}}, {}, "age >=\" & v & \""},
    {"not null", kIsNotNull, false, nullptr, {}, {}, "age IS NOT NULL"},
    {"null", kIsNull, false, nullptr, {}, {}, "age IS NULL"},
    {"between host", kBetween, true, nullptr, {{kBetweenLow, "lo"}, {kBetweenHigh, "hi"}}, {},
     "age BETWEEN \" & lo & \" AND  \" & hi & \""},
    {"not between", kNotBetween, false, nullptr, {{kBetweenLow, "1"}, {kBetweenHigh, "9"}}, {},
     "age NOT BETWEEN 1 AND 9"},
    {"like", kLike, false, nullptr, {{kLikePattern, "'a%'"}}, {}, "age LIKE 'a%'"},
    {"in host", kIn, true, nullptr, {}, {"v"}, "age IN ('\" & v & \"')"},
    {"not in", kNotIn, false, nullptr, {}, {"1", "2"}, "age NOT IN (1,2)"},
    {"exists host", kExists, true, nullptr, {{kSubqueryText, "sql"}}, {}, "age EXISTS (\" +sql+ \")"},
    {"not exists", kNotExists, false, nullptr, {{kSubqueryText, "s"}}, {}, "age NOT EXISTS (s)"},
    {"no kind", 0, false, nullptr, {{kCompareValue, "5"}}, {}, "age "},
};

TEST(SelectConditions, EachKindsFieldsReachTheComposer)
{
    for (const ConditionCase& c : kConditionCases) {
        // A new builder for each row, as the running lists grow with each add and a second
        // condition would be chained to the first.
        CSelectDlg dlg;
        Rows rows;
        RunBuilder(dlg, {[&](Window& w) {
            if (c.kind)
                w.Click(c.kind);
            // Set before the IN values are added, because a value is framed at the moment it
            // enters the list. In the "in host" row v has to go in as '\" & v & \"'; ticking the
            // box afterwards would leave it bare.
            w.SetCheck(kHostVariable, c.host);
            if (c.op)
                w.Choose(kOperator, c.op);
            for (const auto& [id, text] : c.fields)
                w.Type(id, text);
            for (const char* v : c.inValues)
                steps::AddInValue(w, v);
            // The row is added with one click after all fields are set, so the composer has to
            // read each control as it stands at that moment.
            w.Type(kCondColumn, "age");
            w.Click(kAddCondition);
            rows = w.Rows(kConditionList);
            w.Ok();
        }});
        EXPECT_EQ(rows, (Rows{{c.condition}})) << c.name;
        EXPECT_EQ(dlg.Composed().str(), Statement("", "", c.condition)) << c.name;
    }
}

// ---- the condition kinds by keyboard ----------------------------------------------------

// The checked kinds and the focused one, after each key.
struct KindsSeen {
    // The kind when exactly one is checked, otherwise minus the number of checked ones: 0 for
    // none, -2 for two. Either differs from each control id, so a broken group fails the
    // comparison.
    std::vector<int> checked;
    // The kind that has the focus, or 0 when the focus is outside the kinds.
    std::vector<int> focused;
};

// Sends the key the given number of times and notes the state after each press. The focus has to
// be on one of the kinds at the start, which a click on a kind provides.
KindsSeen PressInKinds(Window& w, int key, int times)
{
    KindsSeen seen;
    for (int i = 0; i < times; ++i) {
        // Looked up again for each press, because the arrow key moves the focus and the next key
        // has to go to the button that has it now.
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
        // The scan goes on after the first hit so that a second checked kind is counted and not
        // hidden.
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
    // The same ring the other way round. The start is kCompare, the first kind, so the very first
    // press already wraps to kNotExists; going forward the wrap comes with the tenth press.
    const std::vector<int> backward = {kNotExists, kExists, kNotIn, kIn, kLike,
                                       kNotBetween, kBetween, kIsNull, kIsNotNull, kCompare};
    for (int key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}) {
        // Down and Right step forward, Up and Left step back, whatever the layout of the buttons.
        const bool ahead = key == Qt::Key_Down || key == Qt::Key_Right;
        CSelectDlg dlg;
        KindsSeen seen;
        RunBuilder(dlg, {[&](Window& w) {
            w.Click(kCompare);
            // Ten presses for ten kinds lead once round the ring and back to kCompare.
            seen = PressInKinds(w, key, 10);
            w.Cancel();
        }});
        EXPECT_EQ(seen.checked, ahead ? forward : backward) << key;
        EXPECT_EQ(seen.focused, ahead ? forward : backward) << key;
    }
}

TEST(SelectKeyboard, AKindReachedByTheArrowKeysIsTheOneAdded)
{
    CSelectDlg dlg;
    Rows rows;
    RunBuilder(dlg, {[&](Window& w) {
        w.Click(kCompare);
        // From kCompare the five steps pass 非空, 空, 在 and 不在 and stop at the fifth. The kind is
        // changed by keys alone here, so the added condition shows that the builder takes note of
        // that as it does of a click.
        PressInKinds(w, Qt::Key_Down, 5);  // to "Link"
        w.Type(kLikePattern, "'a%'");
        w.Type(kCondColumn, "age");
        w.Click(kAddCondition);
        rows = w.Rows(kConditionList);
        w.Ok();
    }});
    EXPECT_EQ(rows, (Rows{{"age LIKE 'a%'"}}));
    EXPECT_EQ(dlg.Composed().str(), Statement("", "", "age LIKE 'a%'"));
}

TEST(SelectKeyboard, TheKindsAreOneTabStopEnteredAtTheCheckedKind)
{
    CSelectDlg dlg;
    int enteredUnchecked = 0, enteredChecked = 0, left = 0, backIn = 0;
    // Reads the control id of the widget that has the focus, whichever it is, so that a wrong stop
    // shows up as a different id in the checks.
    const auto focused = [](Window&) {
        QWidget* f = QApplication::focusWidget();
        return fw::qt::DialogWindow::ControlIdOf(f);
    };
    RunBuilder(dlg, {[&](Window& w) {
        // The column box follows the kinds in the template.
        w.Widget(kColumn)->setFocus();
        w.Key(kColumn, Qt::Key_Tab, Qt::ShiftModifier);
        // With nothing checked the group is entered at its first kind.
        enteredUnchecked = focused(w);
        w.Click(kIn);
        // Back to the column box, so that the second entry comes from the same side as the first
        // and just the checked kind differs.
        w.Widget(kColumn)->setFocus();
        w.Key(kColumn, Qt::Key_Tab, Qt::ShiftModifier);
        enteredChecked = focused(w);
        // One Tab has to leave the group. Three more kinds follow kIn on the dialog, and stopping
        // at one of them would mean that each button is a tab stop.
        w.Key(enteredChecked, Qt::Key_Tab);
        left = focused(w);
        // The group is entered from behind again and must come back to kIn, not to the last kind,
        // which is the nearest one.
        w.Key(left, Qt::Key_Tab, Qt::ShiftModifier);
        backIn = focused(w);
        w.Cancel();
    }});
    EXPECT_EQ(enteredUnchecked, kCompare);
    EXPECT_EQ(enteredChecked, kIn);
    EXPECT_EQ(left, kColumn);
    EXPECT_EQ(backIn, kIn);
}

TEST(SelectConditions, WithNothingChosenAndNoColumnTheConditionIsOneBlank)
{
    CSelectDlg dlg;
    RunBuilder(dlg, {[&](Window& w) {
        // With no kind and no column the condition is a single blank. That is enough to make the
        // running text non-empty, so the second one is chained: " ", then " and ", then " EXISTS
        // ()", which gives two blanks on either side of the word and.
        w.Click(kAddCondition);
        w.Click(kExists);
        w.Click(kAddCondition);
        w.Ok();
    }});
    EXPECT_EQ(dlg.Composed().str(), Statement("", "", "  and  EXISTS ()"));
}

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
        // Read before anything else is touched. The column is emptied for the next condition,
        // while the kind, operator, value and connector box stay for reuse.
        columnAfter = w.Text(kCondColumn);
        operatorAfter = w.ComboSelection(kOperator);
        valueAfter = w.Text(kCompareValue);
        kindAfter = w.Checked(kCompare);
        orAfter = w.Checked(kOrWithOthers);
        // The connector box is still ticked from the first condition, and this time it counts: c2
        // is joined with or.
        w.Click(kIsNull);
        w.Type(kCondColumn, "c2");
        w.Click(kAddCondition);
        // Unticks the box, so that c3 is joined with and.
        w.Click(kOrWithOthers);
        w.Click(kHostVariable);
        hostAfter = w.Checked(kHostVariable);
        // Neither operator nor value is entered again: "<" and 10 are still there from the first
        // condition. With the host box now ticked, the same 10 is spliced in as a variable name.
        w.Click(kCompare);
        w.Type(kCondColumn, "c3");
        w.Click(kAddCondition);
        rows = w.Rows(kConditionList);
        w.Ok();
    }});
    EXPECT_EQ(dlg.Composed().str(), Statement("*", "emp", "c1 <10 or c2 IS NULL and c3 <\" & 10 & \""));
    // The rows show the conditions without their connectors; those exist just in the statement.
    EXPECT_EQ(rows, (Rows{{"c1 <10"}, {"c2 IS NULL"}, {"c3 <\" & 10 & \""}}));
    EXPECT_EQ(columnAfter.str(), "");
    EXPECT_EQ(operatorAfter, "<");
    EXPECT_EQ(valueAfter.str(), "10");
    EXPECT_TRUE(kindAfter);
    EXPECT_TRUE(orAfter);
    EXPECT_TRUE(hostAfter);
}

TEST(SelectConditions, InAndNotInShareOneGrowingValueList)
{
    CSelectDlg dlg;
    Items listed;
    CString typedAfterAdd;
    RunBuilder(dlg, {[&](Window& w) {
        // Values can be added before a kind is chosen, since the list belongs to IN and NOT IN
        // alike.
        steps::AddInValue(w, "2");
        steps::AddInValue(w, "10");
        typedAfterAdd = w.Text(kInValue);
        w.Click(kIn);
        w.Type(kCondColumn, "id");
        w.Click(kAddCondition);
        // Adding the IN condition did not empty the value list, so NOT IN gets the same 2,10
        // without entering anything.
        w.Click(kNotIn);
        w.Type(kCondColumn, "id");
        w.Click(kAddCondition);
        w.Click(kHostVariable);
        // The host box is ticked only now. The new value is framed, while 2 and 10 stay as they
        // went in, because the frame is put on when a value is added and not when the condition is
        // composed.
        steps::AddInValue(w, "v");
        w.Click(kIn);
        w.Type(kCondColumn, "k");
        w.Click(kAddCondition);
        listed = w.Items(kInValueList);
        w.Ok();
    }});
    EXPECT_EQ(dlg.Composed().str(),
              Statement("", "", "id IN (2,10) and id NOT IN (2,10) and k IN (2,10,'\" & v & \"')"));
    // The box sorts as text, with the quote before the digits and "10" before "2". The condition
    // keeps the order of adding: 2,10 and then v.
    EXPECT_EQ(listed, (Items{"'\" & v & \"'", "10", "2"}));
    // Unlike the column and table boxes, the value box keeps its text after an add.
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
        w.Click(kAddInValue);  // reads the edit again, unframed
        shown = w.Text(kInValue);
        w.Click(kIn);
        w.Click(kAddCondition);
        w.Ok();
    }});
    // The box must still hold the bare v. Had the framed text been written back, the second add
    // would have put a frame around a frame.
    EXPECT_EQ(shown.str(), "v");
    EXPECT_EQ(dlg.Composed().str(), Statement("", "", " IN ('\" & v & \"','\" & v & \"')"));
}

// ---- subqueries ------------------------------------------------------------------------

// A nested builder that confirms SELECT a FROM t.
harness::Script NestedAFromT()
{
    // The script captures nothing, so a fresh one can be made for each row of a table.
    return [](Window& w) {
        AddColumn(w, "a");
        AddTable(w, "t");
        w.Ok();
    };
}

struct SubqueryCase {
    const char* name;
    int kind;
    int field;             // the field that receives the nested statement
    // Comparison and LIKE write the field into the condition as it is, so the parentheses have to
    // be in the field. IN and EXISTS write their own pair around it, and a field with parentheses
    // would end up with two.
    bool inParentheses;    // how it shows it
    const char* before;    // the condition built with the add buttons, around the statement
    const char* after;
};

const SubqueryCase kSubqueryCases[] = {
    {"compare", kCompare, kCompareValue, true, "x =(", ")"},
    {"like", kLike, kLikePattern, true, "x LIKE (", ")"},
    {"in", kIn, kInValue, false, "x IN (", ")"},
    {"not in", kNotIn, kInValue, false, "x NOT IN (", ")"},
    {"exists", kExists, kSubqueryText, false, "x EXISTS (", ")"},
    {"not exists", kNotExists, kSubqueryText, false, "x NOT EXISTS (", ")"},
};

TEST(SelectSubquery, FillsTheChosenKindsFieldWithOnePairOfParentheses)
{
    const std::string nested = Statement("a", "t");
    for (const SubqueryCase& c : kSubqueryCases) {
        CSelectDlg dlg;
        CString shown;
        RunBuilder(dlg, {[&](Window& w) {
                      // Chosen before the subquery button is pressed, because the kind decides
                      // which field receives the nested statement.
                      w.Click(c.kind);
                      // Only the comparison uses the operator; the other kinds must come out the
                      // same with it chosen.
                      w.Choose(kOperator, "=");
                      // Runs the nested builder to its end before returning, so the field can be
                      // read on the next line.
                      w.Click(kSubquery);
                      shown = w.Text(c.field);
                      // An IN condition takes its values from the list and not from the edit, so
                      // the statement has to be added there first.
                      if (c.field == kInValue)
                          w.Click(kAddInValue);
                      w.Type(kCondColumn, "x");
                      w.Click(kAddCondition);
                      w.Ok();
                  },
                  NestedAFromT()});
        EXPECT_EQ(shown.str(), c.inParentheses ? "(" + nested + ")" : nested) << c.name;
        EXPECT_EQ(dlg.Composed().str(), Statement("", "", c.before + nested + c.after)) << c.name;
    }
}

TEST(SelectSubquery, KindsWithoutAFieldDiscardTheNestedStatement)
{
    // 0 stands for no kind chosen. BETWEEN and NOT BETWEEN have value boxes of their own, yet a
    // nested statement goes into neither of them.
    for (int kind : std::vector<int>{0, kIsNotNull, kIsNull, kBetween, kNotBetween}) {
        CSelectDlg dlg;
        std::vector<CString> after;
        RunBuilder(dlg, {[&](Window& w) {
                      if (kind)
                          w.Click(kind);
                      // Each box gets its own id as text, so a box that was overwritten, or
                      // swapped with another, can be told from the result.
                      for (int id : {kCompareValue, kBetweenLow, kBetweenHigh, kLikePattern, kInValue, kSubqueryText})
                          w.Type(id, "f" + CString(std::to_string(id)));
                      w.Click(kSubquery);
                      for (int id : {kCompareValue, kBetweenLow, kBetweenHigh, kLikePattern, kInValue, kSubqueryText})
                          after.push_back(w.Text(id));
                      w.Cancel();
                  },
                  NestedAFromT()});
        std::vector<std::string> texts;
        for (const CString& t : after)
            texts.push_back(t.str());
        // The numbers are the control ids of the six boxes in the order of the loop. They change
        // along with the ids in the header.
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
    RunBuilder(dlg, {
                 // The outer builder: an EXISTS condition from the first subquery.
                 [&](Window& w) {
                     AddColumn(w, "name");
                     AddTable(w, {"emp", "e"});
                     w.Click(kExists);
                     // Runs the scripts of level 1 and level 2 before it returns, as level 1 opens
                     // level 2 from inside its own run.
                     w.Click(kSubquery);
                     existsField = w.Text(kSubqueryText);
                     // No column has been typed, so the condition starts with the blank before
                     // EXISTS.
                     w.Click(kAddCondition);
                     // Typed, not yet transferred, and kept through a cancelled subquery.
                     w.Click(kCompare);
                     w.Type(kCompareValue, "typed");
                     w.Type(kCondColumn, "pending");
                     w.Click(kHostVariable);
                     // Takes the last script, the one that cancels. The kind is now a comparison,
                     // so a confirmed statement would have replaced the text "typed".
                     w.Click(kSubquery);
                     compareAfterCancel = w.Text(kCompareValue);
                     existsAfterCancel = w.Text(kSubqueryText);
                     columnAfterCancel = w.Text(kCondColumn);
                     hostAfterCancel = w.Checked(kHostVariable);
                     // The cancelled builder adds a 9 to its own value list. This one must stay
                     // empty, which shows that the builders do not share their lists.
                     inValuesAfterCancel = w.Items(kInValueList);
                     // The pending comparison was not added, so the statement ends with the EXISTS
                     // condition.
                     w.Ok();
                 },
                 // Level 1: a comparison with the second-level subquery.
                 [&](Window& w) {
                     AddColumn(w, "*");
                     AddTable(w, "dept");
                     w.Click(kCompare);
                     w.Choose(kOperator, "=");
                     w.Click(kSubquery);
                     // The comparison field holds the level 2 statement in its parentheses, ready
                     // to stand after "id =".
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
                     steps::AddInValue(w, "9");
                     w.Cancel();
                 },
             });
    const std::string level2 = Statement("max(id)", "dept");
    EXPECT_EQ(level1Value.str(), "(" + level2 + ")");
    // The EXISTS field holds the level 1 statement without a pair of its own around it; the
    // parentheses come with the condition, as the last check shows.
    EXPECT_EQ(existsField.str(), Statement("*", "dept", "id =(" + level2 + ")"));
    EXPECT_EQ(compareAfterCancel.str(), "typed");
    EXPECT_EQ(existsAfterCancel.str(), existsField.str());
    EXPECT_EQ(columnAfterCancel.str(), "pending");
    EXPECT_TRUE(hostAfterCancel);
    EXPECT_TRUE(inValuesAfterCancel.empty());
    EXPECT_EQ(dlg.Composed().str(), Statement("name", "emp AS e", " EXISTS (" + existsField.str() + ")"));
}

TEST(SelectSubquery, FiftyBuildersOneInsideTheOtherCompleteAndUnwind)
{
    // Each level is a modal dialog opened from within the script of the one before, so fifty of
    // them are open at once when the innermost confirms.
    constexpr int kDepth = 50;
    std::vector<harness::Script> scripts;
    // The level is captured by value because the scripts run long after this loop has finished.
    for (int level = 0; level < kDepth; ++level)
        scripts.push_back([level](Window& w) {
            AddColumn(w, "c" + CString(std::to_string(level)));
            // The innermost builder, level 49, opens nothing and just confirms; from there on the
            // others finish one after the other.
            if (level + 1 < kDepth) {
                w.Click(kExists);
                w.Click(kSubquery);
                // Reached once everything below this level has been confirmed, so the subquery
                // field is filled by then.
                w.Click(kAddCondition);
            }
            w.Ok();
        });
    CSelectDlg dlg;
    EXPECT_EQ(RunBuilder(dlg, std::move(scripts)), IDOK);
    // With the outermost dialog gone no level may have stayed registered as the active dialog,
    // which would point to a window that is closed.
    EXPECT_EQ(CDialog::ActiveDialog(), nullptr);
    // Each level's statement holds the one below it as its EXISTS condition.
    std::string expected = Statement("c" + std::to_string(kDepth - 1), "");
    // Built from the inside out: c49 stands alone without a condition, then c48 holds it in
    // EXISTS, and so on up to c0.
    for (int level = kDepth - 2; level >= 0; --level)
        expected = Statement("c" + std::to_string(level), "", " EXISTS (" + expected + ")");
    EXPECT_EQ(dlg.Composed().str(), expected);
}

// ---- the menu command ------------------------------------------------------------------

TEST(SelectCommand, ShowsTheStatementInTheOutput)
{
    // Goes through the menu command instead of creating the dialog directly, so the step from the
    // confirmed builder to the displayed statement is covered as well.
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
    // The session records the text in two places, and both have to hold the plain statement with
    // nothing added. Reading with at() makes a missing entry fail the test with an exception
    // instead of reading past the end.
    EXPECT_EQ(s.output.at(0), Statement("id", "emp", "name IS NOT NULL"));
    EXPECT_EQ(s.shown.at(0), Statement("id", "emp", "name IS NOT NULL"));
}

}  // namespace
