// The item view under list boxes and report lists.
#pragma once

#include <QAbstractItemView>
#include <QAccessible>
#include <QPointer>

class QHeaderView;

namespace fw::qt {

class StatusNotice;

// Rows of one height, one cell a column, under an optional header of column headings. A row's
// place comes from its number alone, so adding one costs the same at any length (the toolkit's
// list and tree views lay every row out again after each insertion), and a list carries one
// header at most (a table view makes a second, hidden, for the rows, which costs as much to
// build as the list). Without a header the one column fills the view's width.
//
// The view scrolls a row at a time; the vertical scroll bar counts rows. Screen readers are
// told of focus and selection changes through AccessibleChild(), which the subclass numbers
// as its accessible object numbers its children.
class RowView : public QAbstractItemView {
public:
    RowView(QWidget* parent, bool headings);

    QHeaderView* Header() const { return m_header; }
    void setModel(QAbstractItemModel* model) override;

    void SetRowHeight(int height);
    int RowHeight() const { return m_rowHeight; }
    // Lines under each row and at the right of each cell, in the style's grid colour.
    void SetGrid(bool shown);
    bool Grid() const { return m_grid; }
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    // Widens a column to its widest heading or shown cell, as a double click on its edge does.
    void FitColumn(int column);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    int sizeHintForColumn(int column) const override;

protected:
    // The child number of the object that stands for `index`, or -1 for none.
    virtual int AccessibleChild(const QModelIndex& index) const = 0;

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;

    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    int Rows() const;
    int Columns() const;
    int FirstRow() const;
    // Rows wholly inside the viewport (at least one).
    int RowsShown() const;
    int ColumnLeft(int column) const;
    void Tell(const QModelIndex& index, QAccessible::Event event) const;

    QHeaderView* m_header = nullptr;
    QPointer<StatusNotice> m_notice;  // made on first use
    QMetaObject::Connection m_removed;
    int m_rowHeight = 16;
    bool m_grid = false;
    bool m_laying = false;  // in updateGeometries(): its own viewport margins resize the view
    bool m_focusing = false;  // in focusInEvent(): the current row is told after the view
};

}  // namespace fw::qt
