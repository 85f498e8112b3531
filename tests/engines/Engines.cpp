/*
 * Runs SQL texts on throwaway PostgreSQL and MariaDB servers and on an in-memory SQLite database,
 * runs VBScript under Wine, and reports what came back. A server class makes a temporary folder,
 * fills it with a fresh data directory, starts the server on a socket there and removes the folder
 * in Stop. The client classes connect through that socket, so the server's Start has to succeed
 * before a client is built. Reset gives a client an empty workspace; Execute then takes one
 * statement and Script takes several. Results from the three libraries are reduced to the same
 * Outcome, with column names, rows as text and an error, so that callers can compare engines.
 */
#include "tests/engines/Engines.h"

#include <QCollator>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <libpq-fe.h>
#include <mysql.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engines {

namespace {

// A temporary folder for a server's files, and the user the server runs as. As root: the
// server's own user (or "nobody"), who owns the folder and each of `subfolders`; the folder
// is then in /tmp, whatever TMPDIR says, so that user can reach it. Otherwise the current
// user, an empty name.
bool MakeServerFolder(const QString& name, const char* serverUser, const QStringList& subfolders,
                      std::unique_ptr<QTemporaryDir>* dir, QString* user, std::string* error)
{
    const QString temp = RunningAsRoot() ? QStringLiteral("/tmp") : QDir::tempPath();
    *dir = std::make_unique<QTemporaryDir>(temp + "/" + name + "-XXXXXX");
    if (!(*dir)->isValid()) {
        *error = "no temporary folder";
        return false;
    }
    // The main folder comes first in the list: it needs the change of owner below as much as the
    // subfolders do.
    QStringList folders = {(*dir)->path()};
    for (const QString& sub : subfolders) {
        folders << (*dir)->filePath(sub);
        if (!QDir().mkdir(folders.back())) {
            *error = "cannot make " + folders.back().toStdString();
            return false;
        }
    }
    // Cleared before the early return, because AsUser reads an empty name as "run directly,
    // without runuser".
    user->clear();
    if (!RunningAsRoot())
        return true;
    const passwd* pw = ::getpwnam(serverUser);
    if (!pw)
        pw = ::getpwnam("nobody");
    // The list holds at least the main folder, so a missing user is caught in the first round and
    // pw is not null once the loop has passed.
    for (const QString& f : folders) {
        if (!pw || ::chown(QFile::encodeName(f).constData(), pw->pw_uid, pw->pw_gid) != 0) {
            *error = "no user to run the server as";
            return false;
        }
    }
    *user = QString::fromLocal8Bit(pw->pw_name);
    return true;
}

// The command line that runs `program` as `user`: by runuser, or directly for the current user.
QStringList AsUser(const QString& user, const QString& program, const QStringList& args)
{
    if (user.isEmpty())
        return QStringList{program} + args;
    // The "--" ends runuser's own options, so arguments such as "-D" reach the program instead of
    // being read by runuser.
    return QStringList{"runuser", "-u", user, "--", program} + args;
}

}  // namespace

// The fallback for an engine without its own ExecuteBound: nothing is run, and the error names the
// engine, so the caller sees a failed outcome and not an empty result.
Outcome SqlEngine::ExecuteBound(const std::string&, const BoundValues&)
{
    Outcome o;
    o.error = std::string("no statements with bound values on ") + Name();
    return o;
}

// ---- PostgreSQL -----------------------------------------------------------------------------

namespace {

// initdb creates this role and ConnectionInfo logs in with it, so both have to use the same name.
constexpr const char* kSuperuser = "quenlar";

// The folder of initdb and pg_ctl: Debian keeps them per major version, off the PATH.
QString PostgresBinaries()
{
    // Newest version first, compared as numbers: 9.6, 15 and 16 are tried as 16, 15, 9.6, where a
    // plain text sort would put 9.6 in front. A version folder without initdb is passed over, and
    // the PATH is searched only when none has it.
    QDir lib("/usr/lib/postgresql");
    QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(),
              [&](const QString& a, const QString& b) { return numeric.compare(a, b) > 0; });
    for (const QString& v : versions)
        if (QFile::exists(lib.filePath(v + "/bin/initdb")))
            return lib.filePath(v + "/bin");
    const QString onPath = QStandardPaths::findExecutable("initdb");
    return onPath.isEmpty() ? QString() : QFileInfo(onPath).absolutePath();
}

}  // namespace

