// The SQL builders' statements run on the engines they are written for: a PostgreSQL server
// and a MariaDB server started for the test, and SQLite in memory. Each statement is made by driving the builder
// dialogs from the menu, run as it comes out of the copy button, and judged by its effect:
// the rows a query written here finds afterwards, or the rows the statement itself returns.
// Where an engine refuses a statement as the rules compose it, the case says so and what the
// engine answers.
#include "tests/harness/Commands.h"
#include "tests/engines/Engines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace steps;
using engines::Outcome;
using engines::Rows;
using engines::SqlEngine;

// A small company: departments and their people.
constexpr const char* kCompany = R"(
CREATE TABLE dept(id int PRIMARY KEY, name varchar(20) NOT NULL);
CREATE TABLE emp(id int PRIMARY KEY, name varchar(20) NOT NULL, dept int REFERENCES dept(id), salary int, boss int);
INSERT INTO dept VALUES (10, 'Sales'), (20, 'Labs'), (30, 'Empty');
INSERT INTO emp VALUES (1, 'Ann', 10, 300, NULL), (2, 'Bob', 10, 200, 1), (3, 'Cid', 20, 250, 1),
                       (4, 'Dee', 20, 100, 3), (5, 'Eli', NULL, 150, NULL);
)";

// Tables for new tables to refer to.
constexpr const char* kPlaces = R"(
CREATE TABLE site(id int PRIMARY KEY);
CREATE TABLE room(id int PRIMARY KEY);
INSERT INTO site VALUES (1), (2), (3);
INSERT INTO room VALUES (1), (2);
)";

// What an engine answers a statement: nullptr where it accepts it, else a part of its message.
struct Verdict {
    // The cases fill a Verdict by position: PostgreSQL, SQLite, MariaDB. Moving a field would
    // silently hand one engine's message to another.
    const char* postgres = nullptr;
    const char* sqlite = nullptr;
    // Last in the list, so a verdict with two items leaves it nullptr: {nullptr, "near ..."} means
    // that SQLite alone refuses the statement.
    const char* mariadb = nullptr;
};

// A statement written here and run after the generated one, with the engine's expected verdict.
struct Probe {
    const char* sql = nullptr;
    // The default, also written {}, has all three engines accept the statement.
    Verdict refused = {};
};

// One entry of a builder's table, which RunCases plays against an engine. The tables use
// designated initializers, which C++ requires in declaration order, so a new field must be placed
// where the existing entries can still name theirs in sequence.
struct Case {
    const char* name = nullptr;
    // Run as a script on the emptied database before the dialogs are driven, so no case sees rows
    // left by another.
    const char* schema = kCompany;
    std::function<std::string()> generate = {};  // drives the dialogs, returns the generated text
    // Where this names a message for the engine, the case ends at the refusal: its probes, check
    // and rows are not looked at on that engine.
    Verdict refused = {};                        // for the generated statement
    // Run in the order written on the same database, so a later probe can rely on rows stored by
    // an earlier one.
    std::vector<Probe> probes = {};
    const char* check = nullptr;            // a query for the effect; nullptr: the statement's own rows
    // Cells are compared as text, with a null written "NULL". With `check` the order counts, so a
    // query giving several rows needs an ORDER BY.
    Rows rows = {};                         // what `check` returns, or the statement's rows in any order
    // Compared only where `check` is nullptr; empty leaves the names unchecked.
    std::vector<std::string> columns = {};  // the statement's column names, where checked
};

// The text with its line breaks visible, for failure messages.
std::string Shown(const std::string& text)
{
    // A line feed gives its escape and then a real break, so "a\r\nb" prints as a\r\n on one line
    // and b on the next, and a long statement stays readable.
    std::string s;
    for (char c : text) {
        if (c == '\r')
            s += "\\r";
        else if (c == '\n')
            s += "\\n\n";
        else if (c == '\t')
            s += "\\t";
        else
            s += c;
    }
    return s;
}

// Picks the entry for the connected engine. Any name other than the two tested here falls through
// to the PostgreSQL entry, so a further engine needs a branch of its own.
const char* For(const SqlEngine& db, const Verdict& v)
{
    // These names come from the connection itself and differ from those in kEngines, such as
    // "MariaDb", which only label tests.
    const std::string name = db.Name();
    return name == "SQLite" ? v.sqlite : name == "MariaDB" ? v.mariadb : v.postgres;
}

// Checks an outcome against the part of a message that is expected, or against acceptance where
// `refused` is nullptr. It searches for a substring, so a case can leave out wording that varies.
// The checks are not fatal: the caller continues and has to look at the outcome itself.
void ExpectVerdict(const SqlEngine& db, const Outcome& o, const char* refused)
{
    if (refused) {
        EXPECT_FALSE(o.ok) << db.Name() << " accepted it";
        EXPECT_NE(o.error.find(refused), std::string::npos) << db.Name() << " said: " << o.error;
    } else {
        EXPECT_TRUE(o.ok) << db.Name() << " refused it: " << o.error;
    }
}

