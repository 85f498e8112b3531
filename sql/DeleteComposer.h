// The DELETE statement and its condition lines, from what the DELETE builder collected. No
// window here; each value is written by ComposeEntryValue (sql/BoundVariables.h).
#pragma once

#include "framework/CString.h"
#include "sql/BoundVariables.h"
#include "sql/Dialect.h"

// A condition as its boxes give it, its value written.
struct DeleteConditionInput {
    CString field = {};
    CString op = {};
    CString value = {};      // as ComposeEntryValue wrote it
    CString connector = {};  // as its box shows it
};

// Appends the condition's line to the running lines: the first without a connector, a later
// one after the connector chosen, AND where the box still shows "none".
void AppendDeleteCondition(CString& conditions, const DeleteConditionInput& condition, Dialect dialect);

// The lines added so far, read where the builder keeps them.
struct DeleteInput {
    const CString& table;
    const CString& conditions;        // each line ending in CR LF
    const BoundVariables& variables;  // of the conditions' "?", in order
};

// The statement, with the variables of its "?".
BoundText ComposeDelete(const DeleteInput& remove, Dialect dialect);
