// Clipboard and skin calls, in the order a caller makes them.
#pragma once

#include "framework/CString.h"
#include "framework/Types.h"

#include <memory>

class CDialog;

namespace fw {

// The clipboard: open (FALSE when none can be had), empty, put text, close. The text goes
// on as UTF-8 and, as a second format of the same copy, in GBK. It is shared with the copy,
// not copied: the caller changes it no more (a new text is a new one). Close returns FALSE
// when the clipboard did not take the text (another program kept it), after a second try.
BOOL OpenClipboard(CDialog* owner);
void EmptyClipboard();
void SetClipboardText(std::shared_ptr<const CString> text);
BOOL CloseClipboard();

// Window skinning: started with the skin file's name before the main window exists, stopped
// after it has closed. Results do not matter: the program runs the same without a skin.
int SkinStart(int, int, const char* skinFile);
int SkinStop();

// Whether the installed fonts have a glyph for every character of the text.
BOOL FontsCanShow(const CString& text);

}  // namespace fw