// Puts rows in one fixed order so that two results can be compared regardless of how the engine
// returned them. The order is that of text, not numbers, which does not matter as both sides get
// it. Duplicates stay, so a row returned twice still differs from a row returned once.
Rows Sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Plays each case from an empty database: schema, generated statement, probes, then the effect.
// The fatal checks return from this function, which drops the cases after the failing one; a wrong
// verdict is recorded and the loop goes on.
void RunCases(SqlEngine& db, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(db.Reset(&error)) << error;
        // The schemas hold several statements, hence Script here, where the single generated
        // statement goes through Execute.
        const Outcome schema = db.Script(c.schema);
        ASSERT_TRUE(schema.ok) << schema.error;

        const std::string statement = c.generate();
        // Stays in force to the end of the iteration, so a failing probe or check further down
        // also shows the statement that led to it.
        SCOPED_TRACE("generated:\n" + Shown(statement));
        const Outcome o = db.Execute(statement);
        const char* refused = For(db, c.refused);
        ExpectVerdict(db, o, refused);
        // After an expected refusal there is no effect to measure. After an unexpected one the
        // failure is already recorded, and going on would only add failures that follow from it.
        if (refused || !o.ok)
            continue;
        // A probe with the wrong verdict does not stop the rest, though a row it should have
        // stored may then be absent for those after it.
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(p.sql);
            ExpectVerdict(db, db.Execute(p.sql), For(db, p.refused));
        }
        if (c.check) {
            // A failure here means that the query cannot run at all, for instance because the view
            // or table it reads was not made.
            const Outcome after = db.Execute(c.check);
            ASSERT_TRUE(after.ok) << after.error;
            EXPECT_EQ(after.rows, c.rows);
        } else {
            // The builders' SELECT cases have no ORDER BY, so the engine may return the rows in
            // any order; both sides are sorted before comparing.
            EXPECT_EQ(Sorted(o.rows), Sorted(c.rows));
            if (!c.columns.empty()) {
                EXPECT_EQ(o.columns, c.columns);
            }
        }
    }
}

// ---- the cases ------------------------------------------------------------------------------

constexpr const char* kPeople = "SELECT id, name, dept, salary, boss FROM emp ORDER BY id";
// Enough for the DELETE cases, which change which people remain and nothing about them.
constexpr const char* kPeopleLeft = "SELECT id FROM emp ORDER BY id";

