// The data-definition statements as their composers write them, then the builders driven as
// a user drives them: CREATE DATABASE, CREATE TABLE
// with every column option and its constraints, CREATE VIEW typed or built, and their menu
// commands.
#include "app/GeneratorDlg.h"
#include "app/ShellIds.h"
#include "sql/CreateDatabaseComposer.h"
#include "sql/CreateDatabaseDlg.h"
#include "sql/CreateTableComposer.h"
#include "sql/CreateTableDlg.h"
#include "sql/CreateViewComposer.h"
#include "sql/CreateViewDlg.h"
#include "sql/SelectDlg.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/Runs.h"
#include "tests/harness/Steps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using harness::Window;
using Rows = std::vector<std::vector<QString>>;
using Items = std::vector<QString>;

// The CREATE DATABASE name.
constexpr int kDatabaseName = sql_ids::create_database::kDatabaseName;

using namespace sql_ids::create_table;
using namespace sql_ids::create_view;

// One column as the user enters it; onDelete nullptr leaves the combo box as it is.
struct Column {
    // The tests fill this aggregate by position, so the order of the members is part of every
    // call. {"id", "int", true, false, true} means NOT NULL, not unique, primary key. A member put
    // in between would shift the later values, and since the neighbours share a type the compiler
    // would often accept it. New members belong at the end, with a default.
    const char* field;
    const char* type;
    bool notNull = false;
    bool unique = false;
    bool primaryKey = false;
    bool foreignKey = false;
    const char* refTable = "";
    const char* refField = "";
    // To reach defaultValue or check by position a caller has to write the items before them,
    // which is why many tests pass "", "", nullptr ahead of a default such as "0".
    const char* onDelete = nullptr;
    const char* defaultValue = "";
    const char* check = "";
};

// Turns the local Column into the record of the shared step, item by item. The null onDelete
// becomes an empty string on the way, so the step is not handed a null pointer. The step also
// presses Add, which is why callers go straight on to the next column or to OK.
void AddColumn(Window& w, const Column& c)
{
    steps::AddTableColumn(w, {c.field, c.type, c.notNull, c.unique, c.primaryKey, c.foreignKey, c.refTable, c.refField,
                              c.onDelete ? c.onDelete : "", c.defaultValue, c.check});
}

using harness::RunDialog;

// Builds a table of the given columns and confirms; returns the statement.
std::string CreateTable(const char* table, const std::vector<Column>& columns, Rows* rows = nullptr)
{
    // The dialog object lives outside the script because the statement is fetched from it after
    // RunDialog has returned. The script captures by reference, so whatever it writes to, such as
    // rows, must live as long as the run.
    CCreateTableDlg dlg;
    const int result = RunDialog(dlg, {{CCreateTableDlg::IDD, [&](Window& w) {
                                      w.Type(kTable, table);
                                      for (const Column& c : columns)
                                          AddColumn(w, c);
                                      // The list is read before OK, so the rows show what the adds
                                      // left there. Callers that care about the statement alone
                                      // pass no rows pointer and skip this.
                                      if (rows)
                                          *rows = w.Rows(kColumnList);
                                      w.Ok();
                                  }}});
    // EXPECT and not ASSERT, since the fatal gtest checks can be used in functions returning void
    // only. After a failed check the statement is still returned and compared by the caller.
    EXPECT_EQ(result, IDOK);
    return dlg.Composed().str();
}

// Passed to each composer call in these tests. The dialogs are not given a dialect here, yet they
// are expected to produce the same text as the composers do with this one.
constexpr Dialect kLegacy = Dialect::Legacy;

// ---- the composers ---------------------------------------------------------------------

TEST(DdlComposers, CreateDatabaseAndCreateView)
{
    // The name goes in exactly as given, with no trimming and no check for emptiness. For " my
    // shop " the blank after DATABASE and the leading blank of the name give two blanks in a row,
    // and the trailing one ends up before the semicolon.
    EXPECT_EQ(ComposeCreateDatabase({"shop"}, kLegacy).str(), "CREATE DATABASE shop;");
    EXPECT_EQ(ComposeCreateDatabase({""}, kLegacy).str(), "CREATE DATABASE ;");
    EXPECT_EQ(ComposeCreateDatabase({" my shop "}, kLegacy).str(), "CREATE DATABASE  my shop ;");
    // Unlike the other two CREATE statements, this one ends without a semicolon. The check option
    // is added behind the SQL with a blank of its own, and with both texts empty the fixed pieces
    // remain, which gives two blanks between VIEW and AS.
    EXPECT_EQ(ComposeCreateView({"v", "SELECT 1", FALSE}, kLegacy).str(), "CREATE VIEW v AS SELECT 1");
    EXPECT_EQ(ComposeCreateView({"v", "SELECT 1", TRUE}, kLegacy).str(), "CREATE VIEW v AS SELECT 1 WITH CHECK OPTION");
    EXPECT_EQ(ComposeCreateView({"", "", FALSE}, kLegacy).str(), "CREATE VIEW  AS ");
}

