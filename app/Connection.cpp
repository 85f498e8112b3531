#include "app/Connection.h"
#include "app/SchemaNames.h"

#include "framework/Dialog.h"
#include "framework/Prompts.h"
#include "sql/Dialect.h"
#include "sql/StatementCheck.h"

#include <ctime>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

namespace connection {

namespace {

constexpr const char* kCancel = "取消";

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
    auto result = std::make_shared<Result>();
    const BOOL ended = fw::WaitFor(
        text, kCancel,
        [&call, result](fw::Finish finish) {
            call([result, finish](const Result& r) {
                *result = r;
                finish();
            });
        },
        [] { Session().Cancel(); });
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
        if (!ended) {
            verdict.message = "检查已取消";
            return verdict;
        }
        if (!result.outcome.ok()) {
            verdict.message = result.outcome.message;
            if (result.outcome.failure == schema::FailureKind::Lost)
                SchemaChanged();
            return verdict;
        }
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

}  // namespace

namespace {
std::unique_ptr<schema::Session> g_session;
}  // namespace

schema::Session& Session()
{
    if (!g_session)
        g_session = std::make_unique<schema::Session>();
    return *g_session;
}

void Shutdown()
{
    if (!g_session)
        return;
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
    const auto [ended, outcome] =
        WaitForSession<schema::Outcome>("正在连接…", [&](std::function<void(const schema::Outcome&)> done) {
            Session().Open(params, std::move(done));
        });
    if (!ended)
        return Cancelled();
    SchemaChanged();
    return outcome;
}

schema::Outcome Refresh()
{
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
    Session().Close();
    SchemaChanged();
}

bool Busy()
{
    return g_busy;
}

void SchemaChanged()
{
    const std::shared_ptr<const schema::Schema> schema = Session().Current();
    SetActiveDialect(schema ? DialectOf(schema->engine) : Dialect::Legacy);
    SetKnownNames(schema ? NamesOf(*schema) : KnownNames());
    SetStatementChecker(schema ? &g_checker : nullptr);
    OfferSchemaNames(schema);
    if (g_listener)
        g_listener();
}

CString Status()
{
    const std::shared_ptr<const schema::Schema> schema = Session().Current();
    if (!schema)
        return {};
    const schema::ConnectionParams& params = Session().Params();
    CString status = KindName(schema->engine);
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
