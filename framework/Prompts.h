// Asking the user outside a dialog's controls: a file to open, a choice between buttons, and a
// wait for work that ends later while the windows keep answering.
#pragma once

#include "framework/CString.h"
#include "framework/Types.h"

#include <functional>
#include <vector>

class CDialog;

namespace fw {

// The file chosen in the file chooser over `owner`, starting at `current`; empty when cancelled.
CString ChooseFileToOpen(CDialog* owner, const CString& title, const CString& current);

// A message box over the active dialog, titled as AfxMessageBox titles it, with one button per
// label (the first the default); the index of the button pressed, -1 when closed otherwise.
int AskChoice(const CString& text, const std::vector<CString>& buttons, UINT type = MB_OK);

// Calls `start` with `finish`, then keeps the windows answering until `finish` is called. From
// the 300th millisecond a progress box over the active dialog shows `text` with a button
// `cancelLabel`; pressing it calls `cancel` and ends the wait at once. TRUE when `finish` ended
// it; a `finish` called after the wait has ended does nothing.
using Finish = std::function<void()>;
BOOL WaitFor(const CString& text, const CString& cancelLabel, const std::function<void(Finish finish)>& start,
             const std::function<void()>& cancel);

// Replaces the caption of the dialog's open window.
void SetCaption(CDialog& dialog, const CString& caption);

}  // namespace fw
