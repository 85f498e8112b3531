// The statements with bound parameters against the tests' MariaDB server: each execute text
// made through its dialog from the menu, the statement by a builder in placeholder form or
// typed by hand, after the connection text of its language, the page's own lines assigning
// the variables before it. PHP through PDO and mysqli, JSP through a PreparedStatement with
// MariaDB Connector/J. Each is judged by the rows the page reads back and the table after it.
#include "app/ShellIds.h"
#include "serverpages/ServerPageIds.h"
#include "tests/engines/Engines.h"
#include "tests/engines/Pages.h"
#include "tests/harness/Commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using harness::Window;
using pages::OnMariaDb;
using steps::Host;
using steps::Or;
namespace cmd = shell_ids::cmd;
namespace ids = server_page_ids::bound_execute;
namespace login = server_page_ids::login;

// One of the three commands: the name typed for the connection (PHP takes it with or without
// its "$"), and the comment its row loop holds, which the page replaces (at whatever indent)
// with a statement that prints the row as "id [name]", or its first column.
struct Command {
    const char* name;
    int command, templateId;  // the execute command and its dialog
    const char* conn;
    int connection;  // the connection text's command
    bool java;
    const char* rowComment;
    const char* rowPrinted;
    const char* firstColumnPrinted;
};

const Command kCommands[] = {
    {"PDO", cmd::kPdoExecute, ids::kPdoTemplate, "$db", cmd::kPhpPdo, false, "// one row: $row[\"column\"]",
     "echo $row['id'], ' [', $row['name'], \"]\\n\";", "echo reset($row), \"\\n\";"},
    {"mysqli", cmd::kMysqliExecute, ids::kMysqliTemplate, "db", cmd::kPhpMysqli, false, "// one row: $row[\"column\"]",
     "echo $row['id'], ' [', $row['name'], \"]\\n\";", "echo reset($row), \"\\n\";"},
    {"PreparedStatement", cmd::kJdbcExecute, ids::kJdbcTemplate, "db", cmd::kJspJdbc4, true,
     "// one row: rs.getString(\"column\")",
     "out.println(rs.getString(\"id\") + \" [\" + rs.getString(\"name\") + \"]\");", "out.println(rs.getString(1));"},
};

// A variable of the page, its value as the page's own literal writes it: a number as typed,
// a text quoted.
struct Variable {
    std::string name;
    std::string value;
    bool text = false;
};

std::string Assignment(const Command& c, const Variable& v)
{
    if (!c.java)
        return "$" + v.name + " = " + (v.text ? pages::PhpString(v.value) : v.value) + ";\r\n";
    if (v.text)
        return "String " + v.name + " = " + pages::JavaString(v.value) + ";\r\n";
    if (v.value.find('.') != std::string::npos)
        return "double " + v.name + " = " + v.value + ";\r\n";
    return v.value.size() > 9 ? "long " + v.name + " = " + v.value + "L;\r\n" : "int " + v.name + " = " + v.value + ";\r\n";
}

// The execute text with each row loop's comment replaced by `printed` (the row's id and name).
std::string RowsPrinted(const Command& c, std::string text, const char* printed = nullptr)
{
    const std::string comment = c.rowComment;
    for (std::size_t at; (at = text.find(comment)) != std::string::npos;)
        text.replace(at, comment.size(), printed ? printed : c.rowPrinted);
    return text;
}

// What the execute dialog is given: a builder's button and the builder windows it opens, or
// the statement typed and its variables added by hand (after one added and cleared again).
struct Statement {
    int button = 0;
    steps::Windows builders = {};
    std::string typed = {};
    std::vector<Variable> byHand = {};
    // The rows of the list whose kind is changed, reached by the keyboard in order, and how
    // many times "改类型" is pressed on each (once: 小数, twice: 文本).
    std::vector<std::pair<int, int>> retyped = {};
};

