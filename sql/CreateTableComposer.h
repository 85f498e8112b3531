// The CREATE TABLE statement and what each column adds to it, from what the dialog
// collected. No window here.
#pragma once

#include "framework/CString.h"
#include "framework/Types.h"
#include "sql/Dialect.h"

// A column as its boxes give it.
struct TableColumnInput {
    CString field = {};
    CString type = {};  // data type with its length, e.g. char(10)
    CString defaultValue = {};
    CString check = {};
    BOOL notNull = FALSE;
    BOOL unique = FALSE;
    BOOL primaryKey = FALSE;
    BOOL foreignKey = FALSE;
    CString refTable = {};
    CString refField = {};
    CString onDelete = {};
};

// The initial ON DELETE choice, which writes no clause.
inline constexpr char kRestrict[] = "RESTRICT";

// The running lists of the columns added so far, where the dialog keeps them; a column is
// added to them in place.
struct TableLists {
    CString& definitions;  // column definitions, each ending in CR LF
    CString& primaryKeys;  // PRIMARY KEY column list
    CString& uniqueKeys;   // UNIQUE column list
    CString& foreignKeys;  // FOREIGN KEY constraints
};

// Adds the column's definition, and its name or constraint to each key list it is in.
void AddTableColumn(const TableLists& lists, const TableColumnInput& column, Dialect dialect);

struct CreateTableInput {
    const CString& table;
    const CString& definitions;
    const CString& primaryKeys;
    const CString& uniqueKeys;
    const CString& foreignKeys;
};

// The column definitions, then the PRIMARY KEY, FOREIGN KEY and UNIQUE constraints.
CString ComposeCreateTable(const CreateTableInput& table, Dialect dialect);