// Relies on m_bin and m_user, which Start sets before its first call of this method.
Run PostgresServer::AsServerUser(const QString& tool, const QStringList& args) const
{
    const QStringList command = AsUser(m_user, m_bin + "/" + tool, args);
    return RunProgram(command.first(), command.mid(1));
}

bool PostgresServer::Start(std::string* error)
{
    m_bin = PostgresBinaries();
    if (m_bin.isEmpty()) {
        *error = "no initdb found (Debian package postgresql)";
        return false;
    }
    // PostgreSQL refuses to run as root, so under root the folder goes to another user, and the
    // tools run as that user too.
    if (!MakeServerFolder("quenlar-pg", "postgres", {}, &m_dir, &m_user, error))
        return false;
    const QString data = m_dir->filePath("data");
    // The "trust" method asks for no password, which is why ConnectionInfo carries none. Without a
    // locale, text sorts by its bytes, so the order of rows does not depend on the machine's
    // language settings.
    const Run init =
        AsServerUser("initdb", {"-D", data, "-U", kSuperuser, "-A", "trust", "-E", "UTF8", "--no-locale", "--no-sync"});
    if (!init.finished || init.exitCode != 0) {
        *error = "initdb failed:\n" + init.out + init.err;
        return false;
    }
    // Only the socket in our folder; no TCP port, nothing written to disk that need survive.
    QFile conf(data + "/postgresql.conf");
    // Appending is enough to override what initdb wrote: where a setting appears twice in
    // postgresql.conf, the last one counts.
    if (!conf.open(QIODevice::Append)) {
        *error = "cannot write postgresql.conf";
        return false;
    }
    // The port still matters without TCP, since it is part of the socket file's name; it must
    // agree with the port in ConnectionInfo. Turning off the syncs costs nothing here, as the data
    // goes away with the folder.
    conf.write(("\nlisten_addresses = ''\nunix_socket_directories = '" + m_dir->path().toStdString() +
                "'\nport = 5432\nfsync = off\nsynchronous_commit = off\nfull_page_writes = off\n")
                   .c_str());
    conf.close();
    const QString log = m_dir->filePath("server.log");
    // With -w, pg_ctl returns only when the server accepts connections or the 60 seconds are over,
    // so clients can connect as soon as Start returns true. The server's messages go to the log
    // file, which is why a failure reports that file as well.
    const Run start = AsServerUser("pg_ctl", {"-D", data, "-l", log, "-w", "-t", "60", "start"});
    if (!start.finished || start.exitCode != 0) {
        *error = "pg_ctl start failed:\n" + start.out + start.err + ReadFile(log);
        return false;
    }
    m_running = true;
    return true;
}

void PostgresServer::Stop()
{
    // "fast" disconnects clients still open instead of waiting for them, and -w holds until the
    // server has shut down. Only then is the folder removed, as the server writes to it until its
    // end.
    if (m_running)
        AsServerUser("pg_ctl", {"-D", m_dir->filePath("data"), "-m", "fast", "-w", "stop"});
    m_running = false;
    m_dir.reset();
}

std::string PostgresServer::ConnectionInfo(const std::string& database) const
{
    // libpq takes a host that begins with a slash as the folder of a Unix socket. m_dir is read
    // without a check, so this is for use between Start and Stop.
    return "host=" + m_dir->path().toStdString() + " port=5432 user=" + kSuperuser + " dbname=" + database;
}

