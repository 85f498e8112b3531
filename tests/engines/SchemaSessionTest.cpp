// The schema session against the real engines: a SQLite file, and the MariaDB and PostgreSQL
// servers the tests start. Each fixture is written in the engine's own client; what the
// session reads is held against that engine's own catalogue, read by the same client.
#include "schema/Session.h"
#include "tests/engines/Engines.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using schema::ConnectionParams;
using schema::Engine;
using schema::FailureKind;
using schema::Outcome;
using schema::Session;

// ---- waiting on the caller's event loop ------------------------------------------------------

bool SpinUntil(const std::function<bool()>& done, int ms = 60000)
{
    // The session answers through the caller's event loop, so a wait that blocked this thread
    // would keep the answer from arriving. The condition is tested once more at the end, so an
    // answer that came in the last round still counts. With a condition that is never true this is
    // a plain pause.
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// Turns the call with a callback into one that returns its answer. If none comes in time, the
// EXPECT records the failure and a made-up outcome, "no answer", lets the caller go on without a
// special case.
Outcome OpenWait(Session& s, const ConnectionParams& p)
{
    std::optional<Outcome> r;
    s.Open(p, [&](const Outcome& o) { r = o; });
    EXPECT_TRUE(SpinUntil([&] { return r.has_value(); }));
    return r.value_or(Outcome{FailureKind::Other, "no answer"});
}

Outcome RefreshWait(Session& s)
{
    std::optional<Outcome> r;
    s.Refresh([&](const Outcome& o) { r = o; });
    EXPECT_TRUE(SpinUntil([&] { return r.has_value(); }));
    return r.value_or(Outcome{FailureKind::Other, "no answer"});
}

schema::CheckOutcome CheckWait(Session& s, const std::string& statement, int parameters)
{
    // Empty means no answer yet, which differs from an answer that reports a failure.
    std::optional<schema::CheckOutcome> r;
    s.Check(statement, parameters, [&](const schema::CheckOutcome& o) { r = o; });
    EXPECT_TRUE(SpinUntil([&] { return r.has_value(); }));
    return r.value_or(schema::CheckOutcome{{FailureKind::Other, "no answer"}, false, {}});
}

// ---- schemas as lines: "schema.table [view]" then "  column type [NOT NULL]" ----------------

using Lines = std::vector<std::string>;

// A column as the comparison sees it. Both the session's schema and the engine's catalogue are
// brought to this form.
struct CatalogueColumn {
    std::string name, type;
    bool nullable;
};
using Catalogue = std::map<std::pair<std::string, std::string>, std::pair<bool, std::vector<CatalogueColumn>>>;

// The map orders tables by schema and then name, byte by byte, so two catalogues with the same
// content give the same lines. Columns keep the order they were added in, which is therefore
// compared too.
Lines Flat(const Catalogue& catalogue)
{
    Lines lines;
    for (const auto& [key, table] : catalogue) {
        lines.push_back(key.first + "." + key.second + (table.first ? " view" : ""));
        for (const CatalogueColumn& c : table.second)
            lines.push_back("  " + c.name + " " + c.type + (c.nullable ? "" : " NOT NULL"));
    }
    return lines;
}

// The lines of the tables of schema `name`, or of table `name` ("schema.table").
Lines Part(const Lines& lines, const std::string& name)
{
    // A table line switches copying on or off, and the column lines after it follow that state.
    // "public" takes in every table whose line starts with "public.", while "main.dept" takes one
    // table. The line of a view ends in " view", so its plain name alone does not match it.
    Lines part;
    bool in = false;
    for (const std::string& l : lines) {
        // Column lines start with a blank and table lines with the schema name, so the first
        // character tells them apart. Flat makes no empty line, which l[0] relies on.
        if (l[0] != ' ')
            in = l == name || l.starts_with(name + ".");
        if (in)
            part.push_back(l);
    }
    return part;
}

// Goes through the same Catalogue as the engine's side, so differences in the lines come from the
// content and not from the formatting.
Lines Flat(const schema::Schema& s)
{
    Catalogue catalogue;
    Lines order;
    for (const schema::Table& t : s.tables) {
        auto& entry = catalogue[{t.schemaName, t.name}];
        entry.first = t.isView;
        for (const schema::Column& c : t.columns)
            entry.second.push_back({c.name, c.type, c.nullable});
        order.push_back(t.schemaName + "." + t.name);
    }
    // The map sorts the tables and would hide a schema that came in the wrong order, so the order
    // as received is checked here separately. It goes by bytes: capitals come before small
    // letters, and Chinese names after both.
    Lines sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(order, sorted) << "tables ordered by schema, then name";
    return Flat(catalogue);
}

// Rows of "schema, table, view?, column, type, nullable?" in column order.
Catalogue FromRows(const engines::Rows& rows)
{
    // Tables are found through their columns, so one without any column would not appear. Rows of
    // the same table fall into one entry, and their columns stay in the order of the query.
    Catalogue catalogue;
    for (const engines::Row& r : rows) {
        auto& entry = catalogue[{r[0], r[1]}];
        // Only a view is marked. Any other type, such as BASE TABLE, counts as a table.
        entry.first = r[2] == "VIEW" || r[2] == "view";
        entry.second.push_back({r[3], r[4], r[5] == "YES"});
    }
    return catalogue;
}

// ---- SQLite files ------------------------------------------------------------------------------

std::string SqliteScript(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases it. When there was no error the pointer is
    // still null, and sqlite3_free accepts that.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    return message;
}

// All values come back as text, and a null as the word NULL. A query that cannot be prepared gives
// no rows and no message, so callers notice it only by the missing rows.
engines::Rows SqliteRows(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    engines::Rows rows;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            engines::Row row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // SQLite may overwrite this text at the next step, so it is copied into the row at
                // once.
                const unsigned char* text = sqlite3_column_text(st, c);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// The file's catalogue by PRAGMA table_info, table by table.
Catalogue SqliteCatalogue(const std::string& file)
{
    Catalogue catalogue;
    // Leaves out SQLite's internal tables, whose names start with sqlite_.
    for (const engines::Row& t :
         SqliteRows(file, "SELECT name, type FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%'")) {
        std::string quoted = t[0];
        for (std::size_t i = 0; (i = quoted.find('"', i)) != std::string::npos; i += 2)
            quoted.insert(i, "\"");
        auto& entry = catalogue[{"main", t[0]}];
        entry.first = t[1] == "view";
        // table_info returns position, name, type, not-null flag, default and key. The flag
        // reflects a written NOT NULL, so an INTEGER PRIMARY KEY without one is listed as
        // nullable.
        for (const engines::Row& c : SqliteRows(file, "PRAGMA table_info(\"" + quoted + "\")"))
            entry.second.push_back({c[1], c[2], c[3] == "0"});
    }
    return catalogue;
}

// Opens and reads: the schema is the engine's catalogue, as read now.
void ExpectRead(Session& s, const ConnectionParams& p, const char* database, const char* defaultSchema,
                const std::function<Catalogue()>& now)
{
    // The ASSERTs in this helper leave only the helper, not the test that called it.
    const Outcome o = OpenWait(s, p);
    ASSERT_TRUE(o.ok()) << o.message;
    ASSERT_TRUE(s.Current());
    EXPECT_EQ(s.Current()->engine, p.engine);
    EXPECT_EQ(s.Current()->database, database);
    EXPECT_EQ(s.Current()->defaultSchema, defaultSchema);
    EXPECT_FALSE(s.Current()->fromCache);
    // The catalogue is read after the session has opened, by another client, and the whole of both
    // is compared, so a table too many fails as well as one missing.
    EXPECT_EQ(Flat(*s.Current()), Flat(now()));
}

// Another client's change, then a refresh: the schema is the catalogue's again, with `table` as
// it is now.
void ExpectRefreshAfter(Session& s, const std::function<bool()>& alter, const std::function<Catalogue()>& now,
                        const std::string& table, const Lines& lines)
{
    // The change goes through a client of the test's own, so the session can learn of it only by
    // reading again.
    ASSERT_TRUE(alter());
    ASSERT_TRUE(RefreshWait(s).ok());
    EXPECT_EQ(Flat(*s.Current()), Flat(now()));
    // The comparison above would also hold if the change had never taken effect on either side.
    // These fixed lines show that it did.
    EXPECT_EQ(Part(Flat(*s.Current()), table), lines);
}

// The server gone while connected: the refresh and a check say so, and the last schema stays,
// marked as read earlier.
void ExpectLostKeepsSchema(Session& s, const std::function<void()>& stop)
{
    ASSERT_TRUE(s.Current());
    // Taken as lines before the server stops, because the session replaces or marks its current
    // schema afterwards.
    const Lines before = Flat(*s.Current());
    stop();
    const Outcome o = RefreshWait(s);
    EXPECT_EQ(o.failure, FailureKind::Lost) << o.message;
    // Only the start of the message is compared, since what follows depends on the engine. find
    // returning 0 means that the message begins with this text.
    EXPECT_EQ(o.message.find("与数据库的连接断了，名称取自上次读到的结构。"), 0u) << o.message;
    ASSERT_TRUE(s.Current());
    EXPECT_TRUE(s.Current()->fromCache);
    EXPECT_EQ(Flat(*s.Current()), before);
    EXPECT_EQ(CheckWait(s, "SELECT 1", 0).outcome.failure, FailureKind::Lost);
    // Losing the server does not close the session: it stays open with the old names, and only
    // calls that need the server fail.
    EXPECT_TRUE(s.IsOpen());
}

// Eight tables and views, a number the tests below count on. One table has the name of its schema,
// main, and others have reserved words, blanks, quotes and Chinese in their names. The salaries
// add up to 390, which shows later whether a check changed any data.
constexpr const char* kSqliteFixture = R"(
CREATE TABLE dept(id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL);
CREATE TABLE emp(id INTEGER PRIMARY KEY, dept INTEGER NOT NULL REFERENCES dept(id), salary NUMERIC(8,2), hired DATE);
CREATE TABLE task(id INTEGER PRIMARY KEY, emp INTEGER REFERENCES emp(id), note TEXT);
CREATE TABLE main(id INTEGER);
CREATE TABLE "order"("select" INTEGER NOT NULL, "from" TEXT);
CREATE TABLE "my table"("a b" INTEGER, "x`y" INTEGER, "q""r" REAL);
CREATE TABLE "部门"("编号" INTEGER NOT NULL, "名称" VARCHAR(10));
CREATE VIEW rich AS SELECT id, salary FROM emp WHERE salary > 100;
INSERT INTO dept VALUES (1, 'Sales'), (2, 'Labs');
INSERT INTO emp VALUES (1, 1, 300, '2020-01-01'), (2, 2, 90, NULL);
)";

// A user's folders for configuration and cache of the test's own, and a SQLite fixture file.
class SchemaSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // The settings and the cache go into a temporary folder new to each test, so no test sees
        // the connections another one left, and the user's own files stay untouched.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath("config")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath("cache")));
        m_file = m_home.filePath("fixture.db").toStdString();
    }

    // Each call runs the script on the same file. A second call with a fixture that creates tables
    // would fail because they exist already, while an empty script can be run again and again.
    ConnectionParams SqliteFile(const char* fixture = kSqliteFixture)
    {
        EXPECT_EQ(SqliteScript(m_file, fixture), "");
        ConnectionParams p;
        p.engine = Engine::Sqlite;
        p.file = m_file;
        return p;
    }

    // Every file under the configuration and cache folders, as one text.
    std::string Stored() const
    {
        // The file names are part of the text, so a secret used in a name would be found as well
        // as one in the content. Databases are left out because the fixture file lies in the same
        // folder.
        std::string all;
        QDirIterator it(m_home.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.fileName().endsWith(".db"))
                continue;
            f.open(QIODevice::ReadOnly);
            all += f.fileName().toStdString() + "\n" + f.readAll().toStdString() + "\n";
        }
        return all;
    }

    // Deletes the folder and what is in it when the test object goes.
    QTemporaryDir m_home;
    std::string m_file;
};

