/*
 * Runs the single-line and multi-line edits of a dialog, with long texts cut up or windowed, and
 * presents the single-line one to screen readers. MultiLineEdit cuts long lines into marked blocks
 * in SetText and Insert, and Text and the clipboard copy drop the marked breaks again. FieldEdit
 * gives QLineEdit only a window of a large text and keeps the rest in m_whole, so offsets in the
 * whole and in the window differ by m_beforeEnd. Its own changes run under m_own; the edit's
 * changes arrive in TextChanged, which marks m_whole stale until Whole() rejoins it. Paste
 * finishes in a callback, which allows for edits made meanwhile. EditControl makes one of the two
 * widgets and converts their text to and from CString.
 */
#include "framework/qt/EditControls.h"

#include "framework/qt/AccessibilityCore.h"
#include "framework/qt/ClipboardRead.h"
#include "framework/qt/Encoding.h"
#include "framework/qt/MimeTypes.h"
#include "framework/qt/NameList.h"
#include "framework/qt/ToolkitSettings.h"
#include "framework/qt/UpDownControls.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>

#include <climits>
#include <functional>
#include <optional>
#include <vector>

namespace fw::qt {

namespace {

void TellPasteGivenUp(QWidget* edit)
{
    // An edit whose window is not a DialogPeer gives a null cast here, and nothing is announced.
    if (auto* window = dynamic_cast<DialogPeer*>(edit->window()))
        window->AnnounceStatus(FromQString(Settings().pasteGivenUp));
}

// One entry of an edit's context menu; no name: a separator.
struct MenuEntry {
    // Serves twice: as the action's object name and as the name its icon is looked up by in the
    // theme.
    const char* name;
    const char* text;
    // UnknownKey leaves the shortcut out of the entry's text. The key is only displayed;
    // keyPressEvent does the work when it is pressed.
    QKeySequence::StandardKey key;
    // An entry not shown is left out of the menu, while one shown but not enabled appears greyed.
    bool shown;
    bool enabled;
    std::function<void()> work;
};

// An edit's context menu as the toolkit makes it, in its texts (`context`: the class they are
// translated for), except that 粘贴 is offered whatever the clipboard holds: the toolkit's own
// menu asks the clipboard's owner first, and waits on one that does not answer.
QMenu* EditMenu(QWidget* edit, const char* context, const std::vector<MenuEntry>& entries)
{
    auto* menu = new QMenu(edit);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    // The callers pop the menu up and return without waiting for it, so it has to delete itself
    // when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuEntry& entry : entries) {
        if (!entry.shown)
            continue;
        if (!entry.name) {
            // A separator at the top would divide nothing. It also goes when the entries before it
            // are hidden: a read-only edit hides undo and redo and starts with Copy.
            if (!menu->isEmpty())
                menu->addSeparator();
            continue;
        }
        QString text = QCoreApplication::translate(context, entry.text);
        if (entry.key != QKeySequence::UnknownKey && !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
            text += u'\t' + QKeySequence(entry.key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(entry.name));
        // A theme without this icon gives a null one, and the entry then keeps its text alone.
        if (const QIcon icon = QIcon::fromTheme(QLatin1String(entry.name)); !icon.isNull())
            action->setIcon(icon);
        action->setEnabled(entry.enabled);
        // The edit is the connection's context object, so the work, which captures the edit,
        // cannot run once the edit is destroyed.
        QObject::connect(action, &QAction::triggered, edit, entry.work);
    }
    return menu;
}

}  // namespace

namespace {

// Marks a block that goes on from the one before it (MultiLineEdit's pieces).
constexpr int kGoesOnProperty = QTextFormat::UserProperty + 0x51;

bool IsBreak(char16_t c)
{
    // What the document takes as the end of a block.
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1;
}

// Calls piece(run) for each run of `text` between breaks and cut(goesOn) for each break: a
// line break, or inside a line after each `length` characters (not between a surrogate pair).
template <class Piece, class Cut>
void SplitInPieces(QStringView text, qsizetype length, Piece piece, Cut cut)
{
    // `start` is where the current piece begins. With a length of 3, "abcdefg" gives abc,
    // cut(true), def, cut(true), g; a line of exactly 3 is not cut, since a cut needs a further
    // character.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (IsBreak(c)) {
            piece(text.mid(start, i - start));
            // A carriage return and line feed together are one break; without the skip the pair
            // would yield an empty line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            cut(false);
            // Taken after the skip above, so that the next piece begins past both characters of a
            // pair.
            start = i + 1;
        } else if (i - start >= length && !text[i].isLowSurrogate()) {
            // When the character due for a cut is a low surrogate, the cut waits for the next one,
            // so a piece can be one unit longer than `length`.
            piece(text.mid(start, i - start));
            cut(true);
            start = i;
        }
    }
    // The last piece has no break after it and is handed over even when empty, so there is one
    // more piece than there are cuts.
    piece(text.mid(start));
}

bool HasLongLine(QStringView text, qsizetype length)
{
    // A line of exactly `length` characters does not count as long, in step with SplitInPieces.
    // The result can still be true where no cut follows: a line one unit over whose last unit is a
    // low surrogate.
    qsizetype run = 0;
    for (QChar c : text) {
        run = IsBreak(c.unicode()) ? 0 : run + 1;
        if (run > length)
            return true;
    }
    return false;
}

