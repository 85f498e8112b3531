// The INSERT statement from the pairs the INSERT builder collected. No window here; each
// value is written by ComposeEntryValue (sql/BoundVariables.h).
#pragma once

#include "framework/CString.h"
#include "sql/BoundVariables.h"
#include "sql/Dialect.h"

// The pairs added so far, read where the builder keeps them (long lists are not copied).
struct InsertInput {
    const CString& table;
    const CStringArray& fields;      // field names, in the order of adding
    const CStringArray& values;      // written values, parallel to the fields
    const BoundVariables& variables;  // of the values' "?", in order
};

// The statement, with the variables of its "?".
BoundText ComposeInsert(const InsertInput& insert, Dialect dialect);
