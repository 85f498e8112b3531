#include "sql/InsertComposer.h"

BoundText ComposeInsert(const InsertInput& insert, Dialect dialect)
{
    const int n = insert.fields.GetSize();
    // Room for the whole statement at once, however many pairs there are: the fixed pieces,
    // the table, every field and value, a comma after each.
    int length = 32 + insert.table.GetLength();
    for (int i = 0; i < n; ++i)
        length += insert.fields[i].GetLength() + insert.values[i].GetLength() + 2;
    CString statement = "Insert into " + QuoteName(insert.table, dialect, NameField::Name) + "(";
    statement.Preallocate(length);
    for (int i = 0; i < n; ++i) {
        statement += QuoteName(insert.fields[i], dialect, NameField::Name);
        if (i < n - 1)
            statement += ",";
    }
    statement += ") values(";
    for (int i = 0; i < n; ++i) {
        statement += insert.values[i];
        if (i < n - 1)
            statement += ",";
    }
    statement += ")";
    return {std::move(statement), insert.variables};
}