namespace {

// Replaces libpq's default, which prints notices to stderr; Reset would cause one whenever the
// schema it drops does not exist yet.
void Quiet(void*, const char*) {}

// Takes over the result and frees it. Everything kept is copied into the Outcome first, because
// the strings libpq returns belong to the result and end with PQclear.
Outcome FromResult(PGresult* res)
{
    Outcome o;
    const ExecStatusType status = PQresultStatus(res);
    // An empty statement has a status of its own, neither of these two, so it counts as a failure.
    o.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!o.ok) {
        // The primary message is the bare sentence, without the severity, detail and position that
        // the full message adds; the full one is used only if there is no primary.
        const char* primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
        o.error = primary ? primary : PQresultErrorMessage(res);
    }
    if (status == PGRES_TUPLES_OK) {
        for (int c = 0; c < PQnfields(res); ++c)
            o.columns.emplace_back(PQfname(res, c));
        for (int r = 0; r < PQntuples(res); ++r) {
            Row row;
            // SQL NULL becomes the text "NULL", as in the MariaDB and SQLite clients below, so
            // rows from different engines compare equal.
            for (int c = 0; c < PQnfields(res); ++c)
                row.emplace_back(PQgetisnull(res, r, c) ? "NULL" : PQgetvalue(res, r, c));
            o.rows.push_back(std::move(row));
        }
    }
    PQclear(res);
    return o;
}

}  // namespace

// PQconnectdb hands back a connection object even when connecting fails. Connected then reads the
// reason from it, and the destructor has to release it in either case.
Postgres::Postgres(const PostgresServer& server, const std::string& database)
    : m_conn(PQconnectdb(server.ConnectionInfo(database).c_str()))
{
    PQsetNoticeProcessor(m_conn, Quiet, nullptr);
}

Postgres::~Postgres()
{
    PQfinish(m_conn);
}

bool Postgres::Connected(std::string* error) const
{
    if (PQstatus(m_conn) == CONNECTION_OK)
        return true;
    *error = PQerrorMessage(m_conn);
    return false;
}

// The extended protocol runs exactly one statement, so a text that held two would be refused.
Outcome Postgres::Execute(const std::string& statement)
{
    return FromResult(PQexecParams(m_conn, statement.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0));
}

namespace {

// The statement with each "?" outside quoted strings and quoted names numbered $1, $2 ...
std::string Numbered(const std::string& statement)
{
    // For example, "a = ? AND b = 'x?' AND c = ?" becomes "a = $1 AND b = 'x?' AND c = $2". A
    // doubled quote inside a string needs no special case: the first one closes the string and the
    // second opens it again at once.
    std::string numbered;
    char quote = 0;
    int n = 0;
    for (const char c : statement) {
        if (quote == 0 && c == '?') {
            numbered += "$" + std::to_string(++n);
            continue;
        }
        // Only the character that opened the quoting closes it, so an apostrophe within a
        // double-quoted name does not end the name.
        if (c == quote)
            quote = 0;
        else if (quote == 0 && (c == '\'' || c == '"'))
            quote = c;
        numbered += c;
    }
    return numbered;
}

}  // namespace

Outcome Postgres::ExecuteBound(const std::string& statement, const BoundValues& values)
{
    // The types are declared and not left to the server to infer. A value sent as text is not
    // converted the way a bare literal would be, so comparing it with an integer column is an
    // error.
    constexpr Oid kFloat8 = 701;
    constexpr Oid kText = 25;
    std::vector<Oid> types;
    std::vector<const char*> texts;
    for (const Bound& b : values) {
        types.push_back(b.number ? kFloat8 : kText);
        // These pointers lead into the caller's strings, so `values` must stay unchanged until
        // PQexecParams returns.
        texts.push_back(b.value.c_str());
    }
    return FromResult(PQexecParams(m_conn, Numbered(statement).c_str(), static_cast<int>(values.size()), types.data(),
                                   texts.data(), nullptr, nullptr, 0));
}

Outcome Postgres::Script(const std::string& sql)
{
    // The simple protocol accepts several statements, stops at the first that fails and returns
    // only the last result. Unless the text controls transactions itself, they run as one
    // transaction, so a failure undoes the earlier ones too.
    return FromResult(PQexec(m_conn, sql.c_str()));
}

bool Postgres::Reset(std::string* error)
{
    // The search path belongs to this session: unqualified names resolve to the new schema here,
    // while another connection would have to set it for itself.
    const Outcome o =
        Script("DROP SCHEMA IF EXISTS quenlar CASCADE; CREATE SCHEMA quenlar; SET search_path TO quenlar;");
    if (!o.ok)
        *error = o.error;
    return o.ok;
}

// ---- MariaDB --------------------------------------------------------------------------------

