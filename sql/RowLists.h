// What the SQL builders share: how a value marked as a string and/or a host variable is
// written, the report-style lists that show entries, and the running lists they join.
#pragma once

#include "framework/CString.h"
#include "framework/Types.h"
#include "framework/Wnd.h"

#include <initializer_list>

// The value as typed, quoted as an SQL string (each quote inside it doubled), spliced in as
// a variable of the server page that will hold the statement inside a double-quoted string,
// or both (the variable's value then stands between the SQL quotes as it is). Nothing is
// trimmed.
CString RenderValue(const CString& value, BOOL isString, BOOL hostVariable);

// Grid lines and full-row selection, then one left-aligned column of 100 pixels per heading.
void SetUpRowList(CListCtrl& list, std::initializer_list<const char*> headers);

// Appends one row; its cells from column 0 on are the given texts.
void AppendRow(CListCtrl& list, std::initializer_list<CString> texts);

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
