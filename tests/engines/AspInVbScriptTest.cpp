// The ASP texts in the language they are written in: VBScript, run by Wine's engine. Each
// text is made through the menu as a user makes it and put into a page after stand-ins for
// what an ASP page finds on its server (asp-stand-ins.vbs): the Server object, and the ADO
// connection, record set and command that Server.CreateObject makes, each printing what it
// received. A test compares that with what the text is meant to hand over; the SQL that
// reaches a connection, a record set or a command (with the values bound to its parameters)
// is then run in SQLite and PostgreSQL and judged by its effect.
// VBScript runs nothing of a page it cannot parse and stops at a run-time error without a
// word, so every page ends by printing "end" and a test judges all that the page printed.
#include "app/ShellIds.h"
#include "serverpages/ServerPageIds.h"
#include "tests/engines/Engines.h"
#include "tests/engines/ServerSuite.h"
#include "tests/harness/Commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace steps;
using engines::Rows;
using harness::Window;
namespace cmd = shell_ids::cmd;
using Lines = std::vector<std::string>;

// ---- pages ----------------------------------------------------------------------------------

Lines SplitLines(const std::string& text)
{
    Lines lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The stand-ins, the page's code, and the closing "end"; what the page printed, line by line.
Lines RunPage(const std::string& code)
{
    const std::string standIns = engines::ReadFile(engines::SourceFile("tests/engines/asp-stand-ins.vbs"));
    EXPECT_FALSE(standIns.empty());
    const engines::Run run = engines::RunVbScript(standIns + "\r\n" + code + "\r\nWScript.Echo \"end\"\r\n");
    EXPECT_TRUE(run.finished) << run.err;
    return SplitLines(run.out);
}

// Lines of a page joined as a page holds them.
std::string Page(const Lines& lines)
{
    std::string page;
    for (const std::string& line : lines)
        page += line + "\r\n";
    return page;
}

// The page's line that prints one of its variables.
std::string Show(const std::string& variable)
{
    return "ShowVariable \"" + variable + "\", " + variable;
}

class VbScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(engines::VbScriptReady(&error)) << error;
    }
};

// ---- the ASP dialogs, as a user fills them --------------------------------------------------

std::string Access(int command, const std::string& database, bool relative, const std::string& conn = "conn",
                   const std::string& connStr = "connstr")
{
    enum : int {
        kDatabase = server_page_ids::access::kDatabase,
        kConn = server_page_ids::access::kConn,
        kConnStr = server_page_ids::access::kConnStr,
        kRelative = server_page_ids::access::kRelativePath
    };
    Windows windows;
    windows.emplace_back(server_page_ids::access::kTemplate, [=](Window& w) {
        w.Type(kDatabase, database);
        w.Type(kConn, conn);
        w.Type(kConnStr, connStr);
        w.SetCheck(kRelative, relative);
        w.Ok();
    });
    return FromMenu(command, std::move(windows));
}

struct Login {
    std::string server, user, password, database;
};

// SQL Server(ASP) or Oracle(ASP).
std::string ServerLogin(int command, int dialog, const Login& login)
{
    enum : int {
        kServer = server_page_ids::login::kServer,
        kUser = server_page_ids::login::kUser,
        kPassword = server_page_ids::login::kPassword,
        kDatabase = server_page_ids::login::kDatabase
    };
    Windows windows;
    windows.emplace_back(dialog, [=](Window& w) {
        w.Type(kServer, login.server);
        w.Type(kUser, login.user);
        w.Type(kPassword, login.password);
        w.Type(kDatabase, login.database);
        w.Ok();
    });
    return FromMenu(command, std::move(windows));
}

std::string CreateObject(int command, const std::string& name)
{
    Windows windows;
    windows.emplace_back(server_page_ids::create_object::kTemplate, [=](Window& w) {
        w.Type(server_page_ids::create_object::kObject, name);
        w.Ok();
    });
    return FromMenu(command, std::move(windows));
}

enum class Mode { Read, Update };  // "读取模式打开", "改写模式打开"

// "ASP打开表": the record set `rs` over the connection `cnn`, the SQL made with "生成".
std::string OpenTable(const Query& q, Mode mode)
{
    enum : int {
        kRecordset = server_page_ids::open_table::kRecordset,
        kConn = server_page_ids::open_table::kConn,
        kGenerate = server_page_ids::open_table::kGenerate,
        kRead = server_page_ids::open_table::kReadMode,
        kUpdate = server_page_ids::open_table::kWriteMode
    };
    Windows windows;
    windows.emplace_back(server_page_ids::open_table::kAspTemplate, [mode](Window& w) {
        w.Type(kRecordset, "rs");
        w.Type(kConn, "cnn");
        w.Click(kGenerate);
        w.Click(mode == Mode::Read ? kRead : kUpdate);
        w.Ok();
    });
    AppendSelect(q, windows);
    return FromMenu(cmd::kAspOpenTable, std::move(windows));
}

// "执行SQL语句": the line for the connection `cnn`, the statement made with "生成" in the
// builder that `append` fills.
std::string Execute(int command, int dialog, const std::function<void(Windows&)>& append)
{
    enum : int { kConn = server_page_ids::execute::kConn, kGenerate = server_page_ids::execute::kGenerate };
    Windows windows;
    windows.emplace_back(dialog, [](Window& w) {
        w.Type(kConn, "cnn");
        w.Click(kGenerate);
        w.Ok();
    });
    append(windows);
    return FromMenu(command, std::move(windows));
}

