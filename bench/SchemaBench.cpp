// Reading a large schema: 5,000 tables of 40 columns on a SQLite file and on the tests'
// MariaDB and PostgreSQL servers, by the session against a floor of the same catalogue
// queries issued by a bare QSqlQuery client of the same driver on the same thread. While the
// session reads, a timer on the caller's event loop measures its longest gap; the memory the
// schema takes is that of a copy made on the caller's thread.
#include "bench/BenchCommon.h"
#include "schema/Connection.h"
#include "schema/Session.h"
#include "tests/engines/Engines.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Builds one text of CREATE TABLE statements, loads it into each database in turn and times the
// reading of its catalogue. For each database main fills a Target and hands it to Measure, which
// alternates Floor and BySession on it and prints one line of results. The two share no
// connection, only the Target and the cache folder named by XDG_CACHE_HOME, which main must set
// before the first Measure. A server that doesn't start is reported and passed over, and a limit
// exceeded shows as (OVER) in the output, not in the exit code.
constexpr int kTables = 5000;
constexpr int kColumns = 40;

// CREATE TABLE statements of the large schema, one a line.
std::string LargeSchema()
{
    // Picked by c % 5, so c01 is varchar(40) and c05 integer; every third column is also NOT NULL,
    // which makes c03 "date NOT NULL".
    static const char* const types[] = {"integer", "varchar(40)", "numeric(10,2)", "date", "text"};
    std::string sql;
    char name[32];
    for (int t = 1; t <= kTables; ++t) {
        std::snprintf(name, sizeof name, "t%04d", t);
        sql += std::string("CREATE TABLE ") + name + " (";
        for (int c = 1; c <= kColumns; ++c) {
            std::snprintf(name, sizeof name, "c%02d", c);
            sql += std::string(c > 1 ? ", " : "") + name + " " + types[c % 5] + (c % 3 == 0 ? " NOT NULL" : "");
        }
        // Both the SQLite and the PostgreSQL loading in main cut the text at this ";\n", so it
        // must end every statement, the last included, and occur nowhere else.
        sql += ");\n";
    }
    return sql;
}

double Ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

std::size_t HeapBytes()
{
    // Large blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so the
    // sum is needed.
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
}

struct Target {
    const char* title;
    schema::ConnectionParams params;
    const char* driver;
    QString options;  // as the session sets them
};

// The floor: the same queries, every value fetched, on the calling thread.
double Floor(const Target& target)
{
    QElapsedTimer clock;
    clock.start();
    {
        // The inner scope destroys the handle and its queries before removeDatabase, which needs
        // the connection to be out of use. The next run can then add "floor" again.
        QSqlDatabase db = QSqlDatabase::addDatabase(target.driver, "floor");
        const schema::ConnectionParams& p = target.params;
        db.setDatabaseName(QString::fromStdString(p.engine == schema::Engine::Sqlite ? p.file : p.database));
        // MariaDB needs no host here: its socket path comes in the connect options.
        if (p.engine == schema::Engine::PostgreSql)
            db.setHostName(QString::fromStdString(p.host));
        db.setConnectOptions(target.options);
        if (!db.open(QString::fromStdString(p.user), QString()))
            std::fprintf(stderr, "floor: no connection\n");
        long values = 0;
        for (const std::string& sql : schema::CatalogueQueries(p.engine)) {
            QSqlQuery query(db);
            // Has to be set before exec; the driver may then skip keeping rows for scrolling back.
            query.setForwardOnly(true);
            query.exec(QString::fromStdString(sql));
            const int n = query.record().count();
            while (query.next())
                for (int c = 0; c < n; ++c)
                    values += query.value(c).isValid();
        }
        // A floor that read too little would flatter nobody but itself, so at least one value per
        // column is expected: 5000 * 40 = 200,000.
        if (values < kTables * kColumns)
            std::fprintf(stderr, "floor: %ld values only\n", values);
    }
    QSqlDatabase::removeDatabase("floor");
    return Ms(clock);
}

// A read that failed keeps tables at 0, and Measure goes by that.
struct Read {
    double ms = 0;
    double longestGapMs = 0;
    std::size_t tables = 0;
    double schemaMb = 0;
};

Read BySession(const Target& target)
{
    Read r;
    schema::Session session;
    session.SetTimeout(120000);
    std::optional<schema::Outcome> done;
    QElapsedTimer clock, gap;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    // Each tick closes one gap and opens the next. If something holds up this thread for 30 ms,
    // the tick comes late and the gap shows it.
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        r.longestGapMs = std::max(r.longestGapMs, Ms(gap));
        gap.start();
    });
    clock.start();
    gap.start();
    ticks.start();
    session.Open(target.params, [&](const schema::Outcome& o) {
        r.ms = Ms(clock);
        done = o;
    });
    // The callback sets `done` from within this loop; the ticks also wake it, about every
    // millisecond.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticks.stop();
    // Counts the stretch since the last tick too, or a stall just before the end would be missed.
    r.longestGapMs = std::max(r.longestGapMs, Ms(gap));
    if (!done->ok()) {
        std::fprintf(stderr, "%s: %s\n", target.title, done->message.c_str());
        return r;
    }
    const std::size_t before = HeapBytes();
    // The copy must still be alive at the second HeapBytes, as the difference between the two
    // readings is its size.
    auto copy = std::make_shared<schema::Schema>(*session.Current());
    r.schemaMb = (HeapBytes() - before) / 1e6;
    r.tables = copy->tables.size();
    return r;
}

