#include "framework/Composition.h"

#include "framework/Dialog.h"
#include "framework/Pattern.h"

namespace fw {

CString RefusalText(const Refusal& refusal)
{
    CString text;
    text.LoadString(refusal.message);
    if (refusal.holes.empty())
        return text;
    std::vector<Hole> holes;
    holes.reserve(refusal.holes.size());
    for (const auto& [name, value] : refusal.holes)
        holes.emplace_back(name, value);
    return Fill(text.str(), holes);
}

void ShowRefusal(CDialog& dialog, const Refusal& refusal)
{
    AfxMessageBox(RefusalText(refusal), MB_OK | MB_ICONEXCLAMATION);
    if (refusal.control == 0 || !dialog.Peer())
        return;
    if (ControlPeer* control = dialog.Peer()->Control(refusal.control)) {
        control->SetFocus();
        control->SelectAll();
    }
}

}  // namespace fw
