// List boxes and report lists, on the row view.
#pragma once

#include "framework/qt/ControlBase.h"
#include "framework/qt/RowView.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class QAccessibleInterface;

namespace fw::qt {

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
// whose children are the items (ListControls.cpp).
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
// children are the headings and then the cells, row by row (ListControls.cpp).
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

// What screen readers see of a list box and of a report list.
QAccessibleInterface* NewListBoxAccessible(ListBoxView* view);
QAccessibleInterface* NewReportAccessible(ReportView* view);

}  // namespace fw::qt
