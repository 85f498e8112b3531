/*
 * Puts a dialog template's controls on Qt widgets: the constructors pick and style the widget from
 * the template's kind and style bits, and later calls convert text between CString and QString.
 * Lists keep their items in models owned by their views. The single-line edit holds a large text
 * outside QLineEdit and gives the widget a window of it; keys, menu, clipboard and undo then work
 * on the whole through Selection, Move, Replace and Show. An up-down takes its number from its
 * buddy's text before a step and writes it back after, so the buddy has to be set before that
 * works.
 */
#include "framework/qt/Controls.h"

#include "framework/NumberField.h"
#include "framework/Wnd.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/Encoding.h"
#include "framework/qt/ToolkitSettings.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMimeData>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace fw::qt {

// ---- common ---------------------------------------------------------------------------

CString ControlBase::GetText() const
{
    // The window title serves controls that have no text of their own to give; edits, statics and
    // combo boxes override this. A widget already deleted by Qt reads as empty.
    return m_widget ? FromQString(m_widget->windowTitle()) : CString();
}

void ControlBase::SetText(const CString& text)
{
    if (m_widget)
        m_widget->setWindowTitle(ToQString(text));
}

void ControlBase::Enable(bool enable)
{
    if (m_widget)
        m_widget->setEnabled(enable);
}

bool ControlBase::IsEnabled() const
{
    return m_widget && m_widget->isEnabled();
}

void ControlBase::SetFocus()
{
    // The reason matters: FieldEdit::focusInEvent widens the selection to the whole text for Tab
    // and shortcut reasons, and a focus set by the program must not count as one.
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

// ---- edit -------------------------------------------------------------------------------

MultiLineEdit::MultiLineEdit(bool wantReturn, QWidget* parent) : QPlainTextEdit(parent), m_wantReturn(wantReturn)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control, so it does not put a tab character into the text.
    setTabChangesFocus(true);
}

// Enter breaks the line when the template asked for that or Ctrl is held. Otherwise the event is
// ignored, which makes Qt offer it to the parent widget.
void MultiLineEdit::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !m_wantReturn && !(e->modifiers() & Qt::ControlModifier)) {
        e->ignore();  // the dialog decides; Ctrl+Enter still breaks the line
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

// Data that is null or offers no formats is refused before the base class looks into it.
// insertFromMimeData repeats the test for calls that reach it without asking here.
bool MultiLineEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source && !source->formats().isEmpty() && QPlainTextEdit::canInsertFromMimeData(source);
}

void MultiLineEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && !source->formats().isEmpty())
        QPlainTextEdit::insertFromMimeData(source);
}

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(INT_MAX);  // an edit box takes whatever is typed or pasted
    // Changes that Show did not make itself are settled in TextChanged, which keeps the parts
    // outside the window in step with what the edit now holds.
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { TextChanged(); });
    // The edit moved the caret or the selection itself: a wide selection is gone, unless
    // what the edit selects is still its share of it (a select all of the window).
    auto narrow = [this] {
        // Show and Move set m_own while they place the caret, so the signals they cause do not end
        // the wide selection they are setting up.
        if (m_own || !m_isWide)
            return;
        // With a window over 1000 to 2000 and a wide selection from 0 to 1500, the edit's share
        // runs from 0 to 500 in its own positions. A signal reporting just that leaves the
        // selection wide; a caret at 501 ends it.
        const qsizetype b = m_beforeEnd, e = b + text().size();
        const qsizetype caret = cursorPosition();
        const qsizetype anchor = !hasSelectedText()          ? caret
                                 : caret == selectionStart() ? selectionEnd()
                                                             : selectionStart();
        if (caret != m_wide.caret - b || anchor != std::clamp(m_wide.anchor, b, e) - b)
            m_isWide = false;
    };
    QObject::connect(this, &QLineEdit::selectionChanged, this, narrow);
    QObject::connect(this, &QLineEdit::cursorPositionChanged, this, narrow);
}

// Adds the characters from `from` up to `to` of the full text, put together from three pieces: the
// head of m_whole, what the edit holds now, and the tail of m_whole. It works while m_whole is
// stale, since the stretch between head and tail is not read from there.
void FieldEdit::Append(QString& out, qsizetype from, qsizetype to) const
{
    const QString shown = text();
    // The tail is kept as a length because its place in the full text shifts when the edit's text
    // grows or shrinks, while its length does not.
    const qsizetype after = m_whole.size() - m_afterStart;
    auto piece = [&](QStringView chunk, qsizetype at) {
        // Both ends are clamped to the piece, so one outside the range adds nothing. With a head
        // of 100 and 50 shown, the range 90 to 120 takes 10 characters from the head, 20 from the
        // edit and none from the tail.
        const qsizetype lo = std::clamp(from - at, qsizetype(0), chunk.size());
        const qsizetype hi = std::clamp(to - at, lo, chunk.size());
        out.append(chunk.mid(lo, hi - lo));
    };
    piece(QStringView(m_whole).left(m_beforeEnd), 0);
    piece(shown, m_beforeEnd);
    piece(QStringView(m_whole).right(after), m_beforeEnd + shown.size());
}

