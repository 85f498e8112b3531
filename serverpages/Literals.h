// A typed value made safe to stand inside a string literal of the language it is written
// into: the value arrives in that language's program exactly as typed.
#pragma once

#include "framework/CString.h"

// VBScript and Visual Basic "…": a double quote is doubled.
CString VbLiteral(const CString& value);

// PHP "…": a backslash, a double quote and a dollar sign (which would start a variable) each
// take a backslash.
CString PhpLiteral(const CString& value);

// Java "…": a backslash and a double quote each take a backslash.
CString JavaLiteral(const CString& value);