// The document's text as the toolkit gives it as plain text: block ends and line separators
// as line breaks, no-break spaces as spaces.
void AsPlainText(QString& text)
{
    // Replaces one character by one, so the length and the offsets stay. Break offsets have to be
    // taken out before this step, as afterwards a piece's break looks like any other line break.
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == 0xFDD0 || u == 0xFDD1)
            c = u'\n';
        else if (u == QChar::Nbsp)
            c = u' ';
    }
}

// Where in `length` characters of the document from position `from` the breaks of pieces are.
std::vector<qsizetype> PieceBreaks(const QTextDocument* doc, int from, qsizetype length)
{
    std::vector<qsizetype> breaks;
    // The break before a block is the character just ahead of its position. A block starting
    // exactly at from + length still counts, because its break is the last character of the range;
    // the block holding `from` does not, as its break lies outside.
    for (QTextBlock b = doc->findBlock(from).next(); b.isValid() && b.position() <= from + length; b = b.next())
        if (MultiLineEdit::GoesOn(b))
            breaks.push_back(b.position() - 1 - from);
    return breaks;
}

// Leaves out the one character at each offset in `breaks`, which must be ascending and inside the
// text. "abc\ndef" with a break at 3 becomes "abcdef": 0 to 3 is copied, then copying goes on from
// 4.
QString Without(QStringView text, const std::vector<qsizetype>& breaks)
{
    QString out;
    out.reserve(text.size() - static_cast<qsizetype>(breaks.size()));
    qsizetype copied = 0;
    for (qsizetype at : breaks) {
        out.append(text.mid(copied, at - copied));
        copied = at + 1;
    }
    out.append(text.mid(copied));
    return out;
}

// A selection across pieces, its text made when a client first asks for it, then kept.
class PiecesMimeData : public QMimeData {
public:
    // Takes the selection as the document holds it, with the piece breaks still in it and their
    // offsets counted from its start.
    PiecesMimeData(QString selected, std::vector<qsizetype> breaks)
        : m_selected(std::move(selected)), m_breaks(std::move(breaks))
    {
    }
    QStringList formats() const override { return {QString::fromLatin1(kMimeTextPlain)}; }
    bool hasFormat(const QString& mimeType) const override { return mimeType == QLatin1String(kMimeTextPlain); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        if (mimeType != QLatin1String(kMimeTextPlain))
            return {};
        // The first request does the conversion and lets the raw selection go, so a large copy is
        // not held twice. The members are mutable because the toolkit asks through a const method.
        if (!m_text) {
            m_text = Without(m_selected, m_breaks);
            AsPlainText(*m_text);
            m_selected.clear();
        }
        if (type.id() == QMetaType::QString)
            return *m_text;
        return m_text->toUtf8();
    }

private:
    mutable QString m_selected;
    std::vector<qsizetype> m_breaks;
    mutable std::optional<QString> m_text;
};

}  // namespace

MultiLineEdit::MultiLineEdit(bool wantReturn, QWidget* parent) : QPlainTextEdit(parent), m_wantReturn(wantReturn)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    // The count also goes up for formatting, such as the marks SetText puts on blocks, not only
    // for changed characters.
    QObject::connect(document(), &QTextDocument::contentsChange, this, [this] { ++m_changes; });
}

// An invalid block has an empty format and answers false, so callers may pass the next() of the
// last block.
bool MultiLineEdit::GoesOn(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(kGoesOnProperty);
}

QString MultiLineEdit::Text() const
{
    QString text = toPlainText();
    // The plain text has one character for each document position, a block end included, so
    // offsets found in the document fit this string.
    const std::vector<qsizetype> breaks = PieceBreaks(document(), 0, text.size());
    return breaks.empty() ? text : Without(text, breaks);
}

// Cuts lines longer than kPiece into blocks and then marks each block that goes on from the one
// before. Text() depends on these marks to give back the text without the added breaks.
void MultiLineEdit::SetText(const QString& text)
{
    if (!HasLongLine(text, kPiece)) {
        setPlainText(text);
        return;
    }
    QString shown;
    // Room for the added breaks: at most one for each full kPiece characters.
    shown.reserve(text.size() + text.size() / kPiece + 1);
    std::vector<int> goingOn;  // block numbers
    int block = 0;
    SplitInPieces(
        text, kPiece, [&](QStringView piece) { shown.append(piece); },
        [&](bool goesOn) {
            shown.append(u'\n');
            if (goesOn)
                goingOn.push_back(block + 1);
            ++block;
        });
    // Reached when the line was over the limit only by a low surrogate, which cannot be cut off
    // from its pair.
    if (goingOn.empty()) {
        setPlainText(text);
        return;
    }
    setPlainText(shown);
    // The marks are not edits: nothing to undo, not modified.
    QTextDocument* doc = document();
    // Switching undo off also drops the history. It comes back on after the marks are set, so that
    // an undo cannot take them away and turn piece breaks into real ones.
    doc->setUndoRedoEnabled(false);
    QTextBlockFormat mark;
    mark.setProperty(kGoesOnProperty, true);
    QTextCursor c(doc);
    c.beginEditBlock();
    for (int number : goingOn) {
        c.setPosition(doc->findBlockByNumber(number).position());
        c.mergeBlockFormat(mark);
    }
    c.endEditBlock();
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
}

