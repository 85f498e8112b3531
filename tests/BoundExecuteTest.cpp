// The statements with bound parameters, driven from the main window's menu: the builders in
// their placeholder form behind each language's dialog, the list of variables they hand over,
// a statement and variables typed by hand, and what the builders and OK refuse.
#include "app/Commands.h"
#include "app/ShellIds.h"
#include "framework/qt/DialogWindow.h"
#include "serverpages/BoundExecuteComposer.h"
#include "serverpages/Literals.h"
#include "serverpages/ServerPageIds.h"
#include "sql/BoundVariables.h"
#include "sql/DeleteDlg.h"
#include "sql/InsertDlg.h"
#include "sql/SelectDlg.h"
#include "sql/SqlIds.h"
#include "sql/UpdateDlg.h"
#include "tests/harness/Commands.h"
#include "tests/harness/Runs.h"

#include <QLineEdit>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using namespace steps;
using harness::Window;
namespace cmd = shell_ids::cmd;
namespace bound = server_page_ids::bound_execute;
namespace sel = sql_ids::select_builder;
namespace ins = sql_ids::insert_builder;
namespace upd = sql_ids::update_builder;
namespace del = sql_ids::delete_builder;

using Rows = std::vector<std::vector<QString>>;

// The dialog of `command` with the connection `conn` typed, its statement made by the builder
// behind `button` (whose windows follow), then confirmed; `listed` gets the variable list as
// the dialog shows it before OK.
std::string Through(int command, const char* conn, int button, Windows builder, Rows* listed = nullptr)
{
    // The scripts stand in the order their windows open: the language's dialog first, then the
    // builder windows, which open while its Click on the builder's button is still running. That
    // is why the rest of this script sees the builder's finished statement and variables.
    Windows windows;
    // The captures are copies, but listed is a pointer, so the rows still land in the caller's
    // vector. The result name is left as the dialog seeds it, and the expected texts rely on that.
    windows.emplace_back(TemplateOf(command), [=](Window& w) {
        w.Type(bound::kConn, conn);
        w.Click(button);
        // The list is read between the builder's return and OK, while the dialog is still open to
        // be asked. A caller that passes no listed skips the reading.
        if (listed)
            *listed = w.Rows(bound::kVariables);
        w.Ok();
    });
    // The builder's scripts were taken by value, so they can be moved out one by one behind the
    // dialog's own script.
    for (auto& window : builder)
        windows.push_back(std::move(window));
    // FromMenu runs the command with these scripts and returns the text it wrote. The tests below
    // get "" from it when the dialog is cancelled.
    return FromMenu(command, std::move(windows));
}

// Wraps AppendSelect, which adds to an existing list, so that a query can be written directly as
// an argument of Through. A test whose list already holds other windows calls AppendSelect itself.
Windows SelectWindows(const Query& q)
{
    Windows windows;
    AppendSelect(q, windows);
    return windows;
}

// One language's text of the same entries, with the connection and result names the dialog
// is seeded with.
struct LanguageText {
    // Picks the menu command and, through TemplateOf, the dialog whose script runs. It also labels
    // a failed comparison.
    int command;
    // Read by the tests that call the composer directly; those that go through the menu use the
    // command instead.
    BoundLanguage language;
    const char* result;  // the dialog's seed
    // The whole expected text, compared exactly, so tabs, the CRLF line ends and the final line
    // break all count.
    const char* code;
};

// The text of what was collected, or "" when it is refused.
std::string Text(const fw::Composition<>& composition)
{
    // A refusal makes get_if return null. The check is an EXPECT because gtest's ASSERT macros
    // return without a value and so cannot stand in a function that returns a string. The ""
    // handed back then fails the caller's comparison too, instead of a null pointer being read.
    const CString* text = std::get_if<CString>(&composition);
    EXPECT_NE(text, nullptr);
    return text ? text->str() : std::string();
}

// ---- every builder through a language ---------------------------------------------------

// Each value-taking kind of SELECT, a subquery with its own variable last: seven "?" in the
// order they stand, each variable of its kind.
TEST(BoundExecute, PdoRunsTheSelectBuilderWithEveryValueKindAndASubquery)
{
    // Filled by Through just before OK, so one run checks both the list on screen and the order in
    // which the text binds it.
    Rows listed;
    const std::string code = Through(
        cmd::kPdoExecute, "db", bound::kSelect,
        SelectWindows({{{"id"}, {"name"}},
                       {{"emp"}},
                       {Host(Compare("id", ">", "minId")), Host(Between("salary", "lo", "hi")), Host(Like("name", "pat")),
                        Host(In("dept", {"d1", "$d2"})),
                        Compare("boss", "=", Query{{{"id"}}, {{"emp"}}, {Host(Compare("name", "=", "who"))}})}}),
        &listed);
    // The marks add up as 1 for the comparison, 2 for BETWEEN, 1 for LIKE, 2 for IN and 1 for the
    // subquery, seven in all, and execute gets seven names in that order. A "$" is put before a
    // name typed without one, while "$d2" keeps the one it has.
    EXPECT_EQ(code,
              "$stmt = $db->prepare(\"SELECT id,name FROM emp where id >? and salary BETWEEN ? AND ? and name LIKE ? and "
              "dept IN (?,?) and boss =(SELECT id FROM emp where name =?)\");\r\n"
              "$stmt->execute([$minId, $lo, $hi, $pat, $d1, $d2, $who]);\r\n"
              "foreach ($stmt as $row) {\r\n"
              "\t// one row: $row[\"column\"]\r\n"
              "}\r\n");
    // The list keeps the names as they were typed, so "$d2" has its "$" and "minId" has none. The
    // kind follows the sort of condition and not the column: LIKE and IN values are text,
    // comparisons and BETWEEN ends are integers. So who is an integer although it is compared with
    // a name.
    EXPECT_EQ(listed, (Rows{{"minId", "整数"}, {"lo", "整数"}, {"hi", "整数"}, {"pat", "文本"}, {"d1", "文本"},
                            {"$d2", "文本"}, {"who", "整数"}}));
}

// Unmarked values as the legacy form writes them (a string quoted, its quote doubled); the
// types of bind_param from the kinds.
TEST(BoundExecute, MysqliRunsTheInsertBuilder)
{
    // Two of the four values are marked as host variables. Only those two may become "?"; the
    // other two have to be written into the statement itself.
    Windows windows;
    AppendInsert("people",
                 {{.field = "name", .value = "$name", .isString = true, .hostVariable = true},
                  {.field = "age", .value = "age", .hostVariable = true},
                  {.field = "note", .value = "it's", .isString = true},
                  {.field = "id", .value = "7"}},
                 windows);
    // The type string "si" has one letter for each "?": s for $name, ticked as a string, and i for
    // $age, which is not. The values 'it''s' and 7 are already in the SQL, so a letter for either
    // would make bind_param's count wrong.
    EXPECT_EQ(Through(cmd::kMysqliExecute, "conn", bound::kInsert, std::move(windows)),
              "$stmt = $conn->prepare(\"Insert into people(name,age,note,id) values(?,?,'it''s',7)\");\r\n"
              "$stmt->bind_param(\"si\", $name, $age);\r\n"
              "$stmt->execute();\r\n");
}

