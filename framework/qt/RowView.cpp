/*
 * Shows a model's rows at one fixed height, either in columns under a header or, without one, as a
 * single column as wide as the viewport. The vertical scroll bar counts rows and the horizontal
 * one pixels; hit testing, cell rectangles and painting all work from the first row, the row
 * height and the header's sections. Whatever changes the rows, the height or the widths has to
 * lead to updateGeometries, which sets the scroll ranges again. The handlers at the end report
 * focus and selection to screen readers.
 */
#include "framework/qt/RowView.h"

#include "framework/qt/StatusNotice.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace fw::qt {

namespace {

// Rows fitted to their widest cell read at most this many rows; a longer list reads those shown.
constexpr int kFitRows = 1000;

}  // namespace

RowView::RowView(QWidget* parent, bool headings) : QAbstractItemView(parent)
{
    // m_header stays null without headings, and the other methods take that as the sign of the
    // single-column form.
    if (!headings)
        return;
    m_header = new QHeaderView(Qt::Horizontal, this);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A changed width or number of sections changes the horizontal scroll range as well as the
    // picture, so both are brought up to date.
    auto relayout = [this] {
        updateGeometries();
        viewport()->update();
    };
    connect(m_header, &QHeaderView::sectionResized, this, relayout);
    connect(m_header, &QHeaderView::sectionCountChanged, this, relayout);
    connect(m_header, &QHeaderView::geometriesChanged, this, relayout);
    connect(m_header, &QHeaderView::sectionHandleDoubleClicked, this, [this](int column) { FitColumn(column); });
}

void RowView::setModel(QAbstractItemModel* model)
{
    if (model == this->model())
        return;
    // Without this, rows removed from the former model would still make this view lay itself out.
    disconnect(m_removed);
    // Columns() counts the header's sections, so the header gets the model first and the base
    // class then works with the new columns.
    if (m_header)
        m_header->setModel(model);
    QAbstractItemView::setModel(model);
    // The scroll range needs the row count as it is after the removal, which is what this signal
    // stands for; the layout itself is put off, so several removals in a row can share one.
    if (model)
        m_removed = connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { scheduleDelayedItemsLayout(); });
}

void RowView::SetRowHeight(int height)
{
    // The height is a divisor in RowsShown, indexAt and paintEvent, so it must never be 0.
    m_rowHeight = std::max(1, height);
    updateGeometries();
    viewport()->update();
}

void RowView::SetGrid(bool shown)
{
    if (m_grid == shown)
        return;
    m_grid = shown;
    viewport()->update();
}

int RowView::ColumnWidth(int column) const
{
    if (!m_header)
        return column == 0 ? viewport()->width() : 0;
    return m_header->sectionSize(column);
}

void RowView::SetColumnWidth(int column, int width)
{
    if (m_header)
        m_header->resizeSection(column, width);
}

void RowView::FitColumn(int column)
{
    // The column becomes as wide as its widest measured cell or its heading, whichever needs more.
    if (m_header && column >= 0 && column < Columns())
        m_header->resizeSection(column, std::max(sizeHintForColumn(column), m_header->sectionSizeHint(column)));
}

int RowView::Rows() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int RowView::Columns() const
{
    if (!model())
        return 0;
    // Without a header a model of three columns shows one, and a model of none shows none.
    return m_header ? m_header->count() : std::min(1, model()->columnCount(rootIndex()));
}

int RowView::FirstRow() const
{
    // The scroll bar is the one place where the first visible row is kept, and its value is a row
    // number, not pixels.
    return verticalScrollBar()->value();
}

int RowView::RowsShown() const
{
    // Counts whole rows only: 105 pixels at a height of 20 give 5, though part of a sixth is seen.
    // At least 1, so that a page key moves even in a very low view.
    return std::max(1, viewport()->height() / m_rowHeight);
}

int RowView::ColumnLeft(int column) const
{
    return m_header ? m_header->sectionViewportPosition(column) : 0;
}