// Puts `text` in place of the cursor's selection as one undo step, cut the same way as SetText
// does. Pieces are counted from the start of `text`, not of the line it lands in, so a block may
// grow past kPiece. `at` ends after the inserted text.
void MultiLineEdit::Insert(QTextCursor& at, QStringView text) const
{
    at.beginEditBlock();
    at.removeSelectedText();
    // Read after the selection is removed, so the format is that of the block the text goes into.
    // That block keeps its own mark; only the blocks inserted below choose between the two
    // formats.
    QTextBlockFormat own = at.blockFormat(), goesOn = own;
    own.clearProperty(kGoesOnProperty);
    goesOn.setProperty(kGoesOnProperty, true);
    SplitInPieces(
        text, kPiece,
        [&](QStringView piece) {
            if (!piece.isEmpty())
                at.insertText(piece.toString());
        },
        [&](bool piece) { at.insertBlock(piece ? goesOn : own); });
    at.endEditBlock();
}

// The end of one piece and the start of the next are one place in the text, though two positions
// in the document. Steps over both the break and the character beyond it, so that one key press
// moves one character. Returns false when the toolkit should handle the key.
bool MultiLineEdit::MoveOverBreak(QTextCursor::MoveOperation op, bool select)
{
    QTextCursor c = textCursor();
    // A plain move with a selection is left to the toolkit, which handles the selection itself.
    if (c.hasSelection() && !select)
        return false;
    const bool over = op == QTextCursor::NextCharacter ? c.atBlockEnd() && GoesOn(c.block().next())
                                                        : c.atBlockStart() && GoesOn(c.block());
    if (!over)
        return false;
    c.movePosition(op, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor, 2);
    setTextCursor(c);
    ensureCursorVisible();
    return true;
}

// Deletes the character beyond a piece break instead of the break, which is no character of the
// text. At the start of def after abc, Backspace steps back over the break and removes c; the two
// blocks stay apart.
bool MultiLineEdit::DeleteOverBreak(bool before)
{
    QTextCursor c = textCursor();
    if (c.hasSelection())
        return false;
    if (before && c.atBlockStart() && GoesOn(c.block())) {
        c.movePosition(QTextCursor::PreviousCharacter);
        c.deletePreviousChar();
    } else if (!before && c.atBlockEnd() && GoesOn(c.block().next())) {
        c.movePosition(QTextCursor::NextCharacter);
        c.deleteChar();
    } else {
        return false;
    }
    setTextCursor(c);
    ensureCursorVisible();
    return true;
}

void MultiLineEdit::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !m_wantReturn && !(e->modifiers() & Qt::ControlModifier)) {
        e->ignore();  // the dialog decides; Ctrl+Enter still breaks the line
        return;
    }
    // Caught before the toolkit, whose own paste would read the clipboard while the window waits.
    if (e == QKeySequence::Paste && !isReadOnly()) {
        Paste();
        e->accept();
        return;
    }
    // The toolkit's new block would take the piece's mark with its format.
    if (enter && !(e->modifiers() & Qt::ShiftModifier) && !isReadOnly() && GoesOn(textCursor().block())) {
        QTextCursor c = textCursor();
        Insert(c, u"\n");
        setTextCursor(c);
        ensureCursorVisible();
        e->accept();
        return;
    }
    const bool editable = !isReadOnly();
    if ((e == QKeySequence::MoveToNextChar && MoveOverBreak(QTextCursor::NextCharacter, false)) ||
        (e == QKeySequence::MoveToPreviousChar && MoveOverBreak(QTextCursor::PreviousCharacter, false)) ||
        (e == QKeySequence::SelectNextChar && MoveOverBreak(QTextCursor::NextCharacter, true)) ||
        (e == QKeySequence::SelectPreviousChar && MoveOverBreak(QTextCursor::PreviousCharacter, true)) ||
        (editable && e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier) &&
         DeleteOverBreak(true)) ||
        (editable && e == QKeySequence::Delete && DeleteOverBreak(false))) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void MultiLineEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the selection clipboard where it is released.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        // Puts the caret under the mouse first, as Paste takes its place from the text cursor.
        setTextCursor(cursorForPosition(e->position().toPoint()));
        Paste(QClipboard::Selection);
        e->accept();
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(e);
}

// Returns before the text is there; the callback inserts it later at a cursor saved now, over the
// selection there was at the time.
void MultiLineEdit::Paste(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    // The cursor follows the edits made meanwhile; typed at its place, the typing goes after.
    QTextCursor at = textCursor();
    at.setKeepPositionOnInsert(true);
    ReadClipboardText(mode, this, [this, at](ClipboardText clip) mutable {
        if (!clip) {
            TellPasteGivenUp(this);
            return;
        }
        // Checked again because the edit may have become read-only meanwhile. An empty text is
        // still used when there is a selection: it replaces it with nothing.
        if (isReadOnly() || (clip->isEmpty() && !at.hasSelection()))
            return;
        QTextCursor c = at;
        // The copy has to move on as it inserts. Were it to keep its position, each further piece
        // would land before the last one, and the text would come out in reverse order.
        c.setKeepPositionOnInsert(false);
        Insert(c, *clip);
        ensureCursorVisible();
    });
}