// Waits for the worker to have written the schema to the cache, so the next run has the
// machine to itself; the folder is emptied first.
void AwaitCache(const schema::ConnectionParams& params)
{
    // Has no time limit, so call it only after a read that succeeded.
    while (!schema::CachedSchema(params))
        QThread::msleep(50);
}

void Measure(const Target& target, int runs)
{
    std::vector<double> floors, reads, gaps;
    Read last;
    for (int i = 0; i < runs; ++i) {
        floors.push_back(Floor(target));
        // Deletes the whole folder, so XDG_CACHE_HOME must name a throwaway one. Without this
        // AwaitCache would be satisfied by the schema of an earlier run.
        QDir(qEnvironmentVariable("XDG_CACHE_HOME")).removeRecursively();
        last = BySession(target);
        if (last.tables)
            AwaitCache(target.params);
        reads.push_back(last.ms);
        gaps.push_back(last.longestGapMs);
    }
    const double floor = bench::Median(floors), read = bench::Median(reads);
    // The worst gap of all runs, not the median, so a single stall counts; the table count and the
    // megabytes are the last run's. With a floor of 200 ms the session passes up to 300 ms.
    const double worstGap = *std::max_element(gaps.begin(), gaps.end());
    std::printf("%-11s %5zu tables  floor %8.1f ms  session %8.1f ms  %4.2fx %s  longest gap %5.1f ms %s  schema %5.1f MB %s\n",
                target.title, last.tables, floor, read, read / floor, read <= 1.5 * floor ? "(ok)  " : "(OVER)", worstGap,
                worstGap <= 50 ? "(ok)  " : "(OVER)", last.schemaMb, last.schemaMb < 50 ? "(ok)" : "(OVER)");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Unset or empty means 5; text that is no number gives 0 and is raised to 1. Measure needs at
    // least one run, since it dereferences max_element.
    const int runs = std::max(1, std::atoi(qgetenv("QUENLAR_BENCH_SCHEMA_RUNS").isEmpty() ? "5" : qgetenv("QUENLAR_BENCH_SCHEMA_RUNS").constData()));
    const std::string schemaSql = LargeSchema();
    QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    std::printf("(%d tables of %d columns; medians of %d runs; the floor connects and reads the same catalogue)\n", kTables,
                kColumns, runs);

    {
        const QString file = home.filePath("large.db");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make");
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(db);
            // One transaction for all the tables, so that SQLite doesn't commit to disk 5,000
            // times.
            q.exec("BEGIN");
            for (const QString& statement : QString::fromStdString(schemaSql).split(";\n", Qt::SkipEmptyParts))
                q.exec(statement);
            q.exec("COMMIT");
        }
        QSqlDatabase::removeDatabase("make");
        Target t{"SQLite", {}, "QSQLITE", "QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"};
        t.params.engine = schema::Engine::Sqlite;
        t.params.file = file.toStdString();
        Measure(t, runs);
    }
    {
        engines::MariaDbServer server;
        std::string error;
        if (!server.Start(&error)) {
            std::fprintf(stderr, "MariaDB: %s\n", error.c_str());
        } else {
            engines::MariaDb client(server);
            client.Reset(&error);
            const engines::Outcome made = client.Script(schemaSql);
            if (!made.ok)
                std::fprintf(stderr, "MariaDB: %s\n", made.error.c_str());
            // The socket path is given twice: in the options for Floor, and as params.host for the
            // session.
            Target t{"MariaDB", {}, "QMYSQL",
                     QString("MYSQL_OPT_CONNECT_TIMEOUT=120;MYSQL_OPT_READ_TIMEOUT=120;MYSQL_OPT_WRITE_TIMEOUT=120;UNIX_SOCKET=") +
                         QString::fromStdString(server.Socket())};
            t.params.engine = schema::Engine::MariaDb;
            t.params.host = server.Socket();
            t.params.user = "root";
            t.params.database = "quenlar";
            Measure(t, runs);
        }
    }
    {
        engines::PostgresServer server;
        std::string error;
        if (!server.Start(&error)) {
            std::fprintf(stderr, "PostgreSQL: %s\n", error.c_str());
        } else {
            engines::Postgres client(server, "postgres");
            // A few hundred tables a transaction: each table takes locks until its end.
            for (std::size_t at = 0; at < schemaSql.size();) {
                // Moves `end` past up to 250 separators, so the 5,000 tables go in 20 scripts.
                std::size_t end = at;
                for (int n = 0; n < 250 && end < schemaSql.size(); ++n)
                    end = schemaSql.find(";\n", end) + 2;
                const engines::Outcome made = client.Script(schemaSql.substr(at, end - at));
                if (!made.ok)
                    std::fprintf(stderr, "PostgreSQL: %s\n", made.error.c_str());
                at = end;
            }
            const std::string info = server.ConnectionInfo("postgres");
            Target t{"PostgreSQL", {}, "QPSQL", "connect_timeout=120"};
            t.params.engine = schema::Engine::PostgreSql;
            // Skips five characters and takes the rest up to the first space: "host=/tmp/x user=u"
            // gives "/tmp/x". The host must therefore come first in the string.
            t.params.host = info.substr(5, info.find(' ') - 5);
            t.params.user = "quenlar";
            t.params.database = "postgres";
            Measure(t, runs);
        }
    }
    return 0;
}
