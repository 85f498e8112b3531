// What the accessible objects of the controls share, and what passes between the program
// and the toolkit's AT-SPI bridge: every accessibility event, and the moves in menus.
#pragma once

#include "framework/qt/TextBoundaries.h"

#include <QAccessible>
#include <QString>

#include <algorithm>

class QMenuBar;
class QObject;

namespace fw::qt {

// What a masked field shows for `count` characters.
QString Bullets(qsizetype count);
// Whether `object` is an edit that does not show what is typed into it.
bool Masked(const QObject* object);

// A read-only text interface over the text a control shows, in one attribute run: the
// toolkit's objects report runs of length zero, at which screen readers cut the line.
class ShownTextInterface : public QAccessibleTextInterface {
public:
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = Shown();
        const qsizetype from = std::clamp<qsizetype>(startOffset, 0, shown.size());
        const qsizetype to = endOffset < 0 ? shown.size() : std::clamp<qsizetype>(endOffset, from, shown.size());
        return shown.mid(from, to - from);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    // The toolkit's own never returns at an offset 0 that does not start a word.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        return TextAround(Shown(), offset, boundary, TextSide::Before, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        return TextAround(Shown(), offset, boundary, TextSide::At, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        return TextAround(Shown(), offset, boundary, TextSide::After, startOffset, endOffset);
    }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

protected:
    virtual QString Shown() const = 0;
};

// Set on an edit while the program writes its text for a change that is told otherwise (the
// up-down's new value): screen readers are not sent the edit's text events meanwhile.
inline constexpr char kQuietTextProperty[] = "quenlarQuietText";

// Puts the program's filter before the bridge: every accessibility event passes it. Call
// once after the toolkit exists.
void FilterAccessibilityEvents();

// Tells screen readers of the moves in a menu bar's menus that the toolkit leaves untold:
// back from a sub-menu that stays open, the item it hangs from; a menu opened from the one
// beside it, its own name before its first item. Call once the menus are made.
void FollowMenus(QMenuBar* menuBar);

}  // namespace fw::qt