void MultiLineEdit::contextMenuEvent(QContextMenuEvent* e)
{
    const bool editable = !isReadOnly();
    const bool selected = textCursor().hasSelection();
    QTextDocument* doc = document();
    QMenu* menu = EditMenu(this, "QWidgetTextControl",
                           {
                               {"edit-undo", "&Undo", QKeySequence::Undo, editable, doc->isUndoAvailable(), [this] { undo(); }},
                               {"edit-redo", "&Redo", QKeySequence::Redo, editable, doc->isRedoAvailable(), [this] { redo(); }},
                               {nullptr, nullptr, QKeySequence::UnknownKey, editable, false, {}},
                               {"edit-cut", "Cu&t", QKeySequence::Cut, editable, selected, [this] { cut(); }},
                               {"edit-copy", "&Copy", QKeySequence::Copy, true, selected, [this] { copy(); }},
                               {"edit-paste", "&Paste", QKeySequence::Paste, editable, true, [this] { Paste(); }},
                               {"edit-delete", "Delete", QKeySequence::UnknownKey, editable, selected,
                                [this] { textCursor().removeSelectedText(); }},
                               {nullptr, nullptr, QKeySequence::UnknownKey, true, false, {}},
                               {"select-all", "Select All", QKeySequence::SelectAll, true, !doc->isEmpty(),
                                [this] { selectAll(); }},
                           });
    menu->popup(e->globalPos());
}

bool MultiLineEdit::canInsertFromMimeData(const QMimeData* source) const
{
    // An offer without formats is refused before the toolkit looks at it.
    return source && !source->formats().isEmpty() && QPlainTextEdit::canInsertFromMimeData(source);
}

void MultiLineEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || source->formats().isEmpty())
        return;
    // Plain text takes the way through Insert so that long lines are cut. A source without text,
    // and a read-only edit, are the toolkit's matter.
    if (!source->hasText() || isReadOnly()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor c = textCursor();
    Insert(c, source->text());
    setTextCursor(c);
    ensureCursorVisible();
}

QMimeData* MultiLineEdit::createMimeDataFromSelection() const
{
    const QTextCursor c = textCursor();
    // Measured from the selection's start, because selectedText() begins there.
    std::vector<qsizetype> breaks = PieceBreaks(document(), c.selectionStart(), c.selectionEnd() - c.selectionStart());
    if (breaks.empty())
        return QPlainTextEdit::createMimeDataFromSelection();
    return new PiecesMimeData(c.selectedText(), std::move(breaks));
}

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(INT_MAX);  // an edit box takes whatever is typed or pasted
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { TextChanged(); });
    // The edit moved the caret or the selection itself: a wide selection is gone, unless
    // what the edit selects is still its share of it (a select all of the window).
    auto narrow = [this] {
        // Place and Show move the caret too, and under m_own those moves must not end the wide
        // selection they are setting up.
        if (m_own || !m_isWide)
            return;
        const qsizetype b = m_beforeEnd, e = b + text().size();
        const qsizetype caret = cursorPosition();
        const qsizetype anchor = !hasSelectedText()          ? caret
                                 : caret == selectionStart() ? selectionEnd()
                                                             : selectionStart();
        // The same sums as in Place: the anchor cut to the window, both ends less its start. If
        // the edit still has exactly that, the wide selection holds.
        if (caret != m_wide.caret - b || anchor != std::clamp(m_wide.anchor, b, e) - b)
            m_isWide = false;
    };
    QObject::connect(this, &QLineEdit::selectionChanged, this, narrow);
    QObject::connect(this, &QLineEdit::cursorPositionChanged, this, narrow);
}

// Joins the characters from `from` to `to` of the whole text out of three parts: m_whole up to
// m_beforeEnd, what the edit shows, and m_whole from m_afterStart. The middle of m_whole is not
// read, so this is right while m_stale is set.
void FieldEdit::Append(QString& out, qsizetype from, qsizetype to) const
{
    const QString shown = text();
    const qsizetype after = m_whole.size() - m_afterStart;
    auto piece = [&](QStringView chunk, qsizetype at) {
        // Cuts the range to this chunk, giving nothing where they do not meet. For 8 to 14 over
        // parts starting at 0, 10 and 13, the first gives its 8 and 9, the second its 3
        // characters, the third its first one: 6 in all.
        const qsizetype lo = std::clamp(from - at, qsizetype(0), chunk.size());
        const qsizetype hi = std::clamp(to - at, lo, chunk.size());
        out.append(chunk.mid(lo, hi - lo));
    };
    piece(QStringView(m_whole).left(m_beforeEnd), 0);
    piece(shown, m_beforeEnd);
    piece(QStringView(m_whole).right(after), m_beforeEnd + shown.size());
}

// Rejoins the text only after an edit and keeps the result, so repeated calls return the same
// shared string. EditControl::GetText relies on that to recognise an unchanged text.
QString FieldEdit::Whole() const
{
    if (!Windowed())
        return text();
    if (m_stale) {
        QString whole;
        whole.reserve(Length());
        Append(whole, 0, Length());
        // Set only after Append, which still needs the old value to find the tail in the old
        // m_whole.
        m_afterStart = m_beforeEnd + text().size();
        m_whole = std::move(whole);
        m_stale = false;
    }
    return m_whole;
}

// The selection in offsets of the whole text, with the caret and the anchor kept apart so that its
// direction is known. A wide one reaches past the window, and the edit itself can tell only its
// share of it.
FieldEdit::Span FieldEdit::Selection() const
{
    if (m_isWide)
        return m_wide;
    const qsizetype b = m_beforeEnd, caret = cursorPosition();
    if (!hasSelectedText())
        return {b + caret, b + caret};
    const qsizetype anchor = caret == selectionStart() ? selectionEnd() : selectionStart();
    return {b + anchor, b + caret};
}

