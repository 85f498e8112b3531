/*
 * Keeps the texts of a list box and of a report list in item models and describes both lists to
 * screen readers. The controls turn the program's CString calls into changes of their model; the
 * model announces each change to the view, which reads the texts back through data(). List box
 * items lie in blocks, so an insertion shifts one block's items and not the whole list's; a report
 * row may store fewer cells than there are headings, and a cell not stored reads as empty. The
 * accessible objects hold a row or column number and read the model at each call, so the list and
 * the table that cache them must drop them when rows or columns move.
 */
#include "framework/qt/ListControls.h"

#include "framework/Wnd.h"
#include "framework/qt/Encoding.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>

#include <algorithm>

namespace fw::qt {

// Walks the blocks, taking each passed block's size off i until i falls inside one: with blocks of
// 3 and 5 items, position 4 is item 1 of the second. i must not be negative; a position past the
// end gives an empty string.
const QString& BlockList::At(int i) const
{
    for (const auto& block : m_blocks) {
        if (i < static_cast<int>(block.size()))
            return block[static_cast<std::size_t>(i)];
        i -= static_cast<int>(block.size());
    }
    // The function returns a reference, so the empty string has to outlive the call.
    static const QString none;
    return none;
}

// Places the text before item i, or at the end when i is the size. The cost is a walk over the
// blocks and a shift inside one of them.
void BlockList::Insert(int i, QString text)
{
    // After this i is a valid position, so the walk below cannot leave it beyond the last block's
    // end.
    i = std::clamp(i, 0, m_size);
    if (m_blocks.empty())
        m_blocks.emplace_back().reserve(kBlockSize);
    // The block that holds position i; the end of the list goes into the last block.
    std::size_t b = 0;
    // The comparison is strict, so a position on the border of two blocks goes to the end of the
    // earlier one: with blocks of 3 and 5 items, i = 3 appends to the first, and i = 4 becomes
    // position 1 of the second.
    while (b + 1 < m_blocks.size() && i > static_cast<int>(m_blocks[b].size())) {
        i -= static_cast<int>(m_blocks[b].size());
        ++b;
    }
    auto& block = m_blocks[b];
    block.insert(block.begin() + i, std::move(text));
    ++m_size;
    // A block that reaches twice kBlockSize is split into two of kBlockSize each, which bounds the
    // shifting one insertion can cause and leaves neither half empty.
    if (block.size() >= 2 * kBlockSize) {
        std::vector<QString> upper(std::make_move_iterator(block.begin() + kBlockSize),
                                   std::make_move_iterator(block.end()));
        // Drops the strings just moved from. It has to come before the insertion below, which may
        // move the blocks in memory and leave the reference `block` dangling.
        block.resize(kBlockSize);
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
    }
}

// Gives the place that keeps a sorted list sorted, after any items equal to the text, so
// duplicates stay in the order they were added. The items must already be ordered by the same
// `less`. With blocks {a, c} and {e, g}, the text e passes the first block (before = 2) and lands
// at 1 in the second: the result is 3.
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
    // Nothing sorts after the text, or the list is empty: the place is the end.
    return before;
}

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: an item asked for its own rows has none.
    return parent.isValid() ? 0 : m_items.Size();
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_items.Size())
        return {};
    return m_items.At(index.row());
}

// The row goes to the views before BlockList clamps it, so it must already lie between 0 and the
// size; otherwise the views would be told of another row than the one filled. AddString passes
// either a sorted place or the count, both in that range.
void ListBoxModel::Insert(int row, const QString& text)
{
    beginInsertRows({}, row, row);
    m_items.Insert(row, text);
    endInsertRows();
}