// SELECT has no "值为字符串": a compared variable is an integer until its kind is changed in
// the list, row by row, through 小数 and 文本 and round again.
TEST(BoundExecute, AVariablesKindIsChangedInTheList)
{
    Windows windows;
    // Through confirms right after the builder returns, so this test writes its own dialog script
    // to work on the list before OK. The builder's windows are appended below, before FromMenu
    // starts running any of them.
    windows.emplace_back(bound::kMysqliTemplate, [](Window& w) {
        w.Click(bound::kSelect);
        // The first Down puts the list on its first row, who, which the toggle button then acts
        // on.
        w.Key(bound::kVariables, Qt::Key_Down);
        // The kinds as they follow the initial 整数. The third click comes back to 整数, which proves
        // the round, and the fifth leaves 文本 for the text checked at the end.
        const char* const steps[] = {"小数", "文本", "整数", "小数", "文本"};
        for (const char* kind : steps) {
            w.Click(bound::kToggleKind);
            // Both rows are compared after each click: who has to take the next kind while n stays
            // an integer. The row also has to stay selected after the change, or the next click
            // would not reach it.
            EXPECT_EQ(w.Rows(bound::kVariables), (Rows{{"who", kind}, {"n", "整数"}}));
        }
        // One more Down moves from who to n, and a single click there takes 整数 to 小数 without
        // touching who.
        w.Key(bound::kVariables, Qt::Key_Down);
        w.Click(bound::kToggleKind);
        EXPECT_EQ(w.Rows(bound::kVariables), (Rows{{"who", "文本"}, {"n", "小数"}}));
        w.Ok();
    });
    AppendSelect({{{"id"}}, {{"emp"}}, {Host(Compare("name", "=", "who")), Host(Compare("id", ">", "n"))}}, windows);
    // The kinds chosen in the list reach bind_param: 文本 gives s and 小数 gives d, so "sd" stands
    // where the untouched list would have given "ii".
    EXPECT_EQ(FromMenu(cmd::kMysqliExecute, std::move(windows)),
              "$stmt = $conn->prepare(\"SELECT id FROM emp where name =? and id >?\");\r\n"
              "$stmt->bind_param(\"sd\", $who, $n);\r\n"
              "$stmt->execute();\r\n"
              "$result = $stmt->get_result();\r\n"
              "foreach ($result as $row) {\r\n"
              "\t// one row: $row[\"column\"]\r\n"
              "}\r\n");
}

// The assignments stand before the conditions, and so do their variables, in whatever order
// they were added.
TEST(BoundExecute, JdbcRunsTheUpdateBuilderAssignmentsFirst)
{
    Windows windows;
    // The condition is added before the assignments on purpose. If variables were simply kept in
    // the order of entry, empId would be bound to the mark of name.
    windows.emplace_back(upd::kTemplate, [](Window& w) {
        w.Type(upd::kTable, "emp");
        AddUpdateCondition(w, {.field = "id", .op = "=", .value = "empId", .hostVariable = true});
        AddAssignment(w, {.field = "name", .value = "newName", .isString = true, .hostVariable = true});
        AddAssignment(w, {.field = "grade", .value = "B", .isString = true});
        w.Ok();
    });
    // The text has name=? before id=?, so index 1 is newName and index 2 is empId. The unmarked
    // grade is written as 'B' and takes no index. A value ticked as a string is bound with
    // setString, the other with setLong.
    EXPECT_EQ(Through(cmd::kJdbcExecute, "con", bound::kUpdate, std::move(windows)),
              "try (PreparedStatement stmt = con.prepareStatement(\"Update emp Set name=?,grade='B' where id=?\")) {\r\n"
              "\tstmt.setString(1, newName);\r\n"
              "\tstmt.setLong(2, empId);\r\n"
              "\tstmt.executeUpdate();\r\n"
              "} catch (SQLException ex) {\r\n"
              "\tout.println(ex.toString());\r\n"
              "}\r\n");
}

// DELETE with a subquery from its "查询" button holding a variable of its own.
TEST(BoundExecute, AdoRunsTheDeleteBuilderWithASubquery)
{
    // The first condition has an empty connector because nothing stands before it; OR joins the
    // second. The subquery takes the place of a value, and its own variable, top, has to come
    // after who, as its mark does in the text.
    Windows windows;
    AppendDelete("emp",
                 {{.field = "name", .op = "=", .value = "who", .connector = "", .isString = true, .hostVariable = true},
                  {.field = "dept",
                   .op = "IN",
                   .connector = "OR",
                   .query = Sub({{{"id"}}, {{"dept"}}, {Host(Compare("floor", "<", "top"))}})}},
                 windows);
    // The parameters are appended in the order of the marks, who and then top. The size of a text
    // parameter comes from the value when the page runs: joining "" turns a Null into an empty
    // string, and the added 1 keeps the size above zero for it, so an empty who gives size 1.
    EXPECT_EQ(Through(cmd::kAdoExecute, "cnn", bound::kDelete, std::move(windows)),
              "Set cmd = Server.CreateObject(\"ADODB.Command\")\r\n"
              "Set cmd.ActiveConnection = cnn\r\n"
              "cmd.CommandText = \"DELETE FROM emp WHERE name=? OR dept IN(SELECT id FROM dept where floor <?)\"\r\n"
              "cmd.Parameters.Append cmd.CreateParameter(\"p1\", 202, 1, Len(who & \"\") + 1, who)\r\n"
              "cmd.Parameters.Append cmd.CreateParameter(\"p2\", 20, 1, 0, top)\r\n"
              "cmd.Execute\r\n");
}

// A SELECT reads its rows into the result variable; with no marked value there is nothing to
// bind.
const LanguageText kSelectAllTexts[] = {
    {cmd::kPdoExecute, BoundLanguage::Pdo, "stmt",
     "$stmt = $conn->prepare(\"SELECT * FROM t\");\r\n"
     "$stmt->execute();\r\n"
     "foreach ($stmt as $row) {\r\n"
     "\t// one row: $row[\"column\"]\r\n"
     "}\r\n"},
    {cmd::kMysqliExecute, BoundLanguage::Mysqli, "result",
     "$stmt = $conn->prepare(\"SELECT * FROM t\");\r\n"
     "$stmt->execute();\r\n"
     "$result = $stmt->get_result();\r\n"
     "foreach ($result as $row) {\r\n"
     "\t// one row: $row[\"column\"]\r\n"
     "}\r\n"},
    {cmd::kJdbcExecute, BoundLanguage::Jdbc, "rs",
     "try (PreparedStatement stmt = conn.prepareStatement(\"SELECT * FROM t\")) {\r\n"
     "\ttry (ResultSet rs = stmt.executeQuery()) {\r\n"
     "\t\twhile (rs.next()) {\r\n"
     "\t\t\t// one row: rs.getString(\"column\")\r\n"
     "\t\t}\r\n"
     "\t}\r\n"
     "} catch (SQLException ex) {\r\n"
     "\tout.println(ex.toString());\r\n"
     "}\r\n"},
    {cmd::kAdoExecute, BoundLanguage::Ado, "rs",
     "Set cmd = Server.CreateObject(\"ADODB.Command\")\r\n"
     "Set cmd.ActiveConnection = conn\r\n"
     "cmd.CommandText = \"SELECT * FROM t\"\r\n"
     "Set rs = cmd.Execute\r\n"
     "Do While Not rs.EOF\r\n"
     "\t' one row: rs(\"column\")\r\n"
     "\trs.MoveNext\r\n"
     "Loop\r\n"},
};