QRect RowView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.column() >= Columns())
        return {};
    // With the grid on, each cell gives up its last pixel at the right and at the bottom to the
    // line. For row 7 with row 5 first and a height of 20, the cell covers y 40 to 58 and
    // paintEvent draws its line at 59.
    const int line = m_grid ? 1 : 0;
    return QRect(ColumnLeft(index.column()), (index.row() - FirstRow()) * m_rowHeight,
                 ColumnWidth(index.column()) - line, m_rowHeight - line);
}

QModelIndex RowView::indexAt(const QPoint& point) const
{
    // Division rounds towards zero, so without this test a point 5 pixels above the viewport would
    // hit the first row.
    if (point.y() < 0)
        return {};
    const int row = FirstRow() + point.y() / m_rowHeight;
    int column = -1;
    // Gives -1 beyond the last section, which the check below turns into an invalid index.
    if (m_header)
        column = m_header->logicalIndexAt(point.x());
    else if (point.x() >= 0 && point.x() < viewport()->width())
        column = 0;
    if (row >= Rows() || column < 0 || column >= Columns())
        return {};
    return model()->index(row, column, rootIndex());
}

void RowView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    QScrollBar* rows = verticalScrollBar();
    // With 5 rows shown and row 12 asked for, the bottom position starts at row 8 and the centre
    // one at row 10. The scroll bar limits values outside its range, so none is checked here.
    const int shown = RowsShown(), row = index.row();
    switch (hint) {
    case PositionAtTop:
        rows->setValue(row);
        break;
    case PositionAtBottom:
        rows->setValue(row - shown + 1);
        break;
    case PositionAtCenter:
        rows->setValue(row - (shown - 1) / 2);
        break;
    // Moves as little as possible: a row above becomes the first, a row below the last, and a row
    // already in view leaves the bar alone.
    case EnsureVisible:
        if (row < rows->value())
            rows->setValue(row);
        else if (row >= rows->value() + shown)
            rows->setValue(row - shown + 1);
        break;
    }
    if (!m_header)
        return;
    QScrollBar* across = horizontalScrollBar();
    // The position is measured from the start of the first section, regardless of scrolling, so it
    // can be compared with the bar's value.
    const int left = m_header->sectionPosition(index.column()), width = m_header->sectionSize(index.column());
    const int seen = viewport()->width();
    if (left < across->value())
        across->setValue(left);
    else if (left + width > across->value() + seen)
        across->setValue(std::min(left, left + width - seen));
}

int RowView::sizeHintForColumn(int column) const
{
    if (column < 0 || column >= Columns())
        return -1;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int rows = Rows();
    int first = 0, last = rows - 1;
    // The width then depends on where the list is scrolled to. With row 40 first and 20 shown,
    // rows 40 to 60 are measured, the last being the one that may be partly visible.
    if (rows > kFitRows) {
        first = FirstRow();
        last = std::min(last, first + RowsShown());
    }
    int widest = 0;
    for (int r = first; r <= last; ++r) {
        const QModelIndex index = model()->index(r, column, rootIndex());
        widest = std::max(widest, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    // The line's pixel is added because visualRect takes it off the cell again.
    return widest + (m_grid ? 1 : 0);
}

// Returns where the key leads; the base class makes it current. An empty view gives an invalid
// index.
QModelIndex RowView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int rows = Rows(), columns = Columns();
    if (rows == 0 || columns == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, 0, rootIndex());  // the first key reaches the first cell
    int row = current.row(), column = current.column();
    switch (action) {
    case MoveUp:
        --row;
        break;
    case MoveDown:
        ++row;
        break;
    case MovePageUp:
        // May leave the range here, since the clamp at the end mends it: page up from row 3 with
        // 10 shown gives -7 and so row 0.
        row -= RowsShown();
        break;
    case MovePageDown:
        row += RowsShown();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MovePrevious:
        --column;
        break;
    case MoveRight:
    case MoveNext:
        ++column;
        break;
    }
    // Left and right stop at the outer columns and do not go on to the row above or below.
    return model()->index(std::clamp(row, 0, rows - 1), std::clamp(column, 0, columns - 1), rootIndex());
}

int RowView::horizontalOffset() const
{
    return m_header ? horizontalScrollBar()->value() : 0;
}

int RowView::verticalOffset() const
{
    // The base class expects pixels, so the row number is converted: first row 5 at a height of 20
    // gives 100.
    return FirstRow() * m_rowHeight;
}

void RowView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags)
{
    // As a table view: both corners on cells, or nothing.
    const QRect r = rect.normalized();
    const QModelIndex topLeft = indexAt(r.topLeft()), bottomRight = indexAt(r.bottomRight());
    // A rectangle that reaches past the last row or column therefore leaves the selection as it
    // is.
    if (!topLeft.isValid() || !bottomRight.isValid() || !selectionModel())
        return;
    selectionModel()->select(QItemSelection(topLeft, bottomRight), flags);
}

