/*
 * Renders values and conditions as SQL text for the builders and fills their report lists. A value
 * goes through RenderValue first, and ConditionText then joins the result to its field and
 * operator.
 */
#include "sql/RowLists.h"

namespace {

// Operators of the UPDATE and DELETE builders that the condition texts treat apart.
constexpr char kIsNull[] = "IS NULL";
constexpr char kIsNotNull[] = "IS NOT NULL";
constexpr char kIn[] = "IN";
constexpr char kNotIn[] = "NOT IN";

}  // namespace

CString RenderValue(const CString& value, BOOL isString, BOOL hostVariable)
{
    // The variable name closes the page's string, is joined in and reopens it: name becomes '" &
    // name & "'.
    if (isString && hostVariable)
        return "'\" & " + value + " & \"'";
    if (hostVariable)
        return "\" & " + value + " & \"";
    if (isString) {
        // Doubling keeps a quote in the data from ending the SQL string: O'Brien becomes
        // 'O''Brien'.
        CString quoted = value;
        quoted.Replace("'", "''");
        return "'" + quoted + "'";
    }
    return value;
}

bool TakesList(const CString& op) { return op == kIn || op == kNotIn; }

bool TakesNoValue(const CString& op) { return op == kIsNull || op == kIsNotNull; }

CString ConditionLeft(const CString& field, const CString& op)
{
    if (TakesNoValue(op))
        return field + " " + op;
    return field + op;
}

CString ConditionText(const CString& field, const CString& op, const CString& renderedValue)
{
    // The list brings no parentheses of its own, so id, IN and 1,2 give id IN(1,2).
    if (TakesList(op))
        return field + " " + op + "(" + renderedValue + ")";
    return ConditionLeft(field, op) + renderedValue;
}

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
        if (column == 0)
            list.InsertItem(n, text);
        else
            list.SetItemText(n, column, text);
        ++column;
    }
}