// The table is built on the first call and kept for the engines that follow. What is kept is the
// generator, not its text: the dialogs are driven anew for each engine.
const std::vector<Case>& CreateTableCases()
{
    static const std::vector<Case> cases = {
        {.name = "every column option, the three constraint kinds, each ON DELETE action",
         .schema = kPlaces,
         .generate =
             [] {
                 // The column mentor refers to staff itself, the table being created, so the
                 // probes must store person 1 before person 2, whose mentor is 1, and 2 before 3.
                 // Person 2 leaves out grade and note and so shows both defaults, 1 and 'none', in
                 // the final row. Person 3 has grade 9, the upper bound of the check; a later
                 // probe tries 0, just below the lower one.
                 return CreateTable(
                     "staff",
                     {
                         {.field = "id", .type = "int", .notNull = true, .primaryKey = true},
                         {.field = "code", .type = "varchar(8)", .notNull = true, .unique = true},
                         {.field = "site",
                          .type = "int",
                          .foreignKey = true,
                          .refTable = "site",
                          .refField = "id",
                          .onDelete = "CASCADE"},
                         {.field = "mentor",
                          .type = "int",
                          .foreignKey = true,
                          .refTable = "staff",
                          .refField = "id",
                          .onDelete = "SET NULL"},
                         {.field = "room",
                          .type = "int",
                          .foreignKey = true,
                          .refTable = "room",
                          .refField = "id",
                          .onDelete = "RESTRICT"},
                         {.field = "grade", .type = "int", .defaultValue = "1", .check = "grade BETWEEN 1 AND 9"},
                         {.field = "note", .type = "varchar(20)", .defaultValue = "'none'"},
                     });
             },
         .probes =
             {
                 {"INSERT INTO staff(id, code, site, room) VALUES (1, 'a1', 1, 1)", {}},
                 {"INSERT INTO staff(id, code, site, mentor, room) VALUES (2, 'b2', 2, 1, 2)", {}},
                 {"INSERT INTO staff(id, code, site, mentor, grade) VALUES (3, 'c3', 1, 2, 9)", {}},
                 {"INSERT INTO staff(id, code) VALUES (NULL, 'x')",
                  {"null value in column \"id\"", "NOT NULL constraint failed: staff.id", "Column 'id' cannot be null"}},
                 {"INSERT INTO staff(id) VALUES (4)",
                  {"null value in column \"code\"", "NOT NULL constraint failed: staff.code",
                   "Field 'code' doesn't have a default value"}},
                 {"INSERT INTO staff(id, code) VALUES (1, 'x')",
                  {"duplicate key value violates unique constraint", "UNIQUE constraint failed: staff.id",
                   "Duplicate entry '1' for key 'PRIMARY'"}},
                 {"INSERT INTO staff(id, code) VALUES (4, 'a1')",
                  {"duplicate key value violates unique constraint", "UNIQUE constraint failed: staff.code",
                   "Duplicate entry 'a1' for key 'code'"}},
                 {"INSERT INTO staff(id, code, grade) VALUES (4, 'd4', 0)",
                  {"violates check constraint", "CHECK constraint failed", "CONSTRAINT `staff.grade` failed"}},
                 {"INSERT INTO staff(id, code, site) VALUES (4, 'd4', 9)",
                  {"violates foreign key constraint", "FOREIGN KEY constraint failed",
                   "a foreign key constraint fails"}},
                 {"INSERT INTO staff(id, code, mentor) VALUES (4, 'd4', 9)",
                  {"violates foreign key constraint", "FOREIGN KEY constraint failed",
                   "a foreign key constraint fails"}},
                 // No clause for RESTRICT: the engine's default refuses to orphan the row.
                 {"DELETE FROM room WHERE id = 2",
                  {"violates foreign key constraint", "FOREIGN KEY constraint failed",
                   "Cannot delete or update a parent row"}},
                 // CASCADE takes people 1 and 3 with site 1; SET NULL forgets 2's mentor.
                 {"DELETE FROM site WHERE id = 1", {}},
             },
         .check = "SELECT id, code, site, mentor, room, grade, note FROM staff ORDER BY id",
         .rows = {{"2", "b2", "2", "NULL", "2", "1", "none"}}},
        {.name = "two primary key columns, a column in both key lists, the empty ON DELETE item",
         .schema = kPlaces,
         .generate =
             [] {
                 // The key is the pair (a, b), while a is also unique alone. Row (2, 1) repeats b
                 // and is accepted; row (1, 2) is a new pair but repeats a, so the unique
                 // constraint is what refuses it. Row (NULL, 4, 3) gets into SQLite alone, which
                 // is why the check filters on a IS NOT NULL: the expected rows then hold for all
                 // three engines. Row (1, 1, 3) keeps site 3 from being deleted.
                 return CreateTable("pair", {
                                                {.field = "a", .type = "int", .unique = true, .primaryKey = true},
                                                {.field = "b", .type = "int", .notNull = true, .primaryKey = true},
                                                {.field = "c",
                                                 .type = "int",
                                                 .foreignKey = true,
                                                 .refTable = "site",
                                                 .refField = "id",
                                                 .onDelete = ""},
                                            });
             },
         .probes =
             {
                 {"INSERT INTO pair VALUES (1, 1, 3)", {}},
                 {"INSERT INTO pair VALUES (2, 1, NULL)", {}},
                 {"INSERT INTO pair VALUES (1, 2, NULL)",
                  {"duplicate key value violates unique constraint", "UNIQUE constraint failed: pair.a",
                   "Duplicate entry '1' for key 'a'"}},
                 {"INSERT INTO pair VALUES (3, NULL, 3)",
                  {"null value in column \"b\"", "NOT NULL constraint failed: pair.b", "Column 'b' cannot be null"}},
                 // SQLite lets a primary key column without NOT NULL hold NULL.
                 {"INSERT INTO pair VALUES (NULL, 4, 3)",
                  {"null value in column \"a\"", nullptr, "Column 'a' cannot be null"}},
                 {"DELETE FROM site WHERE id = 3",
                  {"violates foreign key constraint", "FOREIGN KEY constraint failed",
                   "Cannot delete or update a parent row"}},
             },
         .check = "SELECT a, b, c FROM pair WHERE a IS NOT NULL ORDER BY a",
         .rows = {{"1", "1", "3"}, {"2", "1", "NULL"}}},
    };
    return cases;
}

