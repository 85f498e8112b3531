// Names quoted for the engine the program is connected to, on the engines themselves: which
// of each engine's keywords it refuses as a bare name, every keyword as a table and a column
// written by the composers, and the builders, driven from the menu, on a schema of awkward
// names written in each engine's own SQL.
#include "sql/CreateTableComposer.h"
#include "sql/CreateViewComposer.h"
#include "sql/DeleteComposer.h"
#include "sql/Dialect.h"
#include "sql/InsertComposer.h"
#include "sql/SelectComposer.h"
#include "sql/UpdateComposer.h"
#include "tests/engines/Engines.h"
#include "tests/harness/Commands.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using engines::Outcome;
using engines::Rows;
using engines::SqlEngine;

// Empty until the first test on that engine connects, then kept, so later tests reuse the running
// server. Quoting's TearDownTestSuite releases both.
std::unique_ptr<engines::PostgresServer> g_postgres;
std::unique_ptr<engines::MariaDbServer> g_mariadb;

// A connection on an empty database.
template <class Connection, class ServerType>
std::unique_ptr<SqlEngine> Connect(std::unique_ptr<ServerType>& server, const std::string& database, std::string* error)
{
    // The server pointer goes in by reference, so a server started here outlives this call in the
    // global that was passed.
    std::unique_ptr<SqlEngine> db = engines::ConnectStartingServer<Connection>(server, database, error);
    std::string ignored;
    // The error of this Reset is dropped. Quoting::SetUp resets the same connection again and
    // reports that error, so a failure still surfaces there.
    if (db)
        db->Reset(&ignored);
    return db;
}

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char holding a UTF-8 byte can have.
std::string Lower(std::string word)
{
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return word;
}

std::string Upper(std::string word)
{
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
    return word;
}

// The engine's keywords, in lower case; words of letters, digits and _ only.
std::vector<std::string> Words(const Rows& rows)
{
    // The set removes words that differ only in case and puts the rest in alphabetical order, so
    // the tests take them in the same order on each run.
    std::set<std::string> words;
    for (const auto& row : rows) {
        const std::string w = Lower(row.at(0));
        // The words are pasted bare into SQL. An entry with any other character, such as an
        // operator, would be refused for its spelling and not because it is a reserved word.
        if (!w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
            words.insert(w);
    }
    return {words.begin(), words.end()};
}

// One row of the parameter table. The members are plain pointers and values, so the struct can be
// copied into the test parameters, and lambdas without captures convert to its function pointers.
struct Engine {
    const char* name;
    Dialect dialect;
    std::unique_ptr<SqlEngine> (*connect)(std::string* error);
    std::vector<std::string> (*keywords)(SqlEngine& db);
    const char* fixture;              // the awkward names' schema, in the engine's own SQL
    char quote;                       // how the checks below quote a name on this engine
    const char* databases = nullptr;  // the names of its databases; nullptr: no CREATE DATABASE
};

// Awkward names: reserved words, a blank, a backtick, a double quote, Chinese, capitals.
constexpr const char* kFixtureAnsi = R"(
CREATE TABLE "order"("select" int PRIMARY KEY, "my name" varchar(20), "a`b" int, "a""b" int);
CREATE TABLE 客户(编号 int PRIMARY KEY, "Name" varchar(20), "order" int REFERENCES "order"("select"));
INSERT INTO "order" VALUES (1, 'one', 10, 100), (2, 'two', 20, 200);
INSERT INTO 客户 VALUES (1, 'Ann', 1), (2, 'Bob', 2), (3, 'Cid', 2);
)";
// The same tables and rows as kFixtureAnsi, so one set of expected results serves all the engines.
// Inside backticks it is the backtick that is doubled, so `a``b` is the column a`b, while the
// double quote stands as it is.
constexpr const char* kFixtureMariaDb = R"(
CREATE TABLE `order`(`select` int PRIMARY KEY, `my name` varchar(20), `a``b` int, `a"b` int);
CREATE TABLE 客户(编号 int PRIMARY KEY, Name varchar(20), `order` int REFERENCES `order`(`select`));
INSERT INTO `order` VALUES (1, 'one', 10, 100), (2, 'two', 20, 200);
INSERT INTO 客户 VALUES (1, 'Ann', 1), (2, 'Bob', 2), (3, 'Cid', 2);
)";
// The names that the builders' test declares as known. The lookup is by exact bytes, so Name is
// found and name is not.
const std::set<std::string> kFixtureNames = {"order", "select", "my name", "a`b", "a\"b", "客户", "编号", "Name"};

