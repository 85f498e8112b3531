#include "sql/DeleteComposer.h"

#include "sql/Values.h"

void AppendDeleteCondition(CString& conditions, const DeleteConditionInput& condition, Dialect dialect)
{
    const CString text = ConditionText(QuoteName(condition.field, dialect), condition.op, condition.value);
    if (conditions.IsEmpty()) {
        conditions = text + "\r\n";  // the first condition has no connector
        return;
    }
    // "None" only makes sense for the first condition; between two it would break the
    // statement, so a later condition still showing it is joined with AND.
    const CString connector = condition.connector == kNoConnector ? CString(kAnd) : condition.connector;
    conditions += " " + connector + " " + text + "\r\n";
}

BoundText ComposeDelete(const DeleteInput& remove, Dialect dialect)
{
    return {"DELETE FROM " + QuoteName(remove.table, dialect, NameField::Name) + " WHERE " + remove.conditions,
            remove.variables};
}