// Makes `whole` the text, puts the window around the caret and sets the selection. The edit's own
// undo history is lost with setText, which is why Replace keeps an undo text of its own.
void FieldEdit::Show(const QString& whole, qsizetype caret, qsizetype anchor)
{
    m_own = true;
    // Read before setText, which resets the edit's modified flag.
    m_modified = Modified();
    const qsizetype n = whole.size();
    qsizetype from = 0, to = n;
    if (n > kLarge) {
        // Centres the window on the caret but keeps it inside the text. Were kWindow 100 and the
        // text 1000 long, a caret at 500 would show 450 to 550, and one at 980 would show 900 to
        // 1000.
        from = std::clamp(caret - kWindow / 2, qsizetype(0), n - kWindow);
        to = from + kWindow;
    }
    // A short text is the edit's alone.
    m_whole = from == 0 && to == n ? QString() : whole;
    m_beforeEnd = from;
    m_afterStart = m_whole.isEmpty() ? 0 : to;
    m_stale = false;
    setText(m_whole.isEmpty() ? whole : whole.mid(from, to - from));
    m_shown = to - from;
    Place(from, to, caret, anchor);
    m_own = false;
}

// Sets the caret and the selection in the window `from` to `to`. The caret must lie in the window,
// while the anchor may lie outside and is then cut to its edge. Callers hold m_own, so that the
// edit's signals do not undo this.
void FieldEdit::Place(qsizetype from, qsizetype to, qsizetype caret, qsizetype anchor)
{
    const qsizetype a = std::clamp(anchor, from, to) - from, c = caret - from;
    if (a == c)
        setCursorPosition(static_cast<int>(c));
    else
        setSelection(static_cast<int>(a), static_cast<int>(c - a));
    // An anchor outside makes the selection wide, even when its share in the window is empty, as
    // with the caret at the window's edge.
    m_isWide = anchor < from || anchor > to;
    m_wide = {anchor, caret};
}

void FieldEdit::Move(qsizetype caret, qsizetype anchor)
{
    const qsizetype b = m_beforeEnd, e = b + text().size();
    // The window stays when the caret is in it and at least a quarter of kWindow from either edge,
    // or when that edge is an end of the text. A text shown in full meets both end conditions, so
    // it is never set anew here.
    const bool inside = caret >= b && caret <= e && (caret - b >= kWindow / 4 || b == 0) &&
                        (e - caret >= kWindow / 4 || m_afterStart == m_whole.size());
    if (!inside) {
        Show(Whole(), caret, anchor);
        return;
    }
    m_own = true;
    Place(b, e, caret, anchor);
    m_own = false;
}

// Replaces a range of the whole text and leaves the caret after `with`. The text and selection
// before it are kept for one step of undo, until the edit next changes by itself.
void FieldEdit::Replace(qsizetype from, qsizetype to, const QString& with)
{
    const qsizetype n = Length();
    m_undoText = Whole();
    m_undoSelection = Selection();
    m_undoable = true;
    QString next;
    // Replacing everything shares `with` instead of copying it.
    if (from == 0 && to == n) {
        next = with;
    } else {
        next.reserve(n - (to - from) + with.size());
        Append(next, 0, from);
        next.append(with);
        Append(next, to, n);
    }
    Show(next, from + with.size(), from + with.size());
    // Set after Show, which carries over the old state and would otherwise leave the text
    // unmodified.
    m_modified = true;
}

void FieldEdit::Undo()
{
    // Goes one step back and cannot be redone. The text is moved out to a local first, because the
    // member is cleared before Show uses it.
    const QString text = std::move(m_undoText);
    const Span s = m_undoSelection;
    m_undoText.clear();
    m_undoable = false;
    Show(text, s.caret, s.anchor);
    m_modified = true;
}

void FieldEdit::Recentre()
{
    // Cleared first, so that a later change can queue another call.
    m_recentring = false;
    if (!Windowed() && text().size() <= kLarge)
        return;
    const Span s = Selection();
    // Typing or a drop has made the window itself too long, so it is cut anew even if the caret is
    // well inside; otherwise Move decides by the caret.
    if (text().size() > 2 * kWindow)
        Show(Whole(), s.caret, s.anchor);
    else
        Move(s.caret, s.anchor);
}

// Hears of each text change and takes up those the edit made by itself, keeping the hidden parts
// and their bounds in step with it.
void FieldEdit::TextChanged()
{
    if (m_own)
        return;
    // The edit replaced the stretch of a wide selection it shows; the rest goes too.
    if (m_isWide) {
        // The window's end before the change, hence m_shown and not text().size(), which is
        // already new. With a window from 100 to 200 and a selection from 40 to 260, m_beforeEnd
        // becomes 40 and m_afterStart goes up by 60.
        const qsizetype b = m_beforeEnd, e = b + m_shown;
        if (m_wide.Low() < b)
            m_beforeEnd = m_wide.Low();
        if (m_wide.High() > e)
            m_afterStart += m_wide.High() - e;
        m_isWide = false;
    }
    m_shown = text().size();
    m_stale = true;
    // The text kept by Replace no longer precedes the current one directly, so undoing to it would
    // lose this edit.
    m_undoable = false;
    m_undoText.clear();
    if (!Windowed()) {
        m_whole.clear();
        m_afterStart = 0;
    }
    // A large text put in by other hands (a drop, setText, insert) is windowed once the edit
    // is done with it.
    if (m_shown > 2 * kWindow && !m_recentring) {
        // One queued call is enough for several changes in a row.
        m_recentring = true;
        QMetaObject::invokeMethod(
            this, [this] { Recentre(); }, Qt::QueuedConnection);
    }
}

