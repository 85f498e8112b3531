// Short constructors that keep the template tables readable: one line per control, with the
// styles each kind of control carries by default, and the menu's commands and pop-ups.
#pragma once

#include "framework/Template.h"

#include <utility>

namespace fw::tpl {

// Single-line edit with border, horizontal scrolling and a tab stop.
inline ControlTemplate Edit(int id, Rect r, unsigned extra = 0)
{
    return {.id = id, .kind = ControlKind::Edit, .rect = r, .style = kTabStop | kBorder | kAutoHScroll | extra};
}

inline ControlTemplate Button(int id, std::string_view text, Rect r, unsigned extra = 0)
{
    return {.id = id, .kind = ControlKind::PushButton, .text = text, .rect = r, .style = kTabStop | extra};
}

inline ControlTemplate DefButton(int id, std::string_view text, Rect r)
{
    return {.id = id, .kind = ControlKind::PushButton, .text = text, .rect = r, .style = kTabStop | kDefault};
}

inline ControlTemplate Check(int id, std::string_view text, Rect r, unsigned style = kTabStop)
{
    return {.id = id, .kind = ControlKind::CheckBox, .text = text, .rect = r, .style = style};
}

// Automatic radio button; pass kGroup on the first of a group.
inline ControlTemplate Radio(int id, std::string_view text, Rect r, unsigned style = kTabStop)
{
    return {.id = id, .kind = ControlKind::RadioButton, .text = text, .rect = r, .style = style};
}

inline ControlTemplate Label(std::string_view text, Rect r, unsigned style = 0, int id = kStaticId)
{
    return {.id = id, .kind = ControlKind::Static, .text = text, .rect = r, .style = style};
}

inline ControlTemplate GroupBox(std::string_view text, Rect r)
{
    return {.kind = ControlKind::GroupBox, .text = text, .rect = r};
}

inline ControlTemplate IconCtl(Rect r)
{
    return {.kind = ControlKind::Icon, .rect = r};
}

inline ControlTemplate ListBox(int id, Rect r, unsigned extra = 0)
{
    return {.id = id, .kind = ControlKind::ListBox, .rect = r, .style = kTabStop | kBorder | kVScroll | extra};
}

inline ControlTemplate ComboList(int id, Rect r, std::vector<std::string_view> items, unsigned extra = 0)
{
    return {.id = id,
            .kind = ControlKind::ComboBox,
            .rect = r,
            .style = kTabStop | kDropDownList | extra,
            .items = std::move(items)};
}

inline ControlTemplate ListView(int id, Rect r)
{
    return {.id = id, .kind = ControlKind::ListView, .rect = r, .style = kTabStop | kBorder | kReport};
}

inline ControlTemplate UpDown(int id, std::string_view text, Rect r, unsigned style)
{
    return {.id = id, .kind = ControlKind::UpDown, .text = text, .rect = r, .style = style};
}

// The control with a name of its own for screen readers.
inline ControlTemplate Named(ControlTemplate c, std::string_view name)
{
    c.name = name;
    return c;
}

// A menu command: its label and the command id it sends.
inline MenuItem MenuCommand(std::string_view label, int id)
{
    return {.label = label, .id = id};
}

// A pop-up menu: its label and its items.
inline MenuItem MenuPopup(std::string_view label, std::vector<MenuItem> children)
{
    return {.label = label, .children = std::move(children)};
}

// A separator line between menu items.
inline MenuItem MenuSeparator()
{
    return {};
}

}  // namespace fw::tpl