namespace {

constexpr int kMariaDbPort = 3306;

// Whether the port can still be bound on `address` (the server might race us for it; then
// its start fails and the next address is tried).
bool PortFree(const std::string& address)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // Without this option, connections of an earlier server that linger after closing would make
    // the port look taken.
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(kMariaDbPort);
    const bool free = ::inet_pton(AF_INET, address.c_str(), &a.sin_addr) == 1 &&
                      ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return free;
}

QString MariaDbProgram(const QString& name)
{
    // The server program often sits in /usr/sbin, which an ordinary user's PATH may leave out.
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin"}) : onPath;
}

// Whether the server takes root's login on its socket yet.
bool Answers(const std::string& socket)
{
    // mysql_init allocates the handle, so it is closed whether or not the login succeeds.
    MYSQL* conn = mysql_init(nullptr);
    const bool answered = mysql_real_connect(conn, "localhost", "root", nullptr, nullptr, 0, socket.c_str(), 0);
    mysql_close(conn);
    return answered;
}

}  // namespace

MariaDbServer::MariaDbServer() = default;

MariaDbServer::~MariaDbServer()
{
    // Also right after an explicit Stop or a Start that failed: nothing is shut down unless
    // m_running is set, and resetting empty pointers does nothing.
    Stop();
}

std::string MariaDbServer::Socket() const
{
    return m_dir ? m_dir->filePath("sock").toStdString() : std::string();
}

bool MariaDbServer::Start(std::string* error)
{
    const QString installDb = MariaDbProgram("mariadb-install-db");
    if (installDb.isEmpty() || MariaDbProgram("mariadbd").isEmpty()) {
        *error = "no mariadb-install-db or mariadbd found (Debian package mariadb-server)";
        return false;
    }
    // The socket's path must be short (a Unix socket's name has at most 107 bytes). "tmp"
    // holds the server's own temporary files: servers sharing /tmp clash over their names.
    if (!MakeServerFolder("quenlar-mariadb", "mysql", {"tmp"}, &m_dir, &m_user, error))
        return false;
    // The "normal" method gives root an empty password. Socket authentication would admit only the
    // system's root user, while the clients here log in as root from whatever account runs the
    // tests. --no-defaults must stay first, as MariaDB's programs accept it only there.
    const QStringList command =
        AsUser(m_user, installDb,
               {"--no-defaults", "--datadir=" + m_dir->filePath("data"), "--tmpdir=" + m_dir->filePath("tmp"),
                "--auth-root-authentication-method=normal", "--skip-test-db", "--skip-name-resolve"});
    const Run install = RunProgram(command.first(), command.mid(1));
    if (!install.finished || install.exitCode != 0) {
        *error = "mariadb-install-db failed:\n" + install.out + install.err;
        return false;
    }
    // Kept as the error only if no address gets as far as a start. Once StartOn fails, its message
    // replaces this one, and the last such message is reported.
    std::string why = "port " + std::to_string(kMariaDbPort) + " is taken on every address tried";
    for (int n = 1; n <= 9; ++n) {
        const std::string address = "127.42.0." + std::to_string(n);
        if (PortFree(address) && StartOn(address, &why))
            return true;
    }
    *error = why;
    return false;
}

