#include "framework/qt/Accessibility.h"

#include "framework/qt/Controls.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/StatusNotice.h"
#include "framework/qt/TextBoundaries.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QPointer>
#include <QRadioButton>

#include <functional>
#include <map>
#include <mutex>

namespace fw::qt {

const std::vector<ControlNaming>& NamingOf(const DialogTemplate& t)
{
    // Templates live as long as the program; each is worked out once.
    static std::map<const DialogTemplate*, std::vector<ControlNaming>> cache;
    auto it = cache.find(&t);
    if (it == cache.end())
        it = cache.emplace(&t, NameControls(t)).first;
    return it->second;
}

namespace {

// What a masked field shows for `count` characters.
QString Bullets(qsizetype count)
{
    return QString(count, QChar(0x2022));
}

bool Masked(const QObject* object)
{
    const auto* edit = qobject_cast<const QLineEdit*>(object);
    return edit && edit->echoMode() != QLineEdit::Normal;
}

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
        Edit()->setCursorPosition(endIndex);
        Edit()->setCursorPosition(startIndex);
    }

    // editable text
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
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
            return {};
        default:
            return Bullets(Edit()->text().size());
        }
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    UpDownControl* UpDown() const
    {
        auto* arrows = dynamic_cast<UpDownArrows*>(Edit()->property(kUpDownProperty).value<QObject*>());
        return arrows ? arrows->Control() : nullptr;
    }
};

// A status notice: a notification, named by its text.
class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(StatusNotice* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<StatusNotice*>(widget())->Text();
        return QAccessibleWidget::text(t);
    }
};

// A radio button of a template's group. The toolkit's button object calls a checkable
// button that is not auto-exclusive a check box; the group's exclusivity comes from the
// template here.
class RadioAccessible : public QAccessibleWidget {
public:
    explicit RadioAccessible(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = QString::fromStdString(ReadableText(Button()->text().toStdString()));
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && Button()->isEnabled())
            Button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

// An object of a view's item or cell: no widget of its own and no children.
template <class View>
class ViewPartAccessible : public QAccessibleInterface {
public:
    explicit ViewPartAccessible(View* view) : m_view(view) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<View> m_view;
};

// One item of a list box.
class ListItemAccessible : public ViewPartAccessible<ListBoxView> {
public:
    ListItemAccessible(ListBoxView* view, int row) : ViewPartAccessible(view), m_row(row) {}

    bool isValid() const override { return m_view && m_row < m_view->model()->rowCount(); }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return Index().data(Qt::DisplayRole).toString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_view->visualRect(Index());
        return QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = m_view->selectionModel()->isSelected(Index());
        s.focused = m_view->hasFocus() && m_view->currentIndex().row() == m_row;
        const QRect shown = m_view->viewport()->rect();
        s.invisible = !shown.intersects(m_view->visualRect(Index()));
        s.offscreen = s.invisible;
        if (!m_view->isEnabled())
            s.disabled = true;
        return s;
    }

    int Row() const { return m_row; }

private:
    QModelIndex Index() const { return m_view->model()->index(m_row, 0); }

    int m_row;
};

// A list box: the list role and its items as children.
class ListBoxAccessible : public QAccessibleWidget {
public:
    explicit ListBoxAccessible(ListBoxView* view) : QAccessibleWidget(view, QAccessible::List)
    {
        // Rows move when one is inserted: the item objects handed out are dropped.
        QAbstractItemModel* model = view->model();
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            m_connections << QObject::connect(model, signal, view, [this] { DropItems(); });
        m_connections << QObject::connect(model, &QAbstractItemModel::modelReset, view, [this] { DropItems(); });
    }

    ~ListBoxAccessible() override
    {
        for (const QMetaObject::Connection& c : m_connections)
            QObject::disconnect(c);
        DropItems();
    }

    int childCount() const override { return View() ? View()->model()->rowCount() : 0; }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (auto it = m_items.find(index); it != m_items.end())
            if (QAccessibleInterface* iface = QAccessible::accessibleInterface(*it))
                return iface;
        auto* item = new ListItemAccessible(View(), index);
        m_items.insert(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && child->role() == QAccessible::ListItem && child->parent() == this)
            return static_cast<const ListItemAccessible*>(child)->Row();
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!View())
            return nullptr;
        const QPoint local = View()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = View()->indexAt(local);
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        if (!View() || !View()->hasFocus() || !View()->currentIndex().isValid())
            return nullptr;
        return child(View()->currentIndex().row());
    }