std::string ExecuteInsert(const std::string& table, const std::vector<Value>& values)
{
    return Execute(cmd::kAspInsert, server_page_ids::execute::kInsertTemplate,
                   [&](Windows& w) { AppendInsert(table, values, w); });
}

std::string ExecuteUpdate(const std::string& table, const std::vector<Value>& sets,
                          const std::vector<Where>& conditions)
{
    return Execute(cmd::kAspUpdate, server_page_ids::execute::kUpdateTemplate,
                   [&](Windows& w) { AppendUpdate(table, sets, conditions, w); });
}

std::string ExecuteDelete(const std::string& table, const std::vector<Where>& conditions)
{
    return Execute(cmd::kAspDelete, server_page_ids::execute::kDeleteTemplate,
                   [&](Windows& w) { AppendDelete(table, conditions, w); });
}

namespace bound = server_page_ids::bound_execute;

// "参数化执行 (ADODB.Command)" with its own names (conn, rs), the statement and its variables
// made with the builder button `button` in the builder that `append` fills.
std::string AdoExecute(int button, const std::function<void(Windows&)>& append)
{
    Windows windows;
    windows.emplace_back(bound::kAdoTemplate, [button](Window& w) {
        w.Click(button);
        w.Ok();
    });
    append(windows);
    return FromMenu(cmd::kAdoExecute, std::move(windows));
}

std::string AdoSelect(const Query& q)
{
    return AdoExecute(bound::kSelect, [&](Windows& w) { AppendSelect(q, w); });
}

std::string AdoInsert(const std::string& table, const std::vector<Value>& values)
{
    return AdoExecute(bound::kInsert, [&](Windows& w) { AppendInsert(table, values, w); });
}

std::string AdoUpdate(const std::string& table, const std::vector<Value>& sets, const std::vector<Where>& conditions)
{
    return AdoExecute(bound::kUpdate, [&](Windows& w) { AppendUpdate(table, sets, conditions, w); });
}

std::string AdoDelete(const std::string& table, const std::vector<Where>& conditions)
{
    return AdoExecute(bound::kDelete, [&](Windows& w) { AppendDelete(table, conditions, w); });
}

// The statement typed, its variables added by hand: a name and whether "值为字符串" is ticked.
std::string AdoTyped(const std::string& sql, const std::vector<std::pair<std::string, bool>>& variables)
{
    Windows windows;
    windows.emplace_back(bound::kAdoTemplate, [=](Window& w) {
        w.Type(bound::kSql, sql);
        for (const auto& [name, isString] : variables)
            AddBoundVariable(w, name, isString);
        w.Ok();
    });
    return FromMenu(cmd::kAdoExecute, std::move(windows));
}

// ---- what the engine does with a page -------------------------------------------------------

// The judge itself: one line VBScript cannot parse, and the lines before it do not run either.
TEST_F(VbScript, APageItCannotParsePrintsNothing)
{
    EXPECT_EQ(RunPage("WScript.Echo \"before\"\r\nWScript.Echo \"unclosed\r\n"), Lines{});
    EXPECT_EQ(RunPage("WScript.Echo \"before\""), (Lines{"before", "end"}));
}

// ---- connections ----------------------------------------------------------------------------

struct PageCase {
    const char* name = nullptr;
    std::function<std::string()> page = {};  // the page's code: generated texts and lines of the test's own
    Lines printed = {};                      // what the stand-ins print before "end"
};

void RunPages(const std::vector<PageCase>& cases)
{
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string page = c.page();
        SCOPED_TRACE("page:\n" + page);
        Lines expected = c.printed;
        expected.push_back("end");
        EXPECT_EQ(RunPage(page), expected);
    }
}

const Login kLogin = {"db.example.cn", "web", "pa$\"w\\'d", "shop"};
const Login kQuotedLogin = {"s\"1", "u\"2", "p\"3", "d\"4"};