// The statement of a table with the given columns, added one after the other.
std::string Composed(const char* table, std::initializer_list<TableColumnInput> columns)
{
    // The four strings start empty and are handed to AddTableColumn again for each column, so they
    // collect the definitions and the three kinds of constraint side by side. The order of the
    // columns in the list is therefore the order inside each of them.
    CString definitions, primaryKeys, uniqueKeys, foreignKeys;
    for (const TableColumnInput& column : columns)
        AddTableColumn({definitions, primaryKeys, uniqueKeys, foreignKeys}, column, kLegacy);
    // The unique keys stand before the foreign keys in this input, while the finished statement
    // writes PRIMARY KEY, then FOREIGN KEY, then UNIQUE. Both are plain strings, so swapping them
    // here would compile and merely produce wrong text.
    return ComposeCreateTable({table, definitions, primaryKeys, uniqueKeys, foreignKeys}, kLegacy).str();
}

// The layout checked here: each definition ends in CR LF, the second and later ones start with a
// comma, then comes a tab with a lone line feed, then the constraints, each with its own leading
// comma. Columns id and name thus give "id int NOT NULL\r\n", ",name char(10)\r\n", "\t\n",
// ",PRIMARY KEY(id)", ",UNIQUE(name)" and the closing ");". The line ends are mixed on purpose of
// the expected text and must be kept when a case is edited.
TEST(DdlComposers, CreateTableColumnsThenThePrimaryKeyForeignKeyAndUniqueConstraints)
{
    // Designated initialisers have to follow the order in which TableColumnInput declares its
    // members, so the cases below keep to that order as well. Members that are not named take
    // their defaults.
    const TableColumnInput references = {.field = "a", .type = "int", .foreignKey = TRUE, .refTable = "r",
                                         .refField = "id"};
    // Copies the column above and changes the ON DELETE choice alone, so the four cases built with
    // it differ in nothing else. An empty choice and RESTRICT are both expected to write no ON
    // DELETE clause; CASCADE and SET NULL are written out.
    const auto onDelete = [&](const char* choice) {
        TableColumnInput column = references;
        column.onDelete = choice;
        return column;
    };
    // The composed text is worked out while the array is being built, so all statements exist
    // before the loop compares the first one. Two cases fix the edges: no column at all still
    // writes the tab and line feed, and a column with empty name and type still leaves the blank
    // that separates them.
    const struct {
        std::string composed;
        const char* statement;
    } cases[] = {
        {Composed("t", {}), "CREATE TABLE t(\t\n);"},
        {Composed("t", {{"qty", "int"}}), "CREATE TABLE t(qty int\r\n\t\n);"},
        {Composed("t", {{.field = "qty", .type = "int", .defaultValue = "0"}}), "CREATE TABLE t(qty int DEFAULT 0\r\n\t\n);"},
        {Composed("t", {{.field = "qty", .type = "int", .check = "qty>=0"}}), "CREATE TABLE t(qty int CHECK(qty>=0)\r\n\t\n);"},
        {Composed("t", {{.field = "qty", .type = "int", .defaultValue = "1", .check = "qty>=0", .notNull = TRUE}}),
         "CREATE TABLE t(qty int NOT NULL DEFAULT 1 CHECK(qty>=0)\r\n\t\n);"},
        {Composed("t", {{.field = "name", .type = "varchar(20)", .defaultValue = "'n/a'", .check = "name<>''"}}),
         "CREATE TABLE t(name varchar(20) DEFAULT 'n/a' CHECK(name<>'')\r\n\t\n);"},
        {Composed("t", {{"", ""}}), "CREATE TABLE t( \r\n\t\n);"},
        {Composed("t", {{.field = "id", .type = "int", .notNull = TRUE, .primaryKey = TRUE},
                        {.field = "name", .type = "char(10)", .unique = TRUE}}),
         "CREATE TABLE t(id int NOT NULL\r\n,name char(10)\r\n\t\n,PRIMARY KEY(id),UNIQUE(name));"},
        {Composed("t", {{.field = "a", .type = "int", .unique = TRUE, .primaryKey = TRUE},
                        {.field = "b", .type = "int", .primaryKey = TRUE},
                        {.field = "c", .type = "int", .unique = TRUE}}),
         "CREATE TABLE t(a int\r\n,b int\r\n,c int\r\n\t\n,PRIMARY KEY(a,b),UNIQUE(a,c));"},
        {Composed("emp", {{.field = "id", .type = "int", .notNull = TRUE, .primaryKey = TRUE},
                          {.field = "dept", .type = "int", .foreignKey = TRUE, .refTable = "dept", .refField = "id",
                           .onDelete = "CASCADE"},
                          {.field = "boss", .type = "int", .defaultValue = "0", .foreignKey = TRUE, .refTable = "emp",
                           .refField = "id", .onDelete = kRestrict},
                          {.field = "code", .type = "char(4)", .check = "code<>''", .unique = TRUE}}),
         "CREATE TABLE emp(id int NOT NULL\r\n,dept int\r\n,boss int DEFAULT 0\r\n,code char(4) CHECK(code<>'')\r\n"
         "\t\n,PRIMARY KEY(id),FOREIGN KEY(dept) REFERENCES dept(id) ON DELETE CASCADE\r\n"
         ",FOREIGN KEY(boss) REFERENCES emp(id),UNIQUE(code));"},
        {Composed("t", {onDelete("")}), "CREATE TABLE t(a int\r\n\t\n,FOREIGN KEY(a) REFERENCES r(id));"},
        {Composed("t", {onDelete("RESTRICT")}), "CREATE TABLE t(a int\r\n\t\n,FOREIGN KEY(a) REFERENCES r(id));"},
        {Composed("t", {onDelete("CASCADE")}),
         "CREATE TABLE t(a int\r\n\t\n,FOREIGN KEY(a) REFERENCES r(id) ON DELETE CASCADE);"},
        {Composed("t", {onDelete("SET NULL")}),
         "CREATE TABLE t(a int\r\n\t\n,FOREIGN KEY(a) REFERENCES r(id) ON DELETE SET NULL);"},
        {Composed("t", {{.field = "a", .type = "int", .foreignKey = TRUE}}),
         "CREATE TABLE t(a int\r\n\t\n,FOREIGN KEY(a) REFERENCES ());"},
        // A reference typed with the box clear writes no constraint.
        {Composed("t", {{.field = "a", .type = "int", .refTable = "r", .refField = "id"}}), "CREATE TABLE t(a int\r\n\t\n);"},
    };
    // A mismatch does not stop the loop. The cases carry no label, so a failing one is recognised
    // by the two statements gtest prints.
    for (const auto& c : cases)
        EXPECT_EQ(c.composed, c.statement);
}