// The company's ids run from 1 to 5, so these cases insert from 6 up and find their row by id.
const std::vector<Case>& InsertCases()
{
    static const std::vector<Case> cases = {
        {.name = "plain and string values",
         .generate =
             [] {
                 // The true after Fay marks a string value, to be written as a literal; the other
                 // values go in as typed. The column boss is not listed and therefore ends up
                 // null.
                 return Insert("emp", {{"id", "6"}, {"name", "Fay", true}, {"dept", "30"}, {"salary", "120"}});
             },
         .check = "SELECT id, name, dept, salary, boss FROM emp WHERE id = 6",
         .rows = {{"6", "Fay", "30", "120", "NULL"}}},
        {.name = "values from the query button, one with a condition",
         .generate =
             [] {
                 // The first query finds the id of Labs, 20. The second reads the table being
                 // inserted into and takes the highest salary already there, Ann's 300.
                 return Insert(
                     "emp", {{"id", "7"},
                             {"name", "Gus", true},
                             {.field = "dept", .query = Sub({{{"id"}}, {{"dept"}}, {Compare("name", "=", "'Labs'")}})},
                             {.field = "salary", .query = Sub({{{"max(salary)"}}, {{"emp"}}, {}})}});
             },
         .check = "SELECT id, name, dept, salary, boss FROM emp WHERE id = 7",
         .rows = {{"7", "Gus", "20", "300", "NULL"}}},
        // A quote inside a string value is doubled: the value is stored as typed, and cannot
        // end the literal to add a row of its own.
        {.name = "a string value holding a quote",
         .generate =
             [] {
                 // The check asks for every id from 8 up rather than for 8 alone, so an extra row
                 // would show.
                 return Insert("emp", {{"id", "8"}, {"name", "O'Hara", true}});
             },
         .check = "SELECT id, name FROM emp WHERE id >= 8",
         .rows = {{"8", "O'Hara"}}},
        {.name = "a string value written to close the literal",
         .generate =
             [] {
                 // With the quotes left single, the values would read (9,'x'),(10,'y') and store
                 // two people. The expected single row, holding the whole typed text as its name,
                 // rules that out.
                 return Insert("emp", {{"id", "9"}, {"name", "x'),(10,'y", true}});
             },
         .check = "SELECT id, name FROM emp WHERE id >= 8",
         .rows = {{"9", "x'),(10,'y"}}},
    };
    return cases;
}

const std::vector<Case>& UpdateCases()
{
    static const std::vector<Case> cases = {
        {.name = "plain and string assignments, conditions with >= and IS NOT NULL",
         .generate =
             [] {
                 // The conditions must both hold: ids 4 and 5 pass the first, but Eli, 5, has no
                 // boss, so Dee alone changes. The other rows are listed to show that they were
                 // left as they were.
                 return Update("emp", {{"salary", "999"}, {"name", "Zed", true}},
                               {{"id", ">=", "4"}, {"boss", "IS NOT NULL", ""}});
             },
         .check = kPeople,
         .rows = {{"1", "Ann", "10", "300", "NULL"},
                  {"2", "Bob", "10", "200", "1"},
                  {"3", "Cid", "20", "250", "1"},
                  {"4", "Zed", "20", "999", "3"},
                  {"5", "Eli", "NULL", "150", "NULL"}}},
        {.name = "an assignment from the query button, IS NULL",
         .generate =
             [] {
                 // The lowest salary is Dee's 100, and it goes to the two people without a boss, 1
                 // and 5. The subquery reads the same table that is being updated.
                 return Update("emp", {{.field = "salary", .query = Sub({{{"min(salary)"}}, {{"emp"}}, {}})}},
                               {{"boss", "IS NULL", ""}});
             },
         .check = "SELECT id, salary FROM emp ORDER BY id",
         .rows = {{"1", "100"}, {"2", "200"}, {"3", "250"}, {"4", "100"}, {"5", "100"}}},
        {.name = "a condition from the query button, <, <= and > and a string condition",
         .generate =
             [] {
                 // The highest id with a department is 4, since Eli, 5, has none. Dee's salary of
                 // 100 meets the other bounds too: below 200, at most 100, above 50. NULL is given
                 // as a plain value, so her boss becomes a real null and not the text.
                 return Update(
                     "emp", {{"dept", "30"}, {"boss", "NULL"}},
                     {{.field = "id", .op = "=", .query = Sub({{{"max(id)"}}, {{"emp"}}, {IsNotNull("dept")}})},
                      {"salary", "<", "200"},
                      {"salary", "<=", "100"},
                      {"salary", ">", "50"},
                      {"name", "=", "Dee", "", true}});
             },
         .check = kPeople,
         .rows = {{"1", "Ann", "10", "300", "NULL"},
                  {"2", "Bob", "10", "200", "1"},
                  {"3", "Cid", "20", "250", "1"},
                  {"4", "Dee", "30", "100", "NULL"},
                  {"5", "Eli", "NULL", "150", "NULL"}}},
        {.name = "no condition: every row",
         .generate =
             [] {
                 // The expression is a plain value and is worked out by the engine for each row,
                 // so 300 becomes 301 and 100 becomes 101.
                 return Update("emp", {{"salary", "salary+1"}}, {});
             },
         .check = "SELECT id, salary FROM emp ORDER BY id",
         .rows = {{"1", "301"}, {"2", "201"}, {"3", "251"}, {"4", "101"}, {"5", "151"}}},
    };
    return cases;
}

