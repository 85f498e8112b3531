// Control peers on Qt widgets, one class per kind of control.
#pragma once

#include "framework/Peer.h"
#include "framework/qt/RowView.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <vector>

class QButtonGroup;
class QAbstractButton;
class QComboBox;
class QLabel;
class QToolButton;

namespace fw::qt {

class DialogWindow;

class ControlBase : public ControlPeer {
public:
    ControlBase(const ControlTemplate& t, QWidget* widget) : m_template(t), m_widget(widget) {}

    const ControlTemplate& Template() const override { return m_template; }
    QWidget* Widget() const { return m_widget; }

    CString GetText() const override;
    void SetText(const CString& text) override;
    void Enable(bool enable) override;
    bool IsEnabled() const override;
    void SetFocus() override;

protected:
    const ControlTemplate& m_template;
    QPointer<QWidget> m_widget;
};

// Multi-line edit: no line wrapping; Tab moves the focus; without the want-return style
// Enter is left to the dialog, as a dialog's edit box does.
class MultiLineEdit : public QPlainTextEdit {
public:
    MultiLineEdit(bool wantReturn, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Qt 6.4's edit reads the first offered format without looking whether there is one: a
    // paste or drop that offers nothing (no clipboard owner, an owner that does not answer)
    // would end the program. It inserts nothing.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool m_wantReturn;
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

private:
    FieldEdit* m_line = nullptr;
    MultiLineEdit* m_multi = nullptr;
    // A large text written to the single-line edit and the bytes it came from: read back
    // unchanged, it is not converted again.
    mutable QString m_known;
    mutable CString m_knownConverted;
};

class ButtonControl : public ControlBase {
public:
    ButtonControl(const ControlTemplate& t, QWidget* parent, DialogWindow& window);
    int GetCheck() const override;
    void SetCheck(int check) override;
    QAbstractButton* Button() const;
    void SetGroup(QButtonGroup* group) { m_group = group; }

private:
    QButtonGroup* m_group = nullptr;
};

class StaticControl : public ControlBase {
public:
    StaticControl(const ControlTemplate& t, QWidget* parent);
    CString GetText() const override;
    void SetText(const CString& text) override;
};

// The items of a list box in display order, kept in blocks of a bounded size: an insertion
// moves the items of one block, not all that follow, so a list of any length takes each new
// item, sorted or not, in about the same time.
class BlockList {
public:
    int Size() const { return m_size; }
    const QString& At(int i) const;
    void Insert(int i, QString text);
    // Where a sorted list takes `text`: after the items that do not sort after it.
    int UpperBound(const QString& text, bool (*less)(const QString&, const QString&)) const;

private:
    static constexpr std::size_t kBlockSize = 256;
    std::vector<std::vector<QString>> m_blocks;
    int m_size = 0;
};

class ListBoxModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const BlockList& Items() const { return m_items; }
    void Insert(int row, const QString& text);

private:
    BlockList m_items;
};

// A list box: one column of items, with neither heading nor grid. Screen readers see a list
// whose children are the items (Accessibility.cpp).
class ListBoxView : public RowView {
public:
    explicit ListBoxView(QWidget* parent) : RowView(parent, false) {}

protected:
    int AccessibleChild(const QModelIndex& index) const override { return index.row(); }
};

class ListBoxControl : public ControlBase {
public:
    ListBoxControl(const ControlTemplate& t, QWidget* parent);
    int AddString(const CString& s) override;
    int GetCount() const override;
    CString GetItem(int i) const override;
    int GetCurSel() const override;
    int SetCurSel(int i) override;

private:
    ListBoxView* m_view;
    ListBoxModel* m_model;
};

class ComboBoxControl : public ControlBase {
public:
    ComboBoxControl(const ControlTemplate& t, QWidget* parent);
    int AddString(const CString& s) override;
    int GetCount() const override;
    CString GetItem(int i) const override;
    int GetCurSel() const override;
    int SetCurSel(int i) override;
    int SelectString(const CString& s) override;
    CString GetText() const override;

private:
    QComboBox* m_combo;
};

// Rows of a report list view.
class RowModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int InsertColumn(int col, const QString& heading);
    int InsertRow(int row, const QString& text);
    void Clear();
    void SetCell(int row, int col, const QString& text);
    QString Cell(int row, int col) const;
    QString Heading(int col) const { return m_headings.value(col); }

private:
    QStringList m_headings;
    std::vector<std::vector<QString>> m_rows;
};

// A report list: rows of cells under the column headings. Screen readers see a table whose
// children are the headings and then the cells, row by row (Accessibility.cpp).
class ReportView : public RowView {
public:
    explicit ReportView(QWidget* parent) : RowView(parent, true) {}

    // The child number of a cell, or with row -1 of a column's heading, among `columns`.
    static int ChildOf(int row, int column, int columns) { return (row + 1) * columns + column; }

protected:
    int AccessibleChild(const QModelIndex& index) const override
    {
        return ChildOf(index.row(), index.column(), model()->columnCount());
    }
};

class ListViewControl : public ControlBase {
public:
    ListViewControl(const ControlTemplate& t, QWidget* parent);
    int InsertColumn(int col, const CString& heading) override;
    void SetColumnWidth(int col, int width) override;
    int GetColumnWidth(int col) const override;
    int GetColumnCount() const override;
    CString GetColumnHeading(int col) const override;
    void SetExtendedStyle(unsigned style) override;
    unsigned GetExtendedStyle() const override { return m_exStyle; }
    int GetItemCount() const override;
    int InsertItem(int row, const CString& text) override;
    void DeleteAllItems() override;
    int GetSelectionMark() const override;
    void SetItemText(int row, int col, const CString& text) override;
    CString GetItemText(int row, int col) const override;

private:
    ReportView* m_view;
    RowModel* m_model;
    unsigned m_exStyle = 0;
};

class UpDownControl;

// The property of an up-down control's buddy that holds its arrows (an UpDownArrows).
inline constexpr char kUpDownProperty[] = "quenlarUpDown";
// Set on an edit while the program writes its text for a change that is told otherwise (the
// up-down's new value): screen readers are not sent the edit's text events meanwhile.
inline constexpr char kQuietTextProperty[] = "quenlarQuietText";

// The two arrows of an up-down control. Screen readers see its buddy as the spin button
// (Accessibility.cpp): the buddy has the focus.
class UpDownArrows : public QWidget {
public:
    UpDownArrows(UpDownControl& control, QWidget* parent) : QWidget(parent), m_control(control) {}
    UpDownControl* Control() const { return &m_control; }

private:
    UpDownControl& m_control;
};

// Up-down arrows that move the number in their buddy control.
class UpDownControl : public ControlBase {
public:
    UpDownControl(const ControlTemplate& t, QWidget* parent);
    void SetBuddy(ControlBase* buddy);
    void SetRange32(int lower, int upper) override;
    void GetRange32(int& lower, int& upper) const override;
    int GetPos32() const override;
    void SetPos32(int pos) override;
    void Step(int delta);

private:
    int CurrentPos() const;

    ControlBase* m_buddy = nullptr;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
};

}  // namespace fw::qt