// Returns the full text, joining the pieces anew only when an edit has made m_whole stale. Until
// the next change, further calls return the same shared string, which EditControl::GetText relies
// on to recognise an unchanged text.
QString FieldEdit::Whole() const
{
    if (!Windowed())
        return text();
    if (m_stale) {
        QString whole;
        whole.reserve(Length());
        Append(whole, 0, Length());
        // Set after Append, which still needs the old value to measure the tail, and together with
        // m_whole: from here on both count in the new text.
        m_afterStart = m_beforeEnd + text().size();
        m_whole = std::move(whole);
        m_stale = false;
    }
    return m_whole;
}

// Gives anchor and caret as positions in the full text. A wide selection comes from m_wide,
// because the edit knows just the part of it inside the window.
FieldEdit::Span FieldEdit::Selection() const
{
    if (m_isWide)
        return m_wide;
    const qsizetype b = m_beforeEnd, caret = cursorPosition();
    if (!hasSelectedText())
        return {b + caret, b + caret};
    // QLineEdit reports a selection by its start and end; the anchor is whichever of the two the
    // caret is not at.
    const qsizetype anchor = caret == selectionStart() ? selectionEnd() : selectionStart();
    return {b + anchor, b + caret};
}

// Makes `whole` the field's text and gives the edit all of it, or a window around the caret when
// it is longer than kLarge. Other code changes the full text through here, so the window's bounds,
// the stale flag and the selection are set together.
void FieldEdit::Show(const QString& whole, qsizetype caret, qsizetype anchor)
{
    m_own = true;
    // Read before setText, which resets QLineEdit's own modified flag; moving the window must not
    // make an edited field look untouched.
    m_modified = Modified();
    const qsizetype n = whole.size();
    qsizetype from = 0, to = n;
    if (n > kLarge) {
        // Half a window goes before the caret, shifted to stay inside the text. If kWindow were
        // 1000, a caret at 4900 of 5000 would ask for 4400 and get 4000, the last full window.
        // kLarge must not be below kWindow, or the upper limit could turn negative.
        from = std::clamp(caret - kWindow / 2, qsizetype(0), n - kWindow);
        to = from + kWindow;
    }
    // A short text is the edit's alone.
    m_whole = from == 0 && to == n ? QString() : whole;
    // Head and tail are positions in m_whole: it counts up to m_beforeEnd and again from
    // m_afterStart, and the edit's text stands for what lies between.
    m_beforeEnd = from;
    m_afterStart = m_whole.isEmpty() ? 0 : to;
    m_stale = false;
    // setText also wipes QLineEdit's undo history, which is why Replace keeps an undo step of its
    // own.
    setText(m_whole.isEmpty() ? whole : whole.mid(from, to - from));
    // TextChanged needs this length later, when the edit has already replaced the text it would
    // measure.
    m_shown = to - from;
    Place(from, to, caret, anchor);
    m_own = false;
}

// Sets the edit's caret and selection from positions in the full text. The caret must lie between
// `from` and `to`, while the anchor may be outside and is then cut to the window's edge. Callers
// hold m_own, or the signals sent here would reach the check for a wide selection.
void FieldEdit::Place(qsizetype from, qsizetype to, qsizetype caret, qsizetype anchor)
{
    // With a window from 4000 to 5000, caret 4200 and anchor 100, the edit selects from its
    // position 0 to 200, and m_wide keeps the true anchor.
    const qsizetype a = std::clamp(anchor, from, to) - from, c = caret - from;
    if (a == c)
        setCursorPosition(static_cast<int>(c));
    else
        setSelection(static_cast<int>(a), static_cast<int>(c - a));
    m_isWide = anchor < from || anchor > to;
    m_wide = {anchor, caret};
}

