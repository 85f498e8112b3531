#include "sql/CreateDatabaseComposer.h"

CString ComposeCreateDatabase(const CreateDatabaseInput& database, Dialect)
{
    return "CREATE DATABASE " + database.name + ";";
}
