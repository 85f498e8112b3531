/*
 * Writes the CREATE DATABASE statement, with the name passed through QuoteName for the dialect.
 */
#include "sql/CreateDatabaseComposer.h"

CString ComposeCreateDatabase(const CreateDatabaseInput& database, Dialect dialect)
{
    return "CREATE DATABASE " + QuoteName(database.name, dialect, NameField::Name) + ";";
}
