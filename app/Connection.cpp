/*
 * Keeps the program's one database session and passes what it knows to the statement builders.
 * Open(), Refresh() and the statement check turn the session's callback-style calls into waits
 * through WaitForSession(), which sets the busy flag meanwhile. The schema comes from the live
 * session or, when that has none, from a cached one held in g_offline; InUse() chooses between
 * them. SchemaChanged() hands the result on, so it has to run after either source changes.
 */
#include "app/Connection.h"
#include "app/SchemaNames.h"

#include "framework/Dialog.h"
#include "framework/Prompts.h"
#include "sql/Dialect.h"
#include "sql/StatementCheck.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

namespace connection {

namespace {

constexpr const char* kCancel = "取消";

// A flag, not a count: the first BusyScope to end clears it, so waits must not be nested.
bool g_busy = false;
std::function<void()> g_listener;

// Marks the time an open, refresh or check is waited for.
class BusyScope {
public:
    BusyScope() { g_busy = true; }
    ~BusyScope() { g_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Waits for the session's call `call`, which takes the function its result is handed to.
template <class Result>
std::pair<bool, Result> WaitForSession(const CString& text,
                                       const std::function<void(std::function<void(const Result&)>)>& call)
{
    BusyScope busy;
    // Shared with the callback, because a cancelled wait can return before the session answers. A
    // late answer then writes to memory the callback still holds, not to a stack frame that is
    // gone.
    auto result = std::make_shared<Result>();
    const BOOL ended = fw::WaitFor(
        text, kCancel,
        [&call, result](fw::Finish finish) {
            call([result, finish](const Result& r) {
                *result = r;
                // The result is stored before this call, as it ends the wait and the waiting
                // function then reads the result.
                finish();
            });
        },
        [] { Session().Cancel(); });
    // When the first value is false the wait was cancelled and the result may still be
    // default-made, so callers test the flag first.
    return {ended != FALSE, *result};
}

schema::Outcome Cancelled()
{
    return {schema::FailureKind::Cancelled, "已取消。"};
}

// The engine's check of a statement, waited for as the other calls are.
class SessionChecker : public StatementChecker {
public:
    StatementVerdict Check(CDialog&, const CString& statement, int parameters) override
    {
        const auto [ended, result] = WaitForSession<schema::CheckOutcome>(
            "正在检查语句…", [&](std::function<void(const schema::CheckOutcome&)> done) {
                Session().Check(statement.str(), parameters, std::move(done));
            });
        StatementVerdict verdict;
        // Here and in the next branch `checked` is not set: the engine gave no verdict, and the
        // message says why. That is different from a statement the engine refused.
        if (!ended) {
            verdict.message = "检查已取消";
            return verdict;
        }
        if (!result.outcome.ok()) {
            verdict.message = result.outcome.message;
            // With the connection lost, the dialect, names and checker given to the builders may
            // no longer fit, so they are set again at once.
            if (result.outcome.failure == schema::FailureKind::Lost)
                SchemaChanged();
            return verdict;
        }
        // `checked` says that the engine answered, `accepted` what it answered.
        verdict.checked = true;
        verdict.accepted = result.accepted;
        verdict.message = result.engineMessage;
        return verdict;
    }
};

SessionChecker g_checker;

Dialect DialectOf(schema::Engine engine)
{
    switch (engine) {
    case schema::Engine::MariaDb:
        return Dialect::MariaDb;
    case schema::Engine::PostgreSql:
        return Dialect::PostgreSql;
    case schema::Engine::Sqlite:
        break;
    }
    return Dialect::Sqlite;
}

KnownNames NamesOf(const schema::Schema& schema)
{
    // The names are copied, so the returned function does not depend on the schema's lifetime, and
    // copies of the function share one set. Tables and columns go in together: a name is known if
    // it is either, compared with case.
    auto names = std::make_shared<std::unordered_set<std::string>>();
    for (const schema::Table& table : schema.tables) {
        names->insert(table.name);
        for (const schema::Column& column : table.columns)
            names->insert(column.name);
    }
    return [names](const CString& name) { return names->count(name.str()) > 0; };
}

CString ReadAt(std::int64_t seconds)
{
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&when, &local);
    // "%H:%M" gives five characters, as in "09:05", plus the terminator. The time is local and
    // carries no date.
    char text[8];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

CString Server(const schema::ConnectionParams& params)
{
    CString server = params.host.empty() ? CString("localhost") : CString(params.host);
    if (params.port > 0)
        server += ":" + CString(std::to_string(params.port));
    return server;
}

// A schema from the cache, in use while its connection cannot be made.
struct Offline {
    schema::ConnectionParams params;
    std::shared_ptr<const schema::Schema> schema;
};

std::unique_ptr<schema::Session> g_session;
std::optional<Offline> g_offline;

// The server or the file is not there now, which a schema read before may stand in for.
bool Unreached(const schema::ConnectionParams& params, const schema::Outcome& outcome)
{
    switch (outcome.failure) {
    case schema::FailureKind::Unreachable:
    case schema::FailureKind::Timeout:
    case schema::FailureKind::Lost:
        return true;
    case schema::FailureKind::NotADatabase: {
        std::error_code error;
        // Only a missing SQLite file counts as unreached; one that exists but is no database is a
        // failure to report. The error-code form of exists() does not throw, and if the file's
        // state cannot be determined the answer is false.
        return params.engine == schema::Engine::Sqlite && !std::filesystem::exists(params.file, error) && !error;
    }
    default:
        return false;
    }
}

// The schema the builders use: the session's, else the cached one; null for none.
std::shared_ptr<const schema::Schema> InUse()
{
    if (std::shared_ptr<const schema::Schema> live = Session().Current())
        return live;
    return g_offline ? g_offline->schema : nullptr;
}

std::pair<bool, schema::Outcome> Connect(const schema::ConnectionParams& params)
{
    return WaitForSession<schema::Outcome>("正在连接…", [&](std::function<void(const schema::Outcome&)> done) {
        Session().Open(params, std::move(done));
    });
}

}  // namespace

schema::Session& Session()
{
    // Made on first use, and again if asked for after Shutdown().
    if (!g_session)
        g_session = std::make_unique<schema::Session>();
    return *g_session;
}

void Shutdown()
{
    // Without this test Close() would create a session through Session() only to close it.
    if (!g_session)
        return;
    // Must come before the reset: it goes through Session(), which would make a new one if the old
    // were already gone.
    Close();
    g_session.reset();
}

const char* KindName(schema::Engine engine)
{
    switch (engine) {
    case schema::Engine::MariaDb:
        return "MariaDB/MySQL";
    case schema::Engine::PostgreSql:
        return "PostgreSQL";
    case schema::Engine::Sqlite:
        break;
    }
    return "SQLite 文件";
}

schema::Outcome Open(const schema::ConnectionParams& params)
{
    g_offline.reset();
    const auto [ended, outcome] = Connect(params);
    if (!ended)
        return Cancelled();
    // Runs after a failure too, since the cached schema that was in use has been dropped above.
    SchemaChanged();
    return outcome;
}

bool TellOpenFailure(const schema::ConnectionParams& params, const schema::Outcome& failure)
{
    // The cache is consulted only when the server or file was not reached; for other failures the
    // message box is the whole answer.
    const std::shared_ptr<const schema::Schema> cached =
        Unreached(params, failure) ? schema::CachedSchema(params) : nullptr;
    if (!cached) {
        AfxMessageBox(failure.message, MB_ICONEXCLAMATION);
        return false;
    }
    const CString at = ReadAt(cached->readAt);
    const int choice =
        fw::AskChoice(CString(failure.message) + "\n\n" + at + " 读到的结构还在，可以先用它的名称（不能检查语句）。",
                      {"返回修改", "使用 " + at + " 读取的结构"}, MB_ICONEXCLAMATION);
    // 1 is the second button, which takes the cached schema; other results go back to the connect
    // dialog.
    if (choice != 1)
        return false;
    // The parameters are kept with the schema so that Refresh() can try the same connection again
    // and Status() can name it.
    g_offline = Offline{params, cached};
    SchemaChanged();
    return true;
}

schema::Outcome Refresh()
{
    // No live connection but a cached schema in use: refreshing means connecting again.
    if (!Session().IsOpen() && g_offline) {
        const auto [ended, outcome] = Connect(g_offline->params);
        if (!ended)
            return Cancelled();
        // After a failure the cached schema stays, so its names remain available to the builders.
        if (outcome.ok())
            g_offline.reset();
        SchemaChanged();
        return outcome;
    }
    if (!Session().IsOpen())
        return {};
    const auto [ended, outcome] =
        WaitForSession<schema::Outcome>("正在读取结构…", [](std::function<void(const schema::Outcome&)> done) {
            Session().Refresh(std::move(done));
        });
    if (!ended)
        return Cancelled();
    SchemaChanged();
    return outcome;
}

void Close()
{
    // Both sources are emptied before SchemaChanged() looks at them; otherwise InUse() could still
    // find a schema.
    g_offline.reset();
    Session().Close();
    SchemaChanged();
}

bool Busy()
{
    return g_busy;
}

void SchemaChanged()
{
    const std::shared_ptr<const schema::Schema> schema = InUse();
    // With no schema the builders get the Legacy dialect and an empty name function.
    SetActiveDialect(schema ? DialectOf(schema->engine) : Dialect::Legacy);
    SetKnownNames(schema ? NamesOf(*schema) : KnownNames());
    // Checks need the live session, so a cached schema sets the dialect and names but no checker.
    SetStatementChecker(Session().Current() ? &g_checker : nullptr);
    OfferSchemaNames(schema);
    // Called last, so the listener finds the new state already in force.
    if (g_listener)
        g_listener();
}

CString Status()
{
    const std::shared_ptr<const schema::Schema> schema = InUse();
    if (!schema)
        return {};
    // g_offline holds a value in the second case: InUse() gave a schema and the session has none,
    // so it came from there.
    const schema::ConnectionParams& params = Session().Current() ? Session().Params() : g_offline->params;
    CString status = KindName(schema->engine);
    // A server reads like "MariaDB/MySQL 数据库 shop，服务器 localhost:3307"; where the schema names no
    // database, the one from the parameters is shown.
    if (schema->engine == schema::Engine::Sqlite)
        status += " " + CString(params.file.empty() ? schema->database : params.file);
    else
        status += " 数据库 " + CString(schema->database.empty() ? params.database : schema->database) + "，服务器 " +
                  Server(params);
    if (schema->fromCache)
        status += "，结构读于 " + ReadAt(schema->readAt);
    return status;
}

void SetStatusListener(std::function<void()> listener)
{
    g_listener = std::move(listener);
}

}  // namespace connection
