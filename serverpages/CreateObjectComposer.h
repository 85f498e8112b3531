// The ASP statement that creates a server object.
#pragma once

#include "framework/CString.h"
#include "framework/Composition.h"

struct CreateObjectInput {
    CString object;          // the object variable's name
    const char* classPiece;  // what creates its class: "=Server.CreateObject(\"…\")"
};

fw::Composition<> ComposeCreateObject(const CreateObjectInput& in);
