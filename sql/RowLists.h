// The report-style lists that show the SQL builders' entries; the values and the running
// lists they show are written as sql/Values.h says.
#pragma once

#include "framework/CString.h"
#include "framework/Wnd.h"
#include "sql/Values.h"

#include <initializer_list>

// Grid lines and full-row selection, then one left-aligned column of 100 pixels per heading.
void SetUpRowList(CListCtrl& list, std::initializer_list<const char*> headers);

// Appends one row; its cells from column 0 on are the given texts.
void AppendRow(CListCtrl& list, std::initializer_list<CString> texts);