TEST(BoundExecute, SelectsWithoutVariablesReadTheirRows)
{
    // One query serves the four languages, so the texts differ only in how each language prepares
    // it and walks the rows.
    const Query all = {{{"*"}}, {{"t"}}};
    for (const LanguageText& c : kSelectAllTexts) {
        // The list starts with a row that cannot come from the dialog. It is empty afterwards only
        // if Through really overwrote it with the dialog's own empty list.
        Rows listed = {{"stale"}};
        // Only the connection is typed, so the names $stmt, $result and rs in the expected texts
        // also check what each dialog seeds as its result name.
        EXPECT_EQ(Through(c.command, "conn", bound::kSelect, SelectWindows(all), &listed), c.code) << c.command;
        EXPECT_TRUE(listed.empty()) << c.command;
    }
}

// A statement typed with its "?" and two variables, "c" text and "more" a number; a "?" inside
// a quoted string or a comment is no parameter. Each typed character reaches the language's
// literal.
const CString kTypedStatement = "UPDATE t SET \"a\\b\" = ? WHERE x = 'why? $y %> z' /* ? */ AND d = ?";
const LanguageText kTypedTexts[] = {
    {cmd::kPdoExecute, BoundLanguage::Pdo, "stmt",
     "$stmt = $conn->prepare(\"UPDATE t SET \\\"a\\\\b\\\" = ? WHERE x = 'why? \\$y %> z' /* ? */ AND d = ?\");\r\n"
     "$stmt->execute([$c, $more]);\r\n"},
    {cmd::kMysqliExecute, BoundLanguage::Mysqli, "result",
     "$stmt = $conn->prepare(\"UPDATE t SET \\\"a\\\\b\\\" = ? WHERE x = 'why? \\$y %> z' /* ? */ AND d = ?\");\r\n"
     "$stmt->bind_param(\"si\", $c, $more);\r\n"
     "$stmt->execute();\r\n"},
    {cmd::kJdbcExecute, BoundLanguage::Jdbc, "rs",
     "try (PreparedStatement stmt = conn.prepareStatement(\"UPDATE t SET \\\"a\\\\b\\\" = ? WHERE x = 'why? $y "
     "%\\u003e z' /* ? */ AND d = ?\")) {\r\n"
     "\tstmt.setString(1, c);\r\n"
     "\tstmt.setLong(2, more);\r\n"
     "\tstmt.executeUpdate();\r\n"
     "} catch (SQLException ex) {\r\n"
     "\tout.println(ex.toString());\r\n"
     "}\r\n"},
    {cmd::kAdoExecute, BoundLanguage::Ado, "rs",
     "Set cmd = Server.CreateObject(\"ADODB.Command\")\r\n"
     "Set cmd.ActiveConnection = conn\r\n"
     "cmd.CommandText = \"UPDATE t SET \"\"a\\b\"\" = ? WHERE x = 'why? $y %\" & \"> z' /* ? */ AND d = ?\"\r\n"
     "cmd.Parameters.Append cmd.CreateParameter(\"p1\", 202, 1, Len(c & \"\") + 1, c)\r\n"
     "cmd.Parameters.Append cmd.CreateParameter(\"p2\", 20, 1, 0, more)\r\n"
     "cmd.Execute\r\n"},
};

// The same tables as in the dialog tests, composed without a window. When a text is wrong, this
// tells a fault of the composer from one of the dialog or the harness.
TEST(BoundExecuteComposer, Texts)
{
    // With no dialog to seed it, the result name is passed from the table. The last member is the
    // list of variables, empty here because the statement has no "?".
    for (const LanguageText& c : kSelectAllTexts)
        EXPECT_EQ(Text(ComposeBoundExecute(c.language, {"conn", c.result, "SELECT * FROM t", {}})), c.code) << c.command;
    // The order is what binds: c goes to the mark after SET and more to the one at the end. The
    // kinds are given here directly; in the dialog they come from the tick beside the name.
    const BoundVariables variables = {{"c", ValueKind::Text}, {"more", ValueKind::Integer}};
    for (const LanguageText& c : kTypedTexts)
        EXPECT_EQ(Text(ComposeBoundExecute(c.language, {"conn", c.result, kTypedStatement, variables})), c.code)
            << c.command;
}

// A WITH may end in a query or in an UPDATE: each text reads rows where there are some.
const LanguageText kWithTexts[] = {
    {cmd::kPdoExecute, BoundLanguage::Pdo, "stmt",
     "$stmt = $conn->prepare(\"WITH r AS (SELECT a FROM t) SELECT a FROM r\");\r\n"
     "$stmt->execute();\r\n"
     "if ($stmt->columnCount() > 0) {\r\n"
     "\tforeach ($stmt as $row) {\r\n"
     "\t\t// one row: $row[\"column\"]\r\n"
     "\t}\r\n"
     "}\r\n"},
    {cmd::kMysqliExecute, BoundLanguage::Mysqli, "result",
     "$stmt = $conn->prepare(\"WITH r AS (SELECT a FROM t) SELECT a FROM r\");\r\n"
     "$stmt->execute();\r\n"
     "$result = $stmt->get_result();\r\n"
     "if ($result !== false) {\r\n"
     "\tforeach ($result as $row) {\r\n"
     "\t\t// one row: $row[\"column\"]\r\n"
     "\t}\r\n"
     "}\r\n"},
    {cmd::kJdbcExecute, BoundLanguage::Jdbc, "rs",
     "try (PreparedStatement stmt = conn.prepareStatement(\"WITH r AS (SELECT a FROM t) SELECT a FROM r\")) {\r\n"
     "\tif (stmt.execute()) {\r\n"
     "\t\ttry (ResultSet rs = stmt.getResultSet()) {\r\n"
     "\t\t\twhile (rs.next()) {\r\n"
     "\t\t\t\t// one row: rs.getString(\"column\")\r\n"
     "\t\t\t}\r\n"
     "\t\t}\r\n"
     "\t} else {\r\n"
     "\t\t// rows changed: stmt.getUpdateCount()\r\n"
     "\t}\r\n"
     "} catch (SQLException ex) {\r\n"
     "\tout.println(ex.toString());\r\n"
     "}\r\n"},
    {cmd::kAdoExecute, BoundLanguage::Ado, "rs",
     "Set cmd = Server.CreateObject(\"ADODB.Command\")\r\n"
     "Set cmd.ActiveConnection = conn\r\n"
     "cmd.CommandText = \"WITH r AS (SELECT a FROM t) SELECT a FROM r\"\r\n"
     "Set rs = cmd.Execute\r\n"
     "If rs.State = 1 Then\r\n"
     "\tDo While Not rs.EOF\r\n"
     "\t\t' one row: rs(\"column\")\r\n"
     "\t\trs.MoveNext\r\n"
     "\tLoop\r\n"
     "End If\r\n"},
};

