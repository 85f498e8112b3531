// How the SQL composers write a value and a condition on it, and how they join a running
// list. No window here: the builders' lists of entries are in sql/RowLists.h.
#pragma once

#include "framework/CString.h"
#include "framework/Types.h"

// The value as typed, quoted as an SQL string (each quote inside it doubled), spliced in as
// a variable of the server page that will hold the statement inside a double-quoted string,
// or both (the variable's value then stands between the SQL quotes as it is). Nothing is
// trimmed.
CString RenderValue(const CString& value, BOOL isString, BOOL hostVariable);

// Appends `piece` to the running `list`, after `separator` unless the list is still empty.
// In place: a long list is neither copied nor built again.
inline void AppendSeparated(CString& list, const char* separator, const CString& piece)
{
    if (!list.IsEmpty())
        list += separator;
    list += piece;
}

// The DELETE builder's connectors: the initial "none" and the one that replaces it.
inline constexpr char kNoConnector[] = "无（第一个条件）";
inline constexpr char kAnd[] = "AND";

// IN and NOT IN, whose value is a list; IS NULL and IS NOT NULL, which take none.
bool TakesList(const CString& op);
bool TakesNoValue(const CString& op);

// The left part of a condition: field and operator joined directly, with one blank before
// IS NULL and IS NOT NULL (id>=, name IS NULL).
CString ConditionLeft(const CString& field, const CString& op);

// A whole condition on a rendered value: its left part followed directly by the value, or
// for IN and NOT IN the field, a blank, the operator and the value in parentheses.
CString ConditionText(const CString& field, const CString& op, const CString& renderedValue);
