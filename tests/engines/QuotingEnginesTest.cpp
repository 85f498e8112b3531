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
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using engines::Outcome;
using engines::Rows;
using engines::SqlEngine;

std::unique_ptr<engines::PostgresServer> g_postgres;
std::unique_ptr<engines::MariaDbServer> g_mariadb;

template <class Connection, class ServerType>
std::unique_ptr<SqlEngine> Connect(std::unique_ptr<ServerType>& server, const std::string& database, std::string* error)
{
    if (!server) {
        server = std::make_unique<ServerType>();
        if (!server->Start(error))
            server->Stop();
    }
    if (!server->Running()) {
        if (error->empty())
            *error = "the server did not start";
        return nullptr;
    }
    auto db = std::make_unique<Connection>(*server, database);
    if (!db->Connected(error))
        return nullptr;
    std::string ignored;
    db->Reset(&ignored);
    return db;
}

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
    std::set<std::string> words;
    for (const auto& row : rows) {
        const std::string w = Lower(row.at(0));
        if (!w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
            words.insert(w);
    }
    return {words.begin(), words.end()};
}

struct Engine {
    const char* name;
    Dialect dialect;
    std::unique_ptr<SqlEngine> (*connect)(std::string* error);
    std::vector<std::string> (*keywords)(SqlEngine& db);
    const char* fixture;  // the awkward names' schema, in the engine's own SQL
    char quote;           // how the checks below quote a name on this engine
};

// Awkward names: reserved words, a blank, a backtick, a double quote, Chinese, capitals.
constexpr const char* kFixtureAnsi = R"(
CREATE TABLE "order"("select" int PRIMARY KEY, "my name" varchar(20), "a`b" int, "a""b" int);
CREATE TABLE 客户(编号 int PRIMARY KEY, "Name" varchar(20), "order" int REFERENCES "order"("select"));
INSERT INTO "order" VALUES (1, 'one', 10, 100), (2, 'two', 20, 200);
INSERT INTO 客户 VALUES (1, 'Ann', 1), (2, 'Bob', 2), (3, 'Cid', 2);
)";
constexpr const char* kFixtureMariaDb = R"(
CREATE TABLE `order`(`select` int PRIMARY KEY, `my name` varchar(20), `a``b` int, `a"b` int);
CREATE TABLE 客户(编号 int PRIMARY KEY, Name varchar(20), `order` int REFERENCES `order`(`select`));
INSERT INTO `order` VALUES (1, 'one', 10, 100), (2, 'two', 20, 200);
INSERT INTO 客户 VALUES (1, 'Ann', 1), (2, 'Bob', 2), (3, 'Cid', 2);
)";
const std::set<std::string> kFixtureNames = {"order", "select", "my name", "a`b", "a\"b", "客户", "编号", "Name"};

const Engine kEngines[] = {
    {"PostgreSql", Dialect::PostgreSql,
     [](std::string* error) { return Connect<engines::Postgres>(g_postgres, "postgres", error); },
     [](SqlEngine& db) { return Words(db.Execute("SELECT word FROM pg_get_keywords()").rows); }, kFixtureAnsi, '"'},
    {"MariaDb", Dialect::MariaDb,
     [](std::string* error) { return Connect<engines::MariaDb>(g_mariadb, "", error); },
     [](SqlEngine& db) { return Words(db.Execute("SELECT WORD FROM information_schema.KEYWORDS").rows); },
     kFixtureMariaDb, '`'},
    {"Sqlite", Dialect::Sqlite,
     [](std::string*) -> std::unique_ptr<SqlEngine> { return std::make_unique<engines::Sqlite>(); },
     [](SqlEngine&) {
         Rows rows;
         for (int i = 0; i < sqlite3_keyword_count(); ++i) {
             const char* word = nullptr;
             int length = 0;
             sqlite3_keyword_name(i, &word, &length);
             rows.push_back({std::string(word, static_cast<std::size_t>(length))});
         }
         return Words(rows);
     },
     kFixtureAnsi, '"'},
};

void PrintTo(const Engine& e, std::ostream* os)
{
    *os << e.name;
}