// The statement ends in a SELECT and still gets the conditional form, so the WITH alone decides.
// Each language asks at run time whether there are rows: PDO by its column count, mysqli by a
// result that is not false, JDBC by what execute returns, ADO by the state of the recordset.
TEST(BoundExecuteComposer, AWithIsWrittenForRowsOrNone)
{
    for (const LanguageText& c : kWithTexts)
        EXPECT_EQ(Text(ComposeBoundExecute(c.language, {"conn", c.result, "WITH r AS (SELECT a FROM t) SELECT a FROM r", {}})),
                  c.code)
            << c.command;
}

// A query is known by its first word after blanks, opening parentheses and comments, as the
// server reads them; the PDO text's ending shows which form it got.
TEST(BoundExecuteComposer, QueriesAreKnownByTheirFirstWord)
{
    // The ending for a statement known to return rows: the loop follows execute directly.
    constexpr char kRows[] = "$stmt->execute();\r\nforeach ($stmt as $row) {\r\n\t// one row: $row[\"column\"]\r\n}\r\n";
    // The ending for a WITH: the same loop, entered only when the statement came back with
    // columns.
    constexpr char kEither[] = "$stmt->execute();\r\nif ($stmt->columnCount() > 0) {\r\n\tforeach ($stmt as $row) {\r\n"
                               "\t\t// one row: $row[\"column\"]\r\n\t}\r\n}\r\n";
    // The ending for a statement run for its effect. It is also the beginning of the other two
    // endings, so the test has to compare everything up to the end of the text.
    constexpr char kRun[] = "$stmt->execute();\r\n";
    // The near misses matter most. "--x" has no blank after the dashes and is no comment, so the
    // SELECT on the next line is not the first word. "SELECTED" shows that the whole word is
    // matched. "desc" and "with" show that case is ignored, and "((select" that several
    // parentheses are passed over.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT 1", kRows},
        {"  ((select 1) UNION (SELECT 2))", kRows},
        {"/* SELECT? */ SHOW TABLES", kRows},
        {"# note\nEXPLAIN SELECT 1", kRows},
        {"-- note\nDESCRIBE t", kRows},
        {"desc t", kRows},
        {"VALUES (1), (2)", kRows},
        {"TABLE t", kRows},
        {"(WITH r AS (SELECT 1) SELECT * FROM r)", kEither},
        {"with r as (select 1 as x) update t set a = 1", kEither},
        {"UPDATE t SET a = 1", kRun},
        {"/* SELECT */ DELETE FROM t", kRun},
        {"--x\nSELECT 1", kRun},
        {"SELECTED = 1", kRun},
        {"CALL p()", kRun},
    };
    for (const auto& [statement, ending] : cases) {
        // PDO is enough here, as its three endings differ from each other. The variables can stay
        // empty because the one "?" in these statements is inside a comment.
        const std::string text = Text(ComposeBoundExecute(BoundLanguage::Pdo, {"conn", "stmt", statement, {}}));
        // The prepare line repeats the statement and is cut off, so one ending can serve many
        // statements. For a refused statement the text is "", find returns npos and substr throws,
        // which also fails the test.
        EXPECT_EQ(text.substr(text.find("$stmt->execute();")), ending)
            << statement;
    }
}

// The statement typed and the variables added by hand reach the text, in each dialog.
TEST(BoundExecute, TypedStatementAndVariablesInEachLanguagesLiteral)
{
    for (const LanguageText& c : kTypedTexts) {
        Windows windows;
        // The script refers to c and runs inside FromMenu below, within the same turn of the loop.
        // Connection and result are not typed, so the dialog's seeds stand in the text.
        windows.emplace_back(TemplateOf(c.command), [&](Window& w) {
            w.Type(bound::kSql, kTypedStatement);
            // Adding c as text first and more second gives the order of the marks. The name field
            // and the tick are then looked at before the second name is typed, since a tick left
            // over would turn more into text.
            AddBoundVariable(w, "c", true);
            EXPECT_EQ(w.Text(bound::kVariable), "");  // ready for the next one
            EXPECT_FALSE(w.Checked(bound::kVariableIsString));
            AddBoundVariable(w, "more", false);
            w.Ok();
        });
        // The same expected texts as in the composer's test, now reached through the dialog's
        // fields.
        EXPECT_EQ(FromMenu(c.command, std::move(windows)), c.code) << c.command;
    }
}

// The connection and result names typed reach the text, PHP's written with their "$".
TEST(BoundExecute, TypedNamesReachTheText)
{
    // One PHP and one VBScript case, enough to show both ways of writing a name.
    const struct {
        int command;
        const char* result;
        const char* code;
    } cases[] = {
        {cmd::kMysqliExecute, "$rows",
         "$stmt = $db->prepare(\"SELECT a FROM t\");\r\n"
         "$stmt->execute();\r\n"
         "$rows = $stmt->get_result();\r\n"
         "foreach ($rows as $row) {\r\n"
         "\t// one row: $row[\"column\"]\r\n"
         "}\r\n"},
        {cmd::kAdoExecute, "recs",
         "Set cmd = Server.CreateObject(\"ADODB.Command\")\r\n"
         "Set cmd.ActiveConnection = db\r\n"
         "cmd.CommandText = \"SELECT a FROM t\"\r\n"
         "Set recs = cmd.Execute\r\n"
         "Do While Not recs.EOF\r\n"
         "\t' one row: recs(\"column\")\r\n"
         "\trecs.MoveNext\r\n"
         "Loop\r\n"},
    };
    for (const auto& c : cases) {
        Windows windows;
        windows.emplace_back(TemplateOf(c.command), [&](Window& w) {
            w.Type(bound::kConn, "db");
            // Typing replaces the seeded name. The new name has to appear wherever the old one
            // did: in the assignment, in the loop and in the comment inside the loop.
            w.Type(bound::kResult, c.result);
            w.Type(bound::kSql, "SELECT a FROM t");
            w.Ok();
        });
        // The connection typed as "db" becomes $db in PHP, while "$rows" keeps its single "$".
        // VBScript takes both names as they are.
        EXPECT_EQ(FromMenu(c.command, std::move(windows)), c.code) << c.command;
    }
}

