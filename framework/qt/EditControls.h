// Edit controls: the single-line field that takes a text of any length, the multi-line edit,
// and their peer.
#pragma once

#include "framework/qt/ControlBase.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

class QAccessibleInterface;

namespace fw::qt {

class NameList;

// Multi-line edit: no line wrapping; Tab moves the focus; without the want-return style
// Enter is left to the dialog, as a dialog's edit box does.
//
// The toolkit lays out a line whole, at each change (one of 10 MB: seconds). A line longer
// than kPiece characters is shown in pieces of kPiece, a row each: each piece after the first
// is a block of the document marked as going on from the one before. The text, the caret's
// moves, the deletions and the copy are of the line as it is; Home and End go to the piece's
// ends, as in a wrapped line, and a screen reader reads a piece as a line.
class MultiLineEdit : public QPlainTextEdit {
public:
    static constexpr qsizetype kPiece = 1024;

    MultiLineEdit(bool wantReturn, QWidget* parent);

    // The text without the pieces' breaks, its line breaks as '\n'.
    QString Text() const;
    // As setPlainText.
    void SetText(const QString& text);
    // Whether the block goes on from the one before it (a piece of a long line).
    static bool GoesOn(const QTextBlock& block);

    // Asks for the clipboard's text and inserts it, when it comes, where the caret was (over
    // the selection, if nothing was edited since); the window goes on meanwhile.
    void Paste(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // Qt 6.4's edit reads the first offered format without looking whether there is one: a
    // paste or drop that offers nothing (no clipboard owner, an owner that does not answer)
    // would end the program. It inserts nothing.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    // The selection's text as Text() gives it.
    QMimeData* createMimeDataFromSelection() const override;

private:
    // Inserts `text` at `at` (over its selection), a long line in pieces; `at` ends after it.
    void Insert(QTextCursor& at, QStringView text) const;
    // Left or Right over a piece's break: to the next character of the line.
    bool MoveOverBreak(QTextCursor::MoveOperation op, bool select);
    // Backspace or Delete at a piece's break: the character before or after it.
    bool DeleteOverBreak(bool before);

    bool m_wantReturn;
    int m_changes = 0;  // edits of the text so far
};

// A single-line edit that takes a text of any length. The toolkit's edit lays out its whole
// text on every change and every paint (10 MB: two to three seconds each, and 750 MB);
// past kLarge characters it holds only a window of the text around the caret, and the whole
// text is kept here, the edit's window standing for the stretch between the two ends. A
// selection may reach past the window (select all, Shift+Home, Shift+End); the edit shows the
// stretch inside it, and an edit of that stretch takes the rest with it. No Q_OBJECT: screen
// readers find it as the toolkit's edit (Accessibility.cpp).
class FieldEdit : public QLineEdit {
public:
    static constexpr qsizetype kLarge = 16384;
    static constexpr qsizetype kWindow = 4096;

    explicit FieldEdit(QWidget* parent);

    QString Whole() const;
    // Caret at the start, modified flag cleared, as setText.
    void SetWhole(const QString& text);
    void SelectWhole();
    bool Modified() const { return m_modified || isModified(); }
    void SetModified(bool modified);
    bool Windowed() const { return m_beforeEnd > 0 || m_afterStart < m_whole.size(); }
    qsizetype Length() const { return m_beforeEnd + text().size() + (m_whole.size() - m_afterStart); }
    // In whole-text positions.
    qsizetype Caret() const { return m_beforeEnd + cursorPosition(); }

    // As MultiLineEdit's: the text goes where the caret was when it comes.
    void Paste(QClipboard::Mode mode = QClipboard::Clipboard);
    void CopySelection() const;
    void CutSelection();
    void DeleteSelection();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    struct Span {
        qsizetype anchor, caret;
        qsizetype Low() const { return std::min(anchor, caret); }
        qsizetype High() const { return std::max(anchor, caret); }
    };
    Span Selection() const;
    void Append(QString& out, qsizetype from, qsizetype to) const;
    // Puts `whole` in, the window around the caret.
    void Show(const QString& whole, qsizetype caret, qsizetype anchor);
    // Moves the caret and the anchor; a new window only when the caret nears an end of this one.
    void Move(qsizetype caret, qsizetype anchor);
    // The caret and the anchor, in whole-text positions, on the window shown from `from` to `to`.
    void Place(qsizetype from, qsizetype to, qsizetype caret, qsizetype anchor);
    void Replace(qsizetype from, qsizetype to, const QString& with);
    // A paste's text arrived: `at` was the selection and `before` the text when it was asked for.
    void PasteArrived(const QString& clip, Span at, const QString& before);
    void Recentre();
    void TextChanged();
    void Undo();

    // The text before the window is m_whole up to m_beforeEnd, after it m_whole from
    // m_afterStart; while not m_stale, the window is m_whole's stretch between them.
    mutable QString m_whole;
    mutable qsizetype m_beforeEnd = 0;
    mutable qsizetype m_afterStart = 0;
    mutable bool m_stale = false;
    qsizetype m_shown = 0;  // the window's length as last seen
    Span m_wide{0, 0};      // a selection reaching past the window
    bool m_isWide = false;
    bool m_own = false;         // this class is changing the edit's text or selection
    bool m_modified = false;    // modified before the current window was put in
    bool m_recentring = false;  // a new window is on its way (TextChanged)
    // The text before this class's last paste, cut or delete, while nothing was edited since.
    QString m_undoText;
    Span m_undoSelection{0, 0};
    bool m_undoable = false;
};

class EditControl : public ControlBase {
public:
    EditControl(const ControlTemplate& t, QWidget* parent);
    CString GetText() const override;
    void SetText(const CString& text) override;
    void SelectAll() override;
    void SetModify(bool modified) override;
    bool GetModify() const override;
    void OfferNames(std::shared_ptr<const NameOffering> offering) override;

private:
    FieldEdit* m_line = nullptr;
    NameList* m_names = nullptr;  // a single-line edit offering names
    MultiLineEdit* m_multi = nullptr;
    // A large text written to the single-line edit and the bytes it came from: read back
    // unchanged, it is not converted again.
    mutable QString m_known;
    mutable CString m_knownConverted;
};

// What screen readers see of a single-line edit (the toolkit's edit or a FieldEdit).
QAccessibleInterface* NewLineEditAccessible(QLineEdit* edit);

}  // namespace fw::qt
