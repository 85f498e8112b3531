#include "tests/engines/Engines.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace engines {

// ---- PostgreSQL -----------------------------------------------------------------------------

namespace {

constexpr const char* kSuperuser = "quenlar";

// The folder of initdb and pg_ctl: Debian keeps them per major version, off the PATH.
QString PostgresBinaries()
{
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

Run PostgresServer::AsServerUser(const QString& tool, const QStringList& args) const
{
    const QString program = m_bin + "/" + tool;
    if (m_user.isEmpty())
        return RunProgram(program, args);
    return RunProgram("runuser", QStringList{"-u", m_user, "--", program} + args);
}

bool PostgresServer::Start(std::string* error)
{
    m_bin = PostgresBinaries();
    if (m_bin.isEmpty()) {
        *error = "no initdb found (Debian package postgresql)";
        return false;
    }
    // As root the server's user must reach the folder: /tmp, whatever TMPDIR says.
    const QString temp = RunningAsRoot() ? QStringLiteral("/tmp") : QDir::tempPath();
    m_dir = std::make_unique<QTemporaryDir>(temp + "/quenlar-pg-XXXXXX");
    if (!m_dir->isValid()) {
        *error = "no temporary folder";
        return false;
    }
    if (RunningAsRoot()) {
        const passwd* pw = ::getpwnam("postgres");
        if (!pw)
            pw = ::getpwnam("nobody");
        if (!pw || ::chown(QFile::encodeName(m_dir->path()).constData(), pw->pw_uid, pw->pw_gid) != 0) {
            *error = "no user to run the server as";
            return false;
        }
        m_user = QString::fromLocal8Bit(pw->pw_name);
    }
    const QString data = m_dir->filePath("data");
    const Run init =
        AsServerUser("initdb", {"-D", data, "-U", kSuperuser, "-A", "trust", "-E", "UTF8", "--no-locale", "--no-sync"});
    if (!init.finished || init.exitCode != 0) {
        *error = "initdb failed:\n" + init.out + init.err;
        return false;
    }
    // Only the socket in our folder; no TCP port, nothing written to disk that need survive.
    QFile conf(data + "/postgresql.conf");
    if (!conf.open(QIODevice::Append)) {
        *error = "cannot write postgresql.conf";
        return false;
    }
    conf.write(("\nlisten_addresses = ''\nunix_socket_directories = '" + m_dir->path().toStdString() +
                "'\nport = 5432\nfsync = off\nsynchronous_commit = off\nfull_page_writes = off\n")
                   .c_str());
    conf.close();
    const QString log = m_dir->filePath("server.log");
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
    if (m_running)
        AsServerUser("pg_ctl", {"-D", m_dir->filePath("data"), "-m", "fast", "-w", "stop"});
    m_running = false;
    m_dir.reset();
}

std::string PostgresServer::ConnectionInfo(const std::string& database) const
{
    return "host=" + m_dir->path().toStdString() + " port=5432 user=" + kSuperuser + " dbname=" + database;
}

namespace {

void Quiet(void*, const char*) {}

Outcome FromResult(PGresult* res)
{
    Outcome o;
    const ExecStatusType status = PQresultStatus(res);
    o.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!o.ok) {
        const char* primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
        o.error = primary ? primary : PQresultErrorMessage(res);
    }
    if (status == PGRES_TUPLES_OK) {
        for (int c = 0; c < PQnfields(res); ++c)
            o.columns.emplace_back(PQfname(res, c));
        for (int r = 0; r < PQntuples(res); ++r) {
            Row row;
            for (int c = 0; c < PQnfields(res); ++c)
                row.emplace_back(PQgetisnull(res, r, c) ? "NULL" : PQgetvalue(res, r, c));
            o.rows.push_back(std::move(row));
        }
    }
    PQclear(res);
    return o;
}

}  // namespace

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

Outcome Postgres::Script(const std::string& sql)
{
    return FromResult(PQexec(m_conn, sql.c_str()));
}

bool Postgres::Reset(std::string* error)
{
    const Outcome o =
        Script("DROP SCHEMA IF EXISTS quenlar CASCADE; CREATE SCHEMA quenlar; SET search_path TO quenlar;");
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
    sqlite3_close(m_db);
    m_db = nullptr;
    if (sqlite3_open(":memory:", &m_db) != SQLITE_OK) {
        *error = sqlite3_errmsg(m_db);
        return false;
    }
    const Outcome o = Script("PRAGMA foreign_keys = ON;");
    if (!o.ok)
        *error = o.error;
    return o.ok;
}

Outcome Sqlite::Execute(const std::string& statement)
{
    Outcome o;
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, statement.c_str(), -1, &stmt, &tail) != SQLITE_OK) {
        o.error = sqlite3_errmsg(m_db);
        return o;
    }
    if (!stmt) {
        o.error = "no statement";
        return o;
    }
    const std::string rest = tail ? tail : "";
    if (!std::all_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isspace(c); })) {
        sqlite3_finalize(stmt);
        o.error = "more than one statement";
        return o;
    }
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        o.columns.emplace_back(sqlite3_column_name(stmt, c));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const unsigned char* text = sqlite3_column_text(stmt, c);
            row.emplace_back(
                sqlite3_column_type(stmt, c) == SQLITE_NULL || !text ? "NULL" : reinterpret_cast<const char*>(text));
        }
        o.rows.push_back(std::move(row));
    }
    o.ok = rc == SQLITE_DONE;
    if (!o.ok)
        o.error = sqlite3_errmsg(m_db);
    sqlite3_finalize(stmt);
    return o;
}

Outcome Sqlite::Script(const std::string& sql)
{
    Outcome o;
    char* message = nullptr;
    o.ok = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (message) {
        o.error = message;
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

// No Mono and no Gecko: Wine would offer to download them, and cscript needs neither.
Run RunVbScript(const std::string& script)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("page.vbs"), script);
    return RunProgram("wine", {"cscript", "//nologo", "page.vbs"}, dir.path(),
                      {"WINEPREFIX=" + WinePrefix(), "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="});
}

}  // namespace engines