QRegion RowView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const QRect shown = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.model() != model())
            continue;
        // The two corner cells span the whole range, so the cells between need no visit. The cut
        // with the viewport drops what is scrolled out of view.
        const QRect area = visualRect(range.topLeft()).united(visualRect(range.bottomRight())).intersected(shown);
        if (!area.isEmpty())
            region += area;
    }
    return region;
}

void RowView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QAbstractItemView::initViewItemOption(option);
    option->showDecorationSelected = true;  // a selected cell is filled, not only its text
}

void RowView::paintEvent(QPaintEvent* e)
{
    const int rows = Rows(), columns = Columns();
    if (rows == 0 || columns == 0)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect area = e->rect();
    const int first = FirstRow();
    // Only the rows the area touches are visited. With a height of 20 and row 5 first, an area
    // from y 30 to 75 covers rows 6 to 8.
    const int top = first + std::max(0, area.top()) / m_rowHeight;
    const int bottom = std::min(rows - 1, first + area.bottom() / m_rowHeight);
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() || viewport()->hasFocus();
    QItemSelectionModel* selection = selectionModel();
    for (int r = top; r <= bottom; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QModelIndex index = model()->index(r, c, rootIndex());
            const QRect rect = visualRect(index);
            if (!rect.intersects(area))
                continue;
            QStyleOptionViewItem cell = option;
            cell.rect = rect;
            if (selection && selection->isSelected(index))
                cell.state |= QStyle::State_Selected;
            if (focused && index == current)
                cell.state |= QStyle::State_HasFocus;
            // In a disabled view all cells keep the disabled look; in an enabled one each cell's
            // own flag decides its state and its colours.
            if (cell.state & QStyle::State_Enabled) {
                const bool enabled = index.flags() & Qt::ItemIsEnabled;
                if (!enabled)
                    cell.state &= ~QStyle::State_Enabled;
                cell.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
            }
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, this);
            itemDelegateForIndex(index)->paint(&painter, cell, index);
        }
    }
    if (!m_grid || top > bottom)
        return;
    // A line under each row and at the right of each cell, over the cells only.
    const int gridColour = style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this);
    // The style hands the colour over as a plain int holding an ARGB value.
    painter.setPen(QColor::fromRgba(static_cast<QRgb>(gridColour)));
    // Both limits stop the lines at the last column and the last row, so the blank space beyond
    // stays free of them.
    const int right = std::min(area.right(), ColumnLeft(columns - 1) + ColumnWidth(columns - 1) - 1);
    const int lowest = std::min(area.bottom(), (rows - first) * m_rowHeight - 1);
    for (int r = top; r <= bottom; ++r) {
        const int y = (r - first + 1) * m_rowHeight - 1;
        painter.drawLine(area.left(), y, right, y);
    }
    for (int c = 0; c < columns; ++c) {
        const int x = ColumnLeft(c) + ColumnWidth(c) - 1;
        if (x >= area.left() && x <= area.right())
            painter.drawLine(x, area.top(), x, lowest);
    }
}

