// Opening a record set over a connection the page has already opened: one ASP line or three
// JSP lines.
#pragma once

#include "framework/CString.h"
#include "framework/Composition.h"

struct AspOpenTableInput {
    CString conn;       // the open connection object
    CString recordset;  // the record-set object
    CString sql;
    int openMode = -1;  // -1 none chosen, 0 read, 1 update
};

// The statement goes between the quotes as it stands.
fw::Composition<> ComposeAspOpenTable(const AspOpenTableInput& in);

struct JspOpenTableInput {
    CString conn;       // the open connection object
    CString statement;  // the statement object
    CString sql;
};

// The query runs through the statement object into `rs`.
fw::Composition<> ComposeJspOpenTable(const JspOpenTableInput& in);
