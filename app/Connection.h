// The program's one connection to a user's database, whose schema the builders use: opening,
// reading again and closing it, each waited for with the windows answering; what the builders
// are told while it is open (the dialect, the known names, the statement checker); and the
// line the main window shows of it.
#pragma once

#include "framework/CString.h"
#include "schema/Model.h"
#include "schema/Session.h"

#include <functional>

namespace connection {

// The program's session.
schema::Session& Session();

// Connects and reads the schema (a progress box after a moment, with 取消); on success the
// builders use the new schema. A cancelled wait gives FailureKind::Cancelled.
schema::Outcome Open(const schema::ConnectionParams& params);
// Shows why opening `params` failed. Where the server or the file could not be reached and a
// schema read from them before is cached, offers it instead; true when it was taken: the
// builders use it, marked with the time it was read and with no statement checks.
bool TellOpenFailure(const schema::ConnectionParams& params, const schema::Outcome& failure);
// Reads the schema of the open connection again, or connects again where a cached schema is in
// use (a success puts the live schema in its place); nothing when neither.
schema::Outcome Refresh();
// Closes the connection and forgets a cached schema in use: the builders write as when none
// was ever open.
void Close();
// Closes the connection and ends the session, before the toolkit ends; Session() makes a
// new one.
void Shutdown();
// True while an open, a refresh or a check is waited for.
bool Busy();

// Where the schema the builders use changes (opened, read again, gone stale, taken from the
// cache, closed): sets the dialect, the known names and the statement checker, and tells the
// main window.
void SchemaChanged();

// What the main window says of the connection ("SQLite 文件 /tmp/a.db"), with the time the
// schema was read when it is not live; empty when none is open.
CString Status();
// Called by SchemaChanged; one listener (the main window), none with an empty function.
void SetStatusListener(std::function<void()> listener);

// The kind's name as the connect dialog lists it.
const char* KindName(schema::Engine engine);

}  // namespace connection