Statement Selecting(const steps::Query& q)
{
    Statement s{ids::kSelect};
    steps::AppendSelect(q, s.builders);
    return s;
}

Statement Inserting(const std::vector<steps::Value>& values)
{
    Statement s{ids::kInsert};
    steps::AppendInsert("t", values, s.builders);
    return s;
}

Statement Updating(const std::vector<steps::Value>& sets, const std::vector<steps::Where>& conditions)
{
    Statement s{ids::kUpdate};
    steps::AppendUpdate("t", sets, conditions, s.builders);
    return s;
}

Statement Deleting(const std::vector<steps::Where>& conditions)
{
    Statement s{ids::kDelete};
    steps::AppendDelete("t", conditions, s.builders);
    return s;
}

Statement Typed(std::string sql, std::vector<Variable> variables)
{
    Statement s;
    s.typed = std::move(sql);
    s.byHand = std::move(variables);
    return s;
}

std::string ExecuteText(const Command& c, const Statement& s)
{
    steps::Windows windows;
    windows.emplace_back(c.templateId, [c, s](Window& w) {
        w.Type(ids::kConn, c.conn);
        if (s.button) {
            w.Click(s.button);
            int row = -1;
            for (const auto& [to, presses] : s.retyped) {
                for (; row < to; ++row)
                    w.Key(ids::kVariables, Qt::Key_Down);
                for (int i = 0; i < presses; ++i)
                    w.Click(ids::kToggleKind);
            }
        } else {
            w.Type(ids::kSql, s.typed);
            w.Type(ids::kVariable, "stray");
            w.Click(ids::kAddVariable);
            w.Click(ids::kClearVariables);
            for (const Variable& v : s.byHand)
                steps::AddBoundVariable(w, v.name, v.text);
        }
        w.Ok();
    });
    windows.insert(windows.end(), s.builders.begin(), s.builders.end());
    return steps::FromMenu(c.command, std::move(windows));
}

// The table every case works on; its text column compares byte for byte.
constexpr const char* kTable =
    "SET NAMES utf8mb4; DROP TABLE IF EXISTS shop.t;"
    "CREATE TABLE shop.t(id int PRIMARY KEY, name varchar(40) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,"
    " score decimal(4,1));";

struct StatementCase;

class BoundOnMariaDb : public OnMariaDb {
protected:
    // Each case through each command on the rows kRows, its rows printed as "id [name]" or,
    // where `firstColumn`, by their first column.
    template <std::size_t N>
    void RunEach(const StatementCase (&cases)[N], bool firstColumn) const;

    // The table made again with `rows` (SQL values lists).
    void MakeTable(const std::string& rows) const
    {
        const engines::Outcome o =
            engines::MariaDb(Server()).Script(std::string(kTable) + "INSERT INTO shop.t VALUES " + rows);
        ASSERT_TRUE(o.ok) << o.error;
    }

    engines::Rows TableNow() const
    {
        const engines::Outcome o =
            engines::MariaDb(Server(), "shop").Execute("SELECT id, name, score FROM t ORDER BY id");
        EXPECT_TRUE(o.ok) << o.error;
        return o.rows;
    }

    // The page: the connection text of the command's language, then `lines`; what it printed.
    std::string RunPage(const Command& c, const std::string& lines) const
    {
        if (!c.java) {
            const std::string page =
                "<?php\r\n" + Connection(c.connection, login::kPhpMySqlTemplate, "db") + lines + "?>\r\n";
            const engines::Run run = pages::PhpWithMySql(page);
            EXPECT_EQ(run.err, "") << c.name << "\n" << page;
            EXPECT_EQ(run.exitCode, 0) << c.name;
            return run.out;
        }
        const std::string page = pages::WithStatements(Connection(c.connection, login::kJspMySqlTemplate, "db"), lines);
        const pages::Compiled run = pages::CompileAndRun(page, pages::ConnectorJ());
        EXPECT_EQ(run.javac.exitCode, 0) << run.javac.err << page;
        EXPECT_EQ(run.java.err, "") << c.name << "\n" << page;
        return run.java.out;
    }
};