TEST_F(SchemaSession, SqliteReadEqualsItsCatalogue)
{
    Session s;
    ExpectRead(s, SqliteFile(), m_file.c_str(), "main", [&] { return SqliteCatalogue(m_file); });
    // ExpectRead compared two readings of the same database. This list is written by hand from the
    // fixture, so an error common to both readings shows up here. The id columns have no NOT NULL
    // because SQLite does not report one for them.
    EXPECT_EQ(Flat(*s.Current()), (Lines{
                                      "main.dept",
                                      "  id INTEGER",
                                      "  name VARCHAR(20) NOT NULL",
                                      "main.emp",
                                      "  id INTEGER",
                                      "  dept INTEGER NOT NULL",
                                      "  salary NUMERIC(8,2)",
                                      "  hired DATE",
                                      "main.main",
                                      "  id INTEGER",
                                      "main.my table",
                                      "  a b INTEGER",
                                      "  x`y INTEGER",
                                      "  q\"r REAL",
                                      "main.order",
                                      "  select INTEGER NOT NULL",
                                      "  from TEXT",
                                      "main.rich view",
                                      "  id INTEGER",
                                      "  salary NUMERIC(8,2)",
                                      "main.task",
                                      "  id INTEGER",
                                      "  emp INTEGER",
                                      "  note TEXT",
                                      "main.部门",
                                      "  编号 INTEGER NOT NULL",
                                      "  名称 VARCHAR(10)",
                                  }));
}

