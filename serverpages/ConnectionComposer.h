// The database connection texts: Access for ASP and VB, SQL Server and Oracle for ASP, MySQL
// for PHP and JSP in their legacy forms (PHP 5's mysql functions, Connector/J 5's driver
// class) and in today's (PDO and mysqli of PHP 8, a JDBC 4.2 driver).
#pragma once

#include "framework/CString.h"
#include "framework/Composition.h"
#include "framework/Types.h"

// What the Access dialog collected.
struct AccessConnectionInput {
    CString database;  // file name, or a path relative to the web site
    CString connStr;   // variable holding the connection string
    CString conn;      // connection object variable
    BOOL relativePath = FALSE;
};

// Three lines: the connection object, the connection string, the call of Open.
fw::Composition<> ComposeAccessAspConnection(const AccessConnectionInput& in);
// The connection-string name and the relative path are not used.
fw::Composition<> ComposeAccessVbConnection(const AccessConnectionInput& in);

// What a server login dialog collected; `conn` is asked for by the MySQL dialogs only (for PHP
// without the leading "$").
struct ServerLoginInput {
    CString server;
    CString user;
    CString password;
    CString database;
    CString conn;
};

fw::Composition<> ComposeSqlServerConnection(const ServerLoginInput& in);
fw::Composition<> ComposeOracleConnection(const ServerLoginInput& in);
fw::Composition<> ComposePhpMySqlConnection(const ServerLoginInput& in);
fw::Composition<> ComposeJspMySqlConnection(const ServerLoginInput& in);
fw::Composition<> ComposePdoConnection(const ServerLoginInput& in);
fw::Composition<> ComposeMysqliConnection(const ServerLoginInput& in);
fw::Composition<> ComposeJdbc4Connection(const ServerLoginInput& in);
