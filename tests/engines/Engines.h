// The engines the generated texts are written for, as the tests start and use them: a
// PostgreSQL server of the test's own on a Unix socket in a temporary folder, a MariaDB
// server of its own in the same way (and on a loopback address for the PHP and Java
// drivers), SQLite databases in memory, and Wine's VBScript engine.
#pragma once

#include "tests/engines/Programs.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct sqlite3;
struct st_mysql;
class QProcess;

namespace engines {

// ---- SQL ------------------------------------------------------------------------------------

using Row = std::vector<std::string>;  // a NULL value reads "NULL"
using Rows = std::vector<Row>;

struct Outcome {
    bool ok = false;
    std::string error;  // the engine's message when it refused
    std::vector<std::string> columns;
    Rows rows;
};

// A value handed to a statement's "?" in order, as a driver binds it: a number as a double
// (the text is its digits), anything else as text.
struct Bound {
    bool number = false;
    std::string value;
};
using BoundValues = std::vector<Bound>;

class SqlEngine {
public:
    virtual ~SqlEngine() = default;
    virtual const char* Name() const = 0;
    // Runs one statement as a user runs a pasted text; a text holding more than one
    // statement is refused.
    virtual Outcome Execute(const std::string& statement) = 0;
    // Runs one statement prepared with its "?" placeholders, `values` bound to them in order.
    // Engines that have no such run here refuse.
    virtual Outcome ExecuteBound(const std::string& statement, const BoundValues& values);
    // Runs statements the test writes itself (schema, rows); any number of them.
    virtual Outcome Script(const std::string& sql) = 0;
    // Starts again from an empty database.
    virtual bool Reset(std::string* error) = 0;
};

// A PostgreSQL server of the test's own: a new cluster in a temporary folder, listening only
// on a Unix socket there. As root the server runs as the user "postgres" (made by Debian's
// package), or "nobody" where there is none, since the server refuses to run as root.
class PostgresServer {
public:
    PostgresServer() = default;
    ~PostgresServer() { Stop(); }
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool Start(std::string* error);
    void Stop();
    bool Running() const { return m_running; }
    std::string ConnectionInfo(const std::string& database) const;

private:
    Run AsServerUser(const QString& tool, const QStringList& args) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_bin;
    QString m_user;  // empty: the current user
    bool m_running = false;
};

class Postgres : public SqlEngine {
public:
    // Connects to `database`; every Reset gives a new empty schema there.
    Postgres(const PostgresServer& server, const std::string& database);
    ~Postgres() override;
    Postgres(const Postgres&) = delete;
    Postgres& operator=(const Postgres&) = delete;

    bool Connected(std::string* error) const;
    const char* Name() const override { return "PostgreSQL"; }
    Outcome Execute(const std::string& statement) override;
    // The "?" outside quotes become $1, $2 ...; a number is sent as float8, a text as text.
    Outcome ExecuteBound(const std::string& statement, const BoundValues& values) override;
    Outcome Script(const std::string& sql) override;
    bool Reset(std::string* error) override;

private:
    pg_conn* m_conn = nullptr;
};

// A MariaDB server of the test's own: a new data folder in a temporary folder, a Unix socket
// there for the tests' own connections, and TCP on port 3306, the port the PHP and JSP texts
// name, on a loopback address of its own (the first free one of 127.42.0.1 to 127.42.0.9),
// so a MySQL server of the machine's on 127.0.0.1:3306 is left alone. The server keeps its
// built-in defaults (strict mode; latin1, as older MySQL servers have it), so a connection
// that does not choose its character set reads Chinese text wrong. The root user logs in by
// the socket without a password. As root the server runs as the user "mysql" (made by
// Debian's package).
class MariaDbServer {
public:
    MariaDbServer();
    ~MariaDbServer();
    MariaDbServer(const MariaDbServer&) = delete;
    MariaDbServer& operator=(const MariaDbServer&) = delete;

    bool Start(std::string* error);
    void Stop();
    bool Running() const { return m_running; }
    std::string Socket() const;
    const std::string& Address() const { return m_address; }  // where the drivers connect

private:
    bool StartOn(const std::string& address, std::string* error);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_server;
    std::string m_address;
    QString m_user;  // empty: the current user
    bool m_running = false;
};

class MariaDb : public SqlEngine {
public:
    // Connects as root by the server's socket, to `database` (none when empty); the first
    // Reset makes the database "quenlar" and uses it, every Reset empties it again.
    explicit MariaDb(const MariaDbServer& server, const std::string& database = {});
    ~MariaDb() override;
    MariaDb(const MariaDb&) = delete;
    MariaDb& operator=(const MariaDb&) = delete;

    bool Connected(std::string* error) const;
    const char* Name() const override { return "MariaDB"; }
    Outcome Execute(const std::string& statement) override;
    Outcome Script(const std::string& sql) override;
    bool Reset(std::string* error) override;

private:
    Outcome Run(const std::string& sql, bool many);

    st_mysql* m_conn = nullptr;
    bool m_connected = false;
};

// An SQLite database in memory, foreign keys enforced (SQLite's default leaves them off; a
// user who wants the constraints switches them on the same way).
class Sqlite : public SqlEngine {
public:
    Sqlite();
    ~Sqlite() override;
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    const char* Name() const override { return "SQLite"; }
    Outcome Execute(const std::string& statement) override;
    Outcome ExecuteBound(const std::string& statement, const BoundValues& values) override;
    Outcome Script(const std::string& sql) override;
    bool Reset(std::string* error) override;

private:
    Outcome Run(const std::string& statement, const BoundValues* values);

    sqlite3* m_db = nullptr;
};

// ---- VBScript -------------------------------------------------------------------------------

// Wine's VBScript engine, run by Wine's cscript in the Wine prefix that the test run makes
// before the VBScript tests and removes after them (its folder in QUENLAR_WINEPREFIX).
// Whether both are there, and if not why.
bool VbScriptReady(std::string* error);

// Runs `script` and returns what it printed. cscript reads the file in the Windows code page,
// so a script of ASCII reads as written. A script with a syntax error prints nothing and one
// that meets a run-time error prints nothing from there on, and cscript ends with 0 either
// way: judge a script by what it printed, never by its exit status.
Run RunVbScript(const std::string& script);

// A TCP port on the loopback address that takes connections into its backlog and never
// answers them: a server that never replies.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A connection to `database` on `server`, which is started at its first use (the suite keeps
// it and stops it after its last test); nullptr, with the reason in `error`, where either fails.
template <class Connection, class ServerType>
std::unique_ptr<SqlEngine> ConnectStartingServer(std::unique_ptr<ServerType>& server, const std::string& database,
                                                 std::string* error)
{
    if (!server) {
        server = std::make_unique<ServerType>();
        if (!server->Start(error))
            server->Stop();
    }
    if (!server->Running()) {
        if (error->empty())
            *error = "the server did not start";
        return nullptr;
    }
    auto db = std::make_unique<Connection>(*server, database);
    if (!db->Connected(error))
        return nullptr;
    return db;
}

}  // namespace engines