// ---- the builders ----------------------------------------------------------------------

// The statement of the SELECT builder given `column` and `table`, as its composer writes it.
std::string Nested(const char* column, const char* table)
{
    // Taking the expected text from the SELECT composer keeps the view tests about one thing,
    // namely that the nested statement arrives in the SQL box unaltered. A change in how SELECT is
    // laid out does not touch them.
    return ComposeSelect({column, table, "", {}}, kLegacy).text.str();
}

// ---- CREATE DATABASE -------------------------------------------------------------------

TEST(CreateDatabase, TheCallerReceivesTheStatementWhichTheEditShows)
{
    const struct {
        const char* name;
        const char* statement;
    } cases[] = {
        {"shop", "CREATE DATABASE shop;"},
        {"", "CREATE DATABASE ;"},
        {" my shop ", "CREATE DATABASE  my shop ;"},
    };
    // Every name gets a fresh dialog, so nothing typed or composed for one case can carry over
    // into the next.
    for (const auto& c : cases) {
        CCreateDatabaseDlg dlg;
        CString shown;
        const int result = RunDialog(dlg, {{CCreateDatabaseDlg::IDD, [&](Window& w) {
                                          w.Type(kDatabaseName, c.name);
                                          w.Ok();
                                          // Read after OK from the same edit into which the name
                                          // was typed. By then it is expected to hold the whole
                                          // statement: "shop" has become "CREATE DATABASE shop;".
                                          // Read before OK it would still be the bare name.
                                          shown = w.Text(kDatabaseName);
                                      }}});
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.Composed().str(), c.statement) << c.name;
        EXPECT_EQ(shown.str(), c.statement) << c.name;
    }
}