private:
    ListBoxView* View() const { return static_cast<ListBoxView*>(widget()); }

    void DropItems() const
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
        m_items.clear();
    }

    mutable QHash<int, QAccessible::Id> m_items;
    QList<QMetaObject::Connection> m_connections;
};

// A cell of a report list, or with row -1 the heading of its column.
class ReportCellAccessible : public ViewPartAccessible<ReportView>, public QAccessibleTableCellInterface {
public:
    ReportCellAccessible(ReportView* view, int row, int column) : ViewPartAccessible(view), m_row(row), m_column(column) {}

    bool isValid() const override
    {
        return m_view && m_column < m_view->model()->columnCount() && m_row < m_view->model()->rowCount();
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface && m_row >= 0)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        const QString heading = m_view->model()->headerData(m_column, Qt::Horizontal).toString();
        if (m_row < 0)
            return heading;
        // A reader reads a row's cells one after another, without their headings: in a
        // grid of more than one column a cell tells its heading with its text.
        const QString cell = Index().data(Qt::DisplayRole).toString();
        if (cell.isEmpty() || heading.isEmpty() || m_view->model()->columnCount() < 2)
            return cell;
        return heading + u' ' + cell;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (m_row < 0) {
            const QHeaderView* top = m_view->Header();
            return QRect(top->mapToGlobal(QPoint(top->sectionViewportPosition(m_column), 0)),
                         QSize(top->sectionSize(m_column), top->height()));
        }
        const QRect r = m_view->visualRect(Index());
        return QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override { return m_row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (!m_view->isEnabled())
            s.disabled = true;
        if (m_row < 0) {
            s.invisible = m_view->Header()->isHidden();
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = isSelected();
        s.focused = m_view->hasFocus() && m_view->currentIndex() == Index();
        s.invisible = !m_view->viewport()->rect().intersects(m_view->visualRect(Index()));
        s.offscreen = s.invisible;
        return s;
    }

    // The table cell's side.
    bool isSelected() const override { return isValid() && m_view->selectionModel()->isSelected(Index()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? m_column : -1; }
    int rowIndex() const override { return isValid() ? m_row : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int Row() const { return m_row; }
    int Column() const { return m_column; }

private:
    QModelIndex Index() const { return m_view->model()->index(m_row, m_column); }

    int m_row;
    int m_column;
};

// A report list: a table whose children are the headings and then the cells, row by row, as
// the view numbers them in its focus and selection events.
class ReportAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ReportAccessible(ReportView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~ReportAccessible() override { DropCells(); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return (rowCount() + 1) * columnCount(); }

    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        if (index < 0 || index >= childCount())
            return nullptr;
        return Cell(index / columns - 1, index % columns);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || child->parent() != this || (child->role() != QAccessible::Cell && child->role() != QAccessible::ColumnHeader))
            return -1;
        const auto* cell = static_cast<const ReportCellAccessible*>(child);
        return ReportView::ChildOf(cell->Row(), cell->Column(), columnCount());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex index = View()->currentIndex();
        return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
    }

    // The table's side.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return Cell(row, column);
    }
    int columnCount() const override { return View()->model()->columnCount(); }
    int rowCount() const override { return View()->model()->rowCount(); }
    QString columnDescription(int column) const override
    {
        return View()->model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedCellCount() const override { return static_cast<int>(Selection()->selectedIndexes().size()); }
    int selectedColumnCount() const override { return static_cast<int>(Selection()->selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(Selection()->selectedRows().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : Selection()->selectedIndexes())
            cells << Cell(index.row(), index.column());
        return cells;
    }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        for (const QModelIndex& index : Selection()->selectedColumns())
            columns << index.column();
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QModelIndex& index : Selection()->selectedRows())
            rows << index.row();
        return rows;
    }
    bool isColumnSelected(int column) const override { return Selection()->isColumnSelected(column, {}); }
    bool isRowSelected(int row) const override { return Selection()->isRowSelected(row, {}); }
    // One row at a time is selected; columns are not.
    bool selectRow(int row) override
    {
        if (row < 0 || row >= rowCount())
            return false;
        Selection()->select(View()->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Cells move when rows or columns come and go: the objects handed out are dropped.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            DropCells();
    }

private:
    ReportView* View() const { return static_cast<ReportView*>(widget()); }
    QItemSelectionModel* Selection() const { return View()->selectionModel(); }

    QAccessibleInterface* Cell(int row, int column) const
    {
        const int key = ReportView::ChildOf(row, column, columnCount());
        if (auto it = m_cells.find(key); it != m_cells.end())
            if (QAccessibleInterface* iface = QAccessible::accessibleInterface(*it))
                return iface;
        auto* cell = new ReportCellAccessible(View(), row, column);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    void DropCells() const
    {
        for (QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    mutable QHash<int, QAccessible::Id> m_cells;
};

QList<QAccessibleInterface*> ReportCellAccessible::columnHeaderCells() const
{
    QAccessibleInterface* table = parent();
    QAccessibleInterface* heading = isValid() && table ? table->child(m_column) : nullptr;
    return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
}

// A combo box named by its label. On this platform the toolkit's object names a combo box
// by its current text and leaves the label to a relation; here the name is the label's and
// the current text is the value, also as the object's text, which is where screen readers
// look for a combo box's value. A new value chosen with the keys while the list is closed
// is told as the focus reaching the chosen item: readers pass over a combo box's changes.
class ComboAccessible : public QAccessibleWidget, public ShownTextInterface {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
        m_changed = QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this](int row) { Chosen(row); });
    }
    ~ComboAccessible() override { QObject::disconnect(m_changed); }
    using ShownTextInterface::text;  // the text between two offsets, beside the widget's texts

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == Combo()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Combo()->currentText();
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = Combo()->currentText();
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Combo()->view()->isVisible();
        s.editable = Combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (Combo()->view()->isVisible())
                Combo()->hidePopup();
            else
                Combo()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

protected:
    QString Shown() const override { return Combo()->currentText(); }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }

