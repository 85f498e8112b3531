// The SQL an output is written in. Every composer of a statement takes it. Unconnected the
// builders write `Legacy`, the texts as they have always been; connected to a database they
// write its engine's dialect, which quotes the names that engine cannot read bare.
#pragma once

#include "framework/CString.h"

enum class Dialect {
    Legacy,      // the texts as the builders have always written them
    MariaDb,     // MariaDB and MySQL: `name`
    PostgreSql,  // "name"; a name with capitals is quoted too, or the engine folds it
    Sqlite,      // "name"
};

// The dialect of the database the program is connected to; Legacy when none. The application
// sets it when it connects or closes; the builders read it when they compose.
Dialect ActiveDialect();
void SetActiveDialect(Dialect dialect);