// The connection string that reaches Open holds the fields as typed, whatever quotes,
// backslashes and dollar signs they hold.
TEST_F(VbScript, ConnectionsOpenWithTheTypedValues)
{
    RunPages({
        {.name = "ACCESS(ASP), a path relative to the site",
         .page =
             [] {
                 return Page({Access(cmd::kAccessAsp, "db/a.mdb", true), Show("conn")});
             },
         .printed = {"Server.CreateObject [ADODB.Connection] #1", "Server.MapPath [db/a.mdb]",
                     R"(#1.Open [DBQ=D:\\www\\db/a.mdb;DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}])",
                     "conn = #1"}},
        {.name = "ACCESS(ASP), a path as typed holding double quotes",
         .page =
             [] {
                 return Page({Access(cmd::kAccessAsp, "db/\"a\".mdb", false), Show("conn")});
             },
         .printed = {"Server.CreateObject [ADODB.Connection] #1",
                     R"(#1.Open [DBQ=db/"a".mdb;DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}])", "conn = #1"}},
        {.name = "ACCESS(ASP), names of its own, a relative path holding a double quote",
         .page =
             [] {
                 return Page({Access(cmd::kAccessAsp, "x\"y.mdb", true, "cn", "cs"), Show("cn"), Show("cs")});
             },
         .printed = {"Server.CreateObject [ADODB.Connection] #1", R"(Server.MapPath [x"y.mdb])",
                     R"(#1.Open [DBQ=D:\\www\\x"y.mdb;DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}])",
                     "cn = #1", R"(cs = [DBQ=D:\\www\\x"y.mdb;DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}])"}},
        {.name = "SQL Server(ASP), a password with $, \", \\ and '",
         .page =
             [] {
                 return Page({ServerLogin(cmd::kSqlServerAsp, server_page_ids::login::kSqlServerTemplate, kLogin),
                              Show("cnn")});
             },
         .printed = {"Server.CreateObject [ADODB.Connection] #1",
                     R"(#1.Open [PROVIDER=SQLOLEDB;DATA SOURCE=db.example.cn;UID=web;PWD=pa$"w\\'d;DATABASE=shop])",
                     "cnn = #1"}},
        {.name = "SQL Server(ASP), a double quote in every field",
         .page =
             [] {
                 return Page({ServerLogin(cmd::kSqlServerAsp, server_page_ids::login::kSqlServerTemplate, kQuotedLogin),
                              Show("cnn")});
             },
         .printed = {"Server.CreateObject [ADODB.Connection] #1",
                     R"(#1.Open [PROVIDER=SQLOLEDB;DATA SOURCE=s"1;UID=u"2;PWD=p"3;DATABASE=d"4])", "cnn = #1"}},
        {.name = "Oracle(ASP), a password with $, \", \\ and '",
         .page =
             [] {
                 return Page(
                     {ServerLogin(cmd::kOracleAsp, server_page_ids::login::kOracleTemplate, kLogin), Show("adocon")});
             },
         .printed = {"Server.CreateObject [adodb.connection] #1",
                     R"(#1.Open [Driver={microsoft odbc for oracle};server=db.example.cn.shop;uid=web;pwd=pa$"w\\'d;])",
                     "adocon = #1"}},
        {.name = "Oracle(ASP), a double quote in every field",
         .page =
             [] {
                 return Page({ServerLogin(cmd::kOracleAsp, server_page_ids::login::kOracleTemplate, kQuotedLogin),
                              Show("adocon")});
             },
         .printed = {"Server.CreateObject [adodb.connection] #1",
                     R"(#1.Open [Driver={microsoft odbc for oracle};server=s"1.d"4;uid=u"2;pwd=p"3;])", "adocon = #1"}},
    });
}

// ACCESS(VB) is Visual Basic 6: its declaration "dim conn As ADODB.Connection" and "New
// ADODB.Connection" are not VBScript, and no VB6 compiler is here. Its third line, the call
// of Open, follows the same rules for string literals and & in both languages, so that line
// alone runs against a connection the test makes.
TEST_F(VbScript, AccessVbOpensWithTheTypedDatabase)
{
    RunPages({
        {.name = "ACCESS(VB), a path holding a backslash and a double quote",
         .page =
             [] {
                 const Lines vb = SplitLines(Access(cmd::kAccessVb, "D:\\data\\a\"b.mdb", false));
                 EXPECT_EQ(vb.size(), 3u);
                 return Page({"Set conn = Server.CreateObject(\"ADODB.Connection\")", vb.size() == 3 ? vb[2] : ""});
             },
         .printed = {"Server.CreateObject [ADODB.Connection] #1",
                     R"(#1.Open [provider=Microsoft.Jet.OLEDB.4.0;Data Source = D:\\data\\a"b.mdb;])"}},
    });
}

// ---- server objects -------------------------------------------------------------------------

TEST_F(VbScript, ServerObjectsAreCreatedWithTheirClassAndKeptInTheNamedVariable)
{
    const struct {
        int command;
        const char* progId;
    } objects[] = {
        {cmd::kAdoCommand, "ADODB.Command"},
        {cmd::kAdoRecordset, "ADODB.Recordset"},
        {cmd::kBrowserType, "MSWC.BrowserType"},
        {cmd::kAdRotator, "MSWC.Adrotator"},
        {cmd::kFileAccess, "Scripting.FileSystemObject"},
        {cmd::kNextLink, "MSWC.NextLink"},
        {cmd::kPermissionChecker, "MSWC.PermissionChecker"},
    };
    for (const auto& o : objects) {
        SCOPED_TRACE(o.progId);
        const std::string page = Page({CreateObject(o.command, "obj"), Show("obj")});
        SCOPED_TRACE("page:\n" + page);
        EXPECT_EQ(RunPage(page), (Lines{"Server.CreateObject [" + std::string(o.progId) + "] #1", "obj = #1", "end"}));
    }
}

// ---- statements through the connection and the record set -----------------------------------

constexpr const char* kCompany = R"(
CREATE TABLE dept(id int PRIMARY KEY, name varchar(20) NOT NULL);
CREATE TABLE emp(id int PRIMARY KEY, name varchar(20) NOT NULL, dept int, salary int, boss int);
INSERT INTO dept VALUES (10, 'Sales'), (20, 'Labs');
INSERT INTO emp VALUES (1, 'Ann', 10, 300, NULL), (2, 'Bob', 10, 200, 1), (3, 'Cid', 20, 250, 1),
                       (4, 'Dee', 20, 100, 3), (5, 'Eli', NULL, 150, NULL);
)";

constexpr const char* kPeopleLeft = "SELECT id FROM emp ORDER BY id";
constexpr const char* kSalaries = "SELECT id, name, salary FROM emp ORDER BY id";

