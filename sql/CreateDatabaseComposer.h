// The CREATE DATABASE statement, from the name the dialog collected. No window here.
#pragma once

#include "framework/CString.h"
#include "sql/Dialect.h"

struct CreateDatabaseInput {
    CString name = {};
};

CString ComposeCreateDatabase(const CreateDatabaseInput& database, Dialect dialect);