// The order here is the order in which the engines are tested. An engine added here needs a name
// of letters, digits or _ only, since that name becomes part of the test's name.
const Engine kEngines[] = {
    {"PostgreSql", Dialect::PostgreSql,
     [](std::string* error) { return Connect<engines::Postgres>(g_postgres, "postgres", error); },
     [](SqlEngine& db) { return Words(db.Execute("SELECT word FROM pg_get_keywords()").rows); }, kFixtureAnsi, '"',
     "SELECT datname FROM pg_database"},
    {"MariaDb", Dialect::MariaDb, [](std::string* error) { return Connect<engines::MariaDb>(g_mariadb, "", error); },
     [](SqlEngine& db) { return Words(db.Execute("SELECT WORD FROM information_schema.KEYWORDS").rows); },
     kFixtureMariaDb, '`', "SELECT schema_name FROM information_schema.schemata"},
    {"Sqlite", Dialect::Sqlite,
     [](std::string*) -> std::unique_ptr<SqlEngine> { return std::make_unique<engines::Sqlite>(); },
     [](SqlEngine&) {
         // SQLite has no keyword table to query, so the words come from the linked library and are
         // put into one-column rows that Words can read.
         Rows rows;
         for (int i = 0; i < sqlite3_keyword_count(); ++i) {
             const char* word = nullptr;
             int length = 0;
             // The word comes back as a pointer and a length and is not ended by a zero byte, so
             // the string must be built with that length.
             sqlite3_keyword_name(i, &word, &length);
             rows.push_back({std::string(word, static_cast<std::size_t>(length))});
         }
         return Words(rows);
     },
     kFixtureAnsi, '"'},
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const Engine& e, std::ostream* os)
{
    *os << e.name;
}

// Each word is followed by a blank, the last one too, and an empty list gives an empty string. The
// tests can therefore compare whole lists as one string, and a failure shows all the words at
// once.
std::string Joined(const std::vector<std::string>& words)
{
    std::string s;
    for (const std::string& w : words)
        s += w + " ";
    return s;
}

// Runs each test once per row of kEngines. A test gets a new connection to a server that stays up
// between tests, and an emptied database.
class Quoting : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        std::string error;
        m_db = GetParam().connect(&error);
        // A fatal failure in SetUp keeps the test body from running, so the bodies use m_db
        // without checking it.
        ASSERT_NE(m_db, nullptr) << error;
        ASSERT_TRUE(m_db->Reset(&error)) << error;
    }
    void TearDown() override
    {
        // The active dialect and the known names are global to the program, so they are put back
        // for whichever test runs next.
        SetActiveDialect(Dialect::Legacy);
        // This also drops a lookup function that may hold references to locals of the test body,
        // which has ended by now.
        SetKnownNames({});
    }
    static void TearDownTestSuite()
    {
        // Runs once, after the last engine's last test. By then each fixture object is gone, and
        // its connection with it, so no m_db outlives its server.
        g_postgres.reset();
        g_mariadb.reset();
    }

    // `name` in the engine's quotes, for the statements the test writes itself.
    std::string Q(const std::string& name) const { return GetParam().quote + name + GetParam().quote; }

    std::unique_ptr<SqlEngine> m_db;
};