void FieldEdit::SetWhole(const QString& text)
{
    m_isWide = false;
    m_undoable = false;
    m_undoText.clear();
    Show(text, 0, 0);
    // A text set from outside counts as unmodified, whatever Show carried over.
    m_modified = false;
}

void FieldEdit::SelectWhole()
{
    // The edit's own selectAll would take only the window. The caret goes to the end, so the
    // window moves there.
    if (Windowed())
        Move(Length(), 0);
    else
        selectAll();
}

void FieldEdit::SetModified(bool modified)
{
    // Drops the mark left by Replace or Undo, so that the edit's own flag alone carries the new
    // state.
    m_modified = false;
    setModified(modified);
}

void FieldEdit::Paste(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    // The selection and the whole text of this moment go along, so that PasteArrived can tell what
    // was edited while the clipboard's owner answered.
    ReadClipboardText(mode, this, [this, at = Selection(), before = Whole()](ClipboardText clip) {
        if (clip)
            PasteArrived(*clip, at, before);
        else
            TellPasteGivenUp(this);
    });
}

void FieldEdit::PasteArrived(const QString& clip, Span at, const QString& before)
{
    if (isReadOnly())
        return;
    const QString now = Whole();
    const Span current = Selection();
    // Nothing edited since: over the selection it was asked for. Edited only after its place
    // (typed while the owner answered): at its place, the typing after it. Else at the caret.
    Span to = current;
    bool typedSince = false;
    if (now == before) {
        to = at;
    } else if (now.size() >= at.Low() && QStringView(now).left(at.Low()) == QStringView(before).left(at.Low())) {
        to = {at.Low(), at.Low()};
        typedSince = true;
    }
    if (clip.isEmpty() && to.Low() == to.High())
        return;
    // A result that stays small goes in through the edit's insert and keeps its undo history; a
    // large one is replaced in the whole and windowed.
    if (!Windowed() && Length() - (to.High() - to.Low()) + clip.size() <= kLarge) {
        Move(to.High(), to.Low());
        insert(clip);
    } else {
        Replace(to.Low(), to.High(), clip);
    }
    if (typedSince) {
        // Keeps the caret where the user was typing. If "12" goes in at 3 of "abcXdef", the caret
        // at 4 becomes 6, still after the X.
        const auto shifted = [&](qsizetype p) { return p >= to.Low() ? p + clip.size() : p; };
        Move(shifted(current.caret), shifted(current.anchor));
    }
}

void FieldEdit::CopySelection() const
{
    const Span s = Selection();
    // A masked field does not give its text to the clipboard.
    if (echoMode() != QLineEdit::Normal || s.Low() == s.High())
        return;
    // Hands over the shared string without building a copy of a large text.
    if (s.Low() == 0 && s.High() == Length()) {
        QGuiApplication::clipboard()->setText(Whole());
        return;
    }
    QString copied;
    copied.reserve(s.High() - s.Low());
    Append(copied, s.Low(), s.High());
    QGuiApplication::clipboard()->setText(copied);
}

void FieldEdit::CutSelection()
{
    // The echo mode is checked here as well: CopySelection would do nothing in a masked field, and
    // the deletion would then lose the text.
    if (isReadOnly() || echoMode() != QLineEdit::Normal)
        return;
    CopySelection();
    DeleteSelection();
}

void FieldEdit::DeleteSelection()
{
    const Span s = Selection();
    if (!isReadOnly() && s.Low() != s.High())
        Replace(s.Low(), s.High(), {});
}

