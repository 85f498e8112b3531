// Short constructors that keep the template tables in res/ readable: one line per control,
// with the styles each kind of control carries by default.
#pragma once

#include "framework/Template.h"

namespace fw::tpl {

// Single-line edit with border, horizontal scrolling and a tab stop.
inline ControlTemplate Edit(int id, Rect r, unsigned extra = 0)
{
    return {id, ControlKind::Edit, "", r, kTabStop | kBorder | kAutoHScroll | extra, {}, {}};
}

inline ControlTemplate Button(int id, std::string_view text, Rect r, unsigned extra = 0)
{
    return {id, ControlKind::PushButton, text, r, kTabStop | extra, {}, {}};
}

inline ControlTemplate DefButton(int id, std::string_view text, Rect r)
{
    return {id, ControlKind::PushButton, text, r, kTabStop | kDefault, {}, {}};
}

inline ControlTemplate Check(int id, std::string_view text, Rect r, unsigned style = kTabStop)
{
    return {id, ControlKind::CheckBox, text, r, style, {}, {}};
}

// Automatic radio button; pass kGroup on the first of a group.
inline ControlTemplate Radio(int id, std::string_view text, Rect r, unsigned style = kTabStop)
{
    return {id, ControlKind::RadioButton, text, r, style, {}, {}};
}

inline ControlTemplate Label(std::string_view text, Rect r, unsigned style = 0, int id = kStaticId)
{
    return {id, ControlKind::Static, text, r, style, {}, {}};
}

inline ControlTemplate GroupBox(std::string_view text, Rect r)
{
    return {kStaticId, ControlKind::GroupBox, text, r, 0, {}, {}};
}

inline ControlTemplate IconCtl(Rect r)
{
    return {kStaticId, ControlKind::Icon, "", r, 0, {}, {}};
}

inline ControlTemplate ListBox(int id, Rect r, unsigned extra = 0)
{
    return {id, ControlKind::ListBox, "", r, kTabStop | kBorder | kVScroll | extra, {}, {}};
}

inline ControlTemplate ComboList(int id, Rect r, std::vector<std::string_view> items, unsigned extra = 0)
{
    return {id, ControlKind::ComboBox, "", r, kTabStop | kDropDownList | extra, std::move(items), {}};
}

inline ControlTemplate ListView(int id, Rect r)
{
    return {id, ControlKind::ListView, "", r, kTabStop | kBorder | kReport, {}, {}};
}

inline ControlTemplate UpDown(int id, std::string_view text, Rect r, unsigned style)
{
    return {id, ControlKind::UpDown, text, r, style, {}, {}};
}

// A separator line between menu items.
inline MenuItem MenuSeparator()
{
    return {};
}

// The control with a name of its own for screen readers.
inline ControlTemplate Named(ControlTemplate c, std::string_view name)
{
    c.name = name;
    return c;
}

}  // namespace fw::tpl
