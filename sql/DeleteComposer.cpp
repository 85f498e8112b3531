#include "sql/DeleteComposer.h"

#include "sql/Values.h"

void AppendDeleteCondition(CString& conditions, const DeleteConditionInput& condition, Dialect)
{
    const CString text = ConditionText(condition.field, condition.op, condition.value);
    if (conditions.IsEmpty()) {
        conditions = text + "\r\n";  // the first condition has no connector
        return;
    }
    // "None" only makes sense for the first condition; between two it would break the
    // statement, so a later condition still showing it is joined with AND.
    const CString connector = condition.connector == kNoConnector ? CString(kAnd) : condition.connector;
    conditions += " " + connector + " " + text + "\r\n";
}

BoundText ComposeDelete(const DeleteInput& remove, Dialect)
{
    return {"DELETE FROM " + remove.table + " WHERE " + remove.conditions, remove.variables};
}