// Puts caret and anchor at positions in the full text, keeping the present window when it can,
// since Show costs a setText and the edit's undo history.
void FieldEdit::Move(qsizetype caret, qsizetype anchor)
{
    const qsizetype b = m_beforeEnd, e = b + text().size();
    // The caret needs a quarter window of text on both sides, except where the window ends with
    // the text itself. If kWindow were 1000, a caret 100 characters into a window that has text
    // before it would bring a new window.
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

// Replaces a range of the full text and leaves the caret after the new characters. The earlier
// text and selection are kept for one Undo, taken before anything changes.
void FieldEdit::Replace(qsizetype from, qsizetype to, const QString& with)
{
    const qsizetype n = Length();
    m_undoText = Whole();
    m_undoSelection = Selection();
    m_undoable = true;
    QString next;
    // Replacing everything shares the given string and so avoids building a copy of a large text.
    if (from == 0 && to == n) {
        next = with;
    } else {
        next.reserve(n - (to - from) + with.size());
        // The new text is complete before Show runs, because Append reads the edit's present
        // content.
        Append(next, 0, from);
        next.append(with);
        Append(next, to, n);
    }
    Show(next, from + with.size(), from + with.size());
    // Set after Show, which has just carried over the state from before the change.
    m_modified = true;
}

// Takes back the last Replace, text and selection both. It is a single step: the snapshot is used
// up and the undoing cannot itself be undone here.
void FieldEdit::Undo()
{
    // Moved into a local first, so that clearing the member does not touch the text about to be
    // shown.
    const QString text = std::move(m_undoText);
    const Span s = m_undoSelection;
    m_undoText.clear();
    m_undoable = false;
    Show(text, s.caret, s.anchor);
    m_modified = true;
}

void FieldEdit::Recentre()
{
    // Cleared before any return, so that a later change can queue the next call.
    m_recentring = false;
    if (!Windowed() && text().size() <= kLarge)
        return;
    const Span s = Selection();
    // Typing and pasting enlarge the edit's share of the text. Past twice the window it is cut
    // back to size by Show; below that Move is enough, and does nothing more than place the caret
    // while it has room around it.
    if (text().size() > 2 * kWindow)
        Show(Whole(), s.caret, s.anchor);
    else
        Move(s.caret, s.anchor);
}

// Brings the bookkeeping up to date after QLineEdit changed its own text, by typing, deleting, its
// undo or a paste. Nothing is copied here; the text is marked stale and joined when Whole is next
// asked for.
void FieldEdit::TextChanged()
{
    if (m_own)
        return;
    // The edit replaced the stretch of a wide selection it shows; the rest goes too.
    if (m_isWide) {
        // m_shown still holds the length from before the change, so `e` is where the window ended
        // when the selection was made.
        const qsizetype b = m_beforeEnd, e = b + m_shown;
        if (m_wide.Low() < b)
            m_beforeEnd = m_wide.Low();
        // With a window from 1000 to 1500 and a selection from 200 to 1800, the head shrinks to
        // 200 and the tail starts 300 later. The difference is added because m_afterStart counts
        // in m_whole, which may be older than the text the selection counts in.
        if (m_wide.High() > e)
            m_afterStart += m_wide.High() - e;
        m_isWide = false;
    }
    // Updated after the wide selection is settled, since that needed the old length.
    m_shown = text().size();
    m_stale = true;
    // The snapshot belongs to the text as Replace left it; undoing to it now would also throw away
    // what was typed since.
    m_undoable = false;
    m_undoText.clear();
    if (!Windowed()) {
        m_whole.clear();
        m_afterStart = 0;
    }
    // A large text put in by other hands (a drop, setText, insert) is windowed once the edit
    // is done with it.
    if (m_shown > 2 * kWindow && !m_recentring) {
        // Several changes before the event loop runs again share one queued call.
        m_recentring = true;
        QMetaObject::invokeMethod(
            this, [this] { Recentre(); }, Qt::QueuedConnection);
    }
}

// Sets a text from the program: the caret goes to the start, the undo step is dropped and the
// field counts as unmodified.
void FieldEdit::SetWhole(const QString& text)
{
    m_isWide = false;
    m_undoable = false;
    m_undoText.clear();
    Show(text, 0, 0);
    // Show carried the earlier modified state over, so it is cleared afterwards and not before.
    m_modified = false;
}

void FieldEdit::SelectWhole()
{
    // In a windowed text the anchor at 0 and the caret at the end make the selection wide, as the
    // edit alone could select no more than its window.
    if (Windowed())
        Move(Length(), 0);
    else
        selectAll();
}

void FieldEdit::SetModified(bool modified)
{
    // Dropped so that the edit's own flag alone carries the new value; a true left here from an
    // earlier Replace would outlast a reset.
    m_modified = false;
    setModified(modified);
}

// Pastes over the selection. While the result stays within kLarge the edit does it itself and
// keeps its own undo history; otherwise Replace builds the full text and its undo step.
void FieldEdit::Paste(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString clip = QGuiApplication::clipboard()->text(mode);
    const Span s = Selection();
    // The length that counts is the one after the paste: 100 characters with 30 selected and 50 on
    // the clipboard make 120.
    if (!Windowed() && Length() - (s.High() - s.Low()) + clip.size() <= kLarge) {
        if (mode == QClipboard::Clipboard) {
            paste();
        } else if (!clip.isEmpty() || hasSelectedText()) {
            // QLineEdit's paste reads the ordinary clipboard, so text from the selection clipboard
            // goes in through insert, which replaces the selected text as well.
            insert(clip);
        }
        return;
    }
    if (!clip.isEmpty() || s.Low() != s.High())
        Replace(s.Low(), s.High(), clip);
}

void FieldEdit::CopySelection() const
{
    const Span s = Selection();
    // What a masked field holds must not reach the clipboard, and an empty selection leaves the
    // clipboard as it was.
    if (echoMode() != QLineEdit::Normal || s.Low() == s.High())
        return;
    if (s.Low() == 0 && s.High() == Length()) {
        // With everything selected the string is shared, which saves a second copy of a large
        // text.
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
    // Tested here as well as in the two calls below: CopySelection would refuse a masked field but
    // DeleteSelection would not, and the text would be gone without a copy.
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

// Decides who handles a key. Paste and the undo of a Replace are taken over at any length; for a
// windowed text so are the keys that copy, delete or reach to the text's ends, since the edit
// would stop at its window. The rest goes to QLineEdit.
void FieldEdit::keyPressEvent(QKeyEvent* e)
{
    // Taken over for a short text too, because the paste may be what makes it large.
    if (e == QKeySequence::Paste && !isReadOnly()) {
        Paste();
        e->accept();
        return;
    }
    // Comes before the edit's own undo, whose history was wiped when Replace showed the new text.
    if (e == QKeySequence::Undo && m_undoable && !isReadOnly()) {
        Undo();
        e->accept();
        return;
    }
    if (!Windowed()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const Span s = Selection();
    const qsizetype n = Length();
    bool handled = true;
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
        // Selects from the caret to the end of the full text, so the copy and the deletion cover
        // the part beyond the window too.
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
    // The window was recentred before the key arrives: with the caret at the window's left edge,
    // Backspace or the left arrow would find nothing to act on although text precedes it.
    QLineEdit::keyPressEvent(e);
}

void FieldEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the selection clipboard where the caret is.
    if (e->button() == Qt::MiddleButton && Windowed() && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
        Paste(QClipboard::Selection);
        e->accept();
        return;
    }
    // A short text is left to the edit's own handling; if a paste there takes it past twice the
    // window, TextChanged queues the windowing.
    QLineEdit::mouseReleaseEvent(e);
}

// The base class goes first, as it makes the selection that is tested and widened below.
void FieldEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Tabbing in selects all of the text, not only the window.
    const bool tabbed = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                        e->reason() == Qt::ShortcutFocusReason;
    // A selection that covers less than the window was not a select-all and stays as it is.
    if (tabbed && Windowed() && selectionStart() == 0 && selectionLength() == text().size())
        SelectWhole();
}

// Uses the toolkit's standard menu with its texts and icons, but points the actions that must see
// the full text at this class. The actions are found by their object names; one that the menu does
// not have is skipped.
void FieldEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto route = [this, menu](const char* name, auto&& work) {
        if (auto* action = menu->findChild<QAction*>(QLatin1String(name))) {
            // The edit's own handler has to go first, or a single click on the item would run
            // both.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, this, work);
        }
    };
    route("edit-paste", [this] { Paste(); });
    if (m_undoable && !isReadOnly()) {
        route("edit-undo", [this] { Undo(); });
        // The toolkit judges by the edit's own history, which is empty after a Replace, so the
        // item would be greyed although Undo has a step to take back.
        if (auto* action = menu->findChild<QAction*>(QStringLiteral("edit-undo")))
            action->setEnabled(true);
    }
    if (Windowed()) {
        const Span s = Selection();
        const bool any = s.Low() != s.High();
        route("edit-copy", [this] { CopySelection(); });
        route("edit-cut", [this] { CutSelection(); });
        route("edit-delete", [this] { DeleteSelection(); });
        route("select-all", [this] { SelectWhole(); });
        if (!m_undoable) {
            // The edit's undo and redo change its window alone. The wide selection is dropped
            // first, or TextChanged would take the change for a replaced selection and cut away
            // text outside the window.
            route("edit-undo", [this] {
                m_isWide = false;
                undo();
            });
            route("edit-redo", [this] {
                m_isWide = false;
                redo();
            });
        }
        // The menu enabled these items by the selection inside the window. A wide selection that
        // merely touches the window's edge looks empty to the edit, so they are set again from the
        // full selection.
        auto enable = [menu](const char* name, bool on) {
            if (auto* action = menu->findChild<QAction*>(QLatin1String(name)))
                action->setEnabled(on);
        };
        const bool shown = echoMode() == QLineEdit::Normal;
        enable("edit-copy", any && shown);
        enable("edit-cut", any && shown && !isReadOnly());
        enable("edit-delete", any && !isReadOnly());
    }
    // popup returns at once, so the actions run later and read the selection at that time; the
    // menu deletes itself when closed.
    menu->popup(e->globalPos());
}

// The base starts without a widget because the style decides which class is made. Afterwards one
// of m_line and m_multi is set, and the other methods choose by that.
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

// Returns the text as CString. For a single line longer than kLarge, the CString last set is
// returned again while the edit still holds the same string, which saves converting a large text
// on each read.
CString EditControl::GetText() const
{
    if (m_line) {
        const QString whole = m_line->Whole();
        // The same buffer and size prove the text unchanged: m_known holds a reference, so a write
        // to the string must detach into a new buffer, and the old one cannot be freed and reused
        // for other text.
        if (whole.size() > FieldEdit::kLarge && whole.isSharedWith(m_known) &&
            whole.constData() == m_known.constData() && whole.size() == m_known.size())
            return m_knownConverted;
        m_known.clear();  // changed since: no longer kept
        m_knownConverted = CString();
        return FromQString(whole);
    }
    if (m_multi) {
        QString text = m_multi->toPlainText();
        // Lines end in CR LF on the way out: "a\nb" leaves as four characters.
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
        // Read back after SetWhole, so that the kept string shares the buffer GetText will compare
        // with.
        m_known = large ? m_line->Whole() : QString();
        m_knownConverted = large ? text : CString();
    } else if (m_multi) {
        // Written quietly: a reader told of the new text as inserted, and again on the
        // focus arriving (or come back from the menu or a dialog), would speak it twice.
        // It reads the line at the caret when the focus is told, which is after this.
        m_multi->setProperty(kQuietTextProperty, true);
        m_multi->setPlainText(ToQString(text));
        // An invalid QVariant removes the property, so later typing is told to screen readers
        // again.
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

// ---- buttons ----------------------------------------------------------------------------

namespace {

QAbstractButton* MakeButton(const ControlTemplate& t, QWidget* parent)
{
    // Built from pointer and length, so the template's text does not need a terminating zero.
    const QString text = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
    switch (t.kind) {
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(text, parent);
        radio->setAutoExclusive(false);  // exclusivity comes from the template's group
        return radio;
    }
    // Kinds other than check box and radio button become push buttons.
    default: {
        auto* push = new QPushButton(text, parent);
        // Enter is the dialog's to route (DialogWindow::keyPressEvent); Qt must not make a
        // button the default on its own.
        push->setAutoDefault(false);
        push->setDefault((t.style & kDefault) != 0);
        return push;
    }
    }
}

}  // namespace

ButtonControl::ButtonControl(const ControlTemplate& t, QWidget* parent, DialogWindow& window)
    : ControlBase(t, MakeButton(t, parent))
{
    const int id = t.id;
    // `clicked` follows a user's click and not setChecked, so SetCheck from the program sends no
    // command. With the window as context, the connection ends when the window is destroyed.
    QObject::connect(Button(), &QAbstractButton::clicked, &window, [&window, id] { window.Command(id); });
}

// The cast holds because MakeButton returns nothing but buttons. The result is null once Qt has
// deleted the widget, hence the tests in GetCheck and SetCheck.
QAbstractButton* ButtonControl::Button() const
{
    return static_cast<QAbstractButton*>(m_widget.data());
}

int ButtonControl::GetCheck() const
{
    return m_widget && Button()->isChecked() ? 1 : 0;
}

void ButtonControl::SetCheck(int check)
{
    if (!m_widget)
        return;
    if (m_group && !check && Button()->isChecked()) {
        // An exclusive group keeps one button checked; clearing the last one is allowed here.
        m_group->setExclusive(false);
        Button()->setChecked(false);
        // Exclusivity is restored after the button is cleared, leaving a group with none checked
        // until the next click.
        m_group->setExclusive(true);
        return;
    }
    Button()->setChecked(check != 0);
}

// ---- static text, group box, icon ------------------------------------------------------------

namespace {

// A group box as dialog templates expect it: the frame's top line runs through the middle
// of the title, so controls placed just below the box's top stay inside the frame. The
// toolkit's own styles put the title above a lowered frame, which overlaps them. Etched in
// the palette's Mid and Light, the title in WindowText.
class GroupFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    // Draws the frame first and the title over it, since the title's background has to cover the
    // line behind it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QFontMetrics fm(font());
        const int top = fm.height() / 2;
        const QRect r = rect();
        // Etched frame: a shadow line with a light line inside it.
        p.setPen(palette().color(QPalette::Mid));
        // drawRect reaches one pixel past its width and height. For a box of 100 by 50 and a font
        // 16 high, the dark frame runs from (0, 8) to (98, 48), which leaves column 99 and row 49
        // for the light lines.
        p.drawRect(r.left(), r.top() + top, r.width() - 2, r.height() - top - 2);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.left() + 1, r.top() + top + 1, r.right() - 2, r.top() + top + 1);
        p.drawLine(r.left() + 1, r.top() + top + 1, r.left() + 1, r.bottom() - 2);
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top() + top, r.right(), r.bottom());
        if (title().isEmpty())
            return;
        const int gap = 2;
        const QRect text(fm.averageCharWidth() + gap, 0, fm.horizontalAdvance(title()), fm.height());
        // Wipes the frame's top line behind the title, with a small gap on either side.
        p.fillRect(text.adjusted(-gap, 0, gap, 0), palette().brush(QPalette::Window));
        style()->drawItemText(&p, text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(), isEnabled(),
                              title(), QPalette::WindowText);
    }
};