// ---- CREATE TABLE: the dialog ----------------------------------------------------------

TEST(CreateTable, StartsWithAnEmptyEntryRestrictAndTheReferenceControlsDisabled)
{
    CCreateTableDlg dlg;
    std::vector<CString> texts;
    std::vector<bool> checked, enabled;
    QString onDelete;
    Items onDeleteItems, headings;
    // Starts with a dummy row so that the check for an empty list can succeed only if the script
    // ran and overwrote it.
    Rows rows = {{"?"}};
    RunDialog(dlg, {{CCreateTableDlg::IDD, [&](Window& w) {
                   for (int id : {kTable, kField, kType, kRefTable, kRefField, kDefault, kCheck})
                       texts.push_back(w.Text(id));
                   for (int id : {kNotNull, kUnique, kPrimaryKey, kForeignKey})
                       checked.push_back(w.Checked(id));
                   for (int id : {kRefTable, kRefField, kOnDelete})
                       enabled.push_back(w.Enabled(id));
                   onDelete = w.ComboSelection(kOnDelete);
                   onDeleteItems = w.Items(kOnDelete);
                   headings = w.Headings(kColumnList);
                   rows = w.Rows(kColumnList);
                   w.Cancel();
               }}});
    for (const CString& t : texts)
        EXPECT_EQ(t.str(), "");
    // Comparing with a vector of four values checks the number of boxes read as well as their
    // state, so a script that did not run fails here too.
    EXPECT_EQ(checked, std::vector<bool>(4, false));
    EXPECT_EQ(enabled, std::vector<bool>(3, false));
    EXPECT_EQ(onDelete, "RESTRICT");
    EXPECT_EQ(onDeleteItems, (Items{"", "CASCADE", "RESTRICT", "SET NULL"}));
    // The headings read: field name, data type and length, not null, unique, primary key, foreign
    // key, default value, check constraint. The cells of every expected row in the tests below
    // follow this order. The reference table, its field and the ON DELETE choice have no column in
    // the list.
    EXPECT_EQ(headings, (Items{"字段名", "数据类型及长度", "非空", "唯一", "主键", "外键", "默认值", "检查约束"}));
    EXPECT_TRUE(rows.empty());
}

TEST(CreateTable, AddClearsTheEntryButKeepsTheTableName)
{
    CCreateTableDlg dlg;
    std::vector<CString> texts;
    std::vector<bool> checked;
    QString onDelete;
    CString table;
    RunDialog(dlg, {{CCreateTableDlg::IDD, [&](Window& w) {
                   w.Type(kTable, "emp");
                   // Every control of the entry gets a value that differs from its opening state,
                   // including CASCADE in place of RESTRICT. A control that the add failed to
                   // reset would therefore show up in the readings that follow.
                   AddColumn(w, {"dept", "int", true, true, true, true, "dept", "id", "CASCADE", "1", "dept>0"});
                   for (int id : {kField, kType, kRefTable, kRefField, kDefault, kCheck})
                       texts.push_back(w.Text(id));
                   for (int id : {kNotNull, kUnique, kPrimaryKey, kForeignKey})
                       checked.push_back(w.Checked(id));
                   onDelete = w.ComboSelection(kOnDelete);
                   table = w.Text(kTable);
                   w.Cancel();
               }}});
    for (const CString& t : texts)
        EXPECT_EQ(t.str(), "");
    EXPECT_EQ(checked, std::vector<bool>(4, false));
    EXPECT_EQ(onDelete, "RESTRICT");
    EXPECT_EQ(table.str(), "emp");
}

