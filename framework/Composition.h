// What a composer gives back: the text it wrote, or why it cannot write one. A composer is a
// plain function of what a dialog collected; it shows nothing and knows no window. The dialog
// shows a refusal (ShowRefusal) and keeps its entries.
#pragma once

#include "framework/CString.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

class CDialog;

namespace fw {

// A message of the string table with its holes' values, and the control the user is sent
// back to (0: none).
struct Refusal {
    unsigned message = 0;
    std::vector<std::pair<std::string, CString>> holes = {};
    int control = 0;

    bool operator==(const Refusal&) const = default;
};

// The text (or a richer result of the composer's own), or the refusal.
template <class Text = CString>
using Composition = std::variant<Text, Refusal>;

// The message filled in, as it is shown.
CString RefusalText(const Refusal& refusal);

// Shows the refusal's message over `dialog` as a warning, then puts the focus on its control
// (an edit's text selected).
void ShowRefusal(CDialog& dialog, const Refusal& refusal);

// What the composer gave; or nullptr, the refusal shown over `dialog` (its entries stay).
template <class Text>
const Text* Accepted(CDialog& dialog, const Composition<Text>& composition)
{
    if (const Refusal* refusal = std::get_if<Refusal>(&composition)) {
        ShowRefusal(dialog, *refusal);
        return nullptr;
    }
    return &std::get<Text>(composition);
}

// The text into `text`, and true: the dialog may end. Or the refusal shown, and false.
bool TakeComposition(CDialog& dialog, CString& text, Composition<> composition);

}  // namespace fw
