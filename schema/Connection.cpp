/*
 * Opens one database through Qt SQL, reads its tables and columns into a Schema, and has the
 * engine prepare a statement without executing it. Open() registers a Qt connection under a unique
 * name, and Read() and Check() look it up by that name, so Open() must succeed first. Qt ties a
 * connection to the thread that made it, so Open(), the later calls and the destructor belong on
 * one thread. Engine errors pass through Classify(), which sorts them into a Fault, and Failed()
 * turns that into the Outcome the session sees.
 */
#include "schema/Connection.h"

#include "schema/Session.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QString>
#include <QVariant>

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <tuple>
#include <unordered_map>

namespace schema {

namespace {

struct DriverInfo {
    const char* driver;
    const char* title;
    const char* package;
};

// SQLite leaves the switch and is answered by the last return, so every path returns a value. The
// members point at string literals and need no freeing.
DriverInfo Driver(Engine engine)
{
    switch (engine) {
    case Engine::MariaDb:
        return {"QMYSQL", "MariaDB/MySQL", "libqt6sql6-mysql"};
    case Engine::PostgreSql:
        return {"QPSQL", "PostgreSQL", "libqt6sql6-psql"};
    case Engine::Sqlite:
        break;
    }
    return {"QSQLITE", "SQLite", "libqt6sql6-sqlite"};
}

// Both directions go through UTF-8, the encoding Qt assumes for std::string.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The engine's own words: the first line, without the driver's decorations.
std::string EngineWords(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty() || text == "not an error")  // SQLite's, where the driver refused
        text = error.driverText().trimmed();
    // The text is trimmed before this cut, so a leading line break cannot leave an empty first
    // line.
    text = text.section('\n', 0, 0).trimmed();
    // Both prefixes are six characters long, hence mid(6).
    if (text.startsWith("ERROR:") || text.startsWith("FATAL:"))
        text = text.mid(6).trimmed();
    static const QRegularExpression sqlState(" ?\\([0-9A-Z]{5}\\)$");  // PostgreSQL's, after its message
    // "ERROR:  syntax error (42601)" ends up as "syntax error". The pattern wants exactly five
    // characters in the brackets, so the "(110)" that Classify() looks for in MariaDB's words
    // survives.
    text.remove(sqlState);
    return S(text.trimmed());
}

// The function `name` of the client library the driver loaded, found without linking it.
void* ClientFunction(const char* library, const char* name)
{
    // RTLD_NOLOAD yields a handle only if the library is already in the process. The function then
    // comes from the same copy that made the driver's statement handle; if the driver uses another
    // library, the result is null and the caller falls back.
    void* lib = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    return lib ? ::dlsym(lib, name) : nullptr;
}

// The engine's count of a prepared statement's parameters, -1 when the handle gives none.
int PreparedParameters(const QSqlQuery& query)
{
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || !handle.data())
        return -1;
    // The variant holds the statement pointer itself, so constData() is the address of that
    // pointer and one dereference gives the statement.
    void* statement = *static_cast<void* const*>(handle.constData());
    if (!statement)
        return -1;
    // The type name decides which client function may receive the pointer; a handle of another
    // type must not reach either call.
    const QByteArray type = handle.typeName();
    if (type == "sqlite3_stmt*") {
        using Count = int (*)(void*);
        if (auto count = reinterpret_cast<Count>(ClientFunction("libsqlite3.so.0", "sqlite3_bind_parameter_count")))
            return count(statement);
    } else if (type == "MYSQL_STMT*") {
        using Count = unsigned long (*)(void*);
        if (auto count = reinterpret_cast<Count>(ClientFunction("libmariadb.so.3", "mysql_stmt_param_count")))
            return static_cast<int>(count(statement));
    }
    return -1;
}

// Runs one statement; false with the error when the engine refused it.
bool Run(QSqlQuery& query, const QString& sql)
{
    // Must be set before exec(). Rows are then read once, in order, and the driver need not keep
    // them for going back.
    query.setForwardOnly(true);
    return query.exec(sql);
}