QWidget* MakeStatic(const ControlTemplate& t, QWidget* parent)
{
    const QString text = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
    if (t.kind == ControlKind::GroupBox)
        return new GroupFrame(text, parent);
    auto* label = new QLabel(parent);
    if (t.kind != ControlKind::Icon) {
        // Set before the text, so that characters that look like markup are shown as written.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
    return label;
}

}  // namespace

StaticControl::StaticControl(const ControlTemplate& t, QWidget* parent) : ControlBase(t, MakeStatic(t, parent)) {}

// The casts tell label and group box apart; on a deleted widget both give null and the text is
// empty.
CString StaticControl::GetText() const
{
    if (auto* label = qobject_cast<QLabel*>(m_widget.data()))
        return FromQString(label->text());
    if (auto* group = qobject_cast<QGroupBox*>(m_widget.data()))
        return FromQString(group->title());
    return {};
}

void StaticControl::SetText(const CString& text)
{
    if (auto* label = qobject_cast<QLabel*>(m_widget.data()))
        label->setText(ToQString(text));
    else if (auto* group = qobject_cast<QGroupBox*>(m_widget.data()))
        group->setTitle(ToQString(text));
}

// ---- list box -------------------------------------------------------------------------------------

namespace {

// Sorted lists order their items without regard to case, as the platform's lists do.
bool SortsBefore(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // "apple" comes before "Banana" whatever the case. "a" and "A" are told apart by the exact
    // compare, which puts "A" first; equal texts give false, as std::upper_bound needs.
    return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

}  // namespace

// Steps over whole blocks, taking their sizes off the index: with blocks of 3 and 4 items, index 5
// is item 2 of the second. The index must not be negative; one past the end gives an empty string.
const QString& BlockList::At(int i) const
{
    for (const auto& block : m_blocks) {
        if (i < static_cast<int>(block.size()))
            return block[static_cast<std::size_t>(i)];
        i -= static_cast<int>(block.size());
    }
    static const QString none;
    return none;
}

// Keeps the list in blocks so that an insertion moves the items of one block and not of the entire
// list.
void BlockList::Insert(int i, QString text)
{
    i = std::clamp(i, 0, m_size);
    if (m_blocks.empty())
        m_blocks.emplace_back().reserve(kBlockSize);
    // The block that holds position i; the end of the list goes into the last block.
    std::size_t b = 0;
    // An index equal to the block's size stops here and appends to it: with blocks of 3 and 4,
    // position 3 goes to the end of the first.
    while (b + 1 < m_blocks.size() && i > static_cast<int>(m_blocks[b].size())) {
        i -= static_cast<int>(m_blocks[b].size());
        ++b;
    }
    auto& block = m_blocks[b];
    block.insert(block.begin() + i, std::move(text));
    ++m_size;
    if (block.size() >= 2 * kBlockSize) {
        // A block that reaches twice kBlockSize is split into two of kBlockSize. The upper half is
        // moved out and the block cut before m_blocks grows, because that insertion can invalidate
        // the reference `block`.
        std::vector<QString> upper(std::make_move_iterator(block.begin() + kBlockSize),
                                   std::make_move_iterator(block.end()));
        block.resize(kBlockSize);
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
    }
}

// Finds the place after all items that do not sort after the text, so equal texts keep the order
// they were added in. The list must already be sorted by the same `less`. With blocks {a, c} and
// {e, g}, "d" passes the first block and lands at 2.
int BlockList::UpperBound(const QString& text, bool (*less)(const QString&, const QString&)) const
{
    // The first block whose last item sorts after the text holds the place; before it, the
    // blocks' items all come first.
    int before = 0;
    for (const auto& block : m_blocks) {
        if (!block.empty() && less(text, block.back()))
            return before + static_cast<int>(std::upper_bound(block.begin(), block.end(), text, less) - block.begin());
        before += static_cast<int>(block.size());
    }
    return before;
}

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: items have no children, and Qt asks for them with a valid parent.
    return parent.isValid() ? 0 : m_items.Size();
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_items.Size())
        return {};
    return m_items.At(index.row());
}