// The literals' own escapes, line breaks included, which the one-line statement edit does not
// take but a literal must carry.
TEST(BoundExecute, StringLiteralsEscapeForTheirLanguage)
{
    // One value with each character that some language has to treat: a quote, a backslash, a "$",
    // a carriage return, a line feed and "%>".
    const CString value = "a\"b\\c$d\r\ne%>f";
    // In double quotes PHP would read $d as a variable, so the "$" is escaped. "%>" is left alone.
    EXPECT_EQ(PhpStringLiteral(value), "\"a\\\"b\\\\c\\$d\\r\\ne%>f\"");
    EXPECT_EQ(JavaStringLiteral(value), "\"a\\\"b\\\\c$d\\r\\ne%\\u003ef\"");
    // VBScript has no backslash escapes: a quote is doubled and the backslash stays single. Line
    // breaks have to leave the string and be joined as vbCr and vbLf, which puts an empty string
    // between the two.
    EXPECT_EQ(VbStringLiteral(value), "\"a\"\"b\\c$d\" & vbCr & \"\" & vbLf & \"e%\" & \">f\"");
}

// ---- what the builders refuse -------------------------------------------------------------

struct Refusal {
    const char* name;
    // The template of the builder window. It selects both the dialog object that is run and the
    // window its script is meant for.
    int builder;
    harness::Script entry;  // adds the entry that is refused, then confirms
    const char* message;
    const char* statement;  // composed without it
};

// Lets PrintToString show the case by its name in a failure; without this operator gtest would
// print the bytes of the struct. It has to stand in the namespace of Refusal to be found.
std::ostream& operator<<(std::ostream& os, const Refusal& r) { return os << r.name; }

// Shared by the cases where the value itself is not a plain name. Conditions that can take no
// variable at all have messages of their own.
constexpr char kNotAVariable[] =
    "标为“值为主变量”的值必须是程序里的一个变量名：字母、数字和下划线，不以数字开头（PHP 的变量可带 $）。"
    "一个参数只能代替一个值，子查询这样的SQL文本不能由变量提供。请改成变量名，或取消“值为主变量”。";

harness::Script SelectFromT(Condition c)
{
    // The condition is captured by copy because the script runs after this function has returned.
    return [c](Window& w) {
        AddColumn(w, "a");
        AddTable(w, "t");
        AddCondition(w, c);
        // Looked at before OK: the refused condition must not have entered the list. OK then still
        // works, and the statement is composed from the column and the table alone.
        EXPECT_TRUE(w.Rows(sel::kConditionList).empty());
        w.Ok();
    };
}

TEST(BoundBuilders, RefuseWhatNoParameterCanCarry)
{
    // Each entry has to bring up exactly one message, as one script for the box is supplied per
    // case. In the BETWEEN case lo is a good name but 9 is not, and the whole condition is refused
    // instead of being bound by half.
    const Refusal cases[] = {
        {"EXISTS from a variable", sel::kTemplate, SelectFromT(Host(Exists("subquery"))),
         "EXISTS 和 NOT EXISTS 的子查询是SQL文本，不能由变量提供：一个参数只能代替一个值。"
         "请取消“值为主变量”，用“生成子查询,请先选中要生成的选项”按钮生成子查询。",
         "SELECT \r\na\r\n FROM t\r\n"},
        {"a comparison with an expression", sel::kTemplate, SelectFromT(Host(Compare("a", "=", "x + 1"))), kNotAVariable,
         "SELECT \r\na\r\n FROM t\r\n"},
        {"BETWEEN with one bound end", sel::kTemplate, SelectFromT(Host(Between("a", "lo", "9"))), kNotAVariable,
         "SELECT \r\na\r\n FROM t\r\n"},
        {"an IN value quoted", sel::kTemplate,
         [](Window& w) {
             AddColumn(w, "a");
             AddTable(w, "t");
             // The box is ticked before the value is added, because an IN value is checked when it
             // enters the value list and not when the condition is added.
             w.SetCheck(sel::kHostVariable, true);
             AddInValue(w, "'x'");
             EXPECT_TRUE(w.Items(sel::kInValueList).empty());
             w.Ok();
         },
         kNotAVariable, "SELECT \r\na\r\n FROM t\r\n"},
        {"an INSERT value starting with a digit", ins::kTemplate,
         [](Window& w) {
             // With its only pair refused, the INSERT is composed with empty brackets; the table
             // name typed before stays.
             w.Type(ins::kTable, "t");
             AddPair(w, {.field = "a", .value = "1x", .hostVariable = true});
             EXPECT_TRUE(w.Rows(ins::kList).empty());
             w.Ok();
         },
         kNotAVariable, "Insert into t() values()"},
        {"an IN list from a variable", del::kTemplate,
         [](Window& w) {
             // Only the list as a whole is refused. Single values of an IN can be variables in the
             // SELECT builder, where each one gets its own mark.
             w.Type(del::kTable, "t");
             AddDeleteCondition(w, {.field = "id", .op = "IN", .value = "ids", .connector = "", .hostVariable = true});
             EXPECT_TRUE(w.Rows(del::kList).empty());
             w.Ok();
         },
         "IN 和 NOT IN 的列表是SQL文本，不能整个由一个变量提供：一个参数只能代替一个值。"
         "请取消“值为主变量”写出列表，或用“查询”按钮生成子查询。",
         "DELETE FROM t WHERE "},
        {"IS NULL with a variable", upd::kTemplate,
         [](Window& w) {
             // The unmarked assignment is accepted and has to survive the refusal of the
             // condition, so the expected statement has a Set and no condition.
             w.Type(upd::kTable, "t");
             AddAssignment(w, {.field = "a", .value = "1"});
             AddUpdateCondition(w, {.field = "b", .op = "IS NULL", .value = "v", .hostVariable = true});
             EXPECT_TRUE(w.Rows(upd::kCondList).empty());
             w.Ok();
         },
         "IS NULL 和 IS NOT NULL 后面没有值，不能用主变量。请取消“值为主变量”。", "Update t Set a=1"},
    };
    for (const Refusal& r : cases) {
        SCOPED_TRACE(::testing::PrintToString(r));
        QString message;
        // A value that is no icon, so a message that did not appear cannot pass for a warning.
        int icon = -1;
        Windows windows = {{r.builder, r.entry}, {harness::kMessageBox, [&](Window& box) {
                                                      message = box.MessageText();
                                                      icon = box.MessageIcon();
                                                      box.Accept();
                                                  }}};
        // One dialog of each builder is made for each case and only one of them is run, so nothing
        // entered in one case can reach the next.
        CSelectDlg select;
        CSqlInsertDlg insert;
        CSqlUpdateDlg update;
        CSqlDeleteDlg remove;
        // The casts bring the four classes to their common base, as the conditional operator needs
        // one type. A template that is none of the first three falls to the DELETE builder, so a
        // case for a further builder needs a branch here.
        CValueBuilderDlg& dlg = r.builder == sel::kTemplate   ? static_cast<CValueBuilderDlg&>(select)
                                : r.builder == ins::kTemplate ? static_cast<CValueBuilderDlg&>(insert)
                                : r.builder == upd::kTemplate ? static_cast<CValueBuilderDlg&>(update)
                                                              : static_cast<CValueBuilderDlg&>(remove);
        // Has to come before the dialog runs: it switches the builder from splicing names into the
        // text to writing "?", and the refusals belong to that form.
        dlg.UsePlaceholders();
        // A refusal does not spoil the dialog: OK afterwards ends it normally.
        EXPECT_EQ(harness::RunDialog(dlg, std::move(windows)), IDOK);
        EXPECT_EQ(message.toStdString(), r.message);
        EXPECT_EQ(icon, static_cast<int>(QMessageBox::Warning));
        EXPECT_EQ(dlg.Composed().str(), r.statement);
        // Nothing of a refused entry may stay behind, not even the valid lo of the BETWEEN case; a
        // variable without its "?" would shift or unbalance the binding.
        EXPECT_TRUE(dlg.Variables().empty());
    }
}