// The enabled state changes when the foreign key box is clicked, not when an add unticks it. That
// is why the box can be clear while the three reference controls are still enabled, as in records
// 3 and 4.
TEST(CreateTable, ReferenceControlsFollowTheForeignKeyClicksAndNotAnAdd)
{
    CCreateTableDlg dlg;
    std::vector<std::vector<bool>> states;  // refTable, refField, onDelete enabled; box ticked
    auto record = [&](Window& w) {
        // The order of the four values is that of the rows in the expected table below: the three
        // enabled states first, the tick last.
        states.push_back({w.Enabled(kRefTable), w.Enabled(kRefField), w.Enabled(kOnDelete), w.Checked(kForeignKey)});
    };
    RunDialog(dlg, {{CCreateTableDlg::IDD, [&](Window& w) {
                   w.Click(kForeignKey);
                   record(w);  // 0: ticked
                   w.Click(kForeignKey);
                   record(w);  // 1: cleared
                   // The entry is empty for each add in this script. What the add does to the
                   // controls is the subject, not the columns it puts into the list.
                   w.Click(kAdd);
                   record(w);  // 2: add while disabled
                   w.Click(kForeignKey);
                   w.Click(kAdd);
                   record(w);  // 3: add while enabled: box cleared, controls stay enabled
                   w.Click(kAdd);
                   record(w);  // 4: and through a further add
                   w.Click(kForeignKey);
                   record(w);  // 5: ticked again
                   w.Click(kForeignKey);
                   record(w);  // 6: cleared again
                   w.Cancel();
               }}});
    // One row per record, in order. Rows 3 and 4 are the telling ones, with enabled controls and a
    // clear box. Row 5 shows that the next click ticks the box again, and row 6 that the click
    // after it disables the controls.
    const std::vector<std::vector<bool>> expected = {
        {true, true, true, true},   {false, false, false, false}, {false, false, false, false},
        {true, true, true, false},  {true, true, true, false},    {true, true, true, true},
        {false, false, false, false},
    };
    EXPECT_EQ(states, expected);
}

TEST(CreateTable, ReferenceTypedWithTheBoxClearWritesNoForeignKey)
{
    // After a foreign key has been added the reference controls stay enabled; what is typed
    // into them counts only when the box is ticked.
    CCreateTableDlg dlg;
    RunDialog(dlg, {{CCreateTableDlg::IDD, [&](Window& w) {
                   w.Type(kTable, "t");
                   // Leaves the reference controls enabled with the box cleared, the state that
                   // the rest of the script depends on.
                   AddColumn(w, {"a", "int", false, false, false, true, "r", "id"});
                   w.Type(kField, "b");
                   w.Type(kType, "int");
                   w.Type(kRefTable, "s");
                   w.Type(kRefField, "id");
                   // Everything a foreign key needs is now entered for b, apart from the tick. The
                   // expected statement has a constraint for a and a plain definition for b.
                   w.Choose(kOnDelete, "CASCADE");
                   w.Click(kAdd);
                   w.Ok();
               }}});
    EXPECT_EQ(dlg.Composed().str(), "CREATE TABLE t(a int\r\n,b int\r\n\t\n,FOREIGN KEY(a) REFERENCES r(id));");
}

// ---- CREATE TABLE: the statement -------------------------------------------------------

TEST(CreateTable, TwoColumnsWithNotNullPrimaryKeyAndUnique)
{
    Rows rows;
    const std::string statement = CreateTable("t",
                                              {
                                                  {"id", "int", true, false, true},
                                                  {"name", "char(10)", false, true},
                                              },
                                              &rows);
    EXPECT_EQ(statement, "CREATE TABLE t(id int NOT NULL\r\n,name char(10)\r\n\t\n,PRIMARY KEY(id),UNIQUE(name));");
    // A ticked box is shown in the list as 是 and a clear one as an empty cell. The first row has
    // the mark in the third and fifth cells, for not null and primary key.
    EXPECT_EQ(rows, (Rows{
                        {"id", "int", "是", "", "是", "", "", ""},
                        {"name", "char(10)", "", "是", "", "", "", ""},
                    }));
}