// Each case but the refused one is judged by who is left. In the company boss is a plain number
// without a foreign key, so deleting someone's boss is not refused.
const std::vector<Case>& DeleteCases()
{
    static const std::vector<Case> cases = {
        {.name = "AND",
         .generate =
             [] {
                 // Ann and Bob are in department 10. Ann earns exactly 300, which the strict
                 // comparison spares, so Bob alone goes.
                 return Delete("emp", {{"dept", "=", "10"}, {"salary", "<", "300", "AND"}});
             },
         .check = kPeopleLeft,
         .rows = {{"1"}, {"3"}, {"4"}, {"5"}}},
        {.name = "OR, a string value",
         .generate =
             [] {
                 // Ann goes by her id and Dee by her name; with AND no row would match and all
                 // five would stay.
                 return Delete("emp", {{"id", "=", "1"}, {"name", "=", "Dee", "OR", true}});
             },
         .check = kPeopleLeft,
         .rows = {{"2"}, {"3"}, {"5"}}},
        // The conditions are chained as added; the engine binds AND before OR.
        {.name = "OR then AND",
         .generate =
             [] {
                 // Read as id = 5 OR (dept = 20 AND salary > 200), which removes Eli and Cid.
                 // Taken from left to right it would need a salary over 200 in either case, and
                 // Eli with 150 would stay.
                 return Delete("emp", {{"id", "=", "5"}, {"dept", "=", "20", "OR"}, {"salary", ">", "200", "AND"}});
             },
         .check = kPeopleLeft,
         .rows = {{"1"}, {"2"}, {"4"}}},
        {.name = "IN and NOT IN, >= and <=",
         .generate =
             [] {
                 // The list leaves 1 and 3 once 2 is excluded. Cid with 250 and Ann with 300 sit
                 // exactly on the two bounds, so both must be inclusive for them to go.
                 return Delete("emp", {{"id", "IN", "1,2,3"},
                                       {"id", "NOT IN", "2", "AND"},
                                       {"salary", ">=", "250", "AND"},
                                       {"salary", "<=", "300", "AND"}});
             },
         .check = kPeopleLeft,
         .rows = {{"2"}, {"4"}, {"5"}}},
        {.name = "IS NULL and IS NOT NULL",
         .generate =
             [] {
                 // Ann and Eli have no boss, but Eli has no department either, so Ann alone goes.
                 return Delete("emp", {{"boss", "IS NULL", ""}, {"dept", "IS NOT NULL", "", "AND"}});
             },
         .check = kPeopleLeft,
         .rows = {{"2"}, {"3"}, {"4"}, {"5"}}},
        {.name = "IN and NOT IN with values from the query button",
         .generate =
             [] {
                 // The first query gives department 10, which takes Ann and Bob. The second gives
                 // the bosses 1 and 3, so whoever is neither goes as well, and Cid is left. The
                 // IsNotNull matters: with a null in its list, NOT IN is never true, and Dee and
                 // Eli would stay.
                 return Delete(
                     "emp",
                     {{.field = "dept", .op = "IN", .query = Sub({{{"id"}}, {{"dept"}}, {Like("name", "'S%'")}})},
                      {.field = "id",
                       .op = "NOT IN",
                       .connector = "OR",
                       .query = Sub({{{"boss"}}, {{"emp"}}, {IsNotNull("boss")}})}});
             },
         .check = kPeopleLeft,
         .rows = {{"3"}}},
        // A later condition still showing "无（第一个条件）" is joined with AND.
        {.name = "the connector left at its first item for a second condition",
         .generate =
             [] {
                 // The outcome must equal that of the AND case. Joined with OR, the two conditions
                 // would cover all five people and leave no row.
                 return Delete("emp", {{"dept", "=", "10"}, {"salary", "<", "300", "无（第一个条件）"}});
             },
         .check = kPeopleLeft,
         .rows = {{"1"}, {"3"}, {"4"}, {"5"}}},
        // " WHERE " is written without any condition.
        {.name = "no condition",
         .generate = [] { return Delete("emp", {}); },
         .refused = {"syntax error at end of input", "incomplete input", "right syntax to use near ''"}},
    };
    return cases;
}

// SELECT name FROM emp with one condition.
Case Names(const char* name, Condition c, Rows rows)
{
    // The generator runs long after this function has returned, so it holds a copy of the
    // condition. With no `check`, the names that the SELECT returns are what is compared.
    return {.name = name, .generate = [c] { return Select({{{"name"}}, {{"emp"}}, {c}}); }, .rows = std::move(rows)};
}