TEST_F(SchemaSession, SqliteRefreshShowsAnotherClientsAlterTable)
{
    Session s;
    ASSERT_TRUE(OpenWait(s, SqliteFile()).ok());
    // SQLite adds a NOT NULL column only with a default that is not null, hence DEFAULT 0. The
    // default is not part of the lines compared.
    ExpectRefreshAfter(
        s, [&] { return SqliteScript(m_file, "ALTER TABLE dept ADD COLUMN budget INTEGER NOT NULL DEFAULT 0").empty(); },
        [&] { return SqliteCatalogue(m_file); }, "main.dept",
        {"main.dept", "  id INTEGER", "  name VARCHAR(20) NOT NULL", "  budget INTEGER NOT NULL"});
}

TEST_F(SchemaSession, ACancelledCallLeavesTheSessionUsable)
{
    Session s;
    ASSERT_TRUE(OpenWait(s, SqliteFile()).ok());
    std::optional<Outcome> cancelled;
    s.Refresh([&](const Outcome& o) { cancelled = o; });
    // The cancelled call gets its answer before Cancel returns: the next line looks for it without
    // running the event loop.
    s.Cancel();
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->failure, FailureKind::Cancelled);
    EXPECT_TRUE(s.IsOpen());
    ASSERT_TRUE(s.Current());
    // A cancelled refresh must not take the connection with it, so a check that needs the engine
    // follows.
    EXPECT_TRUE(CheckWait(s, "SELECT id FROM dept", 0).accepted);

    // A call made while another is under way cancels that one first.
    std::optional<Outcome> first;
    s.Refresh([&](const Outcome& o) { first = o; });
    // The second refresh must succeed and the first must have been answered as cancelled, so each
    // caller hears back and a callback is not silently dropped.
    EXPECT_TRUE(RefreshWait(s).ok());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->failure, FailureKind::Cancelled);
    EXPECT_EQ(s.Current()->tables.size(), 8u);
}

TEST_F(SchemaSession, RecentConnectionsAndTheCachedSchemaOffline)
{
    const ConnectionParams p = SqliteFile();
    {
        // The block ends the session before the stored data is read, so nothing below can come
        // from a live one.
        Session s;
        ASSERT_TRUE(OpenWait(s, p).ok());
        // The cache may be written some time after the open has answered, so the test waits for
        // it. A wait that runs out is caught by the ASSERT on the cached schema below.
        SpinUntil([&] { return schema::CachedSchema(p) != nullptr; }, 5000);
    }
    const std::vector<ConnectionParams> recent = schema::RecentConnections();
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].engine, Engine::Sqlite);
    EXPECT_EQ(recent[0].file, m_file);
    // With the file gone, the names can come only from the cache.
    QFile::remove(QString::fromStdString(m_file));
    const auto cached = schema::CachedSchema(p);
    ASSERT_TRUE(cached);
    EXPECT_TRUE(cached->fromCache);
    EXPECT_GT(cached->readAt, 0);
    EXPECT_EQ(cached->tables.size(), 8u);
    // The order of the tables survives the cache. 部门 is last because its UTF-8 bytes sort after
    // ASCII letters.
    EXPECT_EQ(cached->tables.back().name, "部门");
    EXPECT_EQ(cached->tables.back().columns[0].name, "编号");
    EXPECT_FALSE(cached->tables.back().columns[0].nullable);
}

// ---- checks ---------------------------------------------------------------------------------

struct CheckCase {
    const char* statement;
    int parameters;
    bool accepted;
    const char* engineMessage;
};

// The checks' verdicts, then the catalogue as it was.
void ExpectChecks(Session& s, const std::vector<CheckCase>& cases, const std::function<Catalogue()>& now)
{
    // The catalogue is read before and after the checks, so a checked DROP TABLE that was really
    // run would show as a missing table.
    const Lines before = Flat(now());
    for (const CheckCase& c : cases) {
        const schema::CheckOutcome r = CheckWait(s, c.statement, c.parameters);
        // The outcome tells whether the check could be made, and accepted is the verdict itself. A
        // misspelt column gives a check that went well and a statement that was not accepted.
        EXPECT_TRUE(r.outcome.ok()) << c.statement << ": " << r.outcome.message;
        EXPECT_EQ(r.accepted, c.accepted) << c.statement;
        EXPECT_EQ(r.engineMessage, c.engineMessage) << c.statement;
    }
    EXPECT_EQ(Flat(now()), before);
}

// The message for a statement with two markers checked against a count of 1. The tests of the
// three engines share it, so its wording does not depend on the engine.
const char* const kWrongCount = "数据库能准备这条语句，但它要 2 个参数（?），不是 1 个。";

