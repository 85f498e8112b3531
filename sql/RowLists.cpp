/*
 * Sets up report lists and appends rows to them, filling the cells from the left in the order the
 * texts are given.
 */
#include "sql/RowLists.h"

void SetUpRowList(CListCtrl& list, std::initializer_list<const char*> headers)
{
    list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    int i = 0;
    for (const char* header : headers) {
        list.InsertColumn(i, header, LVCFMT_LEFT);
        list.SetColumnWidth(i, 100);
        ++i;
    }
}

void AppendRow(CListCtrl& list, std::initializer_list<CString> texts)
{
    const int n = list.GetItemCount();
    int column = 0;
    for (const CString& text : texts) {
        // The row must exist before SetItemText can fill its other cells, so column 0 inserts it.
        if (column == 0)
            list.InsertItem(n, text);
        else
            list.SetItemText(n, column, text);
        ++column;
    }
}
