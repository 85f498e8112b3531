/*
 * Builds a CREATE TABLE statement in two stages. AddTableColumn is called for each column and
 * appends quoted names and clauses to the caller's lists; ComposeCreateTable then joins those
 * lists as they stand, so they must already be quoted and separated.
 */
#include "sql/CreateTableComposer.h"

#include "sql/Values.h"

void AddTableColumn(const TableLists& lists, const TableColumnInput& column, Dialect dialect)
{
    const CString field = QuoteName(column.field, dialect, NameField::Name);
    CString definition = field + " " + column.type;
    if (column.notNull)
        definition += " NOT NULL";
    // Written as it stands, so a text default must bring its own quotes: 'x' gives DEFAULT 'x'.
    if (!column.defaultValue.IsEmpty())
        definition += " DEFAULT " + column.defaultValue;
    if (!column.check.IsEmpty())
        definition += " CHECK(" + column.check + ")";
    definition += "\r\n";
    AppendSeparated(lists.definitions, ",", definition);

    if (column.primaryKey)
        AppendSeparated(lists.primaryKeys, ",", field);
    if (column.unique)
        AppendSeparated(lists.uniqueKeys, ",", field);
    if (column.foreignKey) {
        CString constraint = "FOREIGN KEY(" + field + ") REFERENCES " +
                             QuoteName(column.refTable, dialect, NameField::Name) + "(" +
                             QuoteName(column.refField, dialect, NameField::Name) + ")";
        // RESTRICT, the initial choice, and the empty item write no clause.
        if (!column.onDelete.IsEmpty() && column.onDelete != kRestrict)
            constraint += " ON DELETE " + column.onDelete;
        // The separator carries the comma between constraints; the one before the first comes from
        // ComposeCreateTable.
        AppendSeparated(lists.foreignKeys, "\r\n,", constraint);
    }
}

CString ComposeCreateTable(const CreateTableInput& table, Dialect dialect)
{
    CString statement =
        "CREATE TABLE " + QuoteName(table.table, dialect, NameField::Name) + "(" + table.definitions + "\t\n";
    // An empty key list writes no clause, as PRIMARY KEY() would not be valid SQL.
    if (!table.primaryKeys.IsEmpty())
        statement += ",PRIMARY KEY(" + table.primaryKeys + ")";
    if (!table.foreignKeys.IsEmpty())
        statement += "," + table.foreignKeys;
    if (!table.uniqueKeys.IsEmpty())
        statement += ",UNIQUE(" + table.uniqueKeys + ")";
    statement += ");";
    return statement;
}