TEST_F(SchemaSession, SqliteChecksPrepareAndChangeNothing)
{
    Session s;
    ASSERT_TRUE(OpenWait(s, SqliteFile()).ok());
    // The cases cover a trailing semicolon, which is still one statement, a second statement,
    // which is refused, and a ? inside a string, which is no parameter. The INSERT, UPDATE, DELETE
    // and DROP would leave traces if they were run.
    ExpectChecks(s, {
                        {"SELECT nme FROM dept", 0, false, "no such column: nme"},
                        {"SELECT id, name FROM dept WHERE id = ?", 1, true, ""},
                        {"SELECT id FROM dept WHERE id = ? AND name = ?", 1, false, kWrongCount},
                        {"SELECT id FROM dept;", 0, true, ""},
                        {"SELECT id FROM dept; DELETE FROM emp", 0, false, "无法一次执行多个语句"},
                        {"SELECT \"select\" FROM \"order\" WHERE \"from\" = '?'", 0, true, ""},
                        {"INSERT INTO dept VALUES (?, ?)", 2, true, ""},
                        {"INSERT INTO nosuch VALUES (1)", 0, false, "no such table: nosuch"},
                        {"UPDATE emp SET salary = 0", 0, true, ""},
                        {"DELETE FROM emp", 0, true, ""},
                        {"DROP TABLE task", 0, true, ""},
                    },
                 [&] { return SqliteCatalogue(m_file); });
    // The catalogue holds no rows, so the data is checked on its own: two rows in each table and
    // 300 + 90 = 390. A DELETE or an UPDATE that was run would change these numbers.
    EXPECT_EQ(SqliteRows(m_file, "SELECT (SELECT count(*) FROM dept), (SELECT count(*) FROM emp), (SELECT sum(salary) FROM emp)"),
              (engines::Rows{{"2", "2", "390"}}));
}

// ---- faults --------------------------------------------------------------------------------

TEST_F(SchemaSession, AFileThatIsNotSqlite)
{
    QFile f(QString::fromStdString(m_file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Content without SQLite's header. SQLite opens such a file without complaint and reports the
    // error only when it first reads it, so the session has to read in order to notice.
    f.write(QByteArray(4096, 'x'));
    f.close();
    // The engine is left at its default, which has to be SQLite for the message expected below.
    ConnectionParams p;
    p.file = m_file;
    Session s;
    const Outcome o = OpenWait(s, p);
    EXPECT_EQ(o.failure, FailureKind::NotADatabase);
    EXPECT_EQ(o.message, "这个文件不是 SQLite 数据库。\n数据库的原话：file is not a database");
    // A failed first open leaves nothing behind: neither a connection nor a schema.
    EXPECT_FALSE(s.IsOpen());
    EXPECT_FALSE(s.Current());
}

TEST_F(SchemaSession, ALockedSqliteFile)
{
    const ConnectionParams p = SqliteFile();
    sqlite3* holder = nullptr;
    sqlite3_open(m_file.c_str(), &holder);
    // An exclusive transaction in the fixture's default journal mode keeps readers out too, so the
    // session cannot even read the schema.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; INSERT INTO dept VALUES (3, 'Held');", nullptr, nullptr, nullptr), SQLITE_OK);
    Session s;
    const Outcome o = OpenWait(s, p);
    // Closing the connection rolls back the open transaction, so the inserted row never reaches
    // the file.
    sqlite3_close(holder);
    EXPECT_EQ(o.failure, FailureKind::Locked);
    EXPECT_EQ(o.message, "SQLite 文件被别的程序锁住了，请稍后再试。\n数据库的原话：database is locked");
}

TEST_F(SchemaSession, MissingDriverNamesThePackage)
{
    QTemporaryDir empty;
    // Qt looks for its SQL drivers in these folders, so an empty one hides them even on a machine
    // where they are installed.
    QCoreApplication::setLibraryPaths({empty.path()});
    struct Case {
        Engine engine;
        const char* message;
    };
    for (const Case& c : {
             Case{Engine::Sqlite, "没有 Qt 的 SQLite 驱动（QSQLITE）：请安装 Debian 软件包 libqt6sql6-sqlite。"},
             Case{Engine::MariaDb, "没有 Qt 的 MariaDB/MySQL 驱动（QMYSQL）：请安装 Debian 软件包 libqt6sql6-mysql。"},
             Case{Engine::PostgreSql, "没有 Qt 的 PostgreSQL 驱动（QPSQL）：请安装 Debian 软件包 libqt6sql6-psql。"},
         }) {
        // The empty script makes the call repeatable for the three cases. The server engines get
        // no host and no user, so the missing driver has to be reported without a connection.
        ConnectionParams p = SqliteFile("");
        p.engine = c.engine;
        Session s;
        const Outcome o = OpenWait(s, p);
        EXPECT_EQ(o.failure, FailureKind::MissingDriver);
        EXPECT_EQ(o.message, c.message);
    }
}

TEST_F(SchemaSession, CancelOfAConnectThatNeverAnswersReturnsAtOnce)
{
    // A port of this machine that gives no answer, so the connect neither succeeds nor fails by
    // itself while the test looks on.
    engines::SilentPort silent;
    for (Engine engine : {Engine::MariaDb, Engine::PostgreSql}) {
        ConnectionParams p;
        p.engine = engine;
        p.host = "127.0.0.1";
        p.port = silent.Port();
        p.user = "nobody";
        p.database = "none";
        Session s;
        std::optional<Outcome> r;
        s.Open(p, [&](const Outcome& o) { r = o; });
        // A pause of 200 ms, since the condition is never true. It lets the connect get under way,
        // and the next line makes sure that it is still waiting when it is cancelled.
        SpinUntil([] { return false; }, 200);
        ASSERT_FALSE(r);
        QElapsedTimer clock;
        clock.start();
        s.Cancel();
        // The answer may come during Cancel or shortly after it through the event loop; the limit
        // below covers both together. An implementation that waited for the driver to give up
        // would exceed it.
        SpinUntil([&] { return r.has_value(); }, 100);
        EXPECT_LT(clock.elapsed(), 100);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->failure, FailureKind::Cancelled);
        EXPECT_EQ(r->message, "已取消。");
        EXPECT_FALSE(s.IsOpen());
    }
}

TEST_F(SchemaSession, AConnectThatNeverAnswersTimesOut)
{
    engines::SilentPort silent;
    for (Engine engine : {Engine::MariaDb, Engine::PostgreSql}) {
        ConnectionParams p;
        p.engine = engine;
        p.host = "127.0.0.1";
        p.port = silent.Port();
        p.user = "nobody";
        p.database = "none";
        Session s;
        // The limit below allows 4000 ms for a timeout of 1000, which leaves room for a slow
        // machine and is still far below the 60000 ms of OpenWait. An outcome of Timeout therefore
        // comes from the session's own limit.
        s.SetTimeout(1000);
        QElapsedTimer clock;
        clock.start();
        const Outcome o = OpenWait(s, p);
        EXPECT_EQ(o.failure, FailureKind::Timeout) << o.message;
        EXPECT_LT(clock.elapsed(), 4000);
    }
}

TEST_F(SchemaSession, ARefusedPort)
{
    int port = 0;
    {
        // The port is taken and then released at the end of the block, so its number is valid but
        // nothing listens on it any more.
        engines::SilentPort closed;
        port = closed.Port();
    }
    struct Case {
        Engine engine;
        const char* words;
    };
    for (const Case& c : {Case{Engine::MariaDb, "Can't connect to server on '127.0.0.1'"},
                          Case{Engine::PostgreSql, "Connection refused"}}) {
        ConnectionParams p;
        p.engine = c.engine;
        p.host = "127.0.0.1";
        p.port = port;
        p.user = "nobody";
        p.database = "none";
        Session s;
        const Outcome o = OpenWait(s, p);
        EXPECT_EQ(o.failure, FailureKind::Unreachable) << o.message;
        // The start is the program's own text and must match exactly. The engine's words after it
        // are only searched for a part, because the rest of them may vary.
        EXPECT_EQ(o.message.find("连不上服务器：端口拒绝连接，或服务器没有运行。\n数据库的原话："), 0u) << o.message;
        EXPECT_NE(o.message.find(c.words), std::string::npos) << o.message;
    }
}

TEST_F(SchemaSession, AnUnknownHost)
{
    for (Engine engine : {Engine::MariaDb, Engine::PostgreSql}) {
        ConnectionParams p;
        p.engine = engine;
        // The ending .invalid is reserved and never resolves, so the test does not depend on which
        // names a network knows. No port is set, since the lookup fails before one matters.
        p.host = "no-such-host.invalid";
        p.user = "nobody";
        p.database = "none";
        Session s;
        s.SetTimeout(3000);
        const Outcome o = OpenWait(s, p);
        EXPECT_EQ(o.failure, FailureKind::Unreachable) << o.message;
        EXPECT_EQ(o.message.find("找不到这个主机：主机名不对，或不能解析。\n数据库的原话："), 0u) << o.message;
        EXPECT_NE(o.message.find("no-such-host.invalid"), std::string::npos) << o.message;
    }
}

// ---- MariaDB ---------------------------------------------------------------------------------

constexpr const char* kMariaDbFixture = R"(
CREATE TABLE dept(id int PRIMARY KEY, name varchar(20) NOT NULL);
CREATE TABLE emp(id int PRIMARY KEY, dept int NOT NULL, salary decimal(8,2), hired date, FOREIGN KEY (dept) REFERENCES dept(id));
CREATE TABLE task(id bigint PRIMARY KEY, emp int, note text, FOREIGN KEY (emp) REFERENCES emp(id));
CREATE TABLE quenlar(id int);
CREATE TABLE `order`(`select` int NOT NULL, `from` varchar(5));
CREATE TABLE `my table`(`a b` int, `x``y` int, `q"r` double);
CREATE TABLE `部门`(`编号` int NOT NULL, `名称` varchar(10));
CREATE VIEW rich AS SELECT id, salary FROM emp WHERE salary > 100;
INSERT INTO dept VALUES (1, 'Sales'), (2, 'Labs');
INSERT INTO emp VALUES (1, 1, 300, '2020-01-01'), (2, 2, 90, NULL);
CREATE USER 'reader'@'%' IDENTIFIED BY 'Right-Pw-1';
GRANT ALL ON quenlar.* TO 'reader'@'%';
)";

