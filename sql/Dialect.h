// The SQL an output is written in. Every composer of a statement takes it. Unconnected the
// builders write `Legacy`, the texts as they have always been; connected to a database they
// write its engine's dialect, which quotes the names that engine cannot read bare.
#pragma once

#include "framework/CString.h"

#include <functional>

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

// Whether the connected schema holds a table, view or column of this name (one part, as the
// catalogue spells it). The application sets it with the schema it read; unset: none known.
using KnownNames = std::function<bool(const CString& name)>;
void SetKnownNames(KnownNames known);

// What a field that takes a name may hold.
enum class NameField {
    Expression,  // a name or an expression (a column, a condition's column): count(*), a+b, t.*
    Name,        // one name only (a table, an alias, a new table's field)
};

// A typed table or column name as `dialect` writes it, part by dot-separated part: a part
// that is empty, `*` or already in quotes stands; in an Expression field a part is quoted
// when the schema holds it and the engine cannot read it bare, in a Name field whenever the
// engine cannot read it bare; all else stands as typed, and blanks around a part stay
// outside its quotes. Legacy writes every text as typed.
CString QuoteName(const CString& typed, Dialect dialect, NameField field = NameField::Expression);

// Whether the engine reads this one name (no dots) as written, unquoted: a plain identifier
// of the engine that is none of its reserved words. Legacy reads every name.
bool ReadsBare(const CString& name, Dialect dialect);