void ListBoxModel::Insert(int row, const QString& text)
{
    // The view is told the row before the list changes. BlockList clamps its index but this
    // announcement does not, so `row` must lie between 0 and the size.
    beginInsertRows({}, row, row);
    m_items.Insert(row, text);
    endInsertRows();
}

ListBoxControl::ListBoxControl(const ControlTemplate& t, QWidget* parent)
    : ControlBase(t, new ListBoxView(parent)), m_view(static_cast<ListBoxView*>(m_widget.data())),
      m_model(new ListBoxModel(m_view))
{
    // The model was created with the view as its parent and is deleted with it.
    m_view->setModel(m_model);
    m_view->SetRowHeight(m_view->fontMetrics().height() + 2);
    m_view->setTabKeyNavigation(false);  // Tab leaves the list, as it leaves a list box
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy((t.style & kVScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!(t.style & kBorder))
        m_view->setFrameShape(QFrame::NoFrame);
}

int ListBoxControl::AddString(const CString& s)
{
    const QString text = ToQString(s);
    // A sorted list ignores the order of the calls, so callers need the returned position to find
    // their item again.
    const int at = (m_template.style & kSorted) ? m_model->Items().UpperBound(text, SortsBefore) : GetCount();
    m_model->Insert(at, text);
    return at;
}

int ListBoxControl::GetCount() const
{
    return m_model->Items().Size();
}

CString ListBoxControl::GetItem(int i) const
{
    if (i < 0 || i >= GetCount())
        return {};
    return FromQString(m_model->Items().At(i));
}

int ListBoxControl::GetCurSel() const
{
    // With nothing current the index is invalid and its row is -1.
    return m_view->currentIndex().row();
}

int ListBoxControl::SetCurSel(int i)
{
    // Out of range clears the selection, as -1 does.
    m_view->selectionModel()->setCurrentIndex(m_model->index(i, 0), QItemSelectionModel::ClearAndSelect);
    return i >= 0 && i < GetCount() ? i : -1;
}

// ---- combo box ------------------------------------------------------------------------------------

ComboBoxControl::ComboBoxControl(const ControlTemplate& t, QWidget* parent)
    : ControlBase(t, new QComboBox(parent)), m_combo(static_cast<QComboBox*>(m_widget.data()))
{
    m_combo->setEditable(!(t.style & kDropDownList));
    m_combo->setCurrentIndex(-1);
}

int ComboBoxControl::AddString(const CString& s)
{
    const QString text = ToQString(s);
    int at = m_combo->count();
    if (m_template.style & kSorted) {
        // After the items that do not sort after the text, found by halving.
        int low = 0;
        // Adding "c" to a, c, e: the middle item "c" does not sort after it, so low becomes 2; "e"
        // does, so at becomes 2 and the new item follows its equal.
        while (low < at) {
            const int mid = low + (at - low) / 2;
            if (SortsBefore(text, m_combo->itemText(mid)))
                at = mid;
            else
                low = mid + 1;
        }
    }
    // Remembered because the insertion may change the current item. One at or behind the new place
    // moves down by one: current 2 with an insertion at 1 becomes 3.
    const int keep = m_combo->currentIndex();
    m_combo->insertItem(at, text);
    // Inserting never selects anything: keep the current item (or none) as it was.
    m_combo->setCurrentIndex(keep < 0 ? -1 : (keep >= at ? keep + 1 : keep));
    return at;
}

int ComboBoxControl::GetCount() const
{
    return m_combo->count();
}

CString ComboBoxControl::GetItem(int i) const
{
    if (i < 0 || i >= m_combo->count())
        return {};
    return FromQString(m_combo->itemText(i));
}

int ComboBoxControl::GetCurSel() const
{
    return m_combo->currentIndex();
}

int ComboBoxControl::SetCurSel(int i)
{
    if (i < -1 || i >= m_combo->count())
        i = -1;
    m_combo->setCurrentIndex(i);
    return i;
}

// Looks for an exact match over all items before it accepts a prefix in any case. With "Red wine"
// and "red", the text "red" picks the second and "RE" the first. Without a match the current item
// stays and -1 is returned.
int ComboBoxControl::SelectString(const CString& s)
{
    const QString text = ToQString(s);
    int found = -1;
    for (int i = 0; i < m_combo->count() && found < 0; ++i)
        if (m_combo->itemText(i) == text)
            found = i;
    for (int i = 0; i < m_combo->count() && found < 0; ++i)
        if (m_combo->itemText(i).startsWith(text, Qt::CaseInsensitive))
            found = i;
    if (found >= 0)
        m_combo->setCurrentIndex(found);
    return found;
}

CString ComboBoxControl::GetText() const
{
    return FromQString(m_combo->currentText());
}

// ---- list view --------------------------------------------------------------------------------------

int RowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant RowModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return Cell(index.row(), index.column());
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_headings.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

int RowModel::InsertColumn(int col, const QString& heading)
{
    col = std::clamp(col, 0, static_cast<int>(m_headings.size()));
    beginInsertColumns({}, col, col);
    // A new heading shifts the cells of rows that reach that column. Shorter rows are left alone,
    // as Cell reads their absent cells as empty.
    m_headings.insert(col, heading);
    for (auto& row : m_rows)
        if (static_cast<int>(row.size()) > col)
            row.insert(row.begin() + col, QString());
    endInsertColumns();
    return col;
}

int RowModel::InsertRow(int row, const QString& text)
{
    row = std::clamp(row, 0, static_cast<int>(m_rows.size()));
    beginInsertRows({}, row, row);
    // The row starts with its first cell alone and grows when SetCell fills a later column.
    m_rows.insert(m_rows.begin() + row, std::vector<QString>{text});
    endInsertRows();
    return row;
}

void RowModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void RowModel::SetCell(int row, int col, const QString& text)
{
    // The column is checked against the headings and not the row's cells, since a row may be
    // shorter than the table is wide.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || col < 0 || col >= static_cast<int>(m_headings.size()))
        return;
    auto& cells = m_rows[static_cast<std::size_t>(row)];
    if (static_cast<int>(cells.size()) <= col)
        cells.resize(static_cast<std::size_t>(col) + 1);
    cells[static_cast<std::size_t>(col)] = text;
    // Views repaint the cell on this signal; without it the new text could stay unseen.
    emit dataChanged(index(row, col), index(row, col));
}

// Reads any position, giving an empty text outside the rows or past a row's last stored cell.
QString RowModel::Cell(int row, int col) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || col < 0)
        return {};
    const auto& cells = m_rows[static_cast<std::size_t>(row)];
    return col < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(col)] : QString();
}