// Starts a server for each test, because the tests may stop it, alter its tables or add users. The
// client it holds is the other client of the shared helpers and the source of the catalogue to
// compare with.
class SchemaMariaDb : public SchemaSession {
protected:
    void SetUp() override
    {
        SchemaSession::SetUp();
        std::string error;
        ASSERT_TRUE(m_server.Start(&error)) << error;
        m_client = std::make_unique<engines::MariaDb>(m_server);
        // The reset comes before the script, whose CREATE TABLE statements need a database without
        // those tables.
        ASSERT_TRUE(m_client->Reset(&error)) << error;
        const engines::Outcome o = m_client->Script(kMariaDbFixture);
        ASSERT_TRUE(o.ok) << o.error;
    }

    // As root by the server's socket.
    ConnectionParams Root() const
    {
        ConnectionParams p;
        p.engine = Engine::MariaDb;
        p.host = m_server.Socket();
        p.user = "root";
        p.database = "quenlar";
        return p;
    }

    // As a user with a password, over TCP.
    ConnectionParams Reader(const char* password) const
    {
        // Matches the user made at the end of the fixture. The password is a parameter, so the
        // tests can try the right one, a wrong one and none with otherwise equal connections.
        ConnectionParams p;
        p.engine = Engine::MariaDb;
        p.host = m_server.Address();
        p.port = 3306;
        p.user = "reader";
        p.password = password;
        p.database = "quenlar";
        return p;
    }

    // Read through the test's own client. The join supplies the table type, and the sort by
    // position puts the columns in the order of their definition. If the query fails, the EXPECT
    // reports it and the catalogue is empty.
    Catalogue Now()
    {
        const engines::Outcome o = m_client->Execute(
            "SELECT c.TABLE_SCHEMA, c.TABLE_NAME, t.TABLE_TYPE, c.COLUMN_NAME, c.COLUMN_TYPE, c.IS_NULLABLE "
            "FROM information_schema.COLUMNS c JOIN information_schema.TABLES t "
            "ON t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME "
            "WHERE c.TABLE_SCHEMA = 'quenlar' ORDER BY c.TABLE_NAME, c.ORDINAL_POSITION");
        EXPECT_TRUE(o.ok) << o.error;
        return FromRows(o.rows);
    }