TEST(CreateTable, ColumnDefinitionsWithAndWithoutDefaultAndCheck)
{
    const struct {
        Column column;
        const char* statement;
    } cases[] = {
        {{"qty", "int"}, "CREATE TABLE t(qty int\r\n\t\n);"},
        {{"qty", "int", false, false, false, false, "", "", nullptr, "0"}, "CREATE TABLE t(qty int DEFAULT 0\r\n\t\n);"},
        {{"qty", "int", false, false, false, false, "", "", nullptr, "", "qty>=0"},
         "CREATE TABLE t(qty int CHECK(qty>=0)\r\n\t\n);"},
        {{"qty", "int", true, false, false, false, "", "", nullptr, "1", "qty>=0"},
         "CREATE TABLE t(qty int NOT NULL DEFAULT 1 CHECK(qty>=0)\r\n\t\n);"},
        {{"name", "varchar(20)", false, false, false, false, "", "", nullptr, "'n/a'", "name<>''"},
         "CREATE TABLE t(name varchar(20) DEFAULT 'n/a' CHECK(name<>'')\r\n\t\n);"},
        {{"", ""}, "CREATE TABLE t( \r\n\t\n);"},
    };
    // CreateTable opens a new dialog for each case. The label adds the default value to the field
    // because several cases share the field qty.
    for (const auto& c : cases)
        EXPECT_EQ(CreateTable("t", {c.column}), c.statement) << c.column.field << " " << c.column.defaultValue;
}

TEST(CreateTable, KeyListsKeepTheOrderOfAddingAndAColumnMayBeInBoth)
{
    Rows rows;
    const std::string statement = CreateTable("t",
                                              {
                                                  {"a", "int", false, true, true},
                                                  {"b", "int", false, false, true},
                                                  {"c", "int", false, true, false},
                                              },
                                              &rows);
    // Column a is ticked for both keys and appears first in both lists. Within each list the order
    // is that of adding: a and b for the primary key, a and c for unique.
    EXPECT_EQ(statement, "CREATE TABLE t(a int\r\n,b int\r\n,c int\r\n\t\n,PRIMARY KEY(a,b),UNIQUE(a,c));");
    EXPECT_EQ(rows, (Rows{
                        {"a", "int", "", "是", "是", "", "", ""},
                        {"b", "int", "", "", "是", "", "", ""},
                        {"c", "int", "", "是", "", "", "", ""},
                    }));
}

TEST(CreateTable, TwoForeignKeysBetweenThePrimaryKeyAndUniqueClauses)
{
    Rows rows;
    const std::string statement =
        CreateTable("emp",
                    {
                        {"id", "int", true, false, true},
                        {"dept", "int", false, false, false, true, "dept", "id", "CASCADE"},
                        {"boss", "int", false, false, false, true, "emp", "id", nullptr, "0"},
                        {"code", "char(4)", false, true, false, false, "", "", nullptr, "", "code<>''"},
                    },
                    &rows);
    // The second foreign key starts on a new line, with CR LF before its comma, while UNIQUE
    // follows the last one directly. boss keeps the initial ON DELETE choice and so gets no
    // clause.
    EXPECT_EQ(statement,
              "CREATE TABLE emp(id int NOT NULL\r\n,dept int\r\n,boss int DEFAULT 0\r\n,code char(4) CHECK(code<>'')\r\n"
              "\t\n,PRIMARY KEY(id),FOREIGN KEY(dept) REFERENCES dept(id) ON DELETE CASCADE\r\n"
              ",FOREIGN KEY(boss) REFERENCES emp(id),UNIQUE(code));");
    // For a foreign key the row holds the mark and not the table it refers to. The default and the
    // check are shown as typed, without the words DEFAULT or CHECK that the statement puts around
    // them.
    EXPECT_EQ(rows, (Rows{
                        {"id", "int", "是", "", "是", "", "", ""},
                        {"dept", "int", "", "", "", "是", "", ""},
                        {"boss", "int", "", "", "", "是", "0", ""},
                        {"code", "char(4)", "", "是", "", "", "", "code<>''"},
                    }));
}

