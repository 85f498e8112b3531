#include "framework/qt/TextBoundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace fw::qt {

namespace {

QTextBoundaryFinder::BoundaryType FinderType(QAccessible::TextBoundaryType boundary)
{
    switch (boundary) {
    case QAccessible::CharBoundary:
        return QTextBoundaryFinder::Grapheme;
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default:
        return QTextBoundaryFinder::Line;
    }
}

// Where one segment ends and the next starts: a word's edge, not a break inside a run of
// punctuation; a mandatory line break, not a wrap opportunity.
bool AtEdge(const QTextBoundaryFinder& finder, QAccessible::TextBoundaryType boundary)
{
    const QTextBoundaryFinder::BoundaryReasons reasons = finder.boundaryReasons();
    switch (boundary) {
    case QAccessible::WordBoundary:
        return reasons.testAnyFlags(QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        return reasons.testFlag(QTextBoundaryFinder::MandatoryBreak);
    default:
        return finder.isAtBoundary();
    }
}

struct Segment {
    qsizetype start;
    qsizetype end;
};

// The segment holding `pos` (0 <= pos < length). Each step moves the finder on, and a -1
// from it (where it would stay) ends the walk.
Segment SegmentAt(QTextBoundaryFinder& finder, QAccessible::TextBoundaryType boundary, qsizetype pos, qsizetype length)
{
    qsizetype start = pos;
    finder.setPosition(start);
    while (start > 0 && !AtEdge(finder, boundary))
        start = finder.toPreviousBoundary();
    start = std::max<qsizetype>(start, 0);
    finder.setPosition(start);
    qsizetype end = finder.toNextBoundary();
    while (end > 0 && end < length && !AtEdge(finder, boundary))
        end = finder.toNextBoundary();
    return {start, end > 0 ? end : length};
}

}  // namespace

QString TextAround(const QString& text, int offset, QAccessible::TextBoundaryType boundary, TextSide side,
                   int* startOffset, int* endOffset)
{
    const qsizetype length = text.size();
    const auto answer = [&](qsizetype start, qsizetype end) {
        *startOffset = static_cast<int>(start);
        *endOffset = static_cast<int>(end);
        return text.mid(start, end - start);
    };
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return {};
    }
    if (length == 0)
        return answer(0, 0);

    QTextBoundaryFinder finder(FinderType(boundary), text);
    Segment at{length, length};  // a character at the end of the text is empty
    if (boundary == QAccessible::NoBoundary)
        at = {0, length};
    else if (offset < length || boundary != QAccessible::CharBoundary)
        at = SegmentAt(finder, boundary, std::min<qsizetype>(offset, length - 1), length);
    switch (side) {
    case TextSide::Before:
        if (at.start == 0)
            return answer(0, 0);
        return answer(SegmentAt(finder, boundary, at.start - 1, length).start, at.start);
    case TextSide::After:
        if (at.end == length)
            return answer(length, length);
        return answer(at.end, SegmentAt(finder, boundary, at.end, length).end);
    case TextSide::At:
        break;
    }
    return answer(at.start, at.end);
}

}  // namespace fw::qt
