// The three commands that write an ASP line executing an INSERT, DELETE or UPDATE statement,
// driven from the main window's menu: statements typed or made by the builder behind "生成".
#include "app/ShellIds.h"
#include "framework/qt/DialogWindow.h"
#include "serverpages/ExecuteComposer.h"
#include "serverpages/ServerPageIds.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/Runs.h"
#include "tests/harness/Steps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using harness::Window;

namespace execute = server_page_ids::execute;
namespace ins = sql_ids::insert_builder;
namespace upd = sql_ids::update_builder;
namespace del = sql_ids::delete_builder;
namespace sel = sql_ids::select_builder;

// Controls of the three execute dialogs.
constexpr int kConn = execute::kConn, kSql = execute::kSql, kGenerate = execute::kGenerate;

// Builders run by "生成", and the SELECT builder behind the INSERT builder's "查询".
constexpr int kInsertBuilder = ins::kTemplate, kUpdateBuilder = upd::kTemplate, kDeleteBuilder = del::kTemplate,
              kSelectBuilder = sel::kTemplate;

// ---- the builders, as a user fills them ------------------------------------------------

// INSERT into `table`: name as a host variable, then id = 7.
harness::Script ConfirmInsert(const char* table)
{
    return [table](Window& w) {
        steps::AddPair(w, {.field = "name", .value = "n", .hostVariable = true});
        steps::AddPair(w, "id", "7");
        w.Type(ins::kTable, table);
        w.Ok();
    };
}

// DELETE from `table`: id = 5, OR name = 'x'; each condition a line of its own.
harness::Script ConfirmDelete(const char* table)
{
    return [table](Window& w) {
        w.Type(del::kTable, table);
        steps::AddDeleteCondition(w, {.field = "id", .op = "=", .value = "5", .connector = ""});
        steps::AddDeleteCondition(w, {.field = "name", .op = "=", .value = "x", .connector = "OR", .isString = true});
        w.Ok();
    };
}

// UPDATE `table`: a = 'x' where id = the host variable k.
harness::Script ConfirmUpdate(const char* table)
{
    return [table](Window& w) {
        w.Type(upd::kTable, table);
        steps::AddAssignment(w, {.field = "a", .value = "x", .isString = true});
        steps::AddUpdateCondition(w, {.field = "id", .op = "=", .value = "k", .hostVariable = true});
        w.Ok();
    };
}

// Each builder with an entry added, then cancelled or closed.
void CancelInsert(Window& w)
{
    w.Type(ins::kField, "zzz");
    w.Click(ins::kAdd);
    w.Type(ins::kTable, "zzz");
    w.Cancel();
}

void CancelDelete(Window& w)
{
    w.Type(del::kTable, "zzz");
    w.Type(del::kField, "zzz");
    w.Click(del::kAdd);
    w.Dialog()->close();
}

void CancelUpdate(Window& w)
{
    w.Type(upd::kTable, "zzz");
    w.Type(upd::kSetField, "zzz");
    w.Click(upd::kAddSet);
    w.Cancel();
}

// ---- the three commands ------------------------------------------------------------------

struct ExecuteCommand {
    const char* name;
    int command;
    int dialog;
    const char* caption;
    int builder;
    harness::Script (*confirm)(const char* table);
    void (*cancel)(Window&);
    const char* statementOld;  // what confirm("old") composes
    const char* statementEmp;  // what confirm("emp") composes
    const char* codeEmp;       // the line for connection "conn" and statementEmp
};

std::ostream& operator<<(std::ostream& os, const ExecuteCommand& c) { return os << c.name; }

