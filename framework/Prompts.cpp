#include "framework/Prompts.h"

#include "framework/Dialog.h"
#include "framework/Peer.h"

namespace fw {

namespace {

constexpr int kProgressDelayMs = 300;

DialogPeer* ActivePeer()
{
    CDialog* active = CDialog::ActiveDialog();
    return active ? active->Peer() : nullptr;
}

}  // namespace

CString ChooseFileToOpen(CDialog* owner, const CString& title, const CString& current)
{
    return GetBackend().ChooseFileToOpen(owner ? owner->Peer() : nullptr, title, current);
}

int AskChoice(const CString& text, const std::vector<CString>& buttons, UINT type)
{
    return GetBackend().AskChoice(ActivePeer(), text, ProgramTitle(), buttons, type);
}

BOOL WaitFor(const CString& text, const CString& cancelLabel, const std::function<void(Finish finish)>& start,
             const std::function<void()>& cancel)
{
    const bool finished =
        GetBackend().Wait(ActivePeer(), text, ProgramTitle(), cancelLabel, kProgressDelayMs, start, cancel);
    return finished ? TRUE : FALSE;
}

void SetCaption(CDialog& dialog, const CString& caption)
{
    if (DialogPeer* peer = dialog.Peer())
        GetBackend().SetCaption(*peer, caption);
}

}  // namespace fw