// The rows before each case.
constexpr const char* kRows = "(1, 'Ann', 3.5), (2, 'Bob', 7.0), (3, 'Cid', 9.5), (4, '张三', 5.0)";

struct StatementCase {
    const char* what;
    Statement statement;
    std::vector<Variable> variables;
    std::string printed;  // the rows read, "id [name]" each
    engines::Rows table;  // t afterwards
};

template <std::size_t N>
void BoundOnMariaDb::RunEach(const StatementCase (&cases)[N], bool firstColumn) const
{
    for (const Command& c : kCommands) {
        for (const StatementCase& k : cases) {
            SCOPED_TRACE(std::string(c.name) + ": " + k.what);
            MakeTable(kRows);
            std::string lines;
            for (const Variable& v : k.variables)
                lines += Assignment(c, v);
            const std::string text = ExecuteText(c, k.statement);
            EXPECT_EQ(RunPage(c, lines + RowsPrinted(c, text, firstColumn ? c.firstColumnPrinted : nullptr)), k.printed) << text;
            EXPECT_EQ(TableNow(), k.table) << text;
        }
    }
}

const engines::Rows kUnchanged = {{"1", "Ann", "3.5"}, {"2", "Bob", "7.0"}, {"3", "Cid", "9.5"}, {"4", "张三", "5.0"}};

// Every builder through every command; the variables' values are such that a "?" bound to
// another variable than its own reads other rows or changes another row.
TEST_F(BoundOnMariaDb, EveryBuilderThroughEveryCommandReadsAndChangesTheRows)
{
    ASSERT_FALSE(pages::ConnectorJ().isEmpty()) << "no MariaDB Connector/J (Debian package libmariadb-java)";
    using steps::Query;
    const StatementCase cases[] = {
        // The builders' numbers come as integers: the decimal end is changed in the list.
        {"comparison and BETWEEN",
         [] {
             Statement s = Selecting({{{"id"}, {"name"}},
                                      {{"t"}},
                                      {Host(steps::Compare("id", ">", "low")), Host(steps::Between("score", "least", "most"))}});
             s.retyped = {{1, 1}};
             return s;
         }(),
         {{"low", "1"}, {"least", "4.5"}, {"most", "9"}},
         "2 [Bob]\n4 [张三]\n",
         kUnchanged},
        // SELECT has no string box: a compared text comes as an integer (which mysqli would bind
        // as 0 and match every name with) until its kind is changed in the list.
        {"a text compared, its kind changed in the list",
         [] {
             Statement s = Selecting({{{"id"}, {"name"}}, {{"t"}}, {Host(steps::Compare("name", "=", "who"))}});
             s.retyped = {{0, 2}};
             return s;
         }(),
         {{"who", "Cid", true}},
         "3 [Cid]\n",
         kUnchanged},
        {"LIKE, or IN with values",
         Selecting({{{"id"}, {"name"}},
                    {{"t"}},
                    {Host(steps::Like("name", "pattern")), Or(Host(steps::In("name", {"first", "second"})))}}),
         {{"pattern", "%o%", true}, {"first", "Cid", true}, {"second", "张三", true}},
         "2 [Bob]\n3 [Cid]\n4 [张三]\n",
         kUnchanged},
        // The subquery's "?" stands between those of the conditions around it.
        {"IN a subquery holding a host value",
         Selecting({{{"id"}, {"name"}},
                    {{"t"}},
                    {Host(steps::Compare("id", ">", "low")),
                     steps::In("id", Query{{{"id"}}, {{"t"}}, {Host(steps::Compare("score", "<", "top"))}}),
                     Host(steps::Like("name", "pattern"))}}),
         {{"low", "1"}, {"top", "8"}, {"pattern", "%", true}},
         "2 [Bob]\n4 [张三]\n",
         kUnchanged},
        {"INSERT",
         [] {
             Statement s =
                 Inserting({{"id", "id", false, true}, {"name", "name", true, true}, {"score", "score", false, true}});
             s.retyped = {{2, 1}};
             return s;
         }(),
         {{"id", "5"}, {"name", "Dee", true}, {"score", "6.5"}},
         "",
         {{"1", "Ann", "3.5"}, {"2", "Bob", "7.0"}, {"3", "Cid", "9.5"}, {"4", "张三", "5.0"}, {"5", "Dee", "6.5"}}},
        // The assignments' "?" come before the conditions'.
        {"UPDATE",
         Updating({{"name", "renamed", true, true}, {"score", "1.5"}},
                  {{"id", ">", "low", "", false, true}, {"name", "=", "old", "", true, true}}),
         {{"renamed", "Rob", true}, {"low", "1"}, {"old", "Bob", true}},
         "",
         {{"1", "Ann", "3.5"}, {"2", "Rob", "1.5"}, {"3", "Cid", "9.5"}, {"4", "张三", "5.0"}}},
        {"DELETE",
         Deleting({{"score", "<", "most", "", false, true}, {"name", "=", "spared", "OR", true, true}}),
         {{"most", "4"}, {"spared", "Cid", true}},
         "",
         {{"2", "Bob", "7.0"}, {"4", "张三", "5.0"}}},
        // Typed: the "?" in the quoted SQL text is no parameter, and the text's quote, "$" and
        // backslash reach the server as typed; the comparison binds a text.
        {"typed, its variables added by hand",
         Typed("UPDATE t SET name = 'who?\"$x\\\\' WHERE name = ? OR id = ?", {{"who", "", true}, {"id", ""}}),
         {{"who", "Cid", true}, {"id", "1"}},
         "",
         {{"1", "who?\"$x\\", "3.5"}, {"2", "Bob", "7.0"}, {"3", "who?\"$x\\", "9.5"}, {"4", "张三", "5.0"}}},
    };
    RunEach(cases, false);
}

