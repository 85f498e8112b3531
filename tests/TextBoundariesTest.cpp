// The character, word, sentence and line around an offset, as screen readers ask for them at
// each caret move: right at every offset, and back at once.
#include "framework/qt/TextBoundaries.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using fw::qt::TextAround;
using fw::qt::TextSide;

using Answer = std::tuple<std::string, int, int>;  // the text, its start and end

Answer Around(const QString& text, int offset, QAccessible::TextBoundaryType boundary, TextSide side)
{
    int start = -2, end = -2;
    const QString got = TextAround(text, offset, boundary, side, &start, &end);
    return {got.toStdString(), start, end};
}

// The edges between segments: every position the finder stops at whose reasons say a
// segment ends or starts there, and the two ends of the text.
std::vector<int> Edges(const QString& text, QAccessible::TextBoundaryType boundary)
{
    const int length = static_cast<int>(text.size());
    if (boundary == QAccessible::NoBoundary)
        return {0, length};
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Line;
    QTextBoundaryFinder::BoundaryReasons wanted = QTextBoundaryFinder::MandatoryBreak;
    if (boundary == QAccessible::CharBoundary) {
        type = QTextBoundaryFinder::Grapheme;
        wanted = QTextBoundaryFinder::BreakOpportunity;
    } else if (boundary == QAccessible::WordBoundary) {
        type = QTextBoundaryFinder::Word;
        wanted = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    } else if (boundary == QAccessible::SentenceBoundary) {
        type = QTextBoundaryFinder::Sentence;
        wanted = QTextBoundaryFinder::BreakOpportunity;
    }
    QTextBoundaryFinder finder(type, text);
    std::vector<int> edges{0};
    for (qsizetype p = finder.toNextBoundary(); p != -1; p = finder.toNextBoundary())
        if (p == length || (finder.boundaryReasons() & wanted))
            edges.push_back(static_cast<int>(p));
    return edges;
}

Answer Expected(const QString& text, int offset, QAccessible::TextBoundaryType boundary, TextSide side)
{
    const int length = static_cast<int>(text.size());
    if (offset < 0 || offset > length)
        return {"", -1, -1};
    if (length == 0)
        return {"", 0, 0};
    const std::vector<int> edges = Edges(text, boundary);
    const auto segment = [&](int from, int to) { return Answer{text.mid(from, to - from).toStdString(), from, to}; };
    int atStart = length, atEnd = length;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const bool last = i + 2 == edges.size();
        if (edges[i] <= offset && (offset < edges[i + 1] || (last && boundary != QAccessible::CharBoundary))) {
            atStart = edges[i];
            atEnd = edges[i + 1];
        }
    }
    if (side == TextSide::At)
        return segment(atStart, atEnd);
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        if (side == TextSide::Before && edges[i + 1] == atStart)
            return segment(edges[i], atStart);
        if (side == TextSide::After && edges[i] == atEnd)
            return segment(atEnd, edges[i + 1]);
    }
    return side == TextSide::Before ? Answer{"", atStart, atStart} : Answer{"", length, length};
}

const char* const kTexts[] = {
    "", "$conn", "'x'", "#a", "%>", "(a)", "张三，李四。", "a😀b👍🏽c", "•••", "a\r\nb\r\n", "ab. Cd! e",
};
const QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::LineBoundary, QAccessible::NoBoundary,
};
const TextSide kSides[] = {TextSide::Before, TextSide::At, TextSide::After};

TEST(TextBoundaries, EverySegmentAtEveryOffsetAndBackAtOnce)
{
    QElapsedTimer timer;
    timer.start();
    for (const char* utf8 : kTexts) {
        const QString text = QString::fromUtf8(utf8);
        for (int offset = -1; offset <= text.size() + 1; ++offset)
            for (QAccessible::TextBoundaryType boundary : kBoundaries)
                for (TextSide side : kSides)
                    EXPECT_EQ(Around(text, offset, boundary, side), Expected(text, offset, boundary, side))
                        << '"' << utf8 << "\" offset " << offset << " boundary " << boundary << " side "
                        << static_cast<int>(side);
    }
    EXPECT_LT(timer.elapsed(), 1000);
}