// The base makes the view and keeps it as m_widget, so the cast gives back the type created here.
// Members are initialised in the order they are declared, and m_model uses m_view: m_view must be
// declared first.
ListBoxControl::ListBoxControl(const ControlTemplate& t, QWidget* parent)
    : ControlBase(t, new ListBoxView(parent)), m_view(static_cast<ListBoxView*>(m_widget.data())),
      m_model(new ListBoxModel(m_view))
{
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

// Returns the row the text landed on. In a sorted list that may be anywhere, and the rows from
// there on move down by one, so row numbers the caller kept from earlier calls may no longer fit.
int ListBoxControl::AddString(const CString& s)
{
    const QString text = ToQString(s);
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
    // An item out of range and an item with empty text both give an empty string; GetCount() tells
    // them apart.
    if (i < 0 || i >= GetCount())
        return {};
    return FromQString(m_model->Items().At(i));
}

int ListBoxControl::GetCurSel() const
{
    // With no current item the index is invalid and its row is -1, which serves as the answer for
    // no selection.
    return m_view->currentIndex().row();
}

int ListBoxControl::SetCurSel(int i)
{
    // Out of range clears the selection, as -1 does.
    m_view->selectionModel()->setCurrentIndex(m_model->index(i, 0), QItemSelectionModel::ClearAndSelect);
    // In a list of 3 items, 2 comes back as 2, and 3 comes back as -1.
    return i >= 0 && i < GetCount() ? i : -1;
}

// ---- list view --------------------------------------------------------------------------------------

int RowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RowModel::columnCount(const QModelIndex& parent) const
{
    // The headings alone decide the number of columns: rows inserted before there is a column are
    // stored but have no cell to show.
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant RowModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return Cell(index.row(), index.column());
}

// Only column headings exist. A section out of range gives an empty heading, since value() returns
// a default string there.
QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_headings.value(section);
    // Without an answer to this role the header view would use its own default alignment.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// Moves the headings from col on, and the stored cells under them, one place to the right. The
// position is clamped, so the caller should go on with the returned one.
int RowModel::InsertColumn(int col, const QString& heading)
{
    col = std::clamp(col, 0, static_cast<int>(m_headings.size()));
    beginInsertColumns({}, col, col);
    m_headings.insert(col, heading);
    // A row that stores no cell at col or beyond needs no change. Inserting column 1 turns {a, b,
    // c} into {a, empty, b, c} and leaves {a} as it is, its missing cell already reading as empty.
    for (auto& row : m_rows)
        if (static_cast<int>(row.size()) > col)
            row.insert(row.begin() + col, QString());
    endInsertColumns();
    return col;
}

int RowModel::InsertRow(int row, const QString& text)
{
    // Clamped before the views are told, so that the row announced is the row filled: row 9 in a
    // list of 3 becomes row 3.
    row = std::clamp(row, 0, static_cast<int>(m_rows.size()));
    beginInsertRows({}, row, row);
    // Only the first cell is stored; SetCell lengthens the row when a later column gets its text.
    m_rows.insert(m_rows.begin() + row, std::vector<QString>{text});
    endInsertRows();
    return row;
}

// Removes the rows and keeps the headings. The reset also makes an attached view forget its
// current cell and its selection, whose indexes would point at rows that are gone.
void RowModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// Changes a cell of a row and a column that both exist already, and does nothing for others:
// InsertRow and InsertColumn have to come first.
void RowModel::SetCell(int row, int col, const QString& text)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || col < 0 || col >= static_cast<int>(m_headings.size()))
        return;
    auto& cells = m_rows[static_cast<std::size_t>(row)];
    // Fills the gap with empty cells: setting column 3 of a row that stores one cell makes it four
    // long, columns 1 and 2 empty.
    if (static_cast<int>(cells.size()) <= col)
        cells.resize(static_cast<std::size_t>(col) + 1);
    cells[static_cast<std::size_t>(col)] = text;
    emit dataChanged(index(row, col), index(row, col));
}

// The column is checked against the row's own length and not the number of headings, as a row may
// be shorter. Outside the rows, or past the row's last stored cell, the text is empty.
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
    // Brings m_exStyle, the grid and the selection behaviour into agreement from the start: no
    // grid lines, and single cells selected.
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

