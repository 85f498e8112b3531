// What the INSERT, UPDATE, DELETE and CREATE TABLE builders share: how a value marked as a
// string and/or a host variable is written, and the report-style lists that show entries.
#pragma once

#include "framework/CString.h"
#include "framework/Types.h"
#include "framework/Wnd.h"

#include <initializer_list>

// The value as typed, quoted as an SQL string, spliced in as a variable of the server page
// that will hold the statement inside a double-quoted string, or both. Nothing is trimmed
// or escaped.
CString RenderValue(const CString& value, BOOL isString, BOOL hostVariable);

// Grid lines and full-row selection, then one left-aligned column of 100 pixels per heading.
void SetUpRowList(CListCtrl& list, std::initializer_list<const char*> headers);

// Appends one row; its cells from column 0 on are the given texts.
void AppendRow(CListCtrl& list, std::initializer_list<CString> texts);

// Operators offered by the UPDATE and DELETE builders, and the connectors.
inline constexpr char kIsNull[] = "IS NULL";
inline constexpr char kIsNotNull[] = "IS NOT NULL";
inline constexpr char kNoConnector[] = "无（第一个条件）";
