// A statement run with bound parameters, for PHP (PDO, mysqli), JSP (PreparedStatement) and
// ASP (ADODB.Command): the statement stands in a string literal with a "?" for each value,
// and the page's variables are handed to the driver, which never reads them as SQL.
#pragma once

#include "framework/CString.h"
#include "framework/Composition.h"
#include "framework/Types.h"
#include "sql/BoundVariables.h"

#include <optional>

enum class BoundLanguage { Pdo, Mysqli, Jdbc, Ado };

// What a bound-parameter dialog collected.
struct BoundExecuteInput {
    CString conn;    // the connection variable
    CString result;  // the statement's variable (PDO) or the rows' (the others)
    CString sql;
    BoundVariables variables;  // in the order of the statement's "?"
};

// Every name must be the language's and free of the code's own statement object, the
// statement must be there and hold one "?" per variable, as the server counts them; the first
// that is not is refused, with the field to go back to. PHP names are written with their "$".
// A query (SELECT, SHOW, EXPLAIN, DESCRIBE, VALUES, TABLE) reads its rows, a WITH is written
// for rows or none, anything else is run.
fw::Composition<> ComposeBoundExecute(BoundLanguage language, const BoundExecuteInput& in);

// Where the driver of `language` reads another number of "?" in `sql` than the server (PDO's
// emulated prepares, Connector/J's client-side ones): the note shown as the text is written.
std::optional<fw::Refusal> BoundExecuteNote(BoundLanguage language, const CString& sql);

// A variable added to the list by hand, text when `isString`; refused when its name is not
// the language's.
fw::Composition<BoundVariable> ComposeBoundVariable(BoundLanguage language, const CString& name, BOOL isString);