// Which keywords the engine refuses bare where the builders write a name: as a table, a
// column, a qualified column and an alias, in each kind of statement.
bool RefusedBare(SqlEngine& db, const std::string& w, const std::string& quoted)
{
    // The order matters: the table made by the first statement is the one the others fill, read,
    // change and empty. For the word "abc" the first is CREATE TABLE abc(abc int).
    const std::string statements[] = {
        "CREATE TABLE " + w + "(" + w + " int)",
        "INSERT INTO " + w + "(" + w + ") values(1)",
        "SELECT " + w + " AS " + w + "," + w + "." + w + " FROM " + w + " AS " + w + " WHERE " + w + "=1",
        "SELECT " + w + " FROM " + w,
        "UPDATE " + w + " SET " + w + "=2 WHERE " + w + "=1",
        "DELETE FROM " + w + " WHERE " + w + "=2",
    };
    bool refused = false;
    // Once one statement is refused, the || keeps the rest from being sent. They could fail merely
    // because the table was never made, and the answer is already known.
    for (const std::string& s : statements)
        refused = refused || !db.Execute(s).ok;
    // The name is quoted here, since a bare reserved word would be refused in the DROP as well. IF
    // EXISTS covers the case where the CREATE itself was refused.
    db.Execute("DROP TABLE IF EXISTS " + quoted);
    return refused;
}

// Compares two verdicts on each keyword: the engine's own, found by running statements, and that
// of ReadsBare. A word the engine takes bare but the program quotes fails the test just as the
// reverse does.
TEST_P(Quoting, TheKeywordsQuotedAreThoseTheEngineRefusesBare)
{
    const std::vector<std::string> words = GetParam().keywords(*m_db);
    // A keyword query that failed would give no rows, and two empty lists would compare equal. The
    // minimum makes that case fail.
    ASSERT_GT(words.size(), 100u);
    std::vector<std::string> refused, quoted;
    for (const std::string& w : words) {
        if (RefusedBare(*m_db, w, Q(w)))
            refused.push_back(w);
        if (!ReadsBare(w, GetParam().dialect))
            quoted.push_back(w);
    }
    // Both lists were filled in one pass over the same words, so equal contents also means equal
    // order.
    EXPECT_EQ(Joined(quoted), Joined(refused));
}

// One keyword as a table and a column of that name, known to the schema, through every
// composer: made, filled, changed, read back, emptied. The first statement refused, or none.
std::string RoundTrip(SqlEngine& db, Dialect d, const CString& w, const std::string& drop)
{
    // Only the keyword itself counts as a known name, in exactly the spelling given. The lambda
    // holds its own copy of it.
    SetKnownNames([w](const CString& name) { return name == w; });
    CString definitions, primaryKeys, uniqueKeys, foreignKeys;
    // The four strings collect the parts of the table definition and go on to ComposeCreateTable
    // below.
    AddTableColumn({definitions, primaryKeys, uniqueKeys, foreignKeys}, {.field = w, .type = "int", .primaryKey = TRUE},
                   d);
    // The values follow one row through the statements: it is inserted as 7, changed to 8 where it
    // is 7, read back where it is 8 and deleted where it is 8.
    CStringArray fields, values, setLefts, setValues, condLefts, condValues;
    fields.Add(w);
    values.Add("7");
    setLefts.Add(ComposeSetLeft(w, d));
    setValues.Add("8");
    condLefts.Add(ComposeConditionLeft(w, "=", d));
    condValues.Add("7");
    // The keyword is used here as column, column alias, table, table alias and both halves of a
    // qualified name, so one SELECT covers each of these places.
    CString columns, tables, where, conditions;
    AppendToList(columns, ComposeColumn({w, FALSE, w}, d), d);
    AppendToList(tables, ComposeTable({w, w}, d), d);
    where = std::get<BoundText>(
                ComposeCondition(
                    {.kind = ConditionInput::Compare, .column = w + "." + w, .op = "=", .compareValue = "8"}, d))
                .text;
    AppendDeleteCondition(conditions, {w, "=", "8", "AND"}, d);
    const std::string select = ComposeSelect({columns, tables, where, {}}, d).text.str();
    // Each statement is paired with the rows it must return. Those that return none have an empty
    // list, and the same SELECT runs twice: before the DELETE it gives 8, after it nothing.
    const std::pair<std::string, Rows> steps[] = {
        {ComposeCreateTable({w, definitions, primaryKeys, uniqueKeys, foreignKeys}, d).str(), {}},
        {ComposeInsert({w, fields, values, {}}, d).text.str(), {}},
        {ComposeUpdate({w, setLefts, setValues, condLefts, condValues, {}, {}}, d).text.str(), {}},
        {select, {{"8"}}},
        {ComposeDelete({w, conditions, {}}, d).text.str(), {}},
        {select, {}},
    };
    std::string failed;
    for (const auto& [statement, rows] : steps) {
        const Outcome o = db.Execute(statement);
        // A statement that is accepted but returns other rows also counts as a failure. This
        // catches a keyword that was read as something other than the column.
        if (!o.ok || o.rows != rows) {
            failed = statement + ": " + (o.ok ? "other rows" : o.error);
            // The later statements need what this one should have done, so only the first failure
            // is worth reporting.
            break;
        }
    }
    // Runs after a failure too. A table left behind could make the next CREATE fail, for instance
    // in SQLite, where SELECT and select name the same table.
    db.Execute(drop);
    return failed;
}

