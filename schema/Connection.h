// One Qt SQL connection to a user's database: connecting, reading its schema, checking a
// statement. Used only on the thread that made it (a connection belongs to its thread).
#pragma once

#include "schema/Model.h"

#include <string>
#include <vector>

namespace schema {

struct Outcome;
struct CheckOutcome;

class Connection {
public:
    Connection(const ConnectionParams& params, int timeoutMs);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Outcome Open();
    bool IsOpen() const { return m_open; }
    // Tables and views with their columns, one catalogue query for each.
    Outcome Read(Schema* schema);
    // Prepares without running; nothing in the database changes.
    CheckOutcome Check(const std::string& statement, int parameters);

    // A failure as the engine told it, before it is put for the user.
    struct Fault;

private:
    Outcome Failed(const Fault& fault, bool connected);
    bool Answers();

    ConnectionParams m_params;
    int m_timeoutMs;
    std::string m_name;
    bool m_open = false;
};

// The catalogue queries a read issues, in order: the default schema, the tables, the columns.
std::vector<std::string> CatalogueQueries(Engine engine);

// The statement with each "?" outside quotes and comments written $1, $2 ...; `count` is
// how many there were.
std::string NumberPlaceholders(const std::string& statement, int* count);

}  // namespace schema