    void Chosen(int row)
    {
        // An open list tells its own current item.
        if (row < 0 || !Combo()->hasFocus() || Combo()->view()->isVisible())
            return;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Combo()->view());
        QAccessibleInterface* item = list ? list->child(row) : nullptr;
        if (!item)
            return;
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }

    QMetaObject::Connection m_changed;
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // The main window is the program's frame; the other windows are its dialogs.
    if (className == QLatin1String("QDialog"))
        if (auto* window = dynamic_cast<DialogWindow*>(object); window && window->Template().appWindow)
            return new QAccessibleWidget(window, QAccessible::Window);
    if (className == QLatin1String("QComboBox"))
        if (auto* combo = qobject_cast<QComboBox*>(object); combo && DialogWindow::NamedAsControl(combo))
            return new ComboAccessible(combo);
    if (className == QLatin1String("QRadioButton"))
        if (auto* radio = qobject_cast<QRadioButton*>(object))
            return new RadioAccessible(radio);
    if (className == QLatin1String("QAbstractItemView")) {
        if (auto* list = dynamic_cast<ListBoxView*>(object))
            return new ListBoxAccessible(list);
        if (auto* report = dynamic_cast<ReportView*>(object))
            return new ReportAccessible(report);
    }
    if (className == QLatin1String("QWidget"))
        if (auto* notice = dynamic_cast<StatusNotice*>(object))
            return new NoticeAccessible(notice);
    // Asked for while the edit is being made, before it carries its control id.
    if (className == QLatin1String("QLineEdit"))
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            return new LineEditAccessible(edit);
    return nullptr;
}

QAccessible::UpdateHandler nextHandler = nullptr;
void FilterEvent(QAccessibleEvent* event);

// The pop-up whose first item focus is held back, and until when it is looked for.
QPointer<QWidget> holdFor;
QDeadlineTimer holdUntil;
constexpr int kHoldMs = 250;
// Counts the focus changes told: a held one is told late only when none came after it.
unsigned focusChanges = 0;