TEST_P(Quoting, EveryKeywordMakesATableAndAColumnThroughTheComposers)
{
    std::vector<std::string> failed;
    for (const std::string& w : GetParam().keywords(*m_db)) {
        // Both spellings are tried because case can change what a bare name means: PostgreSQL
        // folds it to lower case, so a name in capitals keeps its spelling only in quotes.
        for (const std::string& spelt : {w, Upper(w)}) {
            const std::string why = RoundTrip(*m_db, GetParam().dialect, spelt, "DROP TABLE IF EXISTS " + Q(spelt));
            if (!why.empty())
                failed.push_back(spelt + " (" + why + ")");
        }
    }
    EXPECT_EQ(Joined(failed), "");
}

// ---- the builders on awkward names ----------------------------------------------------------

using namespace steps;

// One builder run and its expected effect. With check set, rows is what that query returns after
// the probes; without it, rows is what the generated statement itself returns, in sorted order.
struct Case {
    const char* name;
    // A function and not a ready string, because the statement depends on the active dialect and
    // the known names, which the test sets just before calling it.
    std::function<std::string()> generate;  // drives the builder from the menu
    std::vector<std::string> probes = {};   // run afterwards, each accepted
    const char* check = nullptr;            // the effect; nullptr: the statement's own rows
    Rows rows = {};
    std::vector<std::string> columns = {};  // the statement's column names, where checked
};

// The statements a test writes itself name with double quotes; MariaDB's are backticks.
constexpr const char* kOrders = R"(SELECT "select", "my name" FROM "order" ORDER BY "select")";