const ExecuteCommand kCommands[] = {
    {"insert", shell_ids::cmd::kAspInsert, execute::kInsertTemplate, "ASP插入数据", kInsertBuilder, ConfirmInsert,
     CancelInsert, "Insert into old(name,id) values(\" & n & \",7)", "Insert into emp(name,id) values(\" & n & \",7)",
     "conn.execute(\"Insert into emp(name,id) values(\" & n & \",7)\")"},
    {"delete", shell_ids::cmd::kAspDelete, execute::kDeleteTemplate, "ASP删除数据", kDeleteBuilder, ConfirmDelete,
     CancelDelete, "DELETE FROM old WHERE id=5 OR name='x'", "DELETE FROM emp WHERE id=5 OR name='x'",
     "conn.execute(\"DELETE FROM emp WHERE id=5 OR name='x'\")"},
    {"update", shell_ids::cmd::kAspUpdate, execute::kUpdateTemplate, "ASP更新数据", kUpdateBuilder, ConfirmUpdate,
     CancelUpdate, "Update old Set a='x' where id=\" & k & \"", "Update emp Set a='x' where id=\" & k & \"",
     "conn.execute(\"Update emp Set a='x' where id=\" & k & \"\")"},
};

using harness::RunOne;

// The connection name typed first survives "生成"; the statement arrives as the builder
// composed it, on one line (its line breaks taken out), and goes between the quotes.
TEST(AspExecute, GenerateTakesTheBuildersStatement)
{
    for (const ExecuteCommand& c : kCommands) {
        SCOPED_TRACE(::testing::PrintToString(c));
        std::string caption, connAtOpen = "?", sqlAtOpen = "?", conn, sql;
        const std::string text = RunOne({c.command,
                                         {{c.dialog,
                                           [&](Window& w) {
                                               caption = w.Caption().toStdString();
                                               connAtOpen = w.Text(kConn).str();
                                               sqlAtOpen = w.Text(kSql).str();
                                               w.Type(kConn, "conn");
                                               w.Click(kGenerate);
                                               conn = w.Text(kConn).str();
                                               sql = w.Text(kSql).str();
                                               w.Ok();
                                           }},
                                          {c.builder, c.confirm("emp")}}});
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(connAtOpen, "");
        EXPECT_EQ(sqlAtOpen, "");
        EXPECT_EQ(conn, "conn");
        EXPECT_EQ(sql, c.statementEmp);
        EXPECT_EQ(text, c.codeEmp);
    }
}

// Each press replaces the SQL field, typed or generated, with the newest statement.
TEST(AspExecute, GenerateTwiceKeepsTheNewestStatement)
{
    for (const ExecuteCommand& c : kCommands) {
        SCOPED_TRACE(::testing::PrintToString(c));
        std::string first, second;
        const std::string text = RunOne({c.command,
                                         {{c.dialog,
                                           [&](Window& w) {
                                               w.Type(kSql, "typed by hand");
                                               w.Type(kConn, "conn");
                                               w.Click(kGenerate);
                                               first = w.Text(kSql).str();
                                               w.Click(kGenerate);
                                               second = w.Text(kSql).str();
                                               w.Ok();
                                           }},
                                          {c.builder, c.confirm("old")},
                                          {c.builder, c.confirm("emp")}}});
        EXPECT_EQ(first, c.statementOld);
        EXPECT_EQ(second, c.statementEmp);
        EXPECT_EQ(text, c.codeEmp);
    }
}

// A cancelled builder leaves both fields as typed, and OK composes from them.
TEST(AspExecute, CancelledBuilderLeavesTheDialogAsItWas)
{
    for (const ExecuteCommand& c : kCommands) {
        SCOPED_TRACE(::testing::PrintToString(c));
        std::string conn, sql;
        const std::string text = RunOne({c.command,
                                         {{c.dialog,
                                           [&](Window& w) {
                                               w.Type(kConn, "cn");
                                               w.Type(kSql, "select 1");
                                               w.Click(kGenerate);
                                               conn = w.Text(kConn).str();
                                               sql = w.Text(kSql).str();
                                               w.Ok();
                                           }},
                                          {c.builder, c.cancel}}});
        EXPECT_EQ(conn, "cn");
        EXPECT_EQ(sql, "select 1");
        EXPECT_EQ(text, "cn.execute(\"select 1\")");
    }
}