bool StartsWithWord(const std::string& statement, const char* const* words, std::string* first)
{
    std::size_t i = 0;
    while (i < statement.size()) {
        const unsigned char c = statement[i];
        if (std::isspace(c) || c == '(') {
            ++i;
        } else if (statement.compare(i, 2, "--") == 0) {
            // A comment that never ends sets i to npos, which ends both loops and leaves the word
            // empty.
            i = statement.find('\n', i);
        } else if (statement.compare(i, 2, "/*") == 0) {
            i = statement.find("*/", i);
            if (i != std::string::npos)
                i += 2;
        } else {
            break;
        }
    }
    std::string word;
    while (i < statement.size() && std::isalpha(static_cast<unsigned char>(statement[i])))
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(statement[i++])));
    *first = word;
    for (const char* const* w = words; *w; ++w)
        if (word == *w)
            return true;
    return false;
}

// Qt's table of connection names is shared by the whole process, and connections are made on
// several worker threads, hence the atomic counter. Only distinct numbers matter, so relaxed order
// is enough.
QAtomicInteger<unsigned> g_connections;

}  // namespace

// A classified error on its way from Classify() to Failed(). `cause` points at a literal and stays
// empty for Lost, for which Failed() has its own sentence; `words` is the engine's text.
struct Connection::Fault {
    FailureKind kind = FailureKind::Other;
    const char* cause = "";
    std::string words;
};

namespace {

bool Has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Declared here because the members below use it; the body stands at the end, in the same unnamed
// namespace.
Connection::Fault Classify(Engine engine, const QSqlError& error, bool connected);

}  // namespace

// Only picks the name; nothing is registered with Qt until Open().
Connection::Connection(const ConnectionParams& params, int timeoutMs)
    : m_params(params),
      m_timeoutMs(timeoutMs),
      m_name("quenlar-schema-" + std::to_string(g_connections.fetchAndAddRelaxed(1)))
{
}

Connection::~Connection()
{
    // Nothing is registered if Open() was never called or stopped at a missing driver.
    if (!QSqlDatabase::contains(Q(m_name)))
        return;
    // `false` keeps Qt from reopening the connection just to close it. The temporary handle is
    // gone at the end of this statement, as removeDatabase() wants no handle left in use.
    QSqlDatabase::database(Q(m_name), false).close();
    QSqlDatabase::removeDatabase(Q(m_name));
}

// `connected` tells whether the connection had been established before the error. If so, an error
// that does not itself say Lost may still come from a dead connection, so a probe decides.
Outcome Connection::Failed(const Fault& fault, bool connected)
{
    Outcome o;
    o.failure = fault.kind;
    // Lost needs no probe, and Locked keeps its own kind without one. While opening, `connected`
    // is false and the classified kind stands.
    if (connected && fault.kind != FailureKind::Lost && fault.kind != FailureKind::Locked && !Answers())
        o.failure = FailureKind::Lost;
    if (o.failure == FailureKind::Lost) {
        m_open = false;
        o.message = "与数据库的连接断了，名称取自上次读到的结构。";
    } else {
        o.message = fault.cause;
    }
    if (!fault.words.empty())
        o.message += "\n数据库的原话：" + fault.words;
    return o;
}

// Uses a query of its own, so the error held by the caller's query is not overwritten.
bool Connection::Answers()
{
    QSqlQuery probe(QSqlDatabase::database(Q(m_name), false));
    return Run(probe, "SELECT 1");
}

