// One ASP line that runs a statement through an open connection.
#pragma once

#include "framework/CString.h"
#include "framework/Composition.h"

struct AspExecuteInput {
    CString conn;  // name of the open connection object
    CString sql;
};

// The statement goes between the quotes as it stands (a typed one as typed); no line break
// follows.
fw::Composition<> ComposeAspExecute(const AspExecuteInput& in);