// Queries that do not begin with SELECT read their rows (each printed by its first column), a
// WITH through the form written for rows or none; a statement whose comment names SELECT is
// run, judged by its effect.
TEST_F(BoundOnMariaDb, EveryQueryReadsItsRowsWhateverItsFirstWord)
{
    ASSERT_FALSE(pages::ConnectorJ().isEmpty()) << "no MariaDB Connector/J (Debian package libmariadb-java)";
    const StatementCase cases[] = {
        {"WITH", Typed("WITH r AS (SELECT id, name FROM t WHERE id > ?) SELECT id, name FROM r ORDER BY id", {{"low", ""}}),
         {{"low", "2"}}, "3\n4\n", kUnchanged},
        {"a SELECT in parentheses", Typed(" (SELECT name FROM t WHERE id = ?)", {{"id", ""}}), {{"id", "2"}}, "Bob\n",
         kUnchanged},
        {"SHOW", Typed("SHOW TABLES FROM shop LIKE 't'", {}), {}, "t\n", kUnchanged},
        {"DESCRIBE after a comment", Typed("/* the columns */ DESCRIBE t", {}), {}, "id\nname\nscore\n", kUnchanged},
        {"an UPDATE after a comment naming SELECT",
         Typed("/* SELECT? */ UPDATE t SET name = ? WHERE id = ?", {{"who", "", true}, {"id", ""}}),
         {{"who", "Rex", true}, {"id", "3"}}, "",
         {{"1", "Ann", "3.5"}, {"2", "Bob", "7.0"}, {"3", "Rex", "9.5"}, {"4", "张三", "5.0"}}},
    };
    RunEach(cases, true);
}