Outcome Connection::Open()
{
    const DriverInfo info = Driver(m_params.engine);
    // Checked before addDatabase(), so a missing driver is answered with the package to install
    // and leaves no connection registered.
    if (!QSqlDatabase::isDriverAvailable(info.driver)) {
        return {FailureKind::MissingDriver, std::string("没有 Qt 的 ") + info.title + " 驱动（" + info.driver +
                                                "）：请安装 Debian 软件包 " + info.package + "。"};
    }
    // Rounds up to whole seconds: 1500 ms gives 2499 / 1000 = 2, and 10000 ms gives 10. The lower
    // bound of 1 matters because a connect timeout of 0 means no limit to PostgreSQL's client.
    const int seconds = std::max(1, (m_timeoutMs + 999) / 1000);
    QSqlDatabase db = QSqlDatabase::addDatabase(info.driver, Q(m_name));
    switch (m_params.engine) {
    case Engine::Sqlite: {
        // A path that is missing or names a directory is refused here, before SQLite is asked.
        const QFileInfo file(Q(m_params.file));
        if (m_params.file.empty() || !file.isFile())
            return {FailureKind::NotADatabase, "没有这个 SQLite 文件：" + m_params.file};
        db.setDatabaseName(file.absoluteFilePath());
        // Waits for a lock at most one second even under a longer limit: 10000 ms gives 1000, 300
        // ms stays 300. The file is opened for reading only.
        db.setConnectOptions(QString("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(std::min(m_timeoutMs, 1000)));
        break;
    }
    case Engine::MariaDb: {
        QString options = QString("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1").arg(seconds);
        if (m_params.host.starts_with('/'))  // a server's socket
            options += ";UNIX_SOCKET=" + Q(m_params.host);
        else
            db.setHostName(Q(m_params.host.empty() ? std::string("localhost") : m_params.host));
        db.setConnectOptions(options);
        db.setPort(m_params.port > 0 ? m_params.port : 3306);
        db.setDatabaseName(Q(m_params.database));
        break;
    }
    case Engine::PostgreSql:
        // Passed on as it is: PostgreSQL's client itself takes a host beginning with a slash as a
        // socket directory.
        db.setHostName(Q(m_params.host));
        db.setPort(m_params.port > 0 ? m_params.port : 5432);
        db.setDatabaseName(Q(m_params.database));
        // Never below 2: a limit of 500 ms gives seconds = 1 and connect_timeout=2.
        db.setConnectOptions(QString("connect_timeout=%1").arg(std::max(2, seconds)));
        break;
    }
    // The password goes to the driver only; the connection object does not keep it.
    if (!db.open(Q(m_params.user), Q(m_params.password)))
        return Failed(Classify(m_params.engine, db.lastError(), false), false);
    if (m_params.engine == Engine::Sqlite) {
        // SQLite opens any file; the first read tells.
        QSqlQuery query(db);
        // Reading the schema table forces SQLite to look at the file's content. `connected` is
        // still false, so Failed() reports the classified kind without probing.
        if (!Run(query, "SELECT count(*) FROM sqlite_schema"))
            return Failed(Classify(m_params.engine, query.lastError(), false), false);
    }
    m_open = true;
    return {};
}

namespace {

// Read() takes the columns by position, so each engine's queries must return them in the order
// noted here. The key joins a column row to its table row and need only be unique within one
// reading.
struct Catalogue {
    const char* tables;   // key, schema, name, is a view
    const char* columns;  // key, name, type, nullable (in the tables' column order per key)
    const char* defaultSchema;
};

Catalogue CatalogueOf(Engine engine)
{
    switch (engine) {
    // DATABASE() confines both lists to the connected database, where a table's name is unique and
    // can serve as the key.
    case Engine::MariaDb:
        return {"SELECT TABLE_NAME, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE = 'VIEW' FROM information_schema.TABLES "
                "WHERE TABLE_SCHEMA = DATABASE()",
                "SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE = 'YES' FROM information_schema.COLUMNS "
                "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION",
                "SELECT DATABASE()"};
    case Engine::PostgreSql:
        // The oid is the key because two schemas may hold tables of the same name. Materialized
        // views count as views; partitioned and foreign tables count as tables.
        return {"SELECT c.oid, n.nspname, c.relname, c.relkind IN ('v', 'm') FROM pg_class c "
                "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f') "
                "AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_toast%' "
                "AND n.nspname NOT LIKE 'pg\\_temp\\_%'",
                "SELECT a.attrelid, a.attname, format_type(a.atttypid, a.atttypmod), NOT a.attnotnull "
                "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                "WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'v', 'm', 'p', 'f') "
                "AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_toast%' "
                "AND n.nspname NOT LIKE 'pg\\_temp\\_%' ORDER BY a.attrelid, a.attnum",
                "SELECT current_schema()"};
    case Engine::Sqlite:
        break;
    }
    return {"SELECT name, 'main', name, type = 'view' FROM sqlite_schema "
            "WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
            "SELECT m.name, p.name, p.type, NOT p.\"notnull\" FROM sqlite_schema m JOIN pragma_table_info(m.name) p "
            "WHERE m.type IN ('table', 'view') AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY m.name, p.cid",
            "SELECT 'main'"};
}

}  // namespace

// Lists the queries in the order Read() runs them.
std::vector<std::string> CatalogueQueries(Engine engine)
{
    const Catalogue c = CatalogueOf(engine);
    return {c.defaultSchema, c.tables, c.columns};
}

// Runs three queries: default schema, tables, columns. The schema is cleared first and filled as
// rows arrive, so after a failure it may be partly filled and only the Outcome counts.
Outcome Connection::Read(Schema* schema)
{
    // `false` again: the connection must not be silently reopened, or a lost one would go
    // unnoticed.
    QSqlDatabase db = QSqlDatabase::database(Q(m_name), false);
    const Catalogue catalogue = CatalogueOf(m_params.engine);
    QSqlQuery query(db);
    *schema = Schema{};
    schema->engine = m_params.engine;
    schema->database = m_params.engine == Engine::Sqlite ? m_params.file : m_params.database;
    if (!Run(query, catalogue.defaultSchema))
        return Failed(Classify(m_params.engine, query.lastError(), true), true);
    if (query.next())
        schema->defaultSchema = S(query.value(0).toString());
    if (schema->database.empty())
        schema->database = schema->defaultSchema;

    if (!Run(query, catalogue.tables))
        return Failed(Classify(m_params.engine, query.lastError(), true), true);
    // Each key travels beside its table until sorting has settled the positions.
    std::vector<std::pair<std::string, Table>> keyed;
    while (query.next()) {
        Table t;
        t.schemaName = S(query.value(1).toString());
        t.name = S(query.value(2).toString());
        t.isView = query.value(3).toBool();
        keyed.emplace_back(S(query.value(0).toString()), std::move(t));
    }
    // Sorts by schema, then name, comparing bytes, so the order does not depend on the server's
    // collation.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(a.second.schemaName, a.second.name) < std::tie(b.second.schemaName, b.second.name);
    });
    // Built after the sort, since it stores positions: the third table in sorted order is entered
    // as 2, the index that push_back() then gives it.
    std::unordered_map<std::string, std::size_t> byKey;
    byKey.reserve(keyed.size());
    schema->tables.reserve(keyed.size());
    for (auto& [key, table] : keyed) {
        byKey.emplace(key, schema->tables.size());
        schema->tables.push_back(std::move(table));
    }

    if (!Run(query, catalogue.columns))
        return Failed(Classify(m_params.engine, query.lastError(), true), true);
    // Rows come grouped by key, so the lookup is repeated only when the key changes or the last
    // one was unknown. `table` points into schema->tables, which must not grow during this loop.
    std::string lastKey;
    Table* table = nullptr;
    while (query.next()) {
        std::string key = S(query.value(0).toString());
        if (!table || key != lastKey) {
            const auto found = byKey.find(key);
            // A column whose table is not in the list, perhaps created between the two queries, is
            // skipped.
            table = found == byKey.end() ? nullptr : &schema->tables[found->second];
            lastKey = std::move(key);
        }
        if (table)
            table->columns.push_back({S(query.value(1).toString()), S(query.value(2).toString()), query.value(3).toBool()});
    }
    // next() returns false both at the end and on an error; without this test a column list cut
    // short would pass as complete.
    if (query.lastError().isValid())
        return Failed(Classify(m_params.engine, query.lastError(), true), true);
    return {};
}