ListViewControl::ListViewControl(const ControlTemplate& t, QWidget* parent)
    : ControlBase(t, new ReportView(parent)), m_view(static_cast<ReportView*>(m_widget.data())),
      m_model(new RowModel(m_view))
{
    m_view->setModel(m_model);
    m_view->SetRowHeight(m_view->fontMetrics().height() + 4);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);  // one Tab stop; the arrows move inside
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setTextElideMode(Qt::ElideRight);
    // Starts from the plain state: no grid, and a click selects a single cell.
    SetExtendedStyle(0);
    if (!(t.style & kBorder))
        m_view->setFrameShape(QFrame::NoFrame);
}

int ListViewControl::InsertColumn(int col, const CString& heading)
{
    return m_model->InsertColumn(col, ToQString(heading));
}

void ListViewControl::SetColumnWidth(int col, int width)
{
    m_view->SetColumnWidth(col, width);
}

int ListViewControl::GetColumnWidth(int col) const
{
    return m_view->ColumnWidth(col);
}

int ListViewControl::GetColumnCount() const
{
    return m_model->columnCount();
}

CString ListViewControl::GetColumnHeading(int col) const
{
    return FromQString(m_model->Heading(col));
}

void ListViewControl::SetExtendedStyle(unsigned style)
{
    // The value replaces the earlier style as a whole, so a bit left out is switched off.
    m_exStyle = style;
    m_view->SetGrid((style & LVS_EX_GRIDLINES) != 0);
    m_view->setSelectionBehavior((style & LVS_EX_FULLROWSELECT) ? QAbstractItemView::SelectRows
                                                                : QAbstractItemView::SelectItems);
}