// A page with the connection cnn (and for a record set rs), the page's variables, then the
// generated line; the SQL that reached Execute or Open, then run in each engine.
struct StatementCase {
    const char* name = nullptr;
    Lines variables = {};                    // the page's own lines before the generated one
    std::function<std::string()> line = {};  // the generated line
    std::string received = {};               // the SQL that reaches the connection or the record set
    const char* lock = nullptr;              // record sets: the lock type the line passes
    const char* check = nullptr;             // a query for the effect; nullptr: the rows of `received`
    Rows rows = {};                          // what `check` returns, or the rows of `received` in any order
};

// A parameter as CreateParameter receives it: its type, size and value as Shown prints them.
struct Parameter {
    std::string type, size, value;
};

// The builders' numbers and those added by hand come as integers, adBigInt (20).
Parameter Number(std::string shown)
{
    return {"Integer 20", "Integer 0", std::move(shown)};
}

Parameter Text(int size, std::string shown)
{
    return {"Integer 202", "Long " + std::to_string(size), std::move(shown)};
}

// What the stand-ins print for one text through ADODB.Command, the command made as #command
// after the connection #1: its connection, statement and parameters (p1, p2 ... each an
// input), then Execute's record set, stepped through once where the statement reads rows.
Lines CommandLines(int command, const std::string& statement, const std::vector<Parameter>& parameters, bool readsRows)
{
    const std::string c = "#" + std::to_string(command);
    Lines lines = {"Server.CreateObject [ADODB.Command] " + c, c + ".ActiveConnection = #1",
                   c + ".CommandText = [" + statement + "]"};
    int made = command;
    int index = 0;
    for (const Parameter& p : parameters) {
        const std::string n = "#" + std::to_string(++made);
        lines.insert(lines.end(), {c + ".CreateParameter " + n, n + ".Name = [p" + std::to_string(++index) + "]",
                                   n + ".Type = " + p.type, n + ".Direction = Integer 1", n + ".Size = " + p.size,
                                   n + ".Value = " + p.value, c + ".Parameters.Append " + n});
    }
    const std::string rs = "#" + std::to_string(++made);
    lines.push_back(c + ".Execute " + rs);
    if (readsRows)
        lines.push_back(rs + ".MoveNext");
    return lines;
}

