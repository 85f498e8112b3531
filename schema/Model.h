// A database's schema as the builders use it: plain structs, no Qt. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace schema {

enum class Engine { Sqlite, MariaDb, PostgreSql };

struct Column {
    std::string name;
    std::string type;  // as the engine's catalogue names it ("integer", "varchar(20)")
    bool nullable = true;
};

struct Table {
    std::string schemaName;  // PostgreSQL schema, MariaDB database, SQLite "main"
    std::string name;
    bool isView = false;
    std::vector<Column> columns;  // in the table's order
};

struct Schema {
    Engine engine = Engine::Sqlite;
    std::string database;       // the file for SQLite
    std::string defaultSchema;  // tables of any other schema are offered qualified
    std::vector<Table> tables;  // ordered by schema, then name
    std::int64_t readAt = 0;    // seconds since the epoch
    bool fromCache = false;     // read earlier, not from the live connection
};

// Where to connect. The password is kept in memory only: never written anywhere.
struct ConnectionParams {
    Engine engine = Engine::Sqlite;
    std::string file;  // SQLite
    std::string host;
    int port = 0;      // 0: the engine's default
    std::string user;
    std::string password;
    std::string database;
};

}  // namespace schema
