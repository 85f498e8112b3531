// The CREATE VIEW statement, from what the dialog collected. No window here.
#pragma once

#include "framework/CString.h"
#include "framework/Types.h"
#include "sql/Dialect.h"

struct CreateViewInput {
    CString viewName = {};
    CString viewSql = {};  // the SELECT text, typed or made by the SELECT builder
    BOOL checkOption = FALSE;
};

CString ComposeCreateView(const CreateViewInput& view, Dialect dialect);