// The style replaces the former one whole, so a bit left out is switched off. Two bits take effect
// here: the grid lines, and whether a selection covers the row or a single cell.
void ListViewControl::SetExtendedStyle(unsigned style)
{
    m_exStyle = style;
    m_view->SetGrid((style & LVS_EX_GRIDLINES) != 0);
    m_view->setSelectionBehavior((style & LVS_EX_FULLROWSELECT) ? QAbstractItemView::SelectRows
                                                                : QAbstractItemView::SelectItems);
}

int ListViewControl::GetItemCount() const
{
    return m_model->rowCount();
}

// Returns the row really used, which differs from the one asked for when that was out of range.
// SetItemText should be given the returned row to fill the other columns.
int ListViewControl::InsertItem(int row, const CString& text)
{
    return m_model->InsertRow(row, ToQString(text));
}

void ListViewControl::DeleteAllItems()
{
    m_model->Clear();
}

// Reads the view's current cell, not its set of selected cells; without a current cell the result
// is -1.
int ListViewControl::GetSelectionMark() const
{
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

namespace {

// An object of a view's item or cell: no widget of its own and no children.
template <class View>
class ViewPartAccessible : public QAccessibleInterface {
public:
    // The view is held through a QPointer, which turns null when the view is destroyed. A screen
    // reader's side may still hold this object then, so the methods here and in the derived
    // classes test m_view before using it.
    explicit ViewPartAccessible(View* view) : m_view(view) {}

    // With no QObject behind it, the object is known to the toolkit by the id it gets when
    // registered; the list and the table keep those ids.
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

    // Tested against the model at each call, as the row is a plain number and does not follow its
    // item. If rows shrink below it, the object reports itself invalid and its other answers
    // become empty.
    bool isValid() const override { return m_view && m_row < m_view->model()->rowCount(); }

    QString text(QAccessible::Text t) const override
    {
        // Name and Value give the same text; the other kinds are empty.
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return Index().data(Qt::DisplayRole).toString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect() is relative to the viewport, not to the view with its frame, so the
        // viewport has to do the mapping to the screen.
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
        // The current item counts as focused only while the view has the keyboard focus; in a list
        // without it the item can still be selected.
        s.focused = m_view->hasFocus() && m_view->currentIndex().row() == m_row;
        const QRect shown = m_view->viewport()->rect();
        // An item scrolled wholly out of the viewport is reported as invisible and offscreen; one
        // that shows in part is neither.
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
        // These two signals take the same arguments and can share a loop; modelReset takes none
        // and is connected on its own.
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            m_connections << QObject::connect(model, signal, view, [this] { DropItems(); });
        m_connections << QObject::connect(model, &QAbstractItemModel::modelReset, view, [this] { DropItems(); });
    }

    ~ListBoxAccessible() override
    {
        // The lambdas hold `this`, while the view and its model may live on. A connection left
        // behind would call into the destroyed object at the next insertion.
        for (const QMetaObject::Connection& c : m_connections)
            QObject::disconnect(c);
        DropItems();
    }

    int childCount() const override { return View() ? View()->model()->rowCount() : 0; }

    // Makes the item's object on first request and keeps its id, so that repeated requests for a
    // row get the same object until the rows change.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // The id may outlive its object if the toolkit has deleted it meanwhile. The lookup then
        // gives null, and the new object's id replaces the old one below.
        if (auto it = m_items.find(index); it != m_items.end())
            if (QAccessibleInterface* iface = QAccessible::accessibleInterface(*it))
                return iface;
        auto* item = new ListItemAccessible(View(), index);
        // Registering hands the object to the toolkit's cache; DropItems() later frees it through
        // its id.
        m_items.insert(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The role and the parent are checked before the cast: an item with this list as its
        // parent was made by child(), so it is a ListItemAccessible.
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

    // Frees the objects as well as forgetting them: pointers that child() returned before are dead
    // afterwards. It is const because m_items is a cache that the const methods fill.
    void DropItems() const
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
        m_items.clear();
    }

    // From row to the registered id of that row's object, filled as items are asked for.
    mutable QHash<int, QAccessible::Id> m_items;
    QList<QMetaObject::Connection> m_connections;
};

// A cell of a report list, or with row -1 the heading of its column.
class ReportCellAccessible : public ViewPartAccessible<ReportView>, public QAccessibleTableCellInterface {
public:
    ReportCellAccessible(ReportView* view, int row, int column) : ViewPartAccessible(view), m_row(row), m_column(column) {}

    bool isValid() const override
    {
        // Row -1 is below any row count, so a heading is valid even in a list without rows.
        return m_view && m_column < m_view->model()->columnCount() && m_row < m_view->model()->rowCount();
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast comes first because this class has two bases: the void pointer must point at
        // the table cell part, which is not where the object itself begins. A heading, with row
        // -1, does not offer itself as a table cell.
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
        // Under the heading Size, the cell 12 reads as "Size 12". An empty cell stays empty, so
        // that its heading is not taken for content.
        if (cell.isEmpty() || heading.isEmpty() || m_view->model()->columnCount() < 2)
            return cell;
        return heading + u' ' + cell;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (m_row < 0) {
            // A heading is drawn by the header widget, so its place is mapped from there and not
            // from the viewport. sectionViewportPosition() already allows for horizontal
            // scrolling.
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
            // A heading can be neither selected nor focused, so the rest of the state does not
            // concern it.
            s.invisible = m_view->Header()->isHidden();
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = isSelected();
        // Row and column must both match: of a row selected whole, just the current cell is
        // focused.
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

    // The headings count as one more row: 2 rows of 3 columns make 9 children. Without columns the
    // count is 0.
    int childCount() const override { return (rowCount() + 1) * columnCount(); }

    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        // This test also keeps the division below from dividing by zero, as without columns no
        // index passes it.
        if (index < 0 || index >= childCount())
            return nullptr;
        // With 3 columns, index 2 is the heading of column 2 (2 / 3 - 1 = -1), and index 4 is row
        // 0, column 1.
        return Cell(index / columns - 1, index % columns);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || child->parent() != this || (child->role() != QAccessible::Cell && child->role() != QAccessible::ColumnHeader))
            return -1;
        const auto* cell = static_cast<const ReportCellAccessible*>(child);
        // Must undo the arithmetic of child(): with 3 columns, row 0 and column 1 have to give 4.
        // Otherwise a reader that goes from a cell to its index and back would end at another
        // cell.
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
    // Here row 0 is the first row of data, unlike in child(), where the headings come first; a
    // heading cannot be reached this way.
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
    // selectedRows() counts a row when every column of it is selected, so in a list of several
    // columns without full-row selection a selected cell gives no selected row. selectedColumns()
    // does the same for columns.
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
        // The Rows flag widens the selection from column 0 to the whole row even when the view
        // selects single cells, and ClearAndSelect drops the row selected before.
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

    // Finds or makes the object for a cell, or for a heading when row is -1. It checks no range;
    // the callers pass positions they have tested or taken from the view's indexes.
    QAccessibleInterface* Cell(int row, int column) const
    {
        // The key depends on the number of columns, so a new column gives the same cell another
        // key. That is one more reason to empty the cache when columns change.
        const int key = ReportView::ChildOf(row, column, columnCount());
        if (auto it = m_cells.find(key); it != m_cells.end())
            if (QAccessibleInterface* iface = QAccessible::accessibleInterface(*it))
                return iface;
        auto* cell = new ReportCellAccessible(View(), row, column);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    // As with the list box, the objects are deleted through their ids, and pointers handed out
    // earlier must not be used afterwards.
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
    // The table's first children are its headings in column order, so the column number serves
    // directly as the child index.
    QAccessibleInterface* heading = isValid() && table ? table->child(m_column) : nullptr;
    return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
}

}  // namespace

// The view must have its model by now, since the object connects to that model when it is
// constructed.
QAccessibleInterface* NewListBoxAccessible(ListBoxView* view)
{
    return new ListBoxAccessible(view);
}

// Unlike the list box's object, this one makes no connections; it learns of moved cells through
// modelChange().
QAccessibleInterface* NewReportAccessible(ReportView* view)
{
    return new ReportAccessible(view);
}

}  // namespace fw::qt
