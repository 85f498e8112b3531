/*
 * Turns a composer's refusal into a message and a focus move, or hands the composed text to the
 * dialog. TakeComposition leaves the refusal to ShowRefusal, which takes its wording from
 * RefusalText.
 */
#include "framework/Composition.h"

#include "framework/Dialog.h"
#include "framework/Pattern.h"

#include <utility>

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
    // Control 0, or a dialog that has no window now, gets the message alone.
    if (refusal.control == 0 || !dialog.Peer())
        return;
    if (ControlPeer* control = dialog.Peer()->Control(refusal.control)) {
        control->SetFocus();
        control->SelectAll();
    }
}

bool TakeComposition(CDialog& dialog, CString& text, Composition<> composition)
{
    if (const Refusal* refusal = std::get_if<Refusal>(&composition)) {
        ShowRefusal(dialog, *refusal);
        return false;
    }
    // `composition` was passed by value, so its text can be moved out.
    text = std::move(std::get<CString>(composition));
    return true;
}

}  // namespace fw