// Built on the first call and then shared by the engines. The entries hold functions, so no
// statement is composed while the table is being built.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {.name = "reserved words, a blank and a backtick in columns, an alias",
         .generate =
             [] {
                 // Row 1 has 10 in a`b, which is not greater than 10, so only row 2 comes back.
                 return Select({{{"select"}, {"my name", "who"}}, {{"order"}}, {Compare("a`b", ">", "10")}});
             },
         .rows = {{"2", "two"}},
         .columns = {"select", "who"}},
        {.name = "qualified columns of aliased tables, Chinese names, capitals, a double quote",
         .generate =
             [] {
                 // The first condition drops Ann, whose 编号 is 1. Bob and Cid both point to order
                 // 2, whose a"b is 200, so both come back with "two". The alias "order" is a
                 // reserved word as well.
                 return Select({{{"c.Name"}, {"o.my name", "order"}},
                                {{"客户", "c"}, {"order", "o"}},
                                {Compare("c.编号", ">", "1"), Compare("o.a\"b", "=", "200")}});
             },
         .rows = {{"Bob", "two"}, {"Cid", "two"}},
         .columns = {"Name", "order"}},
        {.name = "an expression and every column left as typed",
         .generate =
             [] {
                 // If count(*) were quoted as a name, the engine would look for a column called
                 // that. The three customers all have an order, so the count is 3.
                 return Select({{{"count(*)", "n"}}, {{"客户"}}, {IsNotNull("order")}});
             },
         .rows = {{"3"}}},
        {.name = "every column",
         .generate =
             [] {
                 return Select({{{"*"}}, {{"order"}}, {Compare("select", "=", "1")}});
             },
         .rows = {{"1", "one", "10", "100"}}},
        {.name = "INSERT",
         .generate =
             [] {
                 return Insert("order", {{"select", "3"}, {"my name", "three", true}, {"a`b", "30"}, {"a\"b", "300"}});
             },
         .check = kOrders,
         .rows = {{"1", "one"}, {"2", "two"}, {"3", "three"}}},
        {.name = "UPDATE",
         .generate =
             [] {
                 return Update("order", {{"my name", "zwei", true}, {"a`b", "21"}}, {{"select", "=", "2"}});
             },
         .check = kOrders,
         .rows = {{"1", "one"}, {"2", "zwei"}}},
        {.name = "DELETE",
         .generate =
             [] {
                 // Ann is row 1 and the second condition names row 3, so OR leaves row 2. With AND
                 // no row would match and all three would stay.
                 return Delete("客户", {{.field = "Name", .op = "=", .value = "Ann", .isString = true},
                                        {.field = "编号", .op = "=", .value = "3", .connector = "OR"}});
             },
         .check = "SELECT 编号 FROM 客户",
         .rows = {{"2"}}},
        {.name = "CREATE TABLE",
         .generate =
             [] {
                 // The probes show that the foreign key works. Two rows go in, the customers are
                 // deleted because they also refer to "order", and then deleting order 1 cascades
                 // to the row (1, 1, 'x'), leaving (2, 2, 'y').
                 return CreateTable("select", {{.field = "order", .type = "int", .primaryKey = true},
                                               {.field = "my ref",
                                                .type = "int",
                                                .foreignKey = true,
                                                .refTable = "order",
                                                .refField = "select",
                                                .onDelete = "CASCADE"},
                                               {.field = "Name", .type = "varchar(9)", .unique = true}});
             },
         .probes = {R"(INSERT INTO "select" VALUES (1, 1, 'x'), (2, 2, 'y'))", "DELETE FROM 客户",
                    R"(DELETE FROM "order" WHERE "select" = 1)"},
         .check = R"(SELECT "order", "my ref", "Name" FROM "select")",
         .rows = {{"2", "2", "y"}}},
        {.name = "CREATE VIEW",
         .generate =
             [] {
                 return CreateView("my view", Query{{{"my name"}}, {{"order"}}, {Compare("select", ">", "1")}}, false);
             },
         .check = R"(SELECT "my name" FROM "my view")",
         .rows = {{"two"}}},
    };
    return cases;
}

TEST_P(Quoting, TheBuildersStatementsOnAwkwardNamesHaveTheirEffect)
{
    const Engine& engine = GetParam();
    // Swaps each double quote for the engine's own quote. This works only while the probes and
    // checks use double quotes around names and nowhere inside a name or a value.
    const auto native = [&](std::string sql) {
        if (engine.quote != '"')
            std::replace(sql.begin(), sql.end(), '"', engine.quote);
        return sql;
    };
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::string error;
        // The cases change data and add tables, so each starts from an emptied database and a
        // fresh fixture. The ASSERTs leave the whole test, so the cases after a failed one are not
        // tried on that engine.
        ASSERT_TRUE(m_db->Reset(&error)) << error;
        const Outcome schema = m_db->Script(engine.fixture);
        ASSERT_TRUE(schema.ok) << schema.error;
        // Both settings must be in place before generate runs, since it composes the statement
        // from them.
        SetActiveDialect(engine.dialect);
        SetKnownNames([](const CString& name) { return kFixtureNames.count(name.str()) > 0; });
        const std::string statement = c.generate();
        SCOPED_TRACE(statement);
        const Outcome o = m_db->Execute(statement);
        ASSERT_TRUE(o.ok) << o.error;
        for (const std::string& probe : c.probes) {
            const Outcome p = m_db->Execute(native(probe));
            EXPECT_TRUE(p.ok) << probe << ": " << p.error;
        }
        if (c.check) {
            const Outcome after = m_db->Execute(native(c.check));
            ASSERT_TRUE(after.ok) << after.error;
            EXPECT_EQ(after.rows, c.rows);
        } else {
            // A SELECT without ORDER BY may return its rows in any order, so they are sorted as
            // text before comparing. The check queries need no sorting: kOrders has an ORDER BY,
            // and the others return one row.
            Rows rows = o.rows;
            std::sort(rows.begin(), rows.end());
            EXPECT_EQ(rows, c.rows);
            if (!c.columns.empty()) {
                EXPECT_EQ(o.columns, c.columns);
            }
        }
    }
}

