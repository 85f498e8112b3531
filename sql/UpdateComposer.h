// The UPDATE statement and the left parts of its entries, from what the UPDATE builder
// collected. No window here; each value is written by ComposeEntryValue
// (sql/BoundVariables.h).
#pragma once

#include "framework/CString.h"
#include "sql/BoundVariables.h"
#include "sql/Dialect.h"

// The left part of an assignment: the field and "=".
CString ComposeSetLeft(const CString& field, Dialect dialect);

// The left part of a condition: the field (which may hold an expression) and the operator,
// joined as ConditionLeft (sql/Values.h) joins them.
CString ComposeConditionLeft(const CString& field, const CString& op, Dialect dialect);

// The entries added so far, read where the builder keeps them.
struct UpdateInput {
    const CString& table;
    const CStringArray& setLefts;   // field and "=" of each assignment
    const CStringArray& setValues;  // written values, parallel to setLefts
    const CStringArray& condLefts;  // field and operator of each condition
    const CStringArray& condValues;
    const BoundVariables& setVariables;  // of the assignments' "?", in order
    const BoundVariables& condVariables;
};

// The statement: the assignments, then the conditions; its variables in the same order.
BoundText ComposeUpdate(const UpdateInput& update, Dialect dialect);