TEST(CreateTable, OnDeleteChoices)
{
    const struct {
        const char* choice;  // nullptr: left at the initial choice
        const char* statement;
    } cases[] = {
        {nullptr, "CREATE TABLE t(a int\r\n\t\n,FOREIGN KEY(a) REFERENCES r(id));"},
        {"", "CREATE TABLE t(a int\r\n\t\n,FOREIGN KEY(a) REFERENCES r(id));"},
        {"RESTRICT", "CREATE TABLE t(a int\r\n\t\n,FOREIGN KEY(a) REFERENCES r(id));"},
        {"CASCADE", "CREATE TABLE t(a int\r\n\t\n,FOREIGN KEY(a) REFERENCES r(id) ON DELETE CASCADE);"},
        {"SET NULL", "CREATE TABLE t(a int\r\n\t\n,FOREIGN KEY(a) REFERENCES r(id) ON DELETE SET NULL);"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CreateTable("t", {{"a", "int", false, false, false, true, "r", "id", c.choice}}), c.statement)
            << (c.choice ? c.choice : "(initial)");
}

TEST(CreateTable, ForeignKeyWithoutReferenceNamesKeepsTheEmptyPieces)
{
    // The words and parentheses of the constraint stay when both reference names are empty, which
    // leaves "REFERENCES ()".
    EXPECT_EQ(CreateTable("t", {{"a", "int", false, false, false, true}}),
              "CREATE TABLE t(a int\r\n\t\n,FOREIGN KEY(a) REFERENCES ());");
}

TEST(CreateTable, OkWithoutColumns)
{
    // CreateTable also checks for IDOK, so these two lines show that the dialog accepts OK with no
    // column and even with no table name.
    EXPECT_EQ(CreateTable("t", {}), "CREATE TABLE t(\t\n);");
    EXPECT_EQ(CreateTable("", {}), "CREATE TABLE (\t\n);");
}

TEST(CreateTable, TableNameChangedAfterTheLastAddIsUsed)
{
    CCreateTableDlg dlg;
    RunDialog(dlg, {{CCreateTableDlg::IDD, [&](Window& w) {
                   w.Type(kTable, "old");
                   AddColumn(w, {"a", "int"});
                   // The name is taken when OK is pressed, not when a column is added. The
                   // expected "new" also relies on Type replacing the old content of the box and
                   // not adding to it.
                   w.Type(kTable, "new");
                   w.Ok();
               }}});
    EXPECT_EQ(dlg.Composed().str(), "CREATE TABLE new(a int\r\n\t\n);");
}

TEST(CreateTable, AnEntryNotAddedStaysOut)
{
    CCreateTableDlg dlg;
    RunDialog(dlg, {{CCreateTableDlg::IDD, [&](Window& w) {
                   w.Type(kTable, "t");
                   AddColumn(w, {"a", "int"});
                   w.Type(kField, "b");
                   w.Type(kType, "int");
                   // With the tick, a pending entry that was wrongly taken in would show up twice
                   // in the statement, as a definition and as PRIMARY KEY(b).
                   w.Click(kPrimaryKey);
                   w.Ok();
               }}});
    EXPECT_EQ(dlg.Composed().str(), "CREATE TABLE t(a int\r\n\t\n);");
}

// ---- CREATE VIEW -----------------------------------------------------------------------

TEST(CreateView, TypedSqlWithAndWithoutTheCheckOption)
{
    const struct {
        const char* name;
        const char* sql;
        bool checkOption;
        const char* statement;
    } cases[] = {
        {"v", "SELECT * FROM t", false, "CREATE VIEW v AS SELECT * FROM t"},
        {"v", "SELECT * FROM t", true, "CREATE VIEW v AS SELECT * FROM t WITH CHECK OPTION"},
        {"", "", false, "CREATE VIEW  AS "},
        {"", "", true, "CREATE VIEW  AS  WITH CHECK OPTION"},
    };
    for (const auto& c : cases) {
        CCreateViewDlg dlg;
        const int result = RunDialog(dlg, {{CCreateViewDlg::IDD, [&](Window& w) {
                                          w.Type(kViewName, c.name);
                                          w.Type(kViewSql, c.sql);
                                          // SetCheck puts the box into the given state, so both
                                          // values of the case work without knowing how the box
                                          // starts. Click, used elsewhere, toggles it.
                                          w.SetCheck(kCheckOption, c.checkOption);
                                          w.Ok();
                                      }}});
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.Composed().str(), c.statement);
    }
}

