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

// Whole string literals, quotes included, for the code that runs a statement: besides the
// escapes above, a line break is written as the language spells it, and in the languages of
// server pages "%>", which would end the page's script block wherever it stands, is split.
CString PhpStringLiteral(const CString& value);   // "\r", "\n"
CString JavaStringLiteral(const CString& value);  // "\r", "\n", "%\u003e"
CString VbStringLiteral(const CString& value);    // " & vbCr & ", " & vbLf & ", "%" & ">"