// Typed fields go into the line as they stand: nothing trimmed, quoted or escaped (a typed
// line break stays), and no line break after it.
TEST(AspExecuteComposer, FieldsAsTheyStand)
{
    struct Typed {
        AspExecuteInput in;
        const char* code;
    };
    const Typed cases[] = {
        {{"", ""}, ".execute(\"\")"},
        {{"adoConn", ""}, "adoConn.execute(\"\")"},
        {{"", "delete from t"}, ".execute(\"delete from t\")"},
        {{" 连接 ", " select \"a\" from 表 "}, " 连接 .execute(\" select \"a\" from 表 \")"},
        {{"cn", "select 1\r\nfrom t"}, "cn.execute(\"select 1\r\nfrom t\")"},
    };
    for (const Typed& t : cases) {
        SCOPED_TRACE(t.in.conn.str() + "|" + t.in.sql.str());
        const fw::Composition<> composed = ComposeAspExecute(t.in);
        ASSERT_TRUE(std::holds_alternative<CString>(composed));
        EXPECT_EQ(std::get<CString>(composed).str(), t.code);
    }
}

// Both typed fields reach the line, in each of the three dialogs.
TEST(AspExecute, TypedFieldsReachTheText)
{
    for (const ExecuteCommand& c : kCommands) {
        SCOPED_TRACE(::testing::PrintToString(c));
        const std::string text = RunOne({c.command, c.dialog, [&](Window& w) {
                                             w.Type(kConn, " 连接 ");
                                             w.Type(kSql, " select \"a\" from 表 ");
                                             w.Ok();
                                         }});
        EXPECT_EQ(text, " 连接 .execute(\" select \"a\" from 表 \")");
    }
}

// The request end to end: the INSERT builder's value filled from the SELECT builder; the
// line breaks of the nested statement go, and the words around them stay apart.
TEST(AspExecute, InsertWithAValueFromTheSelectBuilder)
{
    std::string sql;
    const std::string text = RunOne({shell_ids::cmd::kAspInsert,
                                     {{execute::kInsertTemplate,
                                       [&](Window& w) {
                                           w.Type(kConn, "cn");
                                           w.Click(kGenerate);
                                           sql = w.Text(kSql).str();
                                           w.Ok();
                                       }},
                                      {kInsertBuilder,
                                       [](Window& w) {
                                           w.Type(ins::kField, "x");
                                           w.Click(ins::kQuery);
                                           w.Click(ins::kAdd);
                                           w.Type(ins::kTable, "t2");
                                           w.Ok();
                                       }},
                                      {kSelectBuilder, [](Window& w) {
                                           steps::AddColumn(w, "a");
                                           steps::AddTable(w, "t");
                                           w.Ok();
                                       }}}});
    EXPECT_EQ(sql, "Insert into t2(x) values((SELECT a FROM t))");
    EXPECT_EQ(text, "cn.execute(\"Insert into t2(x) values((SELECT a FROM t))\")");
}

// Tab from the connection field round the dialog; the UPDATE one reaches "生成" last, from "取消".
TEST(AspExecute, TabOrder)
{
    const std::vector<int> kIds = {kConn, kSql, kGenerate, IDOK, IDCANCEL};
    const std::vector<int> generateBeforeOk = {kSql, kGenerate, IDOK, IDCANCEL, kConn};
    const std::vector<int> generateLast = {kSql, IDOK, IDCANCEL, kGenerate, kConn};
    const std::vector<std::vector<int>> expected = {generateBeforeOk, generateBeforeOk, generateLast};
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        const ExecuteCommand& c = kCommands[i];
        SCOPED_TRACE(::testing::PrintToString(c));
        bool connFocusedAtOpen = false;
        std::vector<int> visited;
        RunOne({c.command, c.dialog, [&](Window& w) {
                    connFocusedAtOpen = w.HasFocus(kConn);
                    int at = kConn;
                    for (std::size_t step = 0; step < kIds.size(); ++step) {
                        w.Key(at, Qt::Key_Tab);
                        at = 0;
                        for (int id : kIds) {
                            if (w.HasFocus(id))
                                at = id;
                        }
                        visited.push_back(at);
                        if (at == 0)
                            break;
                    }
                    w.Cancel();
                }});
        EXPECT_TRUE(connFocusedAtOpen);
        EXPECT_EQ(visited, expected[i]);
    }
}

}  // namespace