// The legacy commands' builders splice as before: the same entries, no refusal.
TEST(BoundBuilders, LegacyFormIsUnchanged)
{
    // Without placeholders the names are spliced in by closing the string, joining the name and
    // opening it again, with "+" for EXISTS and "&" for BETWEEN. An EXISTS with a variable is
    // accepted here, though the placeholder form refuses it. The uneven blanks are part of the
    // text that is compared.
    EXPECT_EQ(Select({{{"a"}}, {{"t"}}, {Host(Exists("sub")), Host(Between("a", "lo", "hi"))}}),
              "SELECT \r\na\r\n FROM t\r\n where  EXISTS (\" +sub+ \") and a BETWEEN \" & lo & \" AND  \" & hi & \"\r\n");
}

// ---- what OK refuses ----------------------------------------------------------------------

struct ComposerRefusal {
    const char* name;
    BoundLanguage language;
    // Connection, result name, statement and variables, in this order.
    BoundExecuteInput in;
    // The message, the values put into it and the field to go back to. All three are compared, so
    // a right message that points to the wrong field fails.
    fw::Refusal refusal;
    const char* message;  // as it is shown
};

std::ostream& operator<<(std::ostream& os, const ComposerRefusal& r) { return os << r.name; }

// The first name, statement or count that cannot run is refused, with the field to go back to.
TEST(BoundExecuteComposer, RefusesNamesAndCountsThatCannotRun)
{
    // Each case has one thing wrong. The result name is checked even for a DELETE, whose text does
    // not use it, which is why "class" is refused there. VBScript ignores case, so CMD would be
    // the same variable as the command object cmd; in PHP "stmt" and "$stmt" both end up as $stmt.
    // In the last case the quoted '?' is not counted, which gives two marks against one variable.
    const ComposerRefusal cases[] = {
        {"PHP connection", BoundLanguage::Pdo, {"my-db", "stmt", "DELETE FROM t", {}},
         {bound::kPhpName, {{"name", "my-db"}}, bound::kConn},
         "“my-db”不是 PHP 的变量名：变量名由字母、数字和下划线组成，不以数字开头，前面可带 $。"},
        {"Java keyword", BoundLanguage::Jdbc, {"conn", "class", "DELETE FROM t", {}},
         {bound::kJavaName, {{"name", "class"}}, bound::kResult},
         "“class”不是 Java 的变量名：变量名由字母、数字、_ 和 $ 组成，不以数字开头，也不能是 Java 的关键字。"},
        {"VBScript result named as the command, in capitals", BoundLanguage::Ado, {"conn", "CMD", "DELETE FROM t", {}},
         {bound::kNameTaken, {{"name", "CMD"}}, bound::kResult}, "“CMD”已是代码里语句对象的名字，请换一个变量名。"},
        {"mysqli result named as the statement", BoundLanguage::Mysqli, {"conn", "$stmt", "DELETE FROM t", {}},
         {bound::kNameTaken, {{"name", "$stmt"}}, bound::kResult}, "“$stmt”已是代码里语句对象的名字，请换一个变量名。"},
        {"mysqli result named as the statement without its $", BoundLanguage::Mysqli,
         {"conn", "stmt", "DELETE FROM t", {}}, {bound::kNameTaken, {{"name", "stmt"}}, bound::kResult},
         "“stmt”已是代码里语句对象的名字，请换一个变量名。"},
        {"a builder's variable VBScript cannot name", BoundLanguage::Ado,
         {"conn", "rs", "DELETE FROM t WHERE a = ?", {{"名字", ValueKind::Text}}},
         {bound::kVbName, {{"name", "名字"}}, bound::kVariable},
         "“名字”不是 VBScript 的变量名：变量名由字母、数字和下划线组成，以字母开头，不超过 255 个字符，"
         "也不能是 VBScript 的关键字。"},
        {"no statement", BoundLanguage::Jdbc, {"conn", "rs", "", {}}, {bound::kNoStatement, {}, bound::kSql},
         "SQL语句是空的：请用 SELECT、INSERT、UPDATE 或 DELETE 按钮生成，或者直接填写。"},
        {"two marks, one variable", BoundLanguage::Ado,
         {"conn", "rs", "SELECT * FROM t WHERE a = ? AND b = '?' AND c = ?", {{"a", ValueKind::Integer}}},
         {bound::kCountMismatch, {{"marks", "2"}, {"variables", "1"}}, bound::kSql},
         "SQL语句中有 2 个参数（?），绑定变量有 1 个：两者必须一样多，按 ? 的顺序一一对应。"},
    };
    for (const ComposerRefusal& r : cases) {
        SCOPED_TRACE(::testing::PrintToString(r));
        const fw::Composition<> composed = ComposeBoundExecute(r.language, r.in);
        // An ASSERT, because std::get on a composition that holds text would throw; this way the
        // failure names the case and the reason.
        ASSERT_TRUE(std::holds_alternative<fw::Refusal>(composed));
        EXPECT_EQ(std::get<fw::Refusal>(composed), r.refusal);
        // The wording is built from the expected refusal, which the line above has shown to equal
        // the real one.
        EXPECT_EQ(fw::RefusalText(r.refusal).str(), r.message);
    }
}

// Where PDO's emulation or Connector/J reads another number of "?" than the server, the text
// is written by the server's count and OK says what to set.
TEST(BoundExecuteComposer, NotesWhereTheDriverCountsOtherwise)
{
    // The first statement has one "?" for the server and two for PDO's emulation, which counts the
    // one in backquotes. In the second "--?" is no comment to the server, so it counts one where
    // Connector/J counts none. The cases without a note are those where the counts agree, where
    // nothing is bound, or where the language is mysqli or ADO.
    const struct {
        BoundLanguage language;
        const char* sql;
        const char* note;  // nullptr: none
    } cases[] = {
        {BoundLanguage::Pdo, "SELECT `x?` FROM t WHERE id = ?",
         "MariaDB 读出 1 个参数（?），PDO 默认的模拟预处理却读出 2 个：它不认反引号里的名字、# 注释和 /*! */，"
         "-- 后也不要求空格，语句这样执行会出错。代码按 MariaDB 的读法写出；请在 new PDO 的选项里加上 "
         "PDO::ATTR_EMULATE_PREPARES => false，由服务器预处理语句。"},
        {BoundLanguage::Jdbc, "SELECT id FROM t WHERE id = 1 --?",
         "MariaDB 读出 1 个参数（?），Connector/J 在客户端预处理时却读出 0 个：它把 -- 后不带空格的部分和 /*! */ "
         "都当作注释，语句这样执行会出错。代码按 MariaDB 的读法写出；请在连接地址后加上 ?useServerPrepStmts=true，"
         "由服务器预处理语句，或在 -- 后加一个空格。"},
        {BoundLanguage::Pdo, "SELECT id FROM t WHERE id = ? -- why?", nullptr},
        // With no value to bind, PDO's emulation hands the statement on as it stands.
        {BoundLanguage::Pdo, "SELECT `x?` FROM t", nullptr},
        {BoundLanguage::Jdbc, "SELECT `x?` FROM t WHERE id = ? # why?", nullptr},
        {BoundLanguage::Mysqli, "SELECT `x?` FROM t WHERE id = ?", nullptr},
        {BoundLanguage::Ado, "SELECT id FROM t WHERE id = 1 --?", nullptr},
    };
    for (const auto& c : cases) {
        // The note depends on the language and the statement alone; it does not look at the
        // variables. An empty optional means there is nothing to say and is compared as "".
        const std::optional<fw::Refusal> note = BoundExecuteNote(c.language, c.sql);
        EXPECT_EQ(note ? fw::RefusalText(*note).str() : std::string(), c.note ? c.note : "") << c.sql;
    }
}