    // The client is declared after the server, so it is destroyed first and closes its connection
    // while the server object still exists.
    engines::MariaDbServer m_server;
    std::unique_ptr<engines::MariaDb> m_client;
};

TEST_F(SchemaMariaDb, ReadEqualsItsCatalogue)
{
    Session s;
    ExpectRead(s, Root(), "quenlar", "quenlar", [&] { return Now(); });
    // MariaDB reports int with its display width, int(11), and bigint as bigint(20). Unlike SQLite
    // it marks a primary key as NOT NULL, and the view's id takes that over. One table has the
    // same name as the database.
    EXPECT_EQ(Flat(*s.Current()), (Lines{
                                      "quenlar.dept",
                                      "  id int(11) NOT NULL",
                                      "  name varchar(20) NOT NULL",
                                      "quenlar.emp",
                                      "  id int(11) NOT NULL",
                                      "  dept int(11) NOT NULL",
                                      "  salary decimal(8,2)",
                                      "  hired date",
                                      "quenlar.my table",
                                      "  a b int(11)",
                                      "  x`y int(11)",
                                      "  q\"r double",
                                      "quenlar.order",
                                      "  select int(11) NOT NULL",
                                      "  from varchar(5)",
                                      "quenlar.quenlar",
                                      "  id int(11)",
                                      "quenlar.rich view",
                                      "  id int(11) NOT NULL",
                                      "  salary decimal(8,2)",
                                      "quenlar.task",
                                      "  id bigint(20) NOT NULL",
                                      "  emp int(11)",
                                      "  note text",
                                      "quenlar.部门",
                                      "  编号 int(11) NOT NULL",
                                      "  名称 varchar(10)",
                                  }));
}

TEST_F(SchemaMariaDb, RefreshShowsAnotherClientsAlterTable)
{
    Session s;
    ASSERT_TRUE(OpenWait(s, Root()).ok());
    ExpectRefreshAfter(
        s, [&] { return m_client->Execute("ALTER TABLE dept ADD COLUMN budget int NOT NULL DEFAULT 0").ok; },
        [&] { return Now(); }, "quenlar.dept",
        {"quenlar.dept", "  id int(11) NOT NULL", "  name varchar(20) NOT NULL", "  budget int(11) NOT NULL"});
}

TEST_F(SchemaMariaDb, AWrongPassword)
{
    Session s;
    const Outcome o = OpenWait(s, Reader("wrong"));
    EXPECT_EQ(o.failure, FailureKind::Login);
    // The compared text stops at the @, because the host that follows in the server's message
    // depends on how it sees the client.
    EXPECT_EQ(o.message.find("用户名或密码不对，或这个用户不能访问这个数据库。\n数据库的原话：Access denied for user 'reader'@"), 0u)
        << o.message;
    EXPECT_FALSE(s.IsOpen());
}

TEST_F(SchemaMariaDb, NoPasswordInTheConfigurationOrTheCache)
{
    {
        Session s;
        ASSERT_TRUE(OpenWait(s, Reader("Right-Pw-1")).ok());
        // The cached schema is found with an empty password, so the password is no part of what
        // identifies a connection.
        SpinUntil([&] { return schema::CachedSchema(Reader("")) != nullptr; }, 5000);
        // A failed login is tried as well, since a password that was refused must not be stored
        // either.
        EXPECT_EQ(OpenWait(s, Reader("Wrong-Pw-2")).failure, FailureKind::Login);
    }
    // Read after the session is gone, so anything it wrote while closing is included.
    const std::string stored = Stored();
    // These two show that the connection and the schema really were stored. Without them the
    // searches for the passwords would also pass on empty folders.
    EXPECT_NE(stored.find("reader"), std::string::npos);
    EXPECT_NE(stored.find("编号"), std::string::npos);
    EXPECT_EQ(stored.find("Right-Pw-1"), std::string::npos);
    EXPECT_EQ(stored.find("Wrong-Pw-2"), std::string::npos);
    // The two logins differ only in the password, so they count as one recent connection.
    ASSERT_EQ(schema::RecentConnections().size(), 1u);
    EXPECT_EQ(schema::RecentConnections()[0].password, "");
}

TEST_F(SchemaMariaDb, AServerThatWentAwayLeavesTheLastSchema)
{
    Session s;
    ASSERT_TRUE(OpenWait(s, Root()).ok());
    // The session is left connected while the server stops, so it finds out only at its next call.
    ExpectLostKeepsSchema(s, [&] { m_server.Stop(); });
}

TEST_F(SchemaMariaDb, ChecksPrepareAndChangeNothing)
{
    Session s;
    ASSERT_TRUE(OpenWait(s, Root()).ok());
    ExpectChecks(s, {
                        {"SELECT nme FROM dept", 0, false, "Unknown column 'nme' in 'SELECT'"},
                        {"SELECT id, name FROM dept WHERE id = ?", 1, true, ""},
                        {"SELECT id FROM dept WHERE id = ? AND name = ?", 1, false, kWrongCount},
                        {"UPDATE emp SET salary = ? WHERE id = ?", 1, false, kWrongCount},
                        {"UPDATE emp SET salary = 1 /*! + ? */ WHERE id = ?", 2, true, ""},  // the server's count
                        {"SELECT id FROM dept;", 0, true, ""},
                        {"SELECT `select` FROM `order` WHERE `from` = '?'", 0, true, ""},
                        {"INSERT INTO dept VALUES (?, ?)", 2, true, ""},
                        {"INSERT INTO nosuch VALUES (1)", 0, false, "Table 'quenlar.nosuch' doesn't exist"},
                        {"UPDATE emp SET salary = 0", 0, true, ""},
                        {"DELETE FROM emp", 0, true, ""},
                        {"DROP TABLE task", 0, true, ""},
                    },
                 [&] { return Now(); });
    const engines::Outcome rows = m_client->Execute(
        "SELECT (SELECT count(*) FROM dept), (SELECT count(*) FROM emp), (SELECT sum(salary) FROM emp)");
    // The sum of a decimal(8,2) column keeps its two decimals, hence 390.00 where SQLite gives
    // 390.
    EXPECT_EQ(rows.rows, (engines::Rows{{"2", "2", "390.00"}}));
}