// 2^53 + 1 as a BIGINT, beside 2^53 and 2^53 + 2 (which a double would take it for): the
// builders' integers store it and find it exactly.
TEST_F(BoundOnMariaDb, IntegersBeyondADoublesPrecisionAreExact)
{
    ASSERT_FALSE(pages::ConnectorJ().isEmpty()) << "no MariaDB Connector/J (Debian package libmariadb-java)";
    const Statement store = Inserting({{"id", "id", false, true}, {"name", "name", true, true}});
    const Statement find = Selecting({{{"id"}, {"name"}}, {{"t"}}, {Host(steps::Compare("id", "=", "id"))}});
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        const engines::Outcome made = engines::MariaDb(Server()).Script(
            "DROP TABLE IF EXISTS shop.t; CREATE TABLE shop.t(id bigint PRIMARY KEY, name varchar(9));"
            "INSERT INTO shop.t VALUES (9007199254740992, 'below'), (9007199254740994, 'above');");
        ASSERT_TRUE(made.ok) << made.error;
        const std::string lines = Assignment(c, {"id", "9007199254740993"}) + Assignment(c, {"name", "exact", true});
        EXPECT_EQ(RunPage(c, lines + ExecuteText(c, store) + RowsPrinted(c, ExecuteText(c, find))),
                  "9007199254740993 [exact]\n");
        const engines::Outcome o = engines::MariaDb(Server(), "shop").Execute("SELECT id, name FROM t ORDER BY id");
        ASSERT_TRUE(o.ok) << o.error;
        EXPECT_EQ(o.rows, (engines::Rows{{"9007199254740992", "below"}, {"9007199254740993", "exact"}, {"9007199254740994", "above"}}));
    }
}

// Values that would end the statement's string or change its meaning if they stood in it:
// each is first looked for (and not found, the one that would read "OR '1'='1" included),
// then stored, then found as typed, and the rows stored before it stay as they are.
TEST_F(BoundOnMariaDb, HostileValuesAreStoredAndMatchedAsTyped)
{
    ASSERT_FALSE(pages::ConnectorJ().isEmpty()) << "no MariaDB Connector/J (Debian package libmariadb-java)";
    const std::vector<std::string> values = {
        "O'Brien", "x' OR '1'='1", "1; DROP TABLE t", "'); DELETE FROM t; --", "\\", "$x", "\"", "张三", ""};
    const Statement find = Selecting({{{"id"}, {"name"}}, {{"t"}}, {Host(steps::In("name", {"name"}))}});
    const Statement store = Inserting({{"id", "id", false, true}, {"name", "name", true, true}});

    std::string printed;
    engines::Rows table = {{"1", "Ann", "NULL"}, {"2", "Bob", "NULL"}};
    for (std::size_t i = 0; i < values.size(); ++i) {
        printed += "stored\n" + std::to_string(10 + i) + " [" + values[i] + "]\n";
        table.push_back({std::to_string(10 + i), values[i], "NULL"});
    }
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        MakeTable("(1, 'Ann', NULL), (2, 'Bob', NULL)");
        const std::string findText = RowsPrinted(c, ExecuteText(c, find));
        const std::string storeText = ExecuteText(c, store);
        // The page goes through the values in a loop of its own, written in its language.
        std::string list;
        for (const std::string& v : values)
            list += (list.empty() ? "" : ", ") + (c.java ? pages::JavaString(v) : pages::PhpString(v));
        const std::string loop = c.java ? "String[] values = {" + list +
                                              "};\r\n"
                                              "for (int i = 0; i < values.length; i++) {\r\n"
                                              "String name = values[i];\r\n"
                                              "int id = 10 + i;\r\n"
                                        : "foreach ([" + list +
                                              "] as $i => $name) {\r\n"
                                              "$id = 10 + $i;\r\n";
        const std::string stored = c.java ? "out.println(\"stored\");\r\n" : "echo \"stored\\n\";\r\n";
        EXPECT_EQ(RunPage(c, loop + findText + storeText + stored + findText + "}\r\n"), printed);
        EXPECT_EQ(TableNow(), table);
    }
}

}  // namespace