TEST(CreateView, GeneratedTwiceKeepsTheSecondStatementTheNameAndTheCheckBox)
{
    CCreateViewDlg dlg;
    CString afterFirst, afterSecond, name;
    bool checkOption = false;
    // The scripts are listed in the order in which the dialogs open. The view dialog comes first;
    // its first press of the generate button is served by the first SELECT script, the second
    // press by the second. Changing the order of the presses or of the scripts swaps the expected
    // statements.
    RunDialog(dlg, {
                 {CCreateViewDlg::IDD,
                  [&](Window& w) {
                      w.Type(kViewName, "v");
                      w.Click(kCheckOption);
                      w.Click(kGenerateSql);
                      // The text can be read directly after the click because the nested builder
                      // has been filled and closed by then.
                      afterFirst = w.Text(kViewSql);
                      w.Click(kGenerateSql);
                      afterSecond = w.Text(kViewSql);
                      name = w.Text(kViewName);
                      checkOption = w.Checked(kCheckOption);
                      w.Ok();
                  }},
                 {CSelectDlg::IDD,
                  [](Window& w) {
                      // The steps version adds a column to the SELECT builder; the AddColumn
                      // defined above enters a column of a table. The two scripts use different
                      // names so that the first and second statements can be told apart.
                      steps::AddColumn(w, "a");
                      steps::AddTable(w, "t");
                      w.Ok();
                  }},
                 {CSelectDlg::IDD,
                  [](Window& w) {
                      steps::AddColumn(w, "b");
                      steps::AddTable(w, "u");
                      w.Ok();
                  }},
             });
    EXPECT_EQ(afterFirst.str(), Nested("a", "t"));
    EXPECT_EQ(afterSecond.str(), Nested("b", "u"));
    EXPECT_EQ(name.str(), "v");
    EXPECT_TRUE(checkOption);
    // The second statement has replaced the first instead of being added to it, and the name and
    // tick made before the two runs still count.
    EXPECT_EQ(dlg.Composed().str(), "CREATE VIEW v AS " + Nested("b", "u") + " WITH CHECK OPTION");
}

TEST(CreateView, CancelledBuilderLeavesTheSqlField)
{
    CCreateViewDlg dlg;
    CString sql;
    RunDialog(dlg, {
                 {CCreateViewDlg::IDD,
                  [&](Window& w) {
                      w.Type(kViewName, "v");
                      w.Type(kViewSql, "SELECT 1");
                      w.Click(kGenerateSql);
                      sql = w.Text(kViewSql);
                      w.Ok();
                  }},
                 {CSelectDlg::IDD,
                  [](Window& w) {
                      // The cancelled builder has an entry of its own, so SQL that leaked into the
                      // view would differ from the typed "SELECT 1".
                      steps::AddColumn(w, "a");
                      w.Cancel();
                  }},
             });
    EXPECT_EQ(sql.str(), "SELECT 1");
    EXPECT_EQ(dlg.Composed().str(), "CREATE VIEW v AS SELECT 1");
}

// ---- the menu commands -----------------------------------------------------------------

TEST(DdlCommands, ShowTheStatementInTheOutput)
{
    const struct {
        int command;
        int templateId;
        harness::Script confirm;
        // output is the statement itself and pane what the box on screen gives back. They differ
        // for CREATE TABLE alone, where "\t\n" reads back as "\t\r\n"; the CR LF pairs are
        // unchanged.
        const char* output;
        const char* pane;  // the output box reads a lone line feed back as CR LF
    } cases[] = {
        {shell_ids::cmd::kCreateDatabase, CCreateDatabaseDlg::IDD,
         [](Window& w) {
             w.Type(kDatabaseName, "shop");
             w.Ok();
         },
         "CREATE DATABASE shop;", "CREATE DATABASE shop;"},
        {shell_ids::cmd::kCreateTable, CCreateTableDlg::IDD,
         [](Window& w) {
             w.Type(kTable, "t");
             AddColumn(w, {"id", "int", true, false, true});
             w.Ok();
         },
         "CREATE TABLE t(id int NOT NULL\r\n\t\n,PRIMARY KEY(id));",
         "CREATE TABLE t(id int NOT NULL\r\n\t\r\n,PRIMARY KEY(id));"},
        {shell_ids::cmd::kCreateView, CCreateViewDlg::IDD,
         [](Window& w) {
             w.Type(kViewName, "v");
             w.Type(kViewSql, "SELECT * FROM t");
             w.Click(kCheckOption);
             w.Ok();
         },
         "CREATE VIEW v AS SELECT * FROM t WITH CHECK OPTION", "CREATE VIEW v AS SELECT * FROM t WITH CHECK OPTION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        // One step per session: the menu command, the template of the dialog it is expected to
        // open, and the script that fills and confirms that dialog. A new session for each case
        // puts its statement at index 0.
        const harness::Session s = harness::RunSession({{c.command, c.templateId, c.confirm}});
        EXPECT_EQ(s.output.at(0), c.output);
        EXPECT_EQ(s.shown.at(0), c.pane);
    }
}

}  // namespace