int ListViewControl::GetItemCount() const
{
    return m_model->rowCount();
}

int ListViewControl::InsertItem(int row, const CString& text)
{
    return m_model->InsertRow(row, ToQString(text));
}

void ListViewControl::DeleteAllItems()
{
    m_model->Clear();
}

int ListViewControl::GetSelectionMark() const
{
    // Follows the view's current item, which is where the keyboard stands.
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListViewControl::SetItemText(int row, int col, const CString& text)
{
    m_model->SetCell(row, col, ToQString(text));
}

CString ListViewControl::GetItemText(int row, int col) const
{
    return FromQString(m_model->Cell(row, col));
}

// ---- up-down ---------------------------------------------------------------------------------------

namespace {

class ArrowKeyFilter : public QObject {
public:
    ArrowKeyFilter(UpDownControl& updown, QObject* parent) : QObject(parent), m_updown(updown) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                m_updown.Step(key == Qt::Key_Up ? 1 : -1);
                // Returning true keeps the key from the buddy, which would otherwise act on it as
                // well.
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    UpDownControl& m_updown;
};

QWidget* MakeArrows(UpDownControl& control, QWidget* parent)
{
    auto* box = new UpDownArrows(control, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
        auto* b = new QToolButton(box);
        b->setArrowType(arrow);
        // A held button repeats its clicks, and each click is one Step.
        b->setAutoRepeat(true);
        // The focus stays in the buddy, so clicking an arrow does not take the user out of the
        // field.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The constructor of UpDownControl finds the buttons by these names, so they must match
        // there.
        b->setObjectName(arrow == Qt::UpArrow ? QStringLiteral("up") : QStringLiteral("down"));
        b->setAccessibleName(arrow == Qt::UpArrow ? Settings().stepUpName : Settings().stepDownName);
        layout->addWidget(b);
    }
    return box;
}

}  // namespace

UpDownControl::UpDownControl(const ControlTemplate& t, QWidget* parent) : ControlBase(t, nullptr)
{
    // Made in the body because the arrows take a reference to this control.
    m_widget = MakeArrows(*this, parent);
    m_widget->setFocusPolicy(Qt::NoFocus);
    auto* up = m_widget->findChild<QToolButton*>(QStringLiteral("up"));
    auto* down = m_widget->findChild<QToolButton*>(QStringLiteral("down"));
    QObject::connect(up, &QToolButton::clicked, m_widget, [this] { Step(1); });
    QObject::connect(down, &QToolButton::clicked, m_widget, [this] { Step(-1); });
}

// Ties the arrows to the control whose text holds the number; without a buddy the position lives
// in m_pos alone. The key filter belongs to the arrows widget and goes away with it.
void UpDownControl::SetBuddy(ControlBase* buddy)
{
    m_buddy = buddy;
    if (buddy && buddy->Widget())
        buddy->Widget()->setProperty(kUpDownProperty, QVariant::fromValue<QObject*>(m_widget.data()));
    if (buddy && buddy->Widget() && (m_template.style & kArrowKeys))
        buddy->Widget()->installEventFilter(new ArrowKeyFilter(*this, m_widget));
}

void UpDownControl::SetRange32(int lower, int upper)
{
    // Kept as given, so lower may exceed upper. The position is not adjusted until the next
    // SetPos32.
    m_lower = lower;
    m_upper = upper;
}

void UpDownControl::GetRange32(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

int UpDownControl::CurrentPos() const
{
    // The buddy's text is the position when it holds a number in range; otherwise the
    // last position stands.
    if (m_buddy && (m_template.style & kSetBuddyInt)) {
        const std::optional<UINT> read = ParseUnsignedField(m_buddy->GetText());
        const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
        // Compared as unsigned before the cast, since a value above INT_MAX does not fit an int.
        // With a range of 1 to 10, "12" in the buddy is passed over and m_pos is returned.
        if (read && *read <= static_cast<UINT>(INT_MAX) && static_cast<int>(*read) >= lo && static_cast<int>(*read) <= hi)
            return static_cast<int>(*read);
    }
    return m_pos;
}

int UpDownControl::GetPos32() const
{
    return CurrentPos();
}

void UpDownControl::SetPos32(int pos)
{
    // The range may be given backwards, and std::clamp needs the smaller bound first.
    const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
    m_pos = std::clamp(pos, lo, hi);
    // Plain digits: a number this control writes must read back through the same field.
    if (m_buddy && (m_template.style & kSetBuddyInt)) {
        QWidget* buddy = m_buddy->Widget();
        // SetText raises its text events while it runs, so the property must be on before the call
        // and off after it; the value change sent below tells the news once.
        if (buddy)
            buddy->setProperty(kQuietTextProperty, true);
        m_buddy->SetText(CString(std::to_string(m_pos)));
        if (buddy)
            buddy->setProperty(kQuietTextProperty, QVariant());
    }
    // The buddy is what has the focus and what screen readers see as the spin button.
    if (QAccessible::isActive() && m_buddy && m_buddy->Widget()) {
        QAccessibleValueChangeEvent changed(m_buddy->Widget(), m_pos);
        QAccessible::updateAccessibility(&changed);
    }
}

void UpDownControl::Step(int delta)
{
    if (!IsEnabled())
        return;
    // The upper bound is where the up arrow leads, even when it is the smaller number.
    const int direction = m_upper >= m_lower ? delta : -delta;
    // SetPos32 clamps, so a step past a bound stays there. In a range from 10 down to 1, the up
    // arrow takes 5 to 4.
    SetPos32(CurrentPos() + direction);
}

}  // namespace fw::qt
