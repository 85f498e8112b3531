// Runs a command beside the tests' MariaDB server: the server started with a database "shop"
// (one table) and a user who logs in with a password over TCP; the command gets where to
// connect in QUENLAR_DB_HOST, _PORT, _USER, _PASSWORD and _DATABASE. The server is stopped
// when the command ends; its exit status is this program's.
//   with_mariadb <command> [arguments...]
#include "tests/engines/Engines.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: with_mariadb <command> [arguments...]\n", stderr);
        return 2;
    }
    const char* password = "Pw-7c1f-Quenlar";
    engines::MariaDbServer server;
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "FAIL: the MariaDB server did not start: %s\n", error.c_str());
        return 1;
    }
    {
        engines::MariaDb root(server);
        const engines::Outcome made = root.Script(
            "CREATE DATABASE shop; CREATE TABLE shop.items (id INT PRIMARY KEY, name VARCHAR(20));"
            "CREATE USER 'clerk'@'%' IDENTIFIED BY '" + std::string(password) +
            "'; GRANT ALL ON shop.* TO 'clerk'@'%';");
        if (!made.ok) {
            std::fprintf(stderr, "FAIL: the fixture: %s\n", made.error.c_str());
            return 1;
        }
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUENLAR_DB_HOST", QString::fromStdString(server.Address()));
    env.insert("QUENLAR_DB_PORT", "3306");
    env.insert("QUENLAR_DB_USER", "clerk");
    env.insert("QUENLAR_DB_PASSWORD", password);
    env.insert("QUENLAR_DB_DATABASE", "shop");
    QProcess command;
    command.setProcessEnvironment(env);
    command.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    command.start(QString::fromLocal8Bit(argv[1]), args);
    if (!command.waitForStarted(-1) || !command.waitForFinished(-1)) {
        std::fputs("FAIL: the command did not run\n", stderr);
        return 1;
    }
    server.Stop();
    return command.exitStatus() == QProcess::NormalExit ? command.exitCode() : 1;
}