void FieldEdit::keyPressEvent(QKeyEvent* e)
{
    if (e == QKeySequence::Paste && !isReadOnly()) {
        Paste();
        e->accept();
        return;
    }
    // m_undoable means that Replace made the last change, so its undo comes before the edit's own.
    if (e == QKeySequence::Undo && m_undoable && !isReadOnly()) {
        Undo();
        e->accept();
        return;
    }
    // A text shown in full needs no help; the edit's keys work on all of it.
    if (!Windowed()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const Span s = Selection();
    const qsizetype n = Length();
    bool handled = true;
    // The edit would take these keys to mean its window, so start, end and select all are worked
    // out on the whole text. Move takes the caret first: selecting to the start keeps the old
    // anchor and moves the caret to 0.
    if (e == QKeySequence::Copy)
        CopySelection();
    else if (e == QKeySequence::Cut)
        CutSelection();
    else if (e == QKeySequence::SelectAll)
        Move(n, 0);
    else if (e == QKeySequence::MoveToStartOfLine || e == QKeySequence::MoveToStartOfDocument)
        Move(0, 0);
    else if (e == QKeySequence::MoveToEndOfLine || e == QKeySequence::MoveToEndOfDocument)
        Move(n, n);
    else if (e == QKeySequence::SelectStartOfLine || e == QKeySequence::SelectStartOfDocument)
        Move(0, s.anchor);
    else if (e == QKeySequence::SelectEndOfLine || e == QKeySequence::SelectEndOfDocument)
        Move(n, s.anchor);
    else if (e == QKeySequence::DeleteEndOfLine && !isReadOnly()) {
        Move(n, s.caret);
        CopySelection();
        DeleteSelection();
    } else
        handled = false;
    if (handled) {
        e->accept();
        return;
    }
    // The edit's undo and redo are of its window: not a change of the selection.
    if (e == QKeySequence::Undo || e == QKeySequence::Redo)
        m_isWide = false;
    // With a wide selection the edit acts on the stretch it shows (TextChanged takes the rest).
    if (!m_isWide)
        Recentre();
    QLineEdit::keyPressEvent(e);
}

void FieldEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the selection clipboard where the caret is, as the toolkit's
    // edit does (deselecting first), without waiting on the selection's owner.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        // Without this the paste would replace the selection, as Paste notes it when it starts.
        Move(Caret(), Caret());
        Paste(QClipboard::Selection);
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void FieldEdit::focusInEvent(QFocusEvent* e)
{
    // Goes first, since the test below asks whether the edit selected all it shows.
    QLineEdit::focusInEvent(e);
    // Tabbing in selects all of the text, not only the window.
    const bool tabbed = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                        e->reason() == Qt::ShortcutFocusReason;
    if (tabbed && Windowed() && selectionStart() == 0 && selectionLength() == text().size())
        SelectWhole();
}

void FieldEdit::contextMenuEvent(QContextMenuEvent* e)
{
    const bool editable = !isReadOnly();
    const bool shown = echoMode() == QLineEdit::Normal;
    const Span s = Selection();
    const bool any = s.Low() != s.High();
    const bool undoable = m_undoable || isUndoAvailable();
    // The edit's own undo and redo are of its window: not a change of the selection.
    auto undoWork = [this] {
        if (m_undoable) {
            Undo();
            return;
        }
        m_isWide = false;
        undo();
    };
    QMenu* menu = EditMenu(this, "QLineEdit",
                           {
                               {"edit-undo", "&Undo", QKeySequence::Undo, editable, undoable, undoWork},
                               {"edit-redo", "&Redo", QKeySequence::Redo, editable, !m_undoable && isRedoAvailable(),
                                [this] {
                                    m_isWide = false;
                                    redo();
                                }},
                               {nullptr, nullptr, QKeySequence::UnknownKey, editable, false, {}},
                               {"edit-cut", "Cu&t", QKeySequence::Cut, editable, any && shown, [this] { CutSelection(); }},
                               {"edit-copy", "&Copy", QKeySequence::Copy, true, any && shown, [this] { CopySelection(); }},
                               {"edit-paste", "&Paste", QKeySequence::Paste, editable, true, [this] { Paste(); }},
                               {"edit-delete", "Delete", QKeySequence::UnknownKey, editable, any,
                                [this] { DeleteSelection(); }},
                               {nullptr, nullptr, QKeySequence::UnknownKey, true, false, {}},
                               {"select-all", "Select All", QKeySequence::SelectAll, true,
                                Length() > 0 && !(s.Low() == 0 && s.High() == Length()), [this] { SelectWhole(); }},
                           });
    menu->popup(e->globalPos());
}

// Makes either m_multi or m_line according to the style and gives it to the base as m_widget,
// which starts as null. The other methods choose by which of the two is set.
EditControl::EditControl(const ControlTemplate& t, QWidget* parent) : ControlBase(t, nullptr)
{
    if (t.style & kMultiLine) {
        m_multi = new MultiLineEdit((t.style & kWantReturn) != 0, parent);
        if (!(t.style & kVScroll))
            m_multi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (!(t.style & kBorder))
            m_multi->setFrameShape(QFrame::NoFrame);
        m_widget = m_multi;
    } else {
        m_line = new FieldEdit(parent);
        m_line->setFrame((t.style & kBorder) != 0);
        if (t.style & kPassword)
            m_line->setEchoMode(QLineEdit::Password);
        m_widget = m_line;
    }
}

CString EditControl::GetText() const
{
    if (m_line) {
        const QString whole = m_line->Whole();
        // The same buffer means the same text as in SetText, so the CString given then is returned
        // without converting. Holding m_known keeps the buffer from being changed in place or its
        // address from being reused.
        if (whole.size() > FieldEdit::kLarge && whole.isSharedWith(m_known) &&
            whole.constData() == m_known.constData() && whole.size() == m_known.size())
            return m_knownConverted;
        m_known.clear();  // changed since: no longer kept
        m_knownConverted = CString();
        return FromQString(whole);
    }
    if (m_multi) {
        QString text = m_multi->Text();
        // The document ends lines with a line feed alone; callers get a carriage return before
        // each.
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return FromQString(text);
    }
    return {};
}

void EditControl::SetText(const CString& text)
{
    if (m_line) {
        const QString converted = ToQString(text);
        m_line->SetWhole(converted);
        // Bytes that were not UTF-8 read back as their replacement, converted again.
        const bool large = converted.size() > FieldEdit::kLarge && !converted.contains(QChar::ReplacementCharacter);
        // Read back from the field rather than taken from `converted`, so that it is the very
        // string GetText will compare with.
        m_known = large ? m_line->Whole() : QString();
        m_knownConverted = large ? text : CString();
    } else if (m_multi) {
        // Written quietly: a reader told of the new text as inserted, and again on the
        // focus arriving (or come back from the menu or a dialog), would speak it twice.
        // It reads the line at the caret when the focus is told, which is after this.
        m_multi->setProperty(kQuietTextProperty, true);
        m_multi->SetText(ToQString(text));
        // An invalid QVariant removes the property again, so later changes are told as usual.
        m_multi->setProperty(kQuietTextProperty, QVariant());
    }
}

void EditControl::SelectAll()
{
    if (m_line)
        m_line->SelectWhole();
    else if (m_multi)
        m_multi->selectAll();
}

void EditControl::SetModify(bool modified)
{
    if (m_line)
        m_line->SetModified(modified);
    else if (m_multi)
        m_multi->document()->setModified(modified);
}

bool EditControl::GetModify() const
{
    if (m_line)
        return m_line->Modified();
    return m_multi && m_multi->document()->isModified();
}

void EditControl::OfferNames(std::shared_ptr<const NameOffering> offering)
{
    // The first offering stays: a later call, or one on a multi-line edit, has no effect.
    if (m_line && !m_names)
        m_names = new NameList(m_line, std::move(offering));
}

namespace {

// A single-line edit: its text as shown (a masked field's as bullets, so that nothing typed
// into it reaches the screen reader), with the caret and the selection. The buddy of an
// up-down control is the spin button itself: it has the focus and the value.
class LineEditAccessible : public QAccessibleWidget,
                           public ShownTextInterface,
                           public QAccessibleEditableTextInterface,
                           public QAccessibleValueInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}
    using ShownTextInterface::text;  // the text between two offsets, beside the widget's texts

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface && !Edit()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        if (t == QAccessible::ValueInterface && UpDown())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::Role role() const override { return UpDown() ? QAccessible::SpinBox : QAccessible::EditableText; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Edit()->isReadOnly();
        s.readOnly = Edit()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = Masked(Edit());
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        // The value comes from Shown(), so a masked field gives bullets here too.
        if (t == QAccessible::Value)
            return Shown();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value || Edit()->isReadOnly()) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // A large text shows a window of itself: a new value replaces the whole.
        if (auto* field = dynamic_cast<FieldEdit*>(Edit()))
            field->SetWhole(text);
        else
            Edit()->setText(text);
    }

    // text
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Offsets here count in what the edit holds, which for a large text is the window. An
        // index other than 0, or no selection, leaves 0 and 0.
        if (selectionIndex == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { Edit()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QRect characterRect(int offset) const override
    {
        // From the caret, the one position the widget tells.
        const QString shown = Shown();
        const int caret = Edit()->cursorPosition();
        const QFontMetrics fm(Edit()->font());
        const int from = std::min(offset, caret), to = std::max(offset, caret);
        const int dx = fm.horizontalAdvance(shown.mid(from, to - from));
        const QRect c = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Measures the text between the caret and the offset and goes that far left or right. With
        // the caret at 5 and 60 pixels in, and characters 10 wide, offset 2 is at 60 - 30 = 30.
        const int x = c.center().x() + (offset < caret ? -dx : dx);
        const int width = offset < shown.size() ? fm.horizontalAdvance(shown.at(offset)) : 0;
        return QRect(Edit()->mapToGlobal(QPoint(x, c.top())), QSize(width, c.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The end first and the start last, so that the start is sure to be in view. This moves
        // the real caret.
        Edit()->setCursorPosition(endIndex);
        Edit()->setCursorPosition(startIndex);
    }

    // editable text
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // Insertion and deletion come here as well, as an empty range or an empty text. In a
        // windowed field this changes the window only, and TextChanged joins it with the rest
        // later.
        QString whole = Edit()->text();
        whole.replace(startOffset, endOffset - startOffset, text);
        Edit()->setText(whole);
    }

    // value (the buddy of an up-down control)
    QVariant currentValue() const override { return UpDown() ? UpDown()->GetPos32() : QVariant(); }
    void setCurrentValue(const QVariant& value) override
    {
        if (UpDown())
            UpDown()->SetPos32(value.toInt());
    }
    QVariant maximumValue() const override
    {
        int lower = 0, upper = 0;
        if (UpDown())
            UpDown()->GetRange32(lower, upper);
        // The range may be set with its lower bound above the upper, so the larger of the two is
        // the maximum.
        return std::max(lower, upper);
    }
    QVariant minimumValue() const override
    {
        int lower = 0, upper = 0;
        if (UpDown())
            UpDown()->GetRange32(lower, upper);
        return std::min(lower, upper);
    }
    QVariant minimumStepSize() const override { return 1; }

protected:
    QString Shown() const override
    {
        switch (Edit()->echoMode()) {
        case QLineEdit::Normal: {
            // One line on the screen, whatever it holds: a statement put in with its line
            // breaks reads as one line, a blank for each break (the offsets stay).
            QString shown = Edit()->text();
            for (QChar& c : shown)
                if (c == u'\r' || c == u'\n')
                    c = u' ';
            return shown;
        }
        case QLineEdit::NoEcho:
            // Not even the number of characters typed is told.
            return {};
        default:
            // One bullet for each character keeps the offsets equal to the edit's.
            return Bullets(Edit()->text().size());
        }
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    UpDownControl* UpDown() const
    {
        // Looked up at each call, so the role and the value follow an up-down control joined
        // later; without the property the cast gives null.
        auto* arrows = dynamic_cast<UpDownArrows*>(Edit()->property(kUpDownProperty).value<QObject*>());
        return arrows ? arrows->Control() : nullptr;
    }
};

}  // namespace

QAccessibleInterface* NewLineEditAccessible(QLineEdit* edit)
{
    return new LineEditAccessible(edit);
}

}  // namespace fw::qt