void RowView::updateGeometries()
{
    // Setting the margins and moving the header can send resize events and header signals that
    // lead back here; the flag ends such a call at once.
    if (m_laying)
        return;
    m_laying = true;
    if (m_header) {
        // A hidden header takes no room, so the viewport then reaches to the top.
        int height = 0;
        if (!m_header->isHidden())
            height = std::clamp(m_header->sizeHint().height(), m_header->minimumHeight(), m_header->maximumHeight());
        setViewportMargins(0, height, 0, 0);
        // Read after the margins are set, since they move the viewport; the header goes into the
        // strip left free above it.
        const QRect shown = viewport()->geometry();
        m_header->setGeometry(shown.left(), shown.top() - height, shown.width(), height);
    }
    const int shown = RowsShown();
    QScrollBar* rows = verticalScrollBar();
    // The largest value puts the last row at the bottom: 100 rows with 8 shown give 92. A list
    // that fits has the range 0 to 0.
    rows->setRange(0, std::max(0, Rows() - shown));
    rows->setPageStep(shown);
    rows->setSingleStep(1);
    QScrollBar* across = horizontalScrollBar();
    const int width = viewport()->width();
    across->setRange(0, m_header ? std::max(0, m_header->length() - width) : 0);
    across->setPageStep(std::max(1, width));
    across->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
    m_laying = false;
    QAbstractItemView::updateGeometries();
}

void RowView::scrollContentsBy(int dx, int dy)
{
    // The vertical bar counts rows; the viewport moves by pixels.
    if (m_header && dx)
        m_header->setOffset(horizontalScrollBar()->value());
    QAbstractItemView::scrollContentsBy(dx, dy * m_rowHeight);
}

void RowView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    // Rows put in further down do not change the picture. With row 10 first and 5 shown, an
    // insertion at 15, perhaps partly visible, repaints and one at 16 does not.
    if (start <= FirstRow() + RowsShown())
        viewport()->update();
}

// Sends an accessibility event for one cell, named by its child number within the view. Nothing is
// sent when no reader is active, the index is invalid or the cell has no child number.
void RowView::Tell(const QModelIndex& index, QAccessible::Event event) const
{
    if (!QAccessible::isActive() || !index.isValid())
        return;
    const int child = AccessibleChild(index);
    if (child < 0)
        return;
    QAccessibleEvent e(const_cast<RowView*>(this), event);
    e.setChild(child);
    QAccessible::updateAccessibility(&e);
}

void RowView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // A view without the focus must not claim it for its row, and during focusInEvent the timer
    // there does the telling.
    if (hasFocus() && !m_focusing)
        Tell(current, QAccessible::Focus);
}

void RowView::focusInEvent(QFocusEvent* e)
{
    // The toolkit makes the first row current for the keyboard here, and tells the view's
    // own focus after this handler: the current row is told after that, so that a reader
    // goes on from the list to its row.
    m_focusing = true;
    QAbstractItemView::focusInEvent(e);
    m_focusing = false;
    QTimer::singleShot(0, this, [this] {
        // The focus may have moved on before the timer fires, so it is asked again.
        if (hasFocus())
            Tell(currentIndex(), QAccessible::Focus);
    });
}

void RowView::keyPressEvent(QKeyEvent* e)
{
    // Persistent, because handling the key may change the model: the index then follows its cell
    // or becomes invalid, and the comparison below stays meaningful.
    const QPersistentModelIndex before = currentIndex();
    QAbstractItemView::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        break;
    default:
        return;
    }
    // A move that stays on its row (the only one, or an end of the list) tells the row
    // again. A reader passes over the focus told twice on one object, and over one told on
    // the view and then at once on the row: the row is told as a notice.
    if (!hasFocus() || !before.isValid() || currentIndex() != before || !QAccessible::isActive())
        return;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(this);
    if (!view)
        return;
    // The names are those the reader would get from the cells themselves; empty ones are left out,
    // so "A", "" and "C" are told as "A C".
    QStringList cells;
    for (int column = 0; column < Columns(); ++column)
        if (QAccessibleInterface* cell = view->child(AccessibleChild(model()->index(before.row(), column, rootIndex()))))
            if (const QString name = cell->text(QAccessible::Name); !name.isEmpty())
                cells << name;
    if (cells.isEmpty())
        return;
    // A child of the window, as the window's own notices are: readers find it among its
    // children.
    if (!m_notice)
        m_notice = new StatusNotice(window());
    m_notice->Tell(cells.join(u' '));
}

void RowView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Only the first cell of each change is told, however many there are. For an empty list
    // value(0) gives an invalid index, which Tell ignores.
    Tell(selected.indexes().value(0), QAccessible::SelectionAdd);
    Tell(deselected.indexes().value(0), QAccessible::SelectionRemove);
    QAbstractItemView::selectionChanged(selected, deselected);
}

}  // namespace fw::qt
