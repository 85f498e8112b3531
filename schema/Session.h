// The one connection the program makes itself: to read a user's schema and to have the engine
// check statements. Every call returns at once; the work runs on a worker thread and its
// result comes back on the thread that made the call, from its event loop. No Qt here.
#pragma once

#include "schema/Model.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace schema {

enum class FailureKind {
    None,
    MissingDriver,  // the Qt SQL plugin is not installed; the message names the Debian package
    Login,          // wrong user or password, or no such database
    Unreachable,    // unknown host, refused port
    Timeout,        // no answer in time
    NotADatabase,   // a file that is not SQLite, or cannot be opened
    Locked,         // the SQLite file is locked
    Lost,           // the server went away while connected
    Cancelled,
    Other,
};

struct Outcome {
    FailureKind failure = FailureKind::None;
    std::string message;  // for the user, in Chinese, naming the cause; the engine's own words kept
    bool ok() const { return failure == FailureKind::None; }
};

struct CheckOutcome {
    Outcome outcome;         // a failure here means the check could not be made
    bool accepted = false;   // the engine prepared the statement with that many parameters
    std::string engineMessage;  // the engine's message when it refused the statement
};

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Connects and reads the schema; then the schema is Current() and remembered (without the
    // password) with the schema cached beside it. A call made while another is under way
    // cancels that one first.
    void Open(const ConnectionParams& params, std::function<void(const Outcome&)> done);
    // Reads the schema again on the open connection.
    void Refresh(std::function<void(const Outcome&)> done);
    // Prepares the statement without running it (nothing changes in the database). Where the
    // engine cannot prepare it without running it (PostgreSQL: anything but SELECT, INSERT,
    // UPDATE, DELETE, VALUES; a text with a semicolon before its end) the outcome is Other,
    // its message beginning "没有检查：", and accepted false.
    void Check(const std::string& statement, int parameters, std::function<void(const CheckOutcome&)> done);
    // The call under way ends at once with FailureKind::Cancelled; its work is abandoned.
    void Cancel();
    // Closes the connection; Current() becomes null.
    void Close();

    // True from a successful Open until Close or a failed Open; still true after the server
    // went away (Lost), so a Refresh may connect again.
    bool IsOpen() const;
    const ConnectionParams& Params() const;
    // The schema last read, null before the first read. Kept after the server went away
    // (then fromCache is true).
    std::shared_ptr<const Schema> Current() const;

    // Answer-time limit for connecting and each request, in milliseconds (default 10 s).
    void SetTimeout(int milliseconds);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Recent connections, newest first, from the user's configuration folder; no passwords.
std::vector<ConnectionParams> RecentConnections();
// The schema cached for these connection settings (password ignored), or null.
std::shared_ptr<const Schema> CachedSchema(const ConnectionParams& params);

}  // namespace schema