// OK shows the note and writes the text.
TEST(BoundExecute, OkSaysWherePdoCountsOtherwiseAndWritesTheText)
{
    QString message;
    Windows windows = {{bound::kPdoTemplate,
                        [](Window& w) {
                            // The same statement as in the first case above, this time with the
                            // one variable the server's count asks for, so OK has only the note to
                            // show and no refusal.
                            w.Type(bound::kSql, "SELECT `x?` FROM t WHERE id = ?");
                            AddBoundVariable(w, "id", false);
                            w.Ok();
                        }},
                       {harness::kMessageBox, [&](Window& box) {
                            message = box.MessageText();
                            box.Accept();
                        }}};
    // The dialog is not cancelled after the message, unlike in the tests of refusals: OK goes on
    // once the box is accepted, and the text still has one mark and one value.
    EXPECT_EQ(FromMenu(cmd::kPdoExecute, std::move(windows)),
              "$stmt = $conn->prepare(\"SELECT `x?` FROM t WHERE id = ?\");\r\n"
              "$stmt->execute([$id]);\r\n"
              "foreach ($stmt as $row) {\r\n"
              "\t// one row: $row[\"column\"]\r\n"
              "}\r\n");
    // Only the beginning is compared, which holds the two counts; the full wording is checked with
    // BoundExecuteNote.
    EXPECT_TRUE(message.startsWith("MariaDB 读出 1 个参数（?），PDO 默认的模拟预处理却读出 2 个")) << message.toStdString();
}

// A variable added by hand is of the kind ticked, when the language can name it.
TEST(BoundExecuteComposer, VariablesAddedByHand)
{
    // A ticked box gives text and an unticked one an integer; the third kind, 小数, is reached
    // through the list's button. The name is kept as typed, "$" included.
    EXPECT_EQ(std::get<BoundVariable>(ComposeBoundVariable(BoundLanguage::Pdo, "$c", TRUE)),
              (BoundVariable{"$c", ValueKind::Text}));
    EXPECT_EQ(std::get<BoundVariable>(ComposeBoundVariable(BoundLanguage::Jdbc, "more", FALSE)),
              (BoundVariable{"more", ValueKind::Integer}));
    // A refused name points to the field for the variable, not to the connection or the result,
    // although the rules for names are the same.
    EXPECT_EQ(std::get<fw::Refusal>(ComposeBoundVariable(BoundLanguage::Ado, "1x", FALSE)),
              (fw::Refusal{bound::kVbName, {{"name", "1x"}}, bound::kVariable}));
    EXPECT_EQ(std::get<fw::Refusal>(ComposeBoundVariable(BoundLanguage::Jdbc, "class", TRUE)),
              (fw::Refusal{bound::kJavaName, {{"name", "class"}}, bound::kVariable}));
}

struct OkRefusal {
    const char* name;
    int command;
    harness::Script fill;  // fills the dialog; OK follows
    const char* message;
    int focus;  // the field focused afterwards, its text selected
};

std::ostream& operator<<(std::ostream& os, const OkRefusal& r) { return os << r.name; }

// Fills a dialog so that only the field id is wrong. The default DELETE has no "?" and needs no
// variable, so it cannot cause a refusal of its own. The case without a statement passes "" for
// sql and a good result name.
harness::Script Typed(int id, const char* text, const char* sql = "DELETE FROM t")
{
    return [=](Window& w) {
        w.Type(bound::kSql, sql);
        w.Type(id, text);
    };
}

// The dialog shows the refusal, stays open and sends the user back to the field.
TEST(BoundExecute, OkRefusesNamesAndCountsThatCannotRun)
{
    // The same refusals as in the composer's test, reached by typing, so what is new here is the
    // dialog's part: the message, the focus and that it stays open.
    const OkRefusal cases[] = {
        {"PHP connection", cmd::kPdoExecute, Typed(bound::kConn, "my-db"),
         "“my-db”不是 PHP 的变量名：变量名由字母、数字和下划线组成，不以数字开头，前面可带 $。", bound::kConn},
        {"Java keyword", cmd::kJdbcExecute, Typed(bound::kResult, "class"),
         "“class”不是 Java 的变量名：变量名由字母、数字、_ 和 $ 组成，不以数字开头，也不能是 Java 的关键字。",
         bound::kResult},
        {"VBScript result named as the command, in capitals", cmd::kAdoExecute, Typed(bound::kResult, "CMD"),
         "“CMD”已是代码里语句对象的名字，请换一个变量名。", bound::kResult},
        {"mysqli result named as the statement", cmd::kMysqliExecute, Typed(bound::kResult, "$stmt"),
         "“$stmt”已是代码里语句对象的名字，请换一个变量名。", bound::kResult},
        {"no statement", cmd::kJdbcExecute, Typed(bound::kResult, "rs", ""),
         "SQL语句是空的：请用 SELECT、INSERT、UPDATE 或 DELETE 按钮生成，或者直接填写。", bound::kSql},
        {"two marks, one variable", cmd::kAdoExecute,
         [](Window& w) {
             w.Type(bound::kSql, "SELECT * FROM t WHERE a = ? AND b = '?' AND c = ?");
             AddBoundVariable(w, "a", false);
         },
         "SQL语句中有 2 个参数（?），绑定变量有 1 个：两者必须一样多，按 ? 的顺序一一对应。", bound::kSql},
    };
    for (const OkRefusal& r : cases) {
        SCOPED_TRACE(::testing::PrintToString(r));
        QString message;
        bool open = false, focused = false;
        // Two different starting values: if the field were not a line edit, neither would be set
        // and the comparison below would fail.
        QString selected = "?", typed;
        Windows windows = {{TemplateOf(r.command),
                            [&](Window& w) {
                                r.fill(w);
                                w.Ok();
                                // Read after Ok has returned, when the message box has already
                                // been accepted by its own script. A dialog that had closed in
                                // spite of the refusal would show here.
                                open = w.Dialog()->isVisible();
                                focused = w.HasFocus(r.focus);
                                if (auto* edit = qobject_cast<QLineEdit*>(w.Widget(r.focus))) {
                                    selected = edit->selectedText();
                                    typed = edit->text();
                                }
                                // The refused OK left the dialog open, so it has to be closed by
                                // hand for FromMenu to return; the cancelled command then writes
                                // nothing.
                                w.Cancel();
                            }},
                           {harness::kMessageBox, [&](Window& box) {
                                message = box.MessageText();
                                box.Accept();
                            }}};
        EXPECT_EQ(FromMenu(r.command, std::move(windows)), "");
        EXPECT_EQ(message.toStdString(), r.message);
        EXPECT_TRUE(open);
        EXPECT_TRUE(focused);
        // The whole text of the field is selected, so typing replaces it. For the empty statement
        // both are "".
        EXPECT_EQ(selected, typed);
    }
}

