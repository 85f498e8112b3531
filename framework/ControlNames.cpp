/*
 * Derives names and descriptions from the position, order and text of a template's controls.
 * NameControls fills in the names first, then describes the push buttons with shared texts in two
 * passes, the second of which reads those names. NameOf tries its sources from the nearest to the
 * farthest and takes the first text that is not empty. Positions are compared through Shown,
 * SameRow and GroupOf, with a few units of tolerance. No state is kept between calls.
 */
#include "framework/ControlNames.h"

#include <algorithm>
#include <map>
#include <optional>

namespace fw {

namespace {

// Where the control shows: a combo box's template height includes its dropped-down list.
Rect Shown(const ControlTemplate& c)
{
    Rect r = c.rect;
    // A combo box with a template height of 80 counts as 14 high; with the full height it could
    // seem to share a row with controls below it or to stick out of its group box.
    if (c.kind == ControlKind::ComboBox)
        r.cy = std::min(r.cy, 14);
    return r;
}

bool Contains(const Rect& outer, const Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

// The innermost group box that holds the control, or -1.
int GroupOf(const DialogTemplate& t, std::size_t i)
{
    int best = -1;
    for (std::size_t g = 0; g < t.controls.size(); ++g) {
        const ControlTemplate& box = t.controls[g];
        if (g == i || box.kind != ControlKind::GroupBox || !Contains(box.rect, Shown(t.controls[i])))
            continue;
        // A box inside the best one so far takes its place, so nested boxes give the innermost in
        // whatever order the template lists them. Of two boxes that only partly overlap, the
        // earlier stays.
        if (best < 0 || Contains(t.controls[static_cast<std::size_t>(best)].rect, box.rect))
            best = static_cast<int>(g);
    }
    return best;
}

bool Passive(const ControlTemplate& c)
{
    // LeftNeighbour passes over these, so a frame or a picture does not come between a control and
    // its label.
    return c.kind == ControlKind::GroupBox || c.kind == ControlKind::Icon;
}

// Rows overlap when the shorter one's middle lies within the other.
bool SameRow(const Rect& a, const Rect& b)
{
    const Rect& shorter = a.cy <= b.cy ? a : b;
    const Rect& taller = a.cy <= b.cy ? b : a;
    // Both sides are doubled to keep half units in whole numbers. A label at y 9, 8 high, has 26
    // here; an edit at y 7, 14 high, spans 14 to 42, so they share a row.
    const int middle2 = 2 * shorter.y + shorter.cy;
    return middle2 >= 2 * taller.y && middle2 <= 2 * (taller.y + taller.cy);
}

int VerticalOverlap(const Rect& a, const Rect& b)
{
    // Zero or less when the two have no height in common.
    return std::min(a.y + a.cy, b.y + b.cy) - std::max(a.y, b.y);
}

// These kinds are named from their surroundings; another kind gets a name only from its own name
// field.
bool Names(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::ComboBox || kind == ControlKind::ListBox ||
           kind == ControlKind::ListView || kind == ControlKind::UpDown;
}

bool Labels(const ControlTemplate& c)
{
    return (c.kind == ControlKind::Static || c.kind == ControlKind::RadioButton || c.kind == ControlKind::CheckBox) &&
           !ReadableText(c.text).empty();
}

// The control just left of control i on its row and in its group box, if any: the nearest
// of those that end left of it; of some about as near, the one sharing most of its height.
std::optional<std::size_t> LeftNeighbour(const DialogTemplate& t, std::size_t i)
{
    const Rect r = Shown(t.controls[i]);
    const int group = GroupOf(t, i);
    std::vector<std::size_t> left;
    int nearest = -1;
    for (std::size_t j = 0; j < t.controls.size(); ++j) {
        const ControlTemplate& c = t.controls[j];
        const Rect cr = Shown(c);
        // A control may reach 2 units past the left edge and still count as left of it. The test
        // of cr.x then keeps out a narrow one that starts at that edge or behind it.
        if (j == i || Passive(c) || c.kind == ControlKind::UpDown || cr.x + cr.cx > r.x + 2 || cr.x >= r.x ||
            !SameRow(cr, r) || GroupOf(t, j) != group)
            continue;
        left.push_back(j);
        nearest = std::max(nearest, cr.x + cr.cx);
    }
    std::optional<std::size_t> found;
    int foundOverlap = 0;
    for (std::size_t j : left) {
        const Rect cr = Shown(t.controls[j]);
        // With the nearest end at 60, controls ending at 52 or later compete by shared height, and
        // one ending at 51 is out. On equal overlap the earlier in the template stays.
        if (cr.x + cr.cx < nearest - 8)
            continue;
        const int overlap = VerticalOverlap(cr, r);
        if (!found || overlap > foundOverlap) {
            found = j;
            foundOverlap = overlap;
        }
    }
    return found;
}

std::string RowLabel(const DialogTemplate& t, std::size_t i)
{
    // The neighbour itself must be a label. An edit in between ends the search, so the second of
    // two edits on a row does not take the first one's label. Under kNoPrefix an '&' is part of
    // the text and is kept.
    if (const std::optional<std::size_t> left = LeftNeighbour(t, i))
        if (Labels(t.controls[*left]))
            return ReadableText(t.controls[*left].text, !(t.controls[*left].style & kNoPrefix));
    return {};
}

// True when the control is the row label of some control that takes a name.
bool NamesItsRow(const DialogTemplate& t, std::size_t label)
{
    // NameOf asks this before using a static text for the control below it, so a label that
    // belongs to its own row does not name a second control.
    for (std::size_t i = 0; i < t.controls.size(); ++i)
        if (Names(t.controls[i].kind) && LeftNeighbour(t, i) == label)
            return true;
    return false;
}

std::string NameOf(const DialogTemplate& t, std::size_t i)
{
    const ControlTemplate& c = t.controls[i];
    if (!c.name.empty())
        return std::string(c.name);
    // The buddy's name is worked out by the same rules, including its own name field. The index
    // falls by one with each call, so a chain of up-downs ends at the first control at the latest.
    if (c.kind == ControlKind::UpDown) {
        // The buddy: the control before it.
        return i > 0 && (c.style & kAutoBuddy) ? NameOf(t, i - 1) : std::string();
    }
    std::string name = RowLabel(t, i);
    if (!name.empty())
        return name;
    if (i > 0) {
        const ControlTemplate& before = t.controls[i - 1];
        // For a control at y 40, a text ending anywhere from 28 to 42 stands above it, provided
        // the two also overlap sideways.
        const bool above = before.rect.y + before.rect.cy <= c.rect.y + 2 && before.rect.y + before.rect.cy + 12 >= c.rect.y &&
                           before.rect.x < c.rect.x + c.rect.cx && before.rect.x + before.rect.cx > c.rect.x;
        if (before.kind == ControlKind::Static && above && GroupOf(t, i - 1) == GroupOf(t, i) && !NamesItsRow(t, i - 1))
            name = ReadableText(before.text, !(before.style & kNoPrefix));
        if (!name.empty())
            return name;
    }
    // A box without a title passes the search on to the box around it.
    for (int g = GroupOf(t, i); g >= 0;) {
        name = ReadableText(t.controls[static_cast<std::size_t>(g)].text);
        if (!name.empty())
            return name;
        g = GroupOf(t, static_cast<std::size_t>(g));
    }
    // A list that nothing names shows what the dialog is making.
    if (c.kind == ControlKind::ListBox || c.kind == ControlKind::ListView)
        return ReadableText(t.caption);
    return {};
}

constexpr int kBesideGap = 10;  // dialog units

}  // namespace

std::string ReadableText(std::string_view text, bool mnemonics)
{
    std::string out;
    bool blank = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (mnemonics && ch == '&') {
            // "Save && &Exit" becomes "Save & Exit": the first of a pair is skipped and the second
            // kept, while a single '&' is dropped.
            if (i + 1 < text.size() && text[i + 1] == '&')
                ++i;
            else
                continue;
        }
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            // A blank is only noted here and written before the next visible character, so blanks
            // at the end are never written and those at the start are not noted.
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += ch;
    }
    return out;
}

std::vector<ControlNaming> NameControls(const DialogTemplate& t)
{
    std::vector<ControlNaming> out(t.controls.size());
    // Counted by readable text, so "&Browse" and "Browse" are the same text.
    std::map<std::string, int> pushTexts;
    for (const ControlTemplate& c : t.controls)
        if (c.kind == ControlKind::PushButton)
            ++pushTexts[ReadableText(c.text)];

    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const ControlTemplate& c = t.controls[i];
        if (Names(c.kind) || !c.name.empty())
            out[i].name = NameOf(t, i);
    }
    // Buttons that share a text: the group box's title, then the row's named control.
    std::map<std::string, int> described;
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const ControlTemplate& c = t.controls[i];
        if (c.kind != ControlKind::PushButton || pushTexts[ReadableText(c.text)] < 2)
            continue;
        // Goes outward until a box has a title; the description stays empty if none has.
        for (int g = GroupOf(t, i); g >= 0 && out[i].description.empty(); g = GroupOf(t, static_cast<std::size_t>(g)))
            out[i].description = ReadableText(t.controls[static_cast<std::size_t>(g)].text);
        // ReadableText turns line breaks into blanks, so '\n' cannot occur in either part and two
        // different pairs cannot make the same key.
        ++described[ReadableText(c.text) + '\n' + out[i].description];
    }
    // The counts are complete before this pass starts. It changes a description only after looking
    // up that button's own key, so the keys of later buttons still match.
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const ControlTemplate& c = t.controls[i];
        if (c.kind != ControlKind::PushButton || pushTexts[ReadableText(c.text)] < 2 ||
            described[ReadableText(c.text) + '\n' + out[i].description] < 2)
            continue;
        // Only a control close beside the button says what it adds.
        const std::optional<std::size_t> left = LeftNeighbour(t, i);
        // A neighbour that ends at 100 is accepted for a button at 110, but not for one at 111.
        if (!left || t.controls[*left].rect.x + t.controls[*left].rect.cx + kBesideGap < c.rect.x)
            continue;
        // A neighbour that is no label gives the name found in the first pass. For a push button
        // without a name field that is empty, and the description stays as it was.
        std::string row = Labels(t.controls[*left]) ? ReadableText(t.controls[*left].text) : out[*left].name;
        if (row.empty())
            continue;
        out[i].description = out[i].description.empty() ? row : out[i].description + "：" + row;
    }
    return out;
}

}  // namespace fw