// No case here has a `check`: the rows returned by the generated SELECT are the result, compared
// in any order, along with the column names where a case lists them.
const std::vector<Case>& SelectCases()
{
    // People who are someone's boss: emp e with a row b whose boss is e.
    const Query bosses = {{{"*"}}, {{"emp", "b"}}, {Compare("b.boss", "=", "e.id")}};
    // Built once and kept after `bosses`, a local, is gone; the generators that use it therefore
    // capture it by value, and a reference would dangle.
    static const std::vector<Case> cases = {
        {.name = "column aliases",
         .generate =
             [] {
                 // An aliased column must come back under its alias, who, and the one without an
                 // alias under its own name, salary.
                 return Select({{{"name", "who"}, {"salary"}}, {{"emp"}}, {Compare("salary", ">", "200")}});
             },
         .rows = {{"Ann", "300"}, {"Cid", "250"}},
         .columns = {"who", "salary"}},
        {.name = "DISTINCT",
         .generate =
             [] {
                 // The empty text is the alias and true ticks DISTINCT. Four people have a
                 // department, two in 10 and two in 20; without DISTINCT four rows would come back
                 // and the comparison would fail.
                 return Select({{{"dept", "", true}}, {{"emp"}}, {IsNotNull("dept")}});
             },
         .rows = {{"10"}, {"20"}},
         .columns = {"dept"}},
        {.name = "table aliases, two tables, two conditions",
         .generate =
             [] {
                 // Eli has no department and so matches no row of dept. The column e.name is
                 // expected back as name, without its table alias.
                 return Select({{{"e.name"}, {"d.name", "place"}},
                                {{"emp", "e"}, {"dept", "d"}},
                                {Compare("e.dept", "=", "d.id"), Like("d.name", "'L%'")}});
             },
         .rows = {{"Cid", "Labs"}, {"Dee", "Labs"}},
         .columns = {"name", "place"}},
        Names("=", Compare("salary", "=", "200"), {{"Bob"}}),
        Names("<>", Compare("salary", "<>", "200"), {{"Ann"}, {"Cid"}, {"Dee"}, {"Eli"}}),
        Names(">", Compare("salary", ">", "200"), {{"Ann"}, {"Cid"}}),
        Names(">=", Compare("salary", ">=", "200"), {{"Ann"}, {"Bob"}, {"Cid"}}),
        Names("<", Compare("salary", "<", "200"), {{"Dee"}, {"Eli"}}),
        Names("<=", Compare("salary", "<=", "200"), {{"Bob"}, {"Dee"}, {"Eli"}}),
        Names("IS NULL", IsNull("boss"), {{"Ann"}, {"Eli"}}),
        Names("IS NOT NULL", IsNotNull("boss"), {{"Bob"}, {"Cid"}, {"Dee"}}),
        Names("BETWEEN", Between("salary", "150", "250"), {{"Bob"}, {"Cid"}, {"Eli"}}),
        Names("NOT BETWEEN", NotBetween("salary", "150", "250"), {{"Ann"}, {"Dee"}}),
        Names("LIKE", Like("name", "'%i%'"), {{"Cid"}, {"Eli"}}),
        Names("IN", In("id", {"1", "3"}), {{"Ann"}, {"Cid"}}),
        Names("NOT IN", NotIn("id", {"1", "3"}), {{"Bob"}, {"Dee"}, {"Eli"}}),
        {.name = "EXISTS, correlated",
         .generate =
             [bosses] {
                 // The inner query does not define e; it takes it from this outer table, so the
                 // alias here must stay "e". Ann is the boss of Bob and Cid, and Cid of Dee.
                 return Select({{{"e.name"}}, {{"emp", "e"}}, {Exists(bosses)}});
             },
         .rows = {{"Ann"}, {"Cid"}}},
        {.name = "NOT EXISTS, correlated",
         .generate =
             [bosses] {
                 return Select({{{"e.name"}}, {{"emp", "e"}}, {NotExists(bosses)}});
             },
         .rows = {{"Bob"}, {"Dee"}, {"Eli"}}},
        // Chained as added; the engine binds and before or.
        {.name = "or then and",
         .generate =
             [] {
                 // Read as dept = 10 or (dept = 20 and salary > 200), so Bob with 200 is found
                 // through his department alone. From left to right the salary would apply to him
                 // too, and he would be missing.
                 return Select(
                     {{{"name"}},
                      {{"emp"}},
                      {Compare("dept", "=", "10"), Or(Compare("dept", "=", "20")), Compare("salary", ">", "200")}});
             },
         .rows = {{"Ann"}, {"Bob"}, {"Cid"}}},
        Names("LIKE from the subquery button", Like("name", Query{{{"name"}}, {{"emp"}}, {Compare("id", "=", "4")}}),
              {{"Dee"}}),
        Names("NOT IN from the subquery button", NotIn("id", Query{{{"boss"}}, {{"emp"}}, {IsNotNull("boss")}}),
              {{"Bob"}, {"Dee"}, {"Eli"}}),
        // The best paid of the Labs: salary = (max of emp where dept IN (Labs' id)).
        Names("subqueries two levels deep",
              Compare("salary", "=",
                      Query{{{"max(salary)"}},
                            {{"emp"}},
                            {In("dept", Query{{{"id"}}, {{"dept"}}, {Compare("name", "=", "'Labs'")}})}}),
              {{"Cid"}}),
        // DISTINCT is written where it was ticked, so only the first column can have it.
        {.name = "DISTINCT ticked on the second column",
         .generate =
             [] {
                 // The text has DISTINCT after the first column and its comma, where no engine
                 // allows it. As all three refuse, no rows are given.
                 return Select({{{"name"}, {"dept", "", true}}, {{"emp"}}, {}});
             },
         .refused = {"syntax error at or near \"DISTINCT\"", "near \"DISTINCT\": syntax error",
                     "right syntax to use near 'DISTINCT dept"}},
        // The condition column stands before EXISTS; only an empty one gives SQL.
        {.name = "EXISTS with its column filled in",
         .generate =
             [bosses] {
                 // The second argument fills the condition column, so e.id lands directly before
                 // EXISTS with no operator between them.
                 return Select({{{"e.name"}}, {{"emp", "e"}}, {Exists(bosses, "e.id")}});
             },
         .refused = {"syntax error at or near \"EXISTS\"", "near \"EXISTS\": syntax error",
                     "right syntax to use near 'EXISTS (SELECT"}},
    };
    return cases;
}

