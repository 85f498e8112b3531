// The SELECT statement and its pieces, from what the SELECT builder collected: a column, a
// table, a condition of one of the ten kinds, an IN value, and the statement from the running
// lists. No window here.
#pragma once

#include "framework/CString.h"
#include "framework/Composition.h"
#include "framework/Types.h"
#include "sql/BoundVariables.h"
#include "sql/Dialect.h"

// A column as its boxes give it.
struct ColumnInput {
    CString column = {};
    BOOL distinct = FALSE;
    CString alias = {};
};

// The column as the select list writes it.
CString ComposeColumn(const ColumnInput& column, Dialect dialect);

// A table as its boxes give it.
struct TableInput {
    CString table = {};
    CString alias = {};
};

// The table as the FROM list writes it.
CString ComposeTable(const TableInput& table, Dialect dialect);

// Appends a column, a table or an IN value to its running list.
void AppendToList(CString& list, const CString& entry, Dialect dialect);

// A condition as its boxes give it.
struct ConditionInput {
    // The kinds, in the order of the builder's m_nConditionKind values.
    enum Kind : int {
        None = -1,
        Compare = 0,
        IsNotNull = 1,
        IsNull = 2,
        Between = 3,
        NotBetween = 4,
        Like = 5,
        In = 6,
        Exists = 7,
        NotExists = 8,
        NotIn = 9,
    };

    int kind = None;
    CString column = {};
    CString op = {};  // the comparison's operator, as its box shows it
    CString compareValue = {};
    CString betweenLow = {};
    CString betweenHigh = {};
    CString likePattern = {};
    CString inList = {};  // the running IN value list, shared by IN and NOT IN
    CString subquery = {};
    BOOL hostVariable = FALSE;
    HostForm form = HostForm::Splice;
    // Placeholder form: what a nested builder put into each field, and the IN list's variables.
    FieldFill compareFill = {};
    FieldFill likeFill = {};
    FieldFill subqueryFill = {};
    BoundVariables inListVariables = {};
};

// The whole condition, its column first; in placeholder form with the variables of its "?".
// Refused when a marked value cannot be bound.
fw::Composition<BoundText> ComposeCondition(const ConditionInput& condition, Dialect dialect);

// Appends a condition to the running condition text, after "or" or "and".
void AppendCondition(CString& where, const CString& condition, BOOL orWithOthers, Dialect dialect);

// An IN value as its box gives it; marked as a host variable, it is a string.
struct InValueInput {
    CString value = {};
    BOOL hostVariable = FALSE;
    HostForm form = HostForm::Splice;
    FieldFill fill = {};  // placeholder form: what a nested builder put into the box
};

// The value as the IN list writes it. Refused when a marked value cannot be bound.
fw::Composition<BoundText> ComposeInValue(const InValueInput& value, Dialect dialect);

// The running lists, read where the builder keeps them (a long list is not copied).
struct SelectInput {
    const CString& columns;
    const CString& tables;
    const CString& where;
    const BoundVariables& whereVariables;
};

// The statement, with the variables of its "?".
BoundText ComposeSelect(const SelectInput& select, Dialect dialect);