bool MariaDbServer::StartOn(const std::string& address, std::string* error)
{
    const QString log = m_dir->filePath("server.log");
    // A log left by an attempt on another address would otherwise turn up in this attempt's error.
    QFile::remove(log);
    const QStringList command = AsUser(m_user, MariaDbProgram("mariadbd"),
           {"--no-defaults", "--datadir=" + m_dir->filePath("data"), "--tmpdir=" + m_dir->filePath("tmp"),
            "--socket=" + QString::fromStdString(Socket()),
            "--pid-file=" + m_dir->filePath("server.pid"), "--log-error=" + log,
            "--bind-address=" + QString::fromStdString(address), "--port=" + QString::number(kMariaDbPort),
            "--skip-name-resolve", "--skip-log-bin", "--innodb-buffer-pool-size=32M", "--innodb-flush-log-at-trx-commit=0",
            "--innodb-doublewrite=0", "--max-connections=50", "--table-open-cache=200", "--open-files-limit=1024"});
    m_server = std::make_unique<QProcess>();
    m_server->setProgram(command.first());
    m_server->setArguments(command.mid(1));
    m_server->setStandardInputFile(QProcess::nullDevice());
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server->setStandardOutputFile(QProcess::nullDevice());
    // Ends with the test, even one killed for its time: the signal goes on to the server.
    m_server->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Linux ties the death signal set above to the thread that starts the process, not to the
    // whole program, so that thread has to live as long as the server is needed.
    m_server->start();
    if (!m_server->waitForStarted(10000)) {
        *error = "cannot start mariadbd: " + m_server->errorString().toStdString();
        m_server.reset();
        return false;
    }
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // waitForFinished doubles as the 50 ms pause between tries and returns early if the server
        // ends. It returns false for a process that has already ended, hence the check of the
        // state before it.
        if (m_server->state() == QProcess::NotRunning || m_server->waitForFinished(50)) {
            *error = "mariadbd ended:\n" + ReadFile(log);
            m_server.reset();
            return false;
        }
        if (Answers(Socket())) {
            m_running = true;
            m_address = address;
            return true;
        }
    }
    *error = "mariadbd did not answer within 60 s:\n" + ReadFile(log);
    // The process must be gone before this returns, because the caller may start another server on
    // the same data directory.
    m_server->kill();
    m_server->waitForFinished(5000);
    m_server.reset();
    return false;
}

void MariaDbServer::Stop()
{
    if (m_running) {
        MariaDb root(*this);
        // The request goes over SQL because m_server may be runuser and not mariadbd itself; the
        // statement reaches the server in both cases. A process still there after 30 seconds is
        // killed.
        root.Execute("SHUTDOWN");
        if (!m_server->waitForFinished(30000)) {
            m_server->kill();
            m_server->waitForFinished(5000);
        }
    }
    m_running = false;
    m_server.reset();
    m_dir.reset();
}