// Three answers are possible. A failure in `outcome` means the check could not be made;
// `engineMessage` with `accepted` false means the statement was refused or takes another number of
// parameters; `accepted` means it fits. The statement is prepared but never executed.
CheckOutcome Connection::Check(const std::string& statement, int parameters)
{
    CheckOutcome result;
    QSqlDatabase db = QSqlDatabase::database(Q(m_name), false);
    QSqlQuery query(db);
    int count = -1;
    bool prepared = false;
    if (m_params.engine == Engine::PostgreSql) {
        static const char* const preparable[] = {"select", "insert", "update", "delete", "values", "with", "table", "merge", nullptr};
        std::string first;
        if (!StartsWithWord(statement, preparable, &first)) {
            result.outcome = {FailureKind::Other, "没有检查：PostgreSQL 只能不执行地准备 SELECT、INSERT、UPDATE、DELETE 和 VALUES，"
                                                  "这条语句是 " + (first.empty() ? std::string("空的") : first) + "。"};
            return result;
        }
        // The server runs every statement of a text it is sent: with a semicolon before the end
        // (even one the quoting may hide), the text is not sent at all.
        std::string single = statement;
        // "SELECT 1; " becomes "SELECT 1". Without this, an ordinary closing semicolon would be
        // refused by the test below.
        while (!single.empty() && (single.back() == ';' || std::isspace(static_cast<unsigned char>(single.back()))))
            single.pop_back();
        if (single.find(';') != std::string::npos) {
            result.outcome = {FailureKind::Other, "没有检查：这段文字里有分号，可能不止一条语句，PostgreSQL 只能一条一条地准备。"};
            return result;
        }
        int ignored = 0;
        // PostgreSQL wants $1, $2 where the statement has "?". The count made here is ignored
        // because the server is asked for its own below.
        const QString prepare = "PREPARE quenlar_check AS " + Q(NumberPlaceholders(single, &ignored));
        if (!db.transaction()) {
            result.outcome = Failed(Classify(m_params.engine, db.lastError(), true), true);
            return result;
        }
        prepared = Run(query, prepare);
        if (prepared) {
            // Separate queries, so that `query` keeps the error of the PREPARE for later.
            QSqlQuery counted(db);
            // array_length() of an empty array is null, which coalesce turns into 0 for a
            // statement without parameters.
            if (Run(counted,
                    "SELECT coalesce(array_length(parameter_types, 1), 0) FROM pg_prepared_statements WHERE name = 'quenlar_check'") &&
                counted.next())
                count = counted.value(0).toInt();
            QSqlQuery deallocate(db);
            Run(deallocate, "DEALLOCATE quenlar_check");  // prepared statements outlive a rollback
        }
        // Saved before the rollback, which has to come before Answers(): after an error PostgreSQL
        // refuses everything in the transaction until it is rolled back, so the probe would fail
        // and a mere syntax error would look like a lost connection.
        const QSqlError refusal = query.lastError();
        db.rollback();
        if (!prepared) {
            const Fault fault = Classify(m_params.engine, refusal, true);
            // Kind Other on a connection that still answers means the engine objected to the
            // statement itself. That is a result of the check, so it goes to `engineMessage` and
            // `outcome` stays free of failure.
            if (fault.kind != FailureKind::Other || !Answers()) {
                result.outcome = Failed(fault, true);
                return result;
            }
            result.engineMessage = fault.words;
            return result;
        }
    } else {
        prepared = query.prepare(Q(statement));
        if (!prepared) {
            const Fault fault = Classify(m_params.engine, query.lastError(), true);
            if (fault.kind != FailureKind::Other || !Answers()) {
                result.outcome = Failed(fault, true);
                return result;
            }
            result.engineMessage = fault.words;
            return result;
        }
        count = PreparedParameters(query);
        if (count < 0)  // a statement with a result set: its "?" as the engine reads them
            NumberPlaceholders(statement, &count);
    }
    // "a = ? AND b = ?" checked with one parameter gives count 2, so `accepted` stays false though
    // the engine could prepare the statement.
    if (count != parameters) {
        result.engineMessage = "数据库能准备这条语句，但它要 " + std::to_string(count) + " 个参数（?），不是 " +
                               std::to_string(parameters) + " 个。";
        return result;
    }
    result.accepted = true;
    return result;
}

