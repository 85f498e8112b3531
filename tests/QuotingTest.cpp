// Names as each engine's dialect writes them: a typed name part by part, then each
// composer's names, then a builder composing with the dialect of the connected database.
#include "app/ShellIds.h"
#include "sql/CreateDatabaseComposer.h"
#include "sql/CreateTableComposer.h"
#include "sql/CreateViewComposer.h"
#include "sql/DeleteComposer.h"
#include "sql/Dialect.h"
#include "sql/InsertComposer.h"
#include "sql/SelectComposer.h"
#include "sql/UpdateComposer.h"
#include "tests/harness/Commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr Dialect kDialects[] = {Dialect::MariaDb, Dialect::PostgreSql, Dialect::Sqlite};

// What the schema holds in these tests.
const std::set<std::string> kSchema = {"order", "select", "my table", "a`b", "a\"b", "订单", "Name", "emp", "count"};

class Quoting : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetKnownNames([](const CString& name) { return kSchema.count(name.str()) > 0; });
    }
    void TearDown() override
    {
        SetKnownNames({});
        SetActiveDialect(Dialect::Legacy);
    }
};

// The same text in MariaDB, PostgreSQL and SQLite.
struct PerDialect {
    const char* mariadb;
    const char* postgres;
    const char* sqlite;

    const char* operator[](Dialect d) const
    {
        return d == Dialect::MariaDb ? mariadb : d == Dialect::PostgreSql ? postgres : sqlite;
    }
};

constexpr NameField kName = NameField::Name;
constexpr NameField kExpression = NameField::Expression;