MariaDb::MariaDb(const MariaDbServer& server, const std::string& database) : m_conn(mysql_init(nullptr))
{
    // The character set is applied during the connect, so it has to be chosen before it.
    mysql_options(m_conn, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    m_connected = server.Running() &&
                  mysql_real_connect(m_conn, "localhost", "root", nullptr, database.empty() ? nullptr : database.c_str(),
                                     0, server.Socket().c_str(), CLIENT_MULTI_RESULTS) != nullptr;
}

MariaDb::~MariaDb()
{
    mysql_close(m_conn);
}

bool MariaDb::Connected(std::string* error) const
{
    if (m_connected)
        return true;
    *error = mysql_error(m_conn);
    return false;
}

// A text of more than one statement is refused unless `many`; the rows are those of the last
// statement that gave rows.
Outcome MariaDb::Run(const std::string& sql, bool many)
{
    Outcome o;
    if (!m_connected) {
        o.error = mysql_error(m_conn);
        return o;
    }
    // Set on every call because the option stays with the connection: a Script would otherwise
    // leave several statements allowed for the next Execute.
    mysql_set_server_option(m_conn, many ? MYSQL_OPTION_MULTI_STATEMENTS_ON : MYSQL_OPTION_MULTI_STATEMENTS_OFF);
    if (mysql_real_query(m_conn, sql.data(), sql.size()) != 0) {
        o.error = mysql_error(m_conn);
        return o;
    }
    int status = 0;
    // Every result has to be fetched, even those that are not kept, or the connection refuses the
    // next query as out of order. mysql_next_result gives 0 for another result, -1 at the end and
    // a positive number for an error.
    do {
        MYSQL_RES* res = mysql_store_result(m_conn);
        if (res) {
            // Clearing here, and not for statements without rows, makes the last rows win: "SELECT
            // 1; SELECT 2; DELETE FROM t" ends with the row of SELECT 2.
            o.columns.clear();
            o.rows.clear();
            const unsigned fields = mysql_num_fields(res);
            const MYSQL_FIELD* field = mysql_fetch_fields(res);
            for (unsigned c = 0; c < fields; ++c)
                o.columns.emplace_back(field[c].name);
            while (MYSQL_ROW row = mysql_fetch_row(res)) {
                // The lengths keep values that contain zero bytes whole; a null pointer stands for
                // SQL NULL.
                const unsigned long* lengths = mysql_fetch_lengths(res);
                Row r;
                for (unsigned c = 0; c < fields; ++c)
                    r.emplace_back(row[c] ? std::string(row[c], lengths[c]) : std::string("NULL"));
                o.rows.push_back(std::move(r));
            }
            mysql_free_result(res);
        } else if (mysql_field_count(m_conn) != 0) {
            // No result although the statement has columns means that fetching the rows failed.
            // With no columns it was a statement such as INSERT, which is no error.
            o.error = mysql_error(m_conn);
            return o;
        }
        status = mysql_next_result(m_conn);
    } while (status == 0);
    if (status > 0) {
        o.error = mysql_error(m_conn);
        return o;
    }
    o.ok = true;
    return o;
}

Outcome MariaDb::Execute(const std::string& statement)
{
    return Run(statement, false);
}

Outcome MariaDb::Script(const std::string& sql)
{
    return Run(sql, true);
}

bool MariaDb::Reset(std::string* error)
{
    // USE selects the new database for this connection only.
    const Outcome o = Script("DROP DATABASE IF EXISTS quenlar; CREATE DATABASE quenlar; USE quenlar;");
    if (!o.ok)
        *error = o.error;
    return o.ok;
}

// ---- SQLite ---------------------------------------------------------------------------------

Sqlite::Sqlite()
{
    std::string ignored;
    Reset(&ignored);
}

Sqlite::~Sqlite()
{
    sqlite3_close(m_db);
}

bool Sqlite::Reset(std::string* error)
{
    // An in-memory database ends with its connection, so closing and reopening empties it. Closing
    // works only when no statement is left open, which is why Run finalizes on each way out.
    // Closing a null handle does nothing.
    sqlite3_close(m_db);
    m_db = nullptr;
    if (sqlite3_open(":memory:", &m_db) != SQLITE_OK) {
        *error = sqlite3_errmsg(m_db);
        return false;
    }
    // SQLite leaves foreign keys unchecked by default, and the setting belongs to the connection,
    // so each reopening needs it again.
    const Outcome o = Script("PRAGMA foreign_keys = ON;");
    if (!o.ok)
        *error = o.error;
    return o.ok;
}

namespace {

// One value to each placeholder, in order; a number is read from its text.
bool Bind(sqlite3_stmt* stmt, const BoundValues& values, std::string* error)
{
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(values.size())) {
        *error = std::to_string(sqlite3_bind_parameter_count(stmt)) + " placeholders for " +
                 std::to_string(values.size()) + " values";
        return false;
    }
    int at = 0;
    for (const Bound& b : values) {
        // SQLite numbers placeholders from 1, so the counter is raised before its first use.
        ++at;
        int rc;
        if (b.number) {
            double number = 0;
            const char* end = b.value.data() + b.value.size();
            // The whole text has to be read: "1.5" passes, while "12abc" stops at the "a" and is
            // refused. from_chars ignores the locale and skips no leading spaces, so " 5" is
            // refused too.
            if (const auto [stop, ec] = std::from_chars(b.value.data(), end, number);
                ec != std::errc() || stop != end) {
                *error = "not a number: " + b.value;
                return false;
            }
            rc = sqlite3_bind_double(stmt, at, number);
        } else {
            // SQLITE_TRANSIENT makes SQLite copy the text at once, so the statement does not
            // depend on the caller's string.
            rc = sqlite3_bind_text(stmt, at, b.value.data(), static_cast<int>(b.value.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            *error = sqlite3_errstr(rc);
            return false;
        }
    }
    return true;
}

}  // namespace

Outcome Sqlite::Execute(const std::string& statement)
{
    return Run(statement, nullptr);
}

Outcome Sqlite::ExecuteBound(const std::string& statement, const BoundValues& values)
{
    return Run(statement, &values);
}

// Binds `values` where given, one to each placeholder; without them a placeholder reads NULL.
Outcome Sqlite::Run(const std::string& statement, const BoundValues* values)
{
    Outcome o;
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, statement.c_str(), -1, &stmt, &tail) != SQLITE_OK) {
        o.error = sqlite3_errmsg(m_db);
        return o;
    }
    // A text that is empty or holds only comments compiles without an error but gives no
    // statement.
    if (!stmt) {
        o.error = "no statement";
        return o;
    }
    // SQLite compiles only the first statement and points `tail` at what follows it. "SELECT 1; "
    // leaves a space and passes; "SELECT 1; SELECT 2" leaves " SELECT 2" and is refused before
    // anything has run.
    const std::string rest = tail ? tail : "";
    if (!std::all_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isspace(c); })) {
        sqlite3_finalize(stmt);
        o.error = "more than one statement";
        return o;
    }
    if (values && !Bind(stmt, *values, &o.error)) {
        sqlite3_finalize(stmt);
        return o;
    }
    // Names are taken before the first step, so a query without rows still reports its columns.
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        o.columns.emplace_back(sqlite3_column_name(stmt, c));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // The text lives only until the next step, so it is copied into the row right away.
            const unsigned char* text = sqlite3_column_text(stmt, c);
            row.emplace_back(
                sqlite3_column_type(stmt, c) == SQLITE_NULL || !text ? "NULL" : reinterpret_cast<const char*>(text));
        }
        o.rows.push_back(std::move(row));
    }
    o.ok = rc == SQLITE_DONE;
    // Read before the statement is finalized, while the message still belongs to the failed step.
    if (!o.ok)
        o.error = sqlite3_errmsg(m_db);
    sqlite3_finalize(stmt);
    return o;
}