// The reader's focus on item `index` of a menu or a menu bar.
void TellMenuFocus(QWidget* menu, int index)
{
    if (!QAccessible::isActive() || !menu || index < 0)
        return;
    QAccessibleEvent focus(menu, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
}

// A pop-up menu opened from the menu bar: the reader hears the menu's name before the item
// the toolkit makes current in it. The reader drops a focus change that a newer one follows
// at once, so the item's is held back until the name has been taken (HeldBack).
void TellMenuOpened(QWidget* menuBar, int index, QWidget* popup)
{
    if (!QAccessible::isActive())
        return;
    TellMenuFocus(menuBar, index);
    holdFor = popup;
    holdUntil = QDeadlineTimer(kHoldMs);
}

void Forward(QAccessibleEvent* event)
{
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    // The toolkit's own way on to the bridge, which a handler replaces.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&FilterEvent);
}

// The first item focus of a pop-up just opened from the menu bar (TellMenuOpened): told
// later, if nothing has taken the focus on in the meantime.
bool HeldBack(QAccessibleEvent* event)
{
    if (!holdFor || event->object() != holdFor || event->type() != QAccessible::Focus || holdUntil.hasExpired())
        return false;
    QPointer<QWidget> menu = holdFor;
    holdFor = nullptr;
    const int child = event->child();
    QAction* held = qobject_cast<QMenu*>(menu) ? static_cast<QMenu*>(menu.data())->activeAction() : nullptr;
    const unsigned at = focusChanges;
    QTimer::singleShot(kHoldMs, menu, [menu, child, held, at] {
        auto* m = qobject_cast<QMenu*>(menu);
        if (m && m->isVisible() && m->activeAction() == held && focusChanges == at)
            TellMenuFocus(m, child);
    });
    return true;
}

// Events that would only mislead the reader: an edit without the focus dropping its
// selection (the reader is on the next control and would say "unselected" of this one) or
// moving its caret, as when the program writes its text (the reader takes a caret move for
// the focus arriving there, and then passes over the focus when it does arrive), and the
// text, caret and selection of an edit the program writes while it tells the change
// otherwise (kQuietTextProperty).
bool Dropped(const QAccessibleEvent* event)
{
    if (event->type() == QAccessible::TextSelectionChanged || event->type() == QAccessible::TextCaretMoved)
        if (auto* edit = qobject_cast<const QLineEdit*>(event->object()); edit && !edit->hasFocus())
            return true;
    if (!event->object() || !event->object()->property(kQuietTextProperty).toBool())
        return false;
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextCaretMoved:
        return true;
    default:
        return false;
    }
}

// The toolkit's edit sends the characters typed into a masked field, or deleted from it,
// with its text events; they go on as bullets.
void ForwardMasked(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent masked(event->object(), e->changePosition(), Bullets(e->textInserted().size()));
        Forward(&masked);
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent masked(event->object(), e->changePosition(), Bullets(e->textRemoved().size()));
        Forward(&masked);
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent masked(event->object(), e->changePosition(), Bullets(e->textRemoved().size()),
                                          Bullets(e->textInserted().size()));
        Forward(&masked);
        break;
    }
    default:
        Forward(event);
        break;
    }
}

// Every accessibility event of the program passes here on its way to the bridge.
void FilterEvent(QAccessibleEvent* event)
{
    if (HeldBack(event) || Dropped(event))
        return;
    if (event->type() == QAccessible::Focus)
        ++focusChanges;
    if (Masked(event->object()))
        ForwardMasked(event);
    else
        Forward(event);
}

}  // namespace

void FollowMenus(QMenuBar* menuBar)
{
    std::function<void(QMenu*)> follow = [&](QMenu* parent) {
        for (QAction* action : parent->actions()) {
            QMenu* sub = action->menu();
            if (!sub)
                continue;
            follow(sub);
            QObject::connect(sub, &QMenu::aboutToHide, parent, [parent, sub] {
                QTimer::singleShot(0, parent, [parent, sub] {
                    if (parent->isVisible() && parent->activeAction() == sub->menuAction())
                        TellMenuFocus(parent, static_cast<int>(parent->actions().indexOf(sub->menuAction())));
                });
            });
        }
    };
    for (QAction* action : menuBar->actions()) {
        QMenu* popup = action->menu();
        if (!popup)
            continue;
        follow(popup);
        QObject::connect(popup, &QMenu::aboutToShow, menuBar, [menuBar, popup] {
            TellMenuOpened(menuBar, static_cast<int>(menuBar->actions().indexOf(popup->menuAction())), popup);
        });
    }
}

void InstallAccessibility()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QAccessible::installFactory(&Factory);
        nextHandler = QAccessible::installUpdateHandler(&FilterEvent);
    });
}

}  // namespace fw::qt