// ---- PostgreSQL ------------------------------------------------------------------------------

constexpr const char* kPostgresFixture = R"(
CREATE TABLE dept(id int PRIMARY KEY, name varchar(20) NOT NULL);
CREATE TABLE emp(id int PRIMARY KEY, dept int NOT NULL REFERENCES dept(id), salary numeric(8,2), hired date);
CREATE TABLE task(id bigint PRIMARY KEY, emp int REFERENCES emp(id), note text);
CREATE SCHEMA sales;
CREATE TABLE sales.sales(id int, region text NOT NULL);
CREATE TABLE sales.emp(x int);
CREATE TABLE "order"("select" int NOT NULL, "from" varchar(5));
CREATE TABLE "my table"("a b" int, "x`y" int, "q""r" double precision);
CREATE TABLE "部门"("编号" int NOT NULL, "名称" varchar(10));
CREATE TABLE "BigName"("MixedCol" boolean);
CREATE VIEW rich AS SELECT id, salary FROM emp WHERE salary > 100;
INSERT INTO dept VALUES (1, 'Sales'), (2, 'Labs');
INSERT INTO emp VALUES (1, 1, 300, '2020-01-01'), (2, 2, 90, NULL);
CREATE ROLE reader LOGIN PASSWORD 'Right-Pw-1';
)";

// The PostgreSQL counterpart of SchemaMariaDb, again with a server for each test: one test
// rewrites the server's access rules and another stops it.
class SchemaPostgres : public SchemaSession {
protected:
    void SetUp() override
    {
        SchemaSession::SetUp();
        std::string error;
        ASSERT_TRUE(m_server.Start(&error)) << error;
        m_client = std::make_unique<engines::Postgres>(m_server, "postgres");
        // Only the connection is checked and nothing is reset, because the server has just been
        // started and its database holds no tables yet.
        ASSERT_TRUE(m_client->Connected(&error)) << error;
        const engines::Outcome o = m_client->Script(kPostgresFixture);
        ASSERT_TRUE(o.ok) << o.error;
    }

    // By the server's socket, as its superuser.
    ConnectionParams Owner() const
    {
        const std::string info = m_server.ConnectionInfo("postgres");  // host=<folder> port=5432 ...
        ConnectionParams p;
        p.engine = Engine::PostgreSql;
        // Skips the five characters of "host=" and takes the text up to the first blank. For
        // "host=/tmp/x port=5432" the blank is at 11, so 6 characters are taken: /tmp/x. The
        // folder itself must contain no blank.
        p.host = info.substr(5, info.find(' ') - 5);
        p.user = "quenlar";
        p.database = "postgres";
        return p;
    }

    Catalogue Now()
    {
        // data_type leaves out the length and the precision, so the CASE puts them back: character
        // varying with 20 becomes character varying(20). The numeric columns of the fixture have a
        // precision and a scale; without them the joined text would be NULL.
        const engines::Outcome o = m_client->Execute(
            "SELECT c.table_schema, c.table_name, t.table_type, c.column_name, "
            "CASE WHEN c.character_maximum_length IS NOT NULL THEN c.data_type || '(' || c.character_maximum_length || ')' "
            "WHEN c.data_type = 'numeric' THEN 'numeric(' || c.numeric_precision || ',' || c.numeric_scale || ')' "
            "ELSE c.data_type END, c.is_nullable "
            "FROM information_schema.columns c JOIN information_schema.tables t USING (table_schema, table_name) "
            "WHERE c.table_schema NOT IN ('pg_catalog', 'information_schema') "
            "ORDER BY c.table_schema, c.table_name, c.ordinal_position");
        EXPECT_TRUE(o.ok) << o.error;
        return FromRows(o.rows);
    }

    // As with MariaDB, the client comes after the server here so that it is destroyed first.
    engines::PostgresServer m_server;
    std::unique_ptr<engines::Postgres> m_client;
};

TEST_F(SchemaPostgres, ReadEqualsItsCatalogue)
{
    Session s;
    ExpectRead(s, Owner(), "postgres", "public", [&] { return Now(); });
    // The capitals in BigName put it first. The view's id has no NOT NULL although the table's
    // has, because PostgreSQL reports the columns of a view as nullable.
    EXPECT_EQ(Part(Flat(*s.Current()), "public"), (Lines{
                                                       "public.BigName",
                                                       "  MixedCol boolean",
                                                       "public.dept",
                                                       "  id integer NOT NULL",
                                                       "  name character varying(20) NOT NULL",
                                                       "public.emp",
                                                       "  id integer NOT NULL",
                                                       "  dept integer NOT NULL",
                                                       "  salary numeric(8,2)",
                                                       "  hired date",
                                                       "public.my table",
                                                       "  a b integer",
                                                       "  x`y integer",
                                                       "  q\"r double precision",
                                                       "public.order",
                                                       "  select integer NOT NULL",
                                                       "  from character varying(5)",
                                                       "public.rich view",
                                                       "  id integer",
                                                       "  salary numeric(8,2)",
                                                       "public.task",
                                                       "  id bigint NOT NULL",
                                                       "  emp integer",
                                                       "  note text",
                                                       "public.部门",
                                                       "  编号 integer NOT NULL",
                                                       "  名称 character varying(10)",
                                                   }));
    // The name emp exists in two schemas with different columns, and one table has the name of its
    // schema. Both show whether tables are kept apart by schema and not by name alone.
    EXPECT_EQ(Part(Flat(*s.Current()), "sales"), (Lines{
                                                      "sales.emp",
                                                      "  x integer",
                                                      "sales.sales",
                                                      "  id integer",
                                                      "  region text NOT NULL",
                                                  }));
}

TEST_F(SchemaPostgres, RefreshShowsAnotherClientsAlterTable)
{
    Session s;
    ASSERT_TRUE(OpenWait(s, Owner()).ok());
    ExpectRefreshAfter(
        s, [&] { return m_client->Execute("ALTER TABLE dept ADD COLUMN budget int NOT NULL DEFAULT 0").ok; },
        [&] { return Now(); }, "public.dept",
        {"public.dept", "  id integer NOT NULL", "  name character varying(20) NOT NULL", "  budget integer NOT NULL"});
}