Outcome Sqlite::Script(const std::string& sql)
{
    Outcome o;
    char* message = nullptr;
    // Runs the statements in turn and stops at the first failure. Without a callback the rows are
    // dropped, so this Outcome has no columns or rows, unlike Script on the other engines.
    o.ok = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (message) {
        o.error = message;
        // SQLite allocated the message, so it has to be released with SQLite's own function.
        sqlite3_free(message);
    }
    return o;
}

// ---- VBScript -------------------------------------------------------------------------------

namespace {

QString WinePrefix()
{
    return qEnvironmentVariable("QUENLAR_WINEPREFIX");
}

}  // namespace

// Only looks and starts nothing, and stops at the first thing missing, so the error names the one
// to put right first.
bool VbScriptReady(std::string* error)
{
    if (QStandardPaths::findExecutable("wine").isEmpty()) {
        *error = "wine is not installed (Debian package wine)";
        return false;
    }
    const QString prefix = WinePrefix();
    if (prefix.isEmpty()) {
        *error = "QUENLAR_WINEPREFIX is not set: run the VBScript tests with ctest, whose fixture makes the prefix";
        return false;
    }
    if (!QFile::exists(prefix + "/drive_c/windows")) {
        *error = "no Wine prefix in " + prefix.toStdString() + " (made by the test wine_prefix_create)";
        return false;
    }
    return true;
}

// No Mono and no Gecko: Wine would offer to download them, and cscript needs neither. On a
// loaded machine Wine 8's cscript now and then ends at once, printing nothing, with status 0
// (about one run in fifty with every core busy): a run that printed nothing is tried twice
// more. A page that cannot run prints nothing every time, so it still reads as nothing.
Run RunVbScript(const std::string& script)
{
    // A folder of its own for each call, which is also the working directory, so the script is
    // found by its bare name; it is removed on return.
    QTemporaryDir dir;
    WriteFile(dir.filePath("page.vbs"), script);
    Run run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        run = RunProgram("wine", {"cscript", "//nologo", "page.vbs"}, dir.path(),
                         {"WINEPREFIX=" + WinePrefix(), "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="});
        // Only a run that finished with status 0 and printed nothing is repeated; output, a
        // failure or a timeout counts at once. If the first run is silent and the second prints,
        // the second is returned.
        if (!run.finished || run.exitCode != 0 || !run.out.empty())
            break;
    }
    return run;
}

// Listens on loopback but never accepts. The kernel completes connections into the waiting queue,
// so a client connects and then gets no answer.
SilentPort::SilentPort()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_fd, 8);
    // The port was left at 0 for the bind, which lets the system choose a free one; getsockname
    // reads back which it was.
    socklen_t n = sizeof a;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n);
    m_port = ntohs(a.sin_port);
}

SilentPort::~SilentPort() { ::close(m_fd); }

}  // namespace engines