// A subquery's variables belong to the text the button put into the field: once that text is
// edited they are dropped, and OK counts the "?" left without a variable.
TEST(BoundExecute, AnEditedSubqueryLosesItsVariablesAndOkSaysSo)
{
    QString message;
    Rows listed = {{"stale"}};
    Windows windows;
    // The list is read after both builders have closed and before OK, which then shows the message
    // about the counts. Cancel closes the dialog that OK refused to close.
    windows.emplace_back(bound::kPdoTemplate, [&](Window& w) {
        w.Click(bound::kSelect);
        listed = w.Rows(bound::kVariables);
        w.Ok();
        w.Cancel();
    });
    windows.emplace_back(sel::kTemplate, [](Window& w) {
        AddColumn(w, "id");
        AddTable(w, "emp");
        w.Click(sel::kCompare);
        w.Choose(sel::kOperator, "=");
        // Opens a second SELECT builder for the subquery, whose script is appended below. When the
        // click returns, its text stands in the value field together with its variable.
        w.Click(sel::kSubquery);
        // One blank at the end is enough of an edit. The SQL means the same and keeps its "?", but
        // the text is no longer the one the button put in, so who is dropped. This has to happen
        // before the condition is added.
        w.Type(sel::kCompareValue, w.Text(sel::kCompareValue) + " ");
        w.Type(sel::kCondColumn, "boss");
        w.Click(sel::kAddCondition);
        w.Ok();
    });
    // The windows follow in the order they open: the dialog, the outer builder, the subquery's
    // builder and last the message from OK.
    AppendSelect({{{"id"}}, {{"emp"}}, {Host(Compare("name", "=", "who"))}}, windows);
    windows.emplace_back(harness::kMessageBox, [&](Window& box) {
        message = box.MessageText();
        box.Accept();
    });
    EXPECT_EQ(FromMenu(cmd::kPdoExecute, std::move(windows)), "");
    // The outer builder handed over no variable, so the stale row has to be gone.
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(message.toStdString(), "SQL语句中有 1 个参数（?），绑定变量有 0 个：两者必须一样多，按 ? 的顺序一一对应。");
}

// A name the language cannot read is refused when it is added, and the list stays as it was.
TEST(BoundExecute, AddingAVariableTheLanguageCannotNameIsRefused)
{
    QString message;
    Rows listed = {{"stale"}};
    Windows windows = {{bound::kAdoTemplate,
                        [&](Window& w) {
                            // The name is refused by the button that adds it, long before OK; "1x"
                            // starts with a digit, which VBScript does not allow.
                            AddBoundVariable(w, "1x", false);
                            listed = w.Rows(bound::kVariables);
                            // The focus goes back to the name field, so the name can be corrected
                            // at once.
                            EXPECT_TRUE(w.HasFocus(bound::kVariable));
                            w.Cancel();
                        }},
                       {harness::kMessageBox, [&](Window& box) {
                            message = box.MessageText();
                            box.Accept();
                        }}};
    EXPECT_EQ(FromMenu(cmd::kAdoExecute, std::move(windows)), "");
    EXPECT_EQ(message.toStdString(),
              "“1x”不是 VBScript 的变量名：变量名由字母、数字和下划线组成，以字母开头，不超过 255 个字符，"
              "也不能是 VBScript 的关键字。");
    EXPECT_TRUE(listed.empty());
}

// ---- the "?" a statement holds -------------------------------------------------------------

// Each reader's count, as measured on MariaDB 10.11: the one number of values mysqli and PDO's
// server-side prepares (the server), PDO's emulated prepares and Connector/J accept.
TEST(BoundVariables, CountPlaceholdersAsEachReaderReadsThem)
{
    const struct {
        const char* statement;
        // The number of "?" each reader finds. The server's is the one the texts are written by.
        int server, pdo, connectorJ;
    } cases[] = {
        {"SELECT `x?` FROM q WHERE id = ?", 1, 2, 1},
        {"SELECT `x``?` FROM q WHERE id = ?", 1, 2, 1},
        {"SELECT id FROM q WHERE id = ? # why?\n", 1, 2, 1},
        {"SELECT id FROM q WHERE id = ? -- why?\n", 1, 1, 1},
        {"SELECT id FROM q WHERE id = 1 --?\n", 1, 0, 0},
        {"SELECT id FROM q WHERE id = ? /* ? */", 1, 1, 1},
        {"SELECT id FROM q WHERE id = ? /*! AND id = ? */", 2, 1, 1},
        {"SELECT id FROM q WHERE id = ? /*M! AND id = ? */", 2, 1, 1},
        {"SELECT id FROM q WHERE 'a\\'?' <> ?", 1, 1, 1},
        {"SELECT id FROM q WHERE \"a\\\"?\" <> ?", 1, 1, 1},
        {"SELECT id FROM q WHERE 'it''s ?' <> ?", 1, 1, 1},
        {"a = ? --", 1, 1, 1},
    };
    for (const auto& c : cases) {
        // Without a second argument the count is the server's.
        EXPECT_EQ(CountPlaceholders(c.statement), c.server) << c.statement;
        EXPECT_EQ(CountPlaceholders(c.statement, PlaceholderReader::PdoEmulated), c.pdo) << c.statement;
        EXPECT_EQ(CountPlaceholders(c.statement, PlaceholderReader::ConnectorJ), c.connectorJ) << c.statement;
    }
}

TEST(BoundVariables, CountPlaceholdersSkipsQuotesAndComments)
{
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"?", 1},
        {"a = ? AND b = ?", 2},
        {"a = '?' AND b = ?", 1},
        {"a = 'it''s ?' AND b = ?", 1},
        {"\"wh?\" = ? AND `x?` = ?", 2},
        {"a = ? -- ?\nAND b = ?", 2},
        {"a = ? /* ? */ AND b = ?", 2},
        {"a = 'open ?", 0},
        {"a = ? /* open ?", 1},
    };
    for (const auto& [statement, count] : cases)
        EXPECT_EQ(CountPlaceholders(statement), count) << statement;
}

}  // namespace