struct LiteralCase {
    const char* text;
    int offset;
    QAccessible::TextBoundaryType boundary;
    TextSide side;
    Answer expected;
};

const LiteralCase kLiterals[] = {
    {"$conn", 0, QAccessible::WordBoundary, TextSide::At, {"$", 0, 1}},
    {"$conn", 1, QAccessible::WordBoundary, TextSide::At, {"conn", 1, 5}},
    {"$conn", 5, QAccessible::WordBoundary, TextSide::At, {"conn", 1, 5}},
    {"$conn", 0, QAccessible::WordBoundary, TextSide::Before, {"", 0, 0}},
    {"$conn", 0, QAccessible::WordBoundary, TextSide::After, {"conn", 1, 5}},
    {"$conn", 3, QAccessible::WordBoundary, TextSide::Before, {"$", 0, 1}},
    {"$conn", 5, QAccessible::CharBoundary, TextSide::At, {"", 5, 5}},
    {"$conn", 5, QAccessible::CharBoundary, TextSide::Before, {"n", 4, 5}},
    {"$conn", 6, QAccessible::WordBoundary, TextSide::At, {"", -1, -1}},
    {"$conn", -1, QAccessible::CharBoundary, TextSide::After, {"", -1, -1}},
    {"•••", 0, QAccessible::WordBoundary, TextSide::At, {"•••", 0, 3}},
    {"•••", 0, QAccessible::CharBoundary, TextSide::At, {"•", 0, 1}},
    {"a\r\nb", 1, QAccessible::LineBoundary, TextSide::At, {"a\r\n", 0, 3}},
    {"a\r\nb", 2, QAccessible::LineBoundary, TextSide::At, {"a\r\n", 0, 3}},
    {"a\r\nb", 4, QAccessible::LineBoundary, TextSide::At, {"b", 3, 4}},
    {"a\r\nb", 4, QAccessible::LineBoundary, TextSide::Before, {"a\r\n", 0, 3}},
    {"a\r\nb", 0, QAccessible::LineBoundary, TextSide::After, {"b", 3, 4}},
    {"a\r\nb", 2, QAccessible::NoBoundary, TextSide::At, {"a\r\nb", 0, 4}},
    {"a😀b👍🏽c", 2, QAccessible::CharBoundary, TextSide::At, {"😀", 1, 3}},
    {"a😀b👍🏽c", 5, QAccessible::CharBoundary, TextSide::At, {"👍🏽", 4, 8}},
    {"a😀b👍🏽c", 3, QAccessible::CharBoundary, TextSide::Before, {"😀", 1, 3}},
    {"ab. Cd! e", 5, QAccessible::SentenceBoundary, TextSide::At, {"Cd! ", 4, 8}},
    {"", 0, QAccessible::WordBoundary, TextSide::At, {"", 0, 0}},
};

TEST(TextBoundaries, LiteralCases)
{
    for (const LiteralCase& c : kLiterals)
        EXPECT_EQ(Around(QString::fromUtf8(c.text), c.offset, c.boundary, c.side), c.expected)
            << '"' << c.text << "\" offset " << c.offset << " boundary " << c.boundary << " side "
            << static_cast<int>(c.side);
}

// Through the edit's accessible object, as the AT-SPI bridge asks; a masked field tells its
// bullets, never what was typed.
TEST(TextBoundaries, LineEditTellsTheWordAtTheCaret)
{
    const struct {
        const char* text;
        QLineEdit::EchoMode echo;
        Answer word;
    } cases[] = {
        {"$conn", QLineEdit::Normal, {"$", 0, 1}},
        {"abc", QLineEdit::Password, {"•••", 0, 3}},
    };
    for (const auto& c : cases) {
        QLineEdit edit;
        edit.setEchoMode(c.echo);
        edit.setText(QString::fromUtf8(c.text));
        QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&edit);
        ASSERT_NE(object, nullptr);
        QAccessibleTextInterface* text = object->textInterface();
        ASSERT_NE(text, nullptr);
        int start = -2, end = -2;
        const QString word = text->textAtOffset(0, QAccessible::WordBoundary, &start, &end);
        EXPECT_EQ(Answer(word.toStdString(), start, end), c.word) << c.text;
    }
}

}  // namespace