TEST_F(SchemaPostgres, AWrongPassword)
{
    // The server trusts its socket; from here on only its superuser is trusted.
    const engines::Outcome hba = m_client->Execute("SHOW hba_file");
    // The path goes into the next statement, so a failed query has to stop the test here.
    ASSERT_TRUE(hba.ok) << hba.error;
    // The superuser can have the server write a file, and this replaces its access rules. The
    // first line that matches a connection decides, so the line for quenlar has to come before the
    // one for all; the number n keeps that order and is not written.
    ASSERT_TRUE(m_client->Execute("COPY (SELECT l FROM (VALUES (1, 'local all quenlar trust'), (2, 'local all all scram-sha-256')) "
                                  "v(n, l) ORDER BY n) TO '" + hba.rows[0][0] + "'")
                    .ok);
    // The server goes by the old rules until it is told to read the file again.
    ASSERT_TRUE(m_client->Execute("SELECT pg_reload_conf()").ok);
    ConnectionParams p = Owner();
    p.user = "reader";
    p.password = "wrong";
    Session s;
    const Outcome o = OpenWait(s, p);
    EXPECT_EQ(o.failure, FailureKind::Login);
    // The whole message is compared here. The path in it is the socket folder followed by
    // PostgreSQL's socket file name, which ends in the port.
    EXPECT_EQ(o.message, "用户名或密码不对，或服务器上没有这个数据库。\n数据库的原话："
                         "connection to server on socket \"" + p.host + "/.s.PGSQL.5432\" failed: "
                         "FATAL:  password authentication failed for user \"reader\"");
    // The same session then opens with the right password, which shows that the user exists and
    // that only the password was at fault. It also gives the session a successful login to store,
    // so the search below covers the right password.
    p.password = "Right-Pw-1";
    EXPECT_TRUE(OpenWait(s, p).ok());
    EXPECT_EQ(Stored().find("Right-Pw-1"), std::string::npos);
}

TEST_F(SchemaPostgres, AServerThatWentAwayLeavesTheLastSchema)
{
    Session s;
    ASSERT_TRUE(OpenWait(s, Owner()).ok());
    ExpectLostKeepsSchema(s, [&] {
        // The test's own connection is closed first, so it does not stand in the way of the
        // server's stop and the session is the client that loses it.
        m_client.reset();
        m_server.Stop();
    });
}

TEST_F(SchemaPostgres, ChecksPrepareInATransactionAndChangeNothing)
{
    Session s;
    ASSERT_TRUE(OpenWait(s, Owner()).ok());
    // Kept for the end of the test, since ExpectChecks compares the catalogue only around its own
    // cases and more checks follow it.
    const Lines before = Flat(Now());
    // The unquoted BigName is folded to bigname, which does not exist, while the quoted name in
    // the case before it is found. So the checks follow the engine's own rule for capitals.
    ExpectChecks(s, {
                        {"SELECT nme FROM dept", 0, false, "column \"nme\" does not exist"},
                        {"SELECT id, name FROM dept WHERE id = ?", 1, true, ""},
                        {"SELECT id FROM dept WHERE id = ? AND name = ?", 1, false, kWrongCount},
                        {"UPDATE emp SET salary = ? WHERE id = ?", 1, false, kWrongCount},
                        {"SELECT id FROM dept;", 0, true, ""},
                        {"SELECT \"select\" FROM \"order\" WHERE \"from\" = '?'", 0, true, ""},
                        {"SELECT \"MixedCol\" FROM \"BigName\"", 0, true, ""},
                        {"SELECT * FROM BigName", 0, false, "relation \"bigname\" does not exist"},
                        {"SELECT region FROM sales.sales", 0, true, ""},
                        {"INSERT INTO dept VALUES (?, ?)", 2, true, ""},
                        {"INSERT INTO nosuch VALUES (1)", 0, false, "relation \"nosuch\" does not exist"},
                        {"UPDATE emp SET salary = 0", 0, true, ""},
                        {"DELETE FROM emp", 0, true, ""},
                    },
                 [&] { return Now(); });
    // PostgreSQL's PREPARE does not take a DROP. The session reports that nothing was checked,
    // which is a failed outcome and not a verdict on the statement.
    const schema::CheckOutcome drop = CheckWait(s, "DROP TABLE task", 0);
    EXPECT_EQ(drop.outcome.failure, FailureKind::Other);
    EXPECT_EQ(drop.outcome.message,
              "没有检查：PostgreSQL 只能不执行地准备 SELECT、INSERT、UPDATE、DELETE 和 VALUES，这条语句是 drop。");
    EXPECT_FALSE(drop.accepted);
    // Each text hides the semicolon from a reader with the wrong rules: -- inside $$ is part of a
    // string, and # is an operator in PostgreSQL, though MariaDB starts a comment with it. In the
    // last one the COMMIT would end the transaction around the check, and the DELETE would then
    // last.
    for (const char* two : {"SELECT 1; DELETE FROM emp", "SELECT $$--$$; DELETE FROM emp", "SELECT 1 # 1; COMMIT; DELETE FROM emp"}) {
        const schema::CheckOutcome r = CheckWait(s, two, 0);
        EXPECT_EQ(r.outcome.failure, FailureKind::Other) << two;
        EXPECT_EQ(r.outcome.message, "没有检查：这段文字里有分号，可能不止一条语句，PostgreSQL 只能一条一条地准备。") << two;
    }
    // Read by the test's own client, so it sees only what was committed. Both rows and the sum of
    // 390.00 show that neither the checked DELETE nor the UPDATE took effect.
    const engines::Outcome rows = m_client->Execute(
        "SELECT (SELECT count(*) FROM dept), (SELECT count(*) FROM emp), (SELECT sum(salary) FROM emp), "
        "(SELECT count(*) FROM pg_prepared_statements)");
    EXPECT_EQ(rows.rows, (engines::Rows{{"2", "2", "390.00", "0"}}));
    EXPECT_EQ(Flat(Now()), before);
}

}  // namespace
