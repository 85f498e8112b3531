// The session's calls: each on a worker thread of its own connection, answered on the caller's
// event loop.
#include "schema/Session.h"

#include "schema/Connection.h"
#include "schema/Store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace schema {

namespace {

// The workers' threads still running. A thread closes its connection as it ends, which must
// happen before the application takes Qt SQL down: the application's end waits for them a
// while. Never destroyed, as a thread may outlive everything static.
struct Threads {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

Threads& LiveThreads()
{
    static Threads* threads = new Threads;
    return *threads;
}

constexpr auto kEndWait = std::chrono::seconds(3);  // for a worker caught in a connect

void AwaitThreads()
{
    Threads& t = LiveThreads();
    std::unique_lock lock(t.mutex);
    t.ended.wait_for(lock, kEndWait, [&] { return t.running == 0; });
}

// A thread of its own with one connection; tasks run in order. Abandoned, it drops what is
// queued and ends once the task under way returns (a connect may hang until its timeout).
class Worker {
public:
    using Task = std::function<void(std::unique_ptr<Connection>&)>;

    static std::shared_ptr<Worker> Start()
    {
        static const bool awaited = [] {
            qAddPostRoutine(AwaitThreads);
            return true;
        }();
        (void)awaited;
        auto worker = std::make_shared<Worker>();
        {
            std::lock_guard lock(LiveThreads().mutex);
            ++LiveThreads().running;
        }
        std::thread([worker] { worker->Loop(); }).detach();
        return worker;
    }

    void Post(Task task)
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        m_wake.notify_one();
    }

    // Drops the queue and lets the thread end; an idle one is waited for (it ends at once).
    void Abandon(bool waitIfIdle)
    {
        std::unique_lock lock(m_mutex);
        m_tasks.clear();
        m_quit = true;
        m_wake.notify_one();
        if (waitIfIdle && !m_busy)
            m_wake.wait(lock, [this] { return m_ended; });
    }

private:
    void Loop()
    {
        std::unique_ptr<Connection> connection;
        for (;;) {
            Task task;
            {
                std::unique_lock lock(m_mutex);
                m_busy = false;
                m_wake.wait(lock, [this] { return m_quit || !m_tasks.empty(); });
                if (m_quit)
                    break;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
                m_busy = true;
            }
            task(connection);
        }
        connection.reset();
        {
            std::lock_guard lock(m_mutex);
            m_ended = true;
            m_wake.notify_all();
        }
        Threads& t = LiveThreads();
        std::lock_guard lock(t.mutex);
        --t.running;
        t.ended.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    bool m_quit = false;
    bool m_busy = false;
    bool m_ended = false;
};

// The way back to the caller's thread; closed when the session goes.
struct Mailbox {
    std::mutex mutex;
    QObject* receiver = nullptr;

    void Post(std::function<void()> call)
    {
        std::lock_guard lock(mutex);
        if (receiver)
            QMetaObject::invokeMethod(receiver, std::move(call), Qt::QueuedConnection);
    }
};

constexpr int kTimerMargin = 1000;  // beyond the drivers' own timeouts

}  // namespace

struct Session::State {
    QObject receiver;
    std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
    ConnectionParams params;
    bool open = false;
    std::shared_ptr<const Schema> current;
    int timeout = 10000;
    std::shared_ptr<Worker> worker;

    std::uint64_t calls = 0;
    std::uint64_t pending = 0;
    std::function<void(const Outcome&)> done;
    std::function<void(const CheckOutcome&)> checkDone;
    QTimer timer;

    State()
    {
        mailbox->receiver = &receiver;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &receiver, [this] {
            Outcome o{FailureKind::Timeout, "等了 " + std::to_string(timer.interval() / 1000) + " 秒，数据库没有回答。"};
            Abandon();
            Finish(pending, o, {o, false, {}});
        });
    }

    ~State()
    {
        std::lock_guard lock(mailbox->mutex);
        mailbox->receiver = nullptr;
    }

    Worker& Started()
    {
        if (!worker)
            worker = Worker::Start();
        return *worker;
    }

    void Abandon(bool waitIfIdle = false)
    {
        if (worker)
            worker->Abandon(waitIfIdle);
        worker.reset();
    }

    // Starts a call: its number, the timer running.
    std::uint64_t Begin(int requests)
    {
        pending = ++calls;
        timer.start(timeout * requests + kTimerMargin);
        return pending;
    }

    void Finish(std::uint64_t call, const Outcome& outcome, const CheckOutcome& checked)
    {
        if (call == 0 || call != pending)
            return;
        pending = 0;
        timer.stop();
        auto d = std::move(done);
        auto c = std::move(checkDone);
        done = nullptr;
        checkDone = nullptr;
        if (d)
            d(outcome);
        if (c)
            c(checked);
    }

    // The server gone: the last schema stays, marked as read earlier.
    void KeepAsCached()
    {
        if (!current || current->fromCache)
            return;
        auto kept = std::make_shared<Schema>(*current);
        kept->fromCache = true;
        current = std::move(kept);
    }