// Copies the statement, replacing each "?" outside quotes and comments with $1, $2 and so on. "a =
// ? AND b = '?' -- ?" becomes "a = $1 AND b = '?' -- ?" with a count of 1. Check() also calls it
// for the count alone.
std::string NumberPlaceholders(const std::string& statement, int* count)
{
    std::string out;
    out.reserve(statement.size() + 8);
    *count = 0;
    char quote = 0;
    for (std::size_t i = 0; i < statement.size(); ++i) {
        const char c = statement[i];
        if (quote) {
            out += c;
            // A doubled quote needs no case of its own: in 'it''s ?' the second quote closes the
            // text and the third opens it again, so the "?" is still inside.
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"' || c == '`') {
            quote = c;
            out += c;
        } else if (statement.compare(i, 2, "--") == 0 || c == '#') {
            // min() turns npos into the end of the text, for a comment on the last line.
            const std::size_t end = std::min(statement.find('\n', i), statement.size());
            out.append(statement, i, end - i);
            // The loop's ++i then lands on `end`, so the line break is copied by the next round.
            i = end - 1;
        } else if (statement.compare(i, 2, "/*") == 0) {
            const std::size_t close = statement.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? statement.size() : close + 2;
            out.append(statement, i, end - i);
            i = end - 1;
        } else if (c == '?') {
            out += "$" + std::to_string(++*count);
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// The first match wins, so the order of the tests matters. What none of them recognises stays
// Other, which Check() takes as an objection to the statement if the connection still answers.
Connection::Fault Classify(Engine engine, const QSqlError& error, bool connected)
{
    Connection::Fault f;
    f.words = EngineWords(error);
    const std::string& w = f.words;
    // PostgreSQL's codes may hold letters: "42P01" gives 0 here, so its branch uses the text in
    // `state` instead.
    const int code = error.nativeErrorCode().toInt();
    const QString state = error.nativeErrorCode();
    auto is = [&](FailureKind kind, const char* cause) {
        f.kind = kind;
        f.cause = cause;
    };
    switch (engine) {
    case Engine::Sqlite:
        if (code == 26 || Has(w, "not a database"))
            is(FailureKind::NotADatabase, "这个文件不是 SQLite 数据库。");
        else if (code == 5 || code == 6 || Has(w, "locked"))
            is(FailureKind::Locked, "SQLite 文件被别的程序锁住了，请稍后再试。");
        else if (code == 14 || Has(w, "unable to open"))
            is(FailureKind::NotADatabase, "打不开这个 SQLite 文件。");
        break;
    // Code 2013 shows the order at work: with "timed out" in the words it is Timeout; without such
    // words it is Lost on an established connection and stays Other while connecting.
    case Engine::MariaDb:
        if (code == 1045 || code == 1044 || code == 1698)
            is(FailureKind::Login, "用户名或密码不对，或这个用户不能访问这个数据库。");
        else if (code == 1049)
            is(FailureKind::Login, "服务器上没有这个数据库。");
        else if (code == 2005)
            is(FailureKind::Unreachable, "找不到这个主机：主机名不对，或不能解析。");
        else if ((code == 2002 || code == 2003 || code == 2013) && (Has(w, "(110)") || Has(w, "timed out") || Has(w, "handshake")))
            is(FailureKind::Timeout, "服务器在限定的时间里没有回答。");
        else if (code == 2002 || code == 2003)
            is(FailureKind::Unreachable, "连不上服务器：端口拒绝连接，或服务器没有运行。");
        else if (connected && (code == 2006 || code == 2013 || code == 4031))
            is(FailureKind::Lost, "");
        break;
    // A missing database counts as a login failure only while connecting, since a later statement
    // can bring up the same words. On an established connection, a state such as "57P01" matches
    // the prefix "57P" and gives Lost.
    case Engine::PostgreSql:
        if (Has(w, "password authentication failed") || Has(w, "no password supplied") || Has(w, "role \"") ||
            (Has(w, "database \"") && Has(w, "does not exist") && !connected))
            is(FailureKind::Login, "用户名或密码不对，或服务器上没有这个数据库。");
        else if (Has(w, "could not translate host name"))
            is(FailureKind::Unreachable, "找不到这个主机：主机名不对，或不能解析。");
        else if (Has(w, "timeout expired"))
            is(FailureKind::Timeout, "服务器在限定的时间里没有回答。");
        else if (!connected && (Has(w, "Connection refused") || Has(w, "No such file or directory") || Has(w, "could not connect")))
            is(FailureKind::Unreachable, "连不上服务器：端口拒绝连接，或服务器没有运行。");
        else if (connected && (state.startsWith("08") || state.startsWith("57P") || Has(w, "server closed the connection") ||
                               Has(w, "no connection to the server") || Has(w, "terminating connection")))
            is(FailureKind::Lost, "");
        break;
    }
    // Only Other still lacks a cause; the general sentence depends on whether the connection had
    // been established.
    if (f.kind == FailureKind::Other && !connected)
        f.cause = "连接数据库失败。";
    else if (f.kind == FailureKind::Other)
        f.cause = "数据库报错。";
    return f;
}

}  // namespace

}  // namespace schema
