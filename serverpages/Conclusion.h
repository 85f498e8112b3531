// How a code dialog's OK takes its composer's answer.
#pragma once

#include "framework/CString.h"
#include "framework/Composition.h"

class CDialog;

// The text into `code`, and true: the dialog may end. Or the refusal shown over `dialog`, its
// control focused, and false: the dialog stays as it is.
bool TakeComposition(CDialog& dialog, CString& code, fw::Composition<> composition);
