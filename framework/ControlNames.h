// What a screen reader says for each control of a template: its name (the label that names
// it) and, for buttons that share their text with another, a description telling them apart.
// Worked out from the template alone, once per template.
#pragma once

#include "framework/Template.h"

#include <string>
#include <vector>

namespace fw {

struct ControlNaming {
    std::string name;
    std::string description;
};

// One entry per control of `t`, in template order. Edits, combo boxes, list boxes, list
// views and up-down controls are named by:
//   the label, radio button or check box just left of them on their row, in the same group
//   box, with no other control between;
//   else the static text just before them in the template, when it stands above them;
//   else the group box they stand in;
//   else, for a list, the dialog's caption.
// An up-down control takes its buddy's name. A template's own name for a control (the
// `name` field) wins over all of these. Push buttons whose text another push button
// also has are described by their group box, and by their row's named control when the
// group box alone does not tell them apart. Other controls keep their own text as their
// name (nothing to add here) and get empty entries.
std::vector<ControlNaming> NameControls(const DialogTemplate& t);

// A control text as it reads: '&' mnemonics removed ("&&" is one '&'), runs of blanks one
// blank, no blanks at the ends.
std::string ReadableText(std::string_view text, bool mnemonics = true);

}  // namespace fw
