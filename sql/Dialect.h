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

#include <functional>

// Whether the connected schema holds a table, view or column of this name (one part, as the
// catalogue spells it). The application sets it with the schema it read; unset: none known.
using KnownNames = std::function<bool(const CString& name)>;
void SetKnownNames(KnownNames known);

// A typed table or column name as `dialect` writes it: each dot-separated part that the
// schema holds and the engine cannot read bare is quoted; all else stands as typed. Legacy
// writes every text as typed.
CString QuoteName(const CString& typed, Dialect dialect);
