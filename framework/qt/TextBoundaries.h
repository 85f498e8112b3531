// The character, word, sentence or line at, before or after an offset of a text, as screen
// readers ask for it. The toolkit's own answer never returns for an offset 0 that does not
// start a word ("$conn", a masked field's bullets).
#pragma once

#include <QAccessible>
#include <QString>

namespace fw::qt {

enum class TextSide { Before, At, After };

// Segments: a grapheme cluster; a word or the run between two words; a sentence; a line or
// paragraph with its line terminator; for NoBoundary the whole text. At: the segment holding
// `offset`; at the end of the text the last one (a character there is empty). Before: the
// segment ending where that one starts; After: the one starting where it ends. None there:
// empty, at that start (Before) or at the text's end (After). An offset outside the text:
// empty, at -1. Sets both offsets; the segment's text is returned.
QString TextAround(const QString& text, int offset, QAccessible::TextBoundaryType boundary, TextSide side,
                   int* startOffset, int* endOffset);

}  // namespace fw::qt