const std::vector<Case>& CreateViewCases()
{
    static const std::vector<Case> cases = {
        {.name = "SQL from the SELECT builder",
         .generate =
             [] {
                 // A view returns no rows when made, so it is judged by a query on it afterwards.
                 // Cid earns exactly 250 and is in it because of the >=.
                 return CreateView("rich", Query{{{"name"}, {"salary"}}, {{"emp"}}, {Compare("salary", ">=", "250")}},
                                   false);
             },
         .check = "SELECT name, salary FROM rich ORDER BY name",
         .rows = {{"Ann", "300"}, {"Cid", "250"}}},
        {.name = "SQL typed by hand",
         .generate = [] { return CreateView("sales", "select id, name from emp where dept = 10", false); },
         .check = "SELECT name FROM sales ORDER BY id",
         .rows = {{"Ann"}, {"Bob"}}},
        // SQLite has no WITH CHECK OPTION.
        {.name = "WITH CHECK OPTION",
         .generate =
             [] {
                 // The view starts with Dee, 100, and Eli, 150. Hal with 120 fits and is stored
                 // through it; Ivy with 500 and a raise of Dee to 900 would fall outside and must
                 // be refused. SQLite stops at the statement itself, so the nullptr in its place
                 // among the probes is never consulted.
                 return CreateView(
                     "low", Query{{{"id"}, {"name"}, {"salary"}}, {{"emp"}}, {Compare("salary", "<", "200")}}, true);
             },
         .refused = {nullptr, "near \"WITH\": syntax error"},
         .probes = {{"INSERT INTO low VALUES (8, 'Hal', 120)", {}},
                    {"INSERT INTO low VALUES (9, 'Ivy', 500)",
                     {"new row violates check option for view \"low\"", nullptr, "CHECK OPTION failed `quenlar`.`low`"}},
                    {"UPDATE low SET salary = 900 WHERE id = 4",
                     {"new row violates check option for view \"low\"", nullptr, "CHECK OPTION failed `quenlar`.`low`"}}},
         .check = "SELECT name FROM low ORDER BY id",
         .rows = {{"Dee"}, {"Eli"}, {"Hal"}}},
    };
    return cases;
}

// ---- the engines ---------------------------------------------------------------------------

std::unique_ptr<engines::PostgresServer> g_postgres;
// A global, like the PostgreSQL one, because the connect functions in kEngines are plain function
// pointers and cannot carry a server of their own. The connections made during the run share it.
std::unique_ptr<engines::MariaDbServer> g_mariadb;