    // A read's result: the schema becomes current, or on a lost connection the last one stays.
    void Read(std::uint64_t call, bool opening, const Outcome& outcome, std::shared_ptr<Schema> schema)
    {
        if (call != pending)
            return;
        if (outcome.ok()) {
            open = true;
            current = std::move(schema);
            if (opening)
                Remember(params);
        } else if (opening) {
            open = false;
            current = nullptr;
        } else if (outcome.failure == FailureKind::Lost) {
            KeepAsCached();
        }
        Finish(call, outcome, {});
    }

    void Checked(std::uint64_t call, const CheckOutcome& checked)
    {
        if (call != pending)
            return;
        if (checked.outcome.failure == FailureKind::Lost)
            KeepAsCached();
        Finish(call, {}, checked);
    }

    // Reads on the worker, connecting first where needed (a new worker after a cancel).
    void PostRead(std::uint64_t call, bool opening)
    {
        const ConnectionParams where = params;
        const int limit = timeout;
        std::shared_ptr<Mailbox> box = mailbox;
        Started().Post([=, this](std::unique_ptr<Connection>& connection) {
            Outcome o = opening ? Connect(connection, where, limit) : Reconnect(connection, where, limit);
            auto schema = std::make_shared<Schema>();
            if (o.ok())
                o = connection->Read(schema.get());
            schema->readAt = QDateTime::currentSecsSinceEpoch();
            box->Post([this, call, opening, o, schema] { Read(call, opening, o, schema); });
            if (o.ok())
                StoreSchema(where, *schema);
        });
    }

    void PostCheck(std::uint64_t call, const std::string& statement, int parameters)
    {
        const ConnectionParams where = params;
        const int limit = timeout;
        std::shared_ptr<Mailbox> box = mailbox;
        Started().Post([=, this](std::unique_ptr<Connection>& connection) {
            CheckOutcome c;
            c.outcome = Reconnect(connection, where, limit);
            if (c.outcome.ok())
                c = connection->Check(statement, parameters);
            box->Post([this, call, c] { Checked(call, c); });
        });
    }

    // On the worker.
    static Outcome Connect(std::unique_ptr<Connection>& connection, const ConnectionParams& where, int limit)
    {
        connection = std::make_unique<Connection>(where, limit);
        return connection->Open();
    }

    // On the worker: the session's connection again where it was lost or abandoned; a server
    // that does not answer now is one that went away.
    static Outcome Reconnect(std::unique_ptr<Connection>& connection, const ConnectionParams& where, int limit)
    {
        if (connection && connection->IsOpen())
            return {};
        Outcome o = Connect(connection, where, limit);
        if (o.failure == FailureKind::Unreachable)
            o = {FailureKind::Lost, "与数据库的连接断了，名称取自上次读到的结构。\n" + o.message};
        return o;
    }
};

Session::Session() : m_state(std::make_unique<State>()) {}

Session::~Session()
{
    m_state->pending = 0;
    m_state->Abandon(true);
}

void Session::Open(const ConnectionParams& params, std::function<void(const Outcome&)> done)
{
    Cancel();
    m_state->Abandon();
    m_state->params = params;
    m_state->open = false;
    m_state->current = nullptr;
    m_state->done = std::move(done);
    m_state->PostRead(m_state->Begin(2), true);
}

void Session::Refresh(std::function<void(const Outcome&)> done)
{
    Cancel();
    m_state->done = std::move(done);
    const std::uint64_t call = m_state->Begin(2);
    if (!m_state->open) {
        const Outcome o{FailureKind::Other, "还没有连接数据库。"};
        m_state->mailbox->Post([state = m_state.get(), call, o] { state->Finish(call, o, {}); });
        return;
    }
    m_state->PostRead(call, false);
}

void Session::Check(const std::string& statement, int parameters, std::function<void(const CheckOutcome&)> done)
{
    Cancel();
    m_state->checkDone = std::move(done);
    State* state = m_state.get();
    const std::uint64_t call = state->Begin(2);  // a connection again, then the check
    if (!state->open) {
        const CheckOutcome c{{FailureKind::Other, "还没有连接数据库。"}, false, {}};
        state->mailbox->Post([state, call, c] { state->Finish(call, {}, c); });
        return;
    }
    state->PostCheck(call, statement, parameters);
}

void Session::Cancel()
{
    if (!m_state->pending)
        return;
    m_state->Abandon();
    const Outcome o{FailureKind::Cancelled, "已取消。"};
    m_state->Finish(m_state->pending, o, {o, false, {}});
}

void Session::Close()
{
    Cancel();
    m_state->Abandon();
    m_state->open = false;
    m_state->current = nullptr;
}

bool Session::IsOpen() const { return m_state->open; }

const ConnectionParams& Session::Params() const { return m_state->params; }

std::shared_ptr<const Schema> Session::Current() const { return m_state->current; }

void Session::SetTimeout(int milliseconds) { m_state->timeout = std::max(1, milliseconds); }

}  // namespace schema