// Names at the edges of the plain identifiers, as columns: made, filled and read back.
TEST_P(Quoting, NamesAtTheEdgesOfThePlainIdentifiers)
{
    const Dialect d = GetParam().dialect;
    // Several of these can be read as numbers when bare, such as 12, 1e5 and 0x1f. Others start
    // with a digit, hold a $ or a minus sign, or depend on capitals or letters outside ASCII.
    const std::vector<std::string> names = {"12", "1e5", "1e", "1e5x", "1ex",    "0x1f", "0b1",  "0x", "1st",
                                            "$a", "a1$", "_x", "a-b",  "my col", "Name", "名称", "é"};
    SetKnownNames([&](const CString& name) { return std::count(names.begin(), names.end(), name.str()) > 0; });
    CString definitions, primaryKeys, uniqueKeys, foreignKeys, columns;
    CStringArray fields, values;
    Rows rows(1);
    for (const std::string& name : names) {
        AddTableColumn({definitions, primaryKeys, uniqueKeys, foreignKeys}, {.field = name, .type = "int"}, d);
        fields.Add(name);
        // The name was added just before, so the size is its position counted from 1. The column
        // "12" holds 1, "1e5" holds 2 and the last one, "é", holds 17.
        values.Add(std::to_string(fields.GetSize()));
        rows[0].push_back(std::to_string(fields.GetSize()));
        AppendToList(columns, ComposeColumn({name, FALSE, ""}, d), d);
    }
    const std::string statements[] = {
        ComposeCreateTable({"t", definitions, primaryKeys, uniqueKeys, foreignKeys}, d).str(),
        ComposeInsert({"t", fields, values, {}}, d).text.str(),
    };
    for (const std::string& statement : statements) {
        const Outcome o = m_db->Execute(statement);
        ASSERT_TRUE(o.ok) << statement << ": " << o.error;
    }
    const std::string select = ComposeSelect({columns, "t", "", {}}, d).text.str();
    const Outcome o = m_db->Execute(select);
    ASSERT_TRUE(o.ok) << select << ": " << o.error;
    // Being accepted is not enough: a bare 12 in a SELECT is the number 12, while the column named
    // 12 holds 1. Only the values tell the two apart.
    EXPECT_EQ(o.rows, rows) << select;
    // The headings must be the names as typed, so a name that lost its capitals on the way, Name
    // turned into name, fails here.
    EXPECT_EQ(o.columns, names) << select;
}

TEST_P(Quoting, CreateDatabaseMakesTheDatabaseNamedAsTyped)
{
    if (!GetParam().databases)
        GTEST_SKIP() << "a database is a file here";
    SetActiveDialect(GetParam().dialect);
    for (const std::string name : {"My shop", "order", "商店"}) {
        const std::string statement = steps::CreateDatabase(name);
        const Outcome o = m_db->Execute(statement);
        ASSERT_TRUE(o.ok) << statement << ": " << o.error;
        const Rows databases = m_db->Execute(GetParam().databases).rows;
        // Looks for the exact name in the engine's own list, since a statement can be accepted and
        // still make a database under a folded name.
        EXPECT_NE(std::find(databases.begin(), databases.end(), engines::Row{name}), databases.end()) << statement;
        // A database belongs to the server, which the tests share, so it is dropped here and not
        // left for a later test to find.
        EXPECT_TRUE(m_db->Execute("DROP DATABASE " + Q(name)).ok);
    }
}

INSTANTIATE_TEST_SUITE_P(Sql, Quoting, ::testing::ValuesIn(kEngines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