// One engine: a connection to `database` (empty: where the cases run), nullptr with the
// reason in `error`; and the query naming the connected database, nullptr for an engine with
// no CREATE DATABASE.
struct Engine {
    // Becomes the end of the test's name, so it must be unique and hold nothing but letters,
    // digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas in kEngines cannot capture anything. The caller
    // owns the connection, which closes when the pointer goes out of scope.
    std::unique_ptr<SqlEngine> (*connect)(const std::string& database, std::string* error);
    // Also the switch for the CREATE DATABASE part of the test, which is skipped where this is
    // nullptr.
    const char* currentDatabase;
};

// Each entry gives one run of the test below, so an engine added here runs all the builders' cases
// and needs a place in Verdict and For as well.
const Engine kEngines[] = {
    // The cases in the maintenance database, each with an empty schema of its own.
    {"PostgreSql",
     [](const std::string& database, std::string* error) {
         return engines::ConnectStartingServer<engines::Postgres>(g_postgres, database.empty() ? "postgres" : database, error);
     },
     "SELECT current_database()"},
    // The cases in the database "quenlar", made empty for each case.
    {"MariaDb",
     [](const std::string& database, std::string* error) {
         // An empty name is passed on as it is, unlike for PostgreSQL, where it is replaced by the
         // maintenance database.
         return engines::ConnectStartingServer<engines::MariaDb>(g_mariadb, database, error);
     },
     "SELECT database()"},
    // In memory; no CREATE DATABASE: a database is a file, or memory.
    {"Sqlite",
     [](const std::string&, std::string*) -> std::unique_ptr<SqlEngine> { return std::make_unique<engines::Sqlite>(); },
     nullptr},
};

// GoogleTest finds this by its name and the argument's type and uses it to print the parameter;
// without it a failure would show the struct's raw bytes.
void PrintTo(const Engine& e, std::ostream* os)
{
    *os << e.name;
}

class OnEngine : public ::testing::TestWithParam<Engine> {
protected:
    // Runs once, after the last engine's test and not after each, so a server serves the whole
    // suite.
    static void TearDownTestSuite()
    {
        // Ends the servers while the test program is still running, rather than during the
        // destruction of globals at exit. Where a filter left an engine out, its pointer is null
        // and reset does nothing.
        g_postgres.reset();
        g_mariadb.reset();
    }
};

// Every builder's cases on the engine; CREATE DATABASE, where the engine has it, by the
// database it makes, connected to afterwards.
TEST_P(OnEngine, BuildersStatementsHaveTheirEffect)
{
    const Engine& engine = GetParam();
    SCOPED_TRACE(engine.name);
    if (engine.currentDatabase) {
        // The second name is not ASCII, so it has to survive the dialog, the statement, the
        // connection and the server's own answer unchanged.
        for (const char* name : {"shop", "商店"}) {
            SCOPED_TRACE(std::string("CREATE DATABASE ") + name);
            const std::string statement = CreateDatabase(name);
            std::string error;
            {
                // This connection lasts to the end of the inner block, so it is closed before the
                // one to the new database is opened.
                const std::unique_ptr<SqlEngine> server = engine.connect({}, &error);
                ASSERT_NE(server, nullptr) << error;
                // The nullptr means that the engine must accept the statement. A refusal does not
                // end the test here; it would show again when connecting to the database.
                ExpectVerdict(*server, server->Execute(statement), nullptr);
            }
            const std::unique_ptr<SqlEngine> created = engine.connect(name, &error);
            ASSERT_NE(created, nullptr) << error;
            // Connecting shows that the database exists; asking for its name shows that the server
            // stored it exactly as typed and that the connection really is in it.
            EXPECT_EQ(created->Execute(engine.currentDatabase).rows, (Rows{{name}}));
        }
    }
    // Holds functions rather than tables, so a builder's cases are built when the loop first
    // reaches them and are reused for the next engine.
    const std::pair<const char*, const std::vector<Case>& (*)()> builders[] = {
        {"CREATE TABLE", &CreateTableCases},
        {"INSERT", &InsertCases},
        {"UPDATE", &UpdateCases},
        {"DELETE", &DeleteCases},
        {"SELECT", &SelectCases},
        {"CREATE VIEW", &CreateViewCases},
    };
    for (const auto& [builder, cases] : builders) {
        SCOPED_TRACE(builder);
        std::string error;
        // Each builder gets a connection of its own, which for SQLite is also a new database in
        // memory. Failing to connect is fatal and ends the test for this engine.
        const std::unique_ptr<SqlEngine> db = engine.connect({}, &error);
        ASSERT_NE(db, nullptr) << error;
        // A fatal failure inside returns to this loop, which does not look for it, so the
        // remaining builders still run and report.
        RunCases(*db, cases());
    }
}

// The last argument names each run after its engine, giving names that end in /PostgreSql,
// /MariaDb or /Sqlite instead of an index, so a filter can pick one engine.
INSTANTIATE_TEST_SUITE_P(Sql, OnEngine, ::testing::ValuesIn(kEngines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