std::string Joined(const std::vector<std::string>& words)
{
    std::string s;
    for (const std::string& w : words)
        s += w + " ";
    return s;
}

class Quoting : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        std::string error;
        m_db = GetParam().connect(&error);
        ASSERT_NE(m_db, nullptr) << error;
        ASSERT_TRUE(m_db->Reset(&error)) << error;
    }
    void TearDown() override
    {
        SetActiveDialect(Dialect::Legacy);
        SetKnownNames({});
    }
    static void TearDownTestSuite()
    {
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
    const std::string statements[] = {
        "CREATE TABLE " + w + "(" + w + " int)",
        "INSERT INTO " + w + "(" + w + ") values(1)",
        "SELECT " + w + " AS " + w + "," + w + "." + w + " FROM " + w + " AS " + w + " WHERE " + w + "=1",
        "SELECT " + w + " FROM " + w,
        "UPDATE " + w + " SET " + w + "=2 WHERE " + w + "=1",
        "DELETE FROM " + w + " WHERE " + w + "=2",
    };
    bool refused = false;
    for (const std::string& s : statements)
        refused = refused || !db.Execute(s).ok;
    db.Execute("DROP TABLE IF EXISTS " + quoted);
    return refused;
}

TEST_P(Quoting, TheKeywordsQuotedAreThoseTheEngineRefusesBare)
{
    const std::vector<std::string> words = GetParam().keywords(*m_db);
    ASSERT_GT(words.size(), 100u);
    std::vector<std::string> refused, quoted;
    for (const std::string& w : words) {
        if (RefusedBare(*m_db, w, Q(w)))
            refused.push_back(w);
        if (!ReadsBare(w, GetParam().dialect))
            quoted.push_back(w);
    }
    EXPECT_EQ(Joined(quoted), Joined(refused));
}

// One keyword as a table and a column of that name, known to the schema, through every
// composer: made, filled, changed, read back, emptied. The first statement refused, or none.
std::string RoundTrip(SqlEngine& db, Dialect d, const CString& w, const std::string& drop)
{
    SetKnownNames([w](const CString& name) { return name == w; });
    CString definitions, primaryKeys, uniqueKeys, foreignKeys;
    AddTableColumn({definitions, primaryKeys, uniqueKeys, foreignKeys}, {.field = w, .type = "int", .primaryKey = TRUE},
                   d);
    const CStringArray none;
    CStringArray fields, values, setLefts, setValues, condLefts, condValues;
    fields.Add(w);
    values.Add("7");
    setLefts.Add(ComposeSetLeft(w, d));
    setValues.Add("8");
    condLefts.Add(ComposeConditionLeft(w, "=", d));
    condValues.Add("7");
    CString columns, tables, where, conditions;
    AppendToList(columns, ComposeColumn({w, FALSE, w}, d), d);
    AppendToList(tables, ComposeTable({w, w}, d), d);
    where = std::get<BoundText>(ComposeCondition({.kind = ConditionInput::Compare, .column = w + "." + w, .op = "=",
                                                  .compareValue = "8"},
                                                 d))
                .text;
    AppendDeleteCondition(conditions, {w, "=", "8", "AND"}, d);
    const std::string select = ComposeSelect({columns, tables, where, {}}, d).text.str();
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
        if (!o.ok || o.rows != rows) {
            failed = statement + ": " + (o.ok ? "other rows" : o.error);
            break;
        }
    }
    db.Execute(drop);
    return failed;
}

TEST_P(Quoting, EveryKeywordMakesATableAndAColumnThroughTheComposers)
{
    std::vector<std::string> failed;
    for (const std::string& w : GetParam().keywords(*m_db)) {
        for (const std::string& spelt : {w, Upper(w)}) {
            const std::string why = RoundTrip(*m_db, GetParam().dialect, spelt, "DROP TABLE IF EXISTS " + Q(spelt));
            if (!why.empty())
                failed.push_back(spelt + " (" + why + ")");
        }
    }
    EXPECT_EQ(Joined(failed), "");
}

INSTANTIATE_TEST_SUITE_P(Sql, Quoting, ::testing::ValuesIn(kEngines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