// A text as Shown prints it, read back: the brackets dropped, \\, \r, \n, \t and \xHH undone.
std::string Unshown(const std::string& shown)
{
    std::string text;
    for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
        if (shown[i] != '\\') {
            text += shown[i];
            continue;
        }
        const char c = shown[++i];
        if (c == 'x') {
            text += static_cast<char>(std::stoi(shown.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            text += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
    }
    return text;
}

// A statement a command was given and the values of the parameters appended to it, in order:
// those of type 20 (adBigInt) and 5 (adDouble) as numbers, the digits of the value; the others
// as texts.
struct Sent {
    std::string statement;
    engines::BoundValues values;
};

std::vector<Sent> ReadSent(const Lines& printed)
{
    std::vector<Sent> sent;
    std::map<std::string, engines::Bound> parameters;  // by number
    const auto after = [](const std::string& line, const std::string& member) {
        const std::size_t at = line.find(member);
        return at == std::string::npos ? std::pair<std::string, std::string>{}
                                       : std::pair{line.substr(0, at), line.substr(at + member.size())};
    };
    for (const std::string& line : printed) {
        if (const auto [object, text] = after(line, ".CommandText = "); !object.empty())
            sent.push_back({Unshown(text), {}});
        else if (const auto [number, type] = after(line, ".Type = "); !number.empty())
            parameters[number].number = type == "Integer 20" || type == "Integer 5";
        else if (const auto [number, value] = after(line, ".Value = "); !number.empty())
            parameters[number].value = value.starts_with('[') ? Unshown(value) : value.substr(value.find(' ') + 1);
        else if (const auto [object, appended] = after(line, ".Parameters.Append "); !object.empty() && !sent.empty())
            sent.back().values.push_back(parameters[appended]);
    }
    return sent;
}

// A page with the connection conn, the page's variables, then a generated text through
// ADODB.Command; the statement and values it hands over, then run prepared in each engine.
struct CommandCase {
    const char* name = nullptr;
    Lines variables = {};
    std::function<std::string()> text = {};
    std::string statement = {};              // what CommandText receives
    std::vector<Parameter> parameters = {};  // what CreateParameter receives, in order
    const char* check = nullptr;             // a query for the effect; nullptr: a SELECT, judged by its rows
    Rows rows = {};
};

class AspStatements : public engines::WithPostgresServer<VbScript> {
protected:
    void SetUp() override
    {
        engines::WithPostgresServer<VbScript>::SetUp();
        if (HasFatalFailure())
            return;
        m_postgres.emplace(Server(), "postgres");
        std::string error;
        ASSERT_TRUE(m_postgres->Connected(&error)) << error;
    }

    std::array<engines::SqlEngine*, 2> Engines() { return {&m_sqlite, &*m_postgres}; }

    void Run(const std::vector<StatementCase>& cases)
    {
        for (const StatementCase& c : cases) {
            SCOPED_TRACE(c.name);
            Lines lines = c.lock ? Lines{"Set cnn = Server.CreateObject(\"ADODB.Connection\")",
                                         "Set rs = Server.CreateObject(\"ADODB.Recordset\")"}
                                 : Lines{"Set cnn = Server.CreateObject(\"ADODB.Connection\")"};
            lines.insert(lines.end(), c.variables.begin(), c.variables.end());
            lines.push_back(c.line());
            const std::string page = Page(lines);
            SCOPED_TRACE("page:\n" + page);
            const Lines expected =
                c.lock ? Lines{"Server.CreateObject [ADODB.Connection] #1", "Server.CreateObject [ADODB.Recordset] #2",
                               "#2.Open [" + c.received + "] #1 Integer 1 Integer " + c.lock, "end"}
                       : Lines{"Server.CreateObject [ADODB.Connection] #1", "#1.Execute [" + c.received + "]", "end"};
            const Lines printed = RunPage(page);
            EXPECT_EQ(printed, expected);
            if (printed != expected)
                continue;
            const auto run = [&](engines::SqlEngine& db) { return db.Execute(c.received); };
            Judge(run, c.check, c.rows);
        }
    }

    void Run(const std::vector<CommandCase>& cases);

    // In each engine, on a new copy of kCompany: `run` makes the statement's outcome, judged by
    // the rows of `check` after it, or by its own rows in any order where there is no check.
    void Judge(const std::function<engines::Outcome(engines::SqlEngine&)>& run, const char* check, const Rows& rows)
    {
        std::string error;
        for (engines::SqlEngine* db : Engines()) {
            SCOPED_TRACE(db->Name());
            ASSERT_TRUE(db->Reset(&error)) << error;
            const engines::Outcome schema = db->Script(kCompany);
            ASSERT_TRUE(schema.ok) << schema.error;
            const engines::Outcome o = run(*db);
            ASSERT_TRUE(o.ok) << o.error;
            if (check) {
                const engines::Outcome after = db->Execute(check);
                ASSERT_TRUE(after.ok) << after.error;
                EXPECT_EQ(after.rows, rows);
            } else {
                Rows got = o.rows, want = rows;
                std::sort(got.begin(), got.end());
                std::sort(want.begin(), want.end());
                EXPECT_EQ(got, want);
            }
        }
    }

private:
    engines::Sqlite m_sqlite;
    std::optional<engines::Postgres> m_postgres;
};

// The builders' statements, made with "生成" (line breaks and all), reach Execute as one line
// with the page's variables spliced in.
TEST_F(AspStatements, ExecuteReceivesTheStatementWithTheVariablesSplicedIn)
{
    Run({
        {.name = "INSERT, host variables, one of them a string",
         .variables = {"id = 6", "who = \"Fay\"", "pay = 120"},
         .line =
             [] {
                 return ExecuteInsert("emp", {{.field = "id", .value = "id", .hostVariable = true},
                                              {.field = "name", .value = "who", .isString = true, .hostVariable = true},
                                              {.field = "salary", .value = "pay", .hostVariable = true}});
             },
         .received = "Insert into emp(id,name,salary) values(6,'Fay',120)",
         .check = kSalaries,
         .rows = {{"1", "Ann", "300"},
                  {"2", "Bob", "200"},
                  {"3", "Cid", "250"},
                  {"4", "Dee", "100"},
                  {"5", "Eli", "150"},
                  {"6", "Fay", "120"}}},
        {.name = "INSERT, a string holding a quote, values from the query button, a host variable in one",
         .variables = {"id = 7", "d = 10"},
         .line =
             [] {
                 return ExecuteInsert(
                     "emp", {{.field = "id", .value = "id", .hostVariable = true},
                             {.field = "name", .value = "O'Hara", .isString = true},
                             {.field = "dept", .query = Sub({{{"id"}}, {{"dept"}}, {Compare("name", "=", "'Labs'")}})},
                             {.field = "salary",
                              .query = Sub({{{"max(salary)"}}, {{"emp"}}, {Host(Compare("dept", "=", "d"))}})}});
             },
         .received = "Insert into emp(id,name,dept,salary) values(7,'O''Hara',(SELECT id FROM dept where name "
                     "='Labs'),(SELECT max(salary) FROM emp where dept =10))",
         .check = "SELECT id, name, dept, salary FROM emp WHERE id = 7",
         .rows = {{"7", "O'Hara", "20", "300"}}},
        {.name = "UPDATE, host variables in assignments and conditions",
         .variables = {"pay = 999", "who = \"Zed\"", "least = 4", "old = \"Dee\""},
         .line =
             [] {
                 return ExecuteUpdate(
                     "emp",
                     {{.field = "salary", .value = "pay", .hostVariable = true},
                      {.field = "name", .value = "who", .isString = true, .hostVariable = true}},
                     {{.field = "id", .op = ">=", .value = "least", .hostVariable = true},
                      {.field = "name", .op = "=", .value = "old", .isString = true, .hostVariable = true}});
             },
         .received = "Update emp Set salary=999,name='Zed' where id>=4 and name='Dee'",
         .check = kSalaries,
         .rows =
             {{"1", "Ann", "300"}, {"2", "Bob", "200"}, {"3", "Cid", "250"}, {"4", "Zed", "999"}, {"5", "Eli", "150"}}},
        {.name = "UPDATE, an assignment and a condition from the query button",
         .line =
             [] {
                 return ExecuteUpdate(
                     "emp", {{.field = "salary", .query = Sub({{{"min(salary)"}}, {{"emp"}}, {IsNotNull("dept")}})}},
                     {{.field = "dept",
                       .op = "=",
                       .query = Sub({{{"id"}}, {{"dept"}}, {Compare("name", "=", "'Sales'")}})}});
             },
         .received = "Update emp Set salary=(SELECT min(salary) FROM emp where dept IS NOT NULL) where dept=(SELECT id "
                     "FROM dept where name ='Sales')",
         .check = kSalaries,
         .rows =
             {{"1", "Ann", "100"}, {"2", "Bob", "100"}, {"3", "Cid", "250"}, {"4", "Dee", "100"}, {"5", "Eli", "150"}}},
        {.name = "DELETE, three conditions on lines of their own, host variables",
         .variables = {"d = 10", "pay = 300", "who = \"Dee\""},
         .line =
             [] {
                 return ExecuteDelete(
                     "emp", {{.field = "dept", .op = "=", .value = "d", .hostVariable = true},
                             {.field = "salary", .op = "<", .value = "pay", .connector = "AND", .hostVariable = true},
                             {.field = "name",
                              .op = "=",
                              .value = "who",
                              .connector = "OR",
                              .isString = true,
                              .hostVariable = true}});
             },
         .received = "DELETE FROM emp WHERE dept=10 AND salary<300 OR name='Dee'",
         .check = kPeopleLeft,
         .rows = {{"1"}, {"3"}, {"5"}}},
        {.name = "DELETE, IN and NOT IN from the query button, IN a host variable's list",
         .variables = {"ids = \"4,5\""},
         .line =
             [] {
                 return ExecuteDelete(
                     "emp",
                     {{.field = "dept", .op = "IN", .query = Sub({{{"id"}}, {{"dept"}}, {Like("name", "'S%'")}})},
                      {.field = "id",
                       .op = "NOT IN",
                       .connector = "AND",
                       .query = Sub({{{"boss"}}, {{"emp"}}, {IsNotNull("boss")}})},
                      {.field = "id", .op = "IN", .value = "ids", .connector = "OR", .hostVariable = true}});
             },
         .received =
             "DELETE FROM emp WHERE dept IN(SELECT id FROM dept where name LIKE 'S%') AND id NOT IN(SELECT boss "
             "FROM emp where boss IS NOT NULL) OR id IN(4,5)",
         .check = kPeopleLeft,
         .rows = {{"1"}, {"3"}}},
    });
}

// The SELECT builder's statements, made with "生成", reach the record set's Open as one line
// with the page's variables spliced in, and with the cursor and lock of the chosen mode.
TEST_F(AspStatements, RecordSetOpensWithTheStatementWithTheVariablesSplicedIn)
{
    Run({
        {.name = "no host variables, read mode",
         .line =
             [] {
                 return OpenTable({{{"id"}, {"name"}}, {{"emp"}}, {Compare("salary", ">", "200")}}, Mode::Read);
             },
         .received = "SELECT id,name FROM emp where salary >200",
         .lock = "1",
         .rows = {{"1", "Ann"}, {"3", "Cid"}}},
        {.name = "BETWEEN and a comparison with host variables, update mode",
         .variables = {"lo = 150", "top = 250", "d = 20"},
         .line =
             [] {
                 return OpenTable(
                     {{{"name"}}, {{"emp"}}, {Host(Between("salary", "lo", "top")), Host(Compare("dept", "=", "d"))}},
                     Mode::Update);
             },
         .received = "SELECT name FROM emp where salary BETWEEN 150 AND  250 and dept =20",
         .lock = "3",
         .rows = {{"Cid"}}},
        {.name = "NOT BETWEEN and IN with host variables",
         .variables = {"lo = 150", "top = 250", "x = \"Dee\"", "y = \"Eli\""},
         .line =
             [] {
                 return OpenTable(
                     {{{"name"}}, {{"emp"}}, {Host(NotBetween("salary", "lo", "top")), Host(In("name", {"x", "y"}))}},
                     Mode::Read);
             },
         .received = "SELECT name FROM emp where salary NOT BETWEEN 150 AND  250 and name IN ('Dee','Eli')",
         .lock = "1",
         .rows = {{"Dee"}}},
        // A blank stands after each "&": VBScript would read "&h" as the start of a
        // hexadecimal number.
        {.name = "host variables whose names begin with h",
         .variables = {"hours = 250", "h1 = \"Ann\"", "h2 = \"Bob\""},
         .line =
             [] {
                 return OpenTable(
                     {{{"name"}}, {{"emp"}}, {Host(Compare("salary", "<=", "hours")), Host(In("name", {"h1", "h2"}))}},
                     Mode::Read);
             },
         .received = "SELECT name FROM emp where salary <=250 and name IN ('Ann','Bob')",
         .lock = "1",
         .rows = {{"Bob"}}},
        {.name = "EXISTS, the subquery in a host variable",
         .variables = {"bosses = \"SELECT * FROM emp b WHERE b.boss = e.id\""},
         .line =
             [] {
                 return OpenTable({{{"e.name"}}, {{"emp", "e"}}, {Host(Exists("bosses"))}}, Mode::Read);
             },
         .received = "SELECT e.name FROM emp AS e where  EXISTS (SELECT * FROM emp b WHERE b.boss = e.id)",
         .lock = "1",
         .rows = {{"Ann"}, {"Cid"}}},
    });
}

// Runs a page of `code` after the connection conn, which must print `commands` (after making
// the connection); what the commands were given, or nothing where it printed anything else.
std::vector<Sent> RunCommands(const Lines& code, const Lines& commands)
{
    Lines lines = {"Set conn = Server.CreateObject(\"ADODB.Connection\")"};
    lines.insert(lines.end(), code.begin(), code.end());
    const std::string page = Page(lines);
    SCOPED_TRACE("page:\n" + page);
    Lines expected = {"Server.CreateObject [ADODB.Connection] #1"};
    expected.insert(expected.end(), commands.begin(), commands.end());
    expected.push_back("end");
    const Lines printed = RunPage(page);
    EXPECT_EQ(printed, expected);
    return printed == expected ? ReadSent(printed) : std::vector<Sent>{};
}

void AspStatements::Run(const std::vector<CommandCase>& cases)
{
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lines code = c.variables;
        code.push_back(c.text());
        const std::vector<Sent> sent = RunCommands(code, CommandLines(2, c.statement, c.parameters, !c.check));
        if (sent.size() != 1)
            continue;
        const auto run = [&](engines::SqlEngine& db) { return db.ExecuteBound(sent[0].statement, sent[0].values); };
        Judge(run, c.check, c.rows);
    }
}

// Each builder's statement in placeholder form reaches the command with one parameter per
// "?", in the order of the marks (a subquery's among them), each of the kind its value was
// marked with; run prepared with those values, it does what the spliced-in statement does.
TEST_F(AspStatements, CommandReceivesTheStatementAndItsParametersInOrder)
{
    Run({
        {.name = "SELECT, a comparison and LIKE",
         .variables = {"least = 200", "pat = \"%n%\""},
         .text =
             [] {
                 return AdoSelect({{{"id"}, {"name"}},
                                   {{"emp"}},
                                   {Host(Compare("salary", ">", "least")), Host(Like("name", "pat"))}});
             },
         .statement = "SELECT id,name FROM emp where salary >? and name LIKE ?",
         .parameters = {Number("Integer 200"), Text(4, "[%n%]")},
         .rows = {{"1", "Ann"}}},
        {.name = "SELECT, BETWEEN and IN with values",
         .variables = {"lo = 150", "top = 250", "x = \"Bob\"", "y = \"Dee\""},
         .text =
             [] {
                 return AdoSelect(
                     {{{"name"}}, {{"emp"}}, {Host(Between("salary", "lo", "top")), Host(In("name", {"x", "y"}))}});
             },
         .statement = "SELECT name FROM emp where salary BETWEEN ? AND ? and name IN (?,?)",
         .parameters = {Number("Integer 150"), Number("Integer 250"), Text(4, "[Bob]"), Text(4, "[Dee]")},
         .rows = {{"Bob"}}},
        {.name = "SELECT, a host value in a subquery between two of the outer statement",
         .variables = {"pay = 200", "who = 3", "other = 4"},
         .text =
             [] {
                 return AdoSelect({{{"name"}},
                                   {{"emp"}},
                                   {Host(Compare("salary", ">=", "pay")),
                                    Compare("dept", "=", {{{"dept"}}, {{"emp"}}, {Host(Compare("id", "=", "who"))}}),
                                    Host(Compare("id", "<>", "other"))}});
             },
         .statement = "SELECT name FROM emp where salary >=? and dept =(SELECT dept FROM emp where id =?) and id <>?",
         .parameters = {Number("Integer 200"), Number("Integer 3"), Number("Integer 4")},
         .rows = {{"Cid"}}},
        // Queries that do not begin with SELECT read their rows too, a WITH where its record set
        // is open.
        {.name = "a WITH typed",
         .variables = {"least = 200"},
         .text =
             [] {
                 return AdoTyped("WITH r AS (SELECT name, salary FROM emp) SELECT name FROM r WHERE salary > ?",
                                 {{"least", false}});
             },
         .statement = "WITH r AS (SELECT name, salary FROM emp) SELECT name FROM r WHERE salary > ?",
         .parameters = {Number("Integer 200")},
         .rows = {{"Ann"}, {"Cid"}}},
        {.name = "a SELECT after a comment, typed",
         .variables = {"who = \"Bob\""},
         .text = [] { return AdoTyped("/* by name */ SELECT id FROM emp WHERE name = ?", {{"who", true}}); },
         .statement = "/* by name */ SELECT id FROM emp WHERE name = ?",
         .parameters = {Text(4, "[Bob]")},
         .rows = {{"2"}}},
        {.name = "INSERT, a number, a text and a subquery's host value",
         .variables = {"id = 6", "who = \"Fay\"", "d = 20"},
         .text =
             [] {
                 return AdoInsert("emp",
                                  {{.field = "id", .value = "id", .hostVariable = true},
                                   {.field = "name", .value = "who", .isString = true, .hostVariable = true},
                                   {.field = "salary",
                                    .query = Sub({{{"max(salary)"}}, {{"emp"}}, {Host(Compare("dept", "=", "d"))}})}});
             },
         .statement = "Insert into emp(id,name,salary) values(?,?,(SELECT max(salary) FROM emp where dept =?))",
         .parameters = {Number("Integer 6"), Text(4, "[Fay]"), Number("Integer 20")},
         .check = "SELECT id, name, dept, salary FROM emp WHERE id = 6",
         .rows = {{"6", "Fay", "NULL", "250"}}},
        {.name = "a statement typed, its variables added by hand",
         .variables = {"raise = 5", "who = \"Ann\""},
         .text =
             [] {
                 return AdoTyped("UPDATE emp SET salary = salary + ? WHERE name = ?",
                                 {{"raise", false}, {"who", true}});
             },
         .statement = "UPDATE emp SET salary = salary + ? WHERE name = ?",
         .parameters = {Number("Integer 5"), Text(4, "[Ann]")},
         .check = "SELECT id, salary FROM emp ORDER BY id",
         .rows = {{"1", "305"}, {"2", "200"}, {"3", "250"}, {"4", "100"}, {"5", "150"}}},
        {.name = "DELETE, OR and AND, a number held in a string (as a form's field gives it)",
         .variables = {"pay = 250", "who = \"Bob\"", "d = \"20\""},
         .text =
             [] {
                 Where name{.field = "name", .op = "=", .value = "who", .connector = "OR"};
                 name.isString = name.hostVariable = true;
                 return AdoDelete("emp", {{.field = "salary", .op = ">=", .value = "pay", .hostVariable = true},
                                          name,
                                          {.field = "dept", .op = "<", .value = "d", .hostVariable = true}});
             },
         .statement = "DELETE FROM emp WHERE salary>=? OR name=? AND dept<?",
         .parameters = {Number("Integer 250"), Text(4, "[Bob]"), Number("[20]")},
         .check = kPeopleLeft,
         .rows = {{"4"}, {"5"}}},
        {.name = "UPDATE, host values in assignments and conditions",
         .variables = {"who = \"Zed\"", "pay = 999", "d = 20", "least = 200"},
         .text =
             [] {
                 const auto host = [](std::string field, std::string op, std::string value) {
                     return Where{.field = field, .op = op, .value = value, .hostVariable = true};
                 };
                 return AdoUpdate("emp",
                                  {{.field = "name", .value = "who", .isString = true, .hostVariable = true},
                                   {.field = "salary", .value = "pay", .hostVariable = true}},
                                  {host("dept", "=", "d"), host("salary", "<", "least")});
             },
         .statement = "Update emp Set name=?,salary=? where dept=? and salary<?",
         .parameters = {Text(4, "[Zed]"), Number("Integer 999"), Number("Integer 20"), Number("Integer 200")},
         .check = kSalaries,
         .rows =
             {{"1", "Ann", "300"}, {"2", "Bob", "200"}, {"3", "Cid", "250"}, {"4", "Zed", "999"}, {"5", "Eli", "150"}}},
    });
}

// Values that would break a statement they were spliced into go through the parameters as
// typed: a SELECT on one finds nothing, an INSERT stores it, the SELECT then finds that row
// alone, and the rows already there stay. Wine reads the page in its Windows code page, so
// each byte of a UTF-8 literal there is one character of the string (张三 is six long).
TEST_F(AspStatements, CommandParametersCarryHostileValuesAsTyped)
{
    const struct {
        const char* stored;   // the value as typed, and as the table holds it
        const char* literal;  // in the page's VBScript
        const char* shown;    // as CreateParameter receives it
        int size;             // Len(value) + 1
    } values[] = {
        {"O'Brien", R"("O'Brien")", "[O'Brien]", 8},
        {"x' OR '1'='1", R"("x' OR '1'='1")", "[x' OR '1'='1]", 13},
        {"1; DROP TABLE t", R"("1; DROP TABLE t")", "[1; DROP TABLE t]", 16},
        {"'); DELETE FROM t; --", R"("'); DELETE FROM t; --")", "['); DELETE FROM t; --]", 22},
        {"\\", R"("\")", R"([\\])", 2},
        {"$x", R"("$x")", "[$x]", 3},
        {"\"", R"("""")", "[\"]", 2},
        {"张三", R"("张三")", R"([\xE5\xBC\xA0\xE4\xB8\x89])", 7},
        {"", R"("")", "[]", 1},
    };
    const std::string select = AdoSelect({{{"id"}}, {{"t"}}, {Host(In("name", {"v"}))}});
    const std::string insert =
        AdoInsert("t", {{.field = "id", .value = "id", .hostVariable = true},
                        {.field = "name", .value = "v", .isString = true, .hostVariable = true}});
    std::string error;
    for (const auto& v : values) {
        SCOPED_TRACE(v.stored);
        Lines commands = CommandLines(2, "SELECT id FROM t where name IN (?)", {Text(v.size, v.shown)}, true);
        for (const std::string& line : CommandLines(5, "Insert into t(id,name) values(?,?)",
                                                    {Number("Integer 10"), Text(v.size, v.shown)}, false))
            commands.push_back(line);
        const std::vector<Sent> sent =
            RunCommands({"id = 10", std::string("v = ") + v.literal, select, insert}, commands);
        if (sent.size() != 2)
            continue;
        for (engines::SqlEngine* db : Engines()) {
            SCOPED_TRACE(db->Name());
            ASSERT_TRUE(db->Reset(&error)) << error;
            const engines::Outcome schema = db->Script(
                "CREATE TABLE t(id int PRIMARY KEY, name varchar(40)); INSERT INTO t VALUES (1, 'Ann'), (2, 'Bob');");
            ASSERT_TRUE(schema.ok) << schema.error;
            const auto run = [db](const Sent& s) { return db->ExecuteBound(s.statement, s.values); };
            const engines::Outcome before = run(sent[0]);
            ASSERT_TRUE(before.ok) << before.error;
            EXPECT_EQ(before.rows, Rows{});
            const engines::Outcome stored = run(sent[1]);
            ASSERT_TRUE(stored.ok) << stored.error;
            const engines::Outcome found = run(sent[0]);
            ASSERT_TRUE(found.ok) << found.error;
            EXPECT_EQ(found.rows, Rows{{"10"}});
            const engines::Outcome table = db->Execute("SELECT id, name FROM t ORDER BY id");
            ASSERT_TRUE(table.ok) << table.error;
            EXPECT_EQ(table.rows, (Rows{{"1", "Ann"}, {"2", "Bob"}, {"10", v.stored}}));
        }
    }
}

}  // namespace