TEST_F(Quoting, ATypedNamePartByPart)
{
    const struct {
        const char* typed;
        NameField field;
        PerDialect written;
    } cases[] = {
        {"emp", kName, {"emp", "emp", "emp"}},
        {"_x9", kName, {"_x9", "_x9", "_x9"}},
        {"", kName, {"", "", ""}},
        // Reserved words, in any case; each engine's own.
        {"order", kName, {"`order`", "\"order\"", "\"order\""}},
        {"Select", kName, {"`Select`", "\"Select\"", "\"Select\""}},
        {"value", kName, {"`value`", "value", "value"}},
        {"user", kName, {"user", "\"user\"", "user"}},
        {"commit", kName, {"commit", "commit", "\"commit\""}},
        // Outside the plain identifiers; an inner quote doubled.
        {"my table", kName, {"`my table`", "\"my table\"", "\"my table\""}},
        {"a`b", kName, {"`a``b`", "\"a`b\"", "\"a`b\""}},
        {"a\"b", kName, {"`a\"b`", "\"a\"\"b\"", "\"a\"\"b\""}},
        {"a-b", kName, {"`a-b`", "\"a-b\"", "\"a-b\""}},
        {"订单", kName, {"订单", "订单", "订单"}},
        {"Name", kName, {"Name", "\"Name\"", "Name"}},
        {"12", kName, {"`12`", "\"12\"", "\"12\""}},
        {"1e5", kName, {"`1e5`", "\"1e5\"", "\"1e5\""}},
        {"1st", kName, {"1st", "\"1st\"", "\"1st\""}},
        {"1e5x", kName, {"`1e5x`", "\"1e5x\"", "\"1e5x\""}},
        {"1ex", kName, {"1ex", "\"1ex\"", "\"1ex\""}},
        {"0x1f", kName, {"`0x1f`", "\"0x1f\"", "\"0x1f\""}},
        {"a1$", kName, {"a1$", "a1$", "a1$"}},
        {"$a", kName, {"$a", "\"$a\"", "\"$a\""}},
        // Qualified: each part on its own; `*` and a part in quotes stand.
        {"shop.order", kName, {"shop.`order`", "shop.\"order\"", "shop.\"order\""}},
        {"my table.Name", kName, {"`my table`.Name", "\"my table\".\"Name\"", "\"my table\".Name"}},
        {"\"my.table\".order", kName, {"\"my.table\".`order`", "\"my.table\".\"order\"", "\"my.table\".\"order\""}},
        {"`order`", kName, {"`order`", "`order`", "`order`"}},
        {" order ", kName, {" `order` ", " \"order\" ", " \"order\" "}},
        {"shop . order", kName, {"shop . `order`", "shop . \"order\"", "shop . \"order\""}},
        {" \"my.table\" .x", kName, {" \"my.table\" .x", " \"my.table\" .x", " \"my.table\" .x"}},
        {"  ", kName, {"  ", "  ", "  "}},
        {"a..b", kName, {"a..b", "a..b", "a..b"}},
        {"order.*", kExpression, {"`order`.*", "\"order\".*", "\"order\".*"}},
        {"*", kExpression, {"*", "*", "*"}},
        // A field that may hold an expression: only the parts the schema holds are quoted.
        {"order.select", kExpression, {"`order`.`select`", "\"order\".\"select\"", "\"order\".\"select\""}},
        {"a\"b", kExpression, {"`a\"b`", "\"a\"\"b\"", "\"a\"\"b\""}},
        {"count(*)", kExpression, {"count(*)", "count(*)", "count(*)"}},
        {"a+b", kExpression, {"a+b", "a+b", "a+b"}},
        {"id AS x", kExpression, {"id AS x", "id AS x", "id AS x"}},
        {"price*1.5", kExpression, {"price*1.5", "price*1.5", "price*1.5"}},
        {"Emp", kExpression, {"Emp", "Emp", "Emp"}},
        {"Emp", kName, {"Emp", "\"Emp\"", "Emp"}},
        {"where", kExpression, {"where", "where", "where"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        for (Dialect d : kDialects)
            EXPECT_EQ(QuoteName(c.typed, d, c.field).str(), c.written[d]);
        EXPECT_EQ(QuoteName(c.typed, Dialect::Legacy, c.field).str(), c.typed);
    }
}

// The statement of a table with a column of each key kind, one of them referring to another
// table.
std::string Table(Dialect d)
{
    CString definitions, primaryKeys, uniqueKeys, foreignKeys;
    const TableLists lists = {definitions, primaryKeys, uniqueKeys, foreignKeys};
    AddTableColumn(lists,
                   {.field = "order",
                    .type = "int",
                    .primaryKey = TRUE,
                    .foreignKey = TRUE,
                    .refTable = "my table",
                    .refField = "a`b"},
                   d);
    AddTableColumn(lists, {.field = "Name", .type = "varchar(9)", .unique = TRUE}, d);
    return ComposeCreateTable({"select", definitions, primaryKeys, uniqueKeys, foreignKeys}, d).str();
}

std::string Insert(Dialect d)
{
    CStringArray fields, values;
    fields.Add("select");
    fields.Add("订单");
    values.Add("1");
    values.Add("'x'");
    return ComposeInsert({"my table", fields, values, {}}, d).text.str();
}

std::string Update(Dialect d)
{
    CStringArray setLefts, setValues, condLefts, condValues;
    setLefts.Add(ComposeSetLeft("Name", d));
    setValues.Add("'y'");
    condLefts.Add(ComposeConditionLeft("order.select", ">=", d));
    condValues.Add("2");
    condLefts.Add(ComposeConditionLeft("count", "IS NULL", d));
    condValues.Add("");
    return ComposeUpdate({"order", setLefts, setValues, condLefts, condValues, {}, {}}, d).text.str();
}

std::string Delete(Dialect d)
{
    CString conditions;
    AppendDeleteCondition(conditions, {"a\"b", "=", "1", "AND"}, d);
    AppendDeleteCondition(conditions, {"lower(Name)", "IN", "'a','b'", "OR"}, d);
    return ComposeDelete({"a`b", conditions, {}}, d).text.str();
}

std::string Select(Dialect d)
{
    CString columns, tables, where;
    AppendToList(columns, ComposeColumn({"o.select", TRUE, "my name"}, d), d);
    AppendToList(columns, ComposeColumn({"count(*)", FALSE, "n"}, d), d);
    AppendToList(tables, ComposeTable({"order", "o"}, d), d);
    AppendToList(tables, ComposeTable({"my table", "Order"}, d), d);
    const auto condition = ComposeCondition({.kind = ConditionInput::Like, .column = "Name", .likePattern = "'a%'"}, d);
    AppendCondition(where, std::get<BoundText>(condition).text, FALSE, d);
    return ComposeSelect({columns, tables, where, {}}, d).text.str();
}

TEST_F(Quoting, EachComposerQuotesItsNames)
{
    const struct {
        std::string (*compose)(Dialect);
        PerDialect statement;
    } cases[] = {
        {[](Dialect d) { return ComposeCreateDatabase({"my shop"}, d).str(); },
         {"CREATE DATABASE `my shop`;", "CREATE DATABASE \"my shop\";", "CREATE DATABASE \"my shop\";"}},
        {[](Dialect d) { return ComposeCreateDatabase({"商店"}, d).str(); },
         {"CREATE DATABASE 商店;", "CREATE DATABASE 商店;", "CREATE DATABASE 商店;"}},
        {[](Dialect d) {
             return ComposeCreateView({"Order", "SELECT 1", FALSE}, d).str();
         },
         {"CREATE VIEW `Order` AS SELECT 1", "CREATE VIEW \"Order\" AS SELECT 1", "CREATE VIEW \"Order\" AS SELECT 1"}},
        {&Table,
         {"CREATE TABLE `select`(`order` int\r\n,Name varchar(9)\r\n\t\n,PRIMARY KEY(`order`),"
          "FOREIGN KEY(`order`) REFERENCES `my table`(`a``b`),UNIQUE(Name));",
          "CREATE TABLE \"select\"(\"order\" int\r\n,\"Name\" varchar(9)\r\n\t\n,PRIMARY KEY(\"order\"),"
          "FOREIGN KEY(\"order\") REFERENCES \"my table\"(\"a`b\"),UNIQUE(\"Name\"));",
          "CREATE TABLE \"select\"(\"order\" int\r\n,Name varchar(9)\r\n\t\n,PRIMARY KEY(\"order\"),"
          "FOREIGN KEY(\"order\") REFERENCES \"my table\"(\"a`b\"),UNIQUE(Name));"}},
        {&Insert,
         {"Insert into `my table`(`select`,订单) values(1,'x')",
          "Insert into \"my table\"(\"select\",订单) values(1,'x')",
          "Insert into \"my table\"(\"select\",订单) values(1,'x')"}},
        {&Update,
         {"Update `order` Set Name='y' where `order`.`select`>=2 and count IS NULL",
          "Update \"order\" Set \"Name\"='y' where \"order\".\"select\">=2 and count IS NULL",
          "Update \"order\" Set Name='y' where \"order\".\"select\">=2 and count IS NULL"}},
        {&Delete,
         {"DELETE FROM `a``b` WHERE `a\"b`=1\r\n OR lower(Name) IN('a','b')\r\n",
          "DELETE FROM \"a`b\" WHERE \"a\"\"b\"=1\r\n OR lower(Name) IN('a','b')\r\n",
          "DELETE FROM \"a`b\" WHERE \"a\"\"b\"=1\r\n OR lower(Name) IN('a','b')\r\n"}},
        {&Select,
         {"SELECT \r\nDISTINCT o.`select` AS `my name`,count(*) AS n\r\n FROM `order` AS o,`my table` AS `Order`\r\n"
          " where Name LIKE 'a%'\r\n",
          "SELECT \r\nDISTINCT o.\"select\" AS \"my name\",count(*) AS n\r\n FROM \"order\" AS o,\"my table\" AS "
          "\"Order\"\r\n where \"Name\" LIKE 'a%'\r\n",
          "SELECT \r\nDISTINCT o.\"select\" AS \"my name\",count(*) AS n\r\n FROM \"order\" AS o,\"my table\" AS "
          "\"Order\"\r\n where Name LIKE 'a%'\r\n"}},
    };
    for (const auto& c : cases) {
        for (Dialect d : kDialects)
            EXPECT_EQ(c.compose(d), c.statement[d]);
    }
}

// Connected, each builder from the menu writes the names for the engine; closed again, as typed.
TEST_F(Quoting, TheBuildersComposeWithTheConnectedDatabasesDialect)
{
    const struct {
        std::string (*run)();
        const char* connected;  // to PostgreSQL
        const char* closed;
    } cases[] = {
        {[] {
             return steps::Select({{{"select", "my name"}}, {{"order", "o"}}, {steps::Compare("Name", "=", "1")}});
         },
         "SELECT \r\n\"select\" AS \"my name\"\r\n FROM \"order\" AS o\r\n where \"Name\" =1\r\n",
         "SELECT \r\nselect AS my name\r\n FROM order AS o\r\n where Name =1\r\n"},
        {[] {
             return steps::Insert("order", {{"select", "1"}, {"Name", "x", true}});
         },
         "Insert into \"order\"(\"select\",\"Name\") values(1,'x')", "Insert into order(select,Name) values(1,'x')"},
        {[] {
             return steps::Update("my table", {{"Name", "2"}}, {{"select", ">", "1"}});
         },
         "Update \"my table\" Set \"Name\"=2 where \"select\">1", "Update my table Set Name=2 where select>1"},
        {[] {
             return steps::Delete("order", {{"a\"b", "=", "1"}});
         },
         "DELETE FROM \"order\" WHERE \"a\"\"b\"=1\r\n", "DELETE FROM order WHERE a\"b=1\r\n"},
        {[] { return steps::CreateTable("Order", {{.field = "my id", .type = "int", .primaryKey = true}}); },
         "CREATE TABLE \"Order\"(\"my id\" int\r\n\t\n,PRIMARY KEY(\"my id\"));",
         "CREATE TABLE Order(my id int\r\n\t\n,PRIMARY KEY(my id));"},
        {[] { return steps::CreateView("my view", "SELECT 1", false); }, "CREATE VIEW \"my view\" AS SELECT 1",
         "CREATE VIEW my view AS SELECT 1"},
        {[] { return steps::CreateDatabase("My shop"); }, "CREATE DATABASE \"My shop\";", "CREATE DATABASE My shop;"},
    };
    for (const auto& c : cases) {
        SetActiveDialect(Dialect::PostgreSql);
        EXPECT_EQ(c.run(), c.connected);
        SetActiveDialect(Dialect::Legacy);
        EXPECT_EQ(c.run(), c.closed);
    }
}

}  // namespace
