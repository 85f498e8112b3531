/*
 * Renders a value in one of four ways and joins it to a field and operator, with spacing that
 * depends on the operator. Operators are matched exactly, so "in" in lower case is not treated as
 * a list operator.
 */
#include "sql/Values.h"

namespace {

// Operators of the UPDATE and DELETE builders that the condition texts treat apart.
constexpr char kIsNull[] = "IS NULL";
constexpr char kIsNotNull[] = "IS NOT NULL";
constexpr char kIn[] = "IN";
constexpr char kNotIn[] = "NOT IN";

}  // namespace

CString RenderValue(const CString& value, BOOL isString, BOOL hostVariable)
{
    // A variable x gives '" & x & "': the double quotes interrupt the page's string, the single
    // ones belong to the SQL.
    if (isString && hostVariable)
        return "'\" & " + value + " & \"'";
    if (hostVariable)
        return "\" & " + value + " & \"";
    if (isString) {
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
    if (TakesList(op))
        return field + " " + op + "(" + renderedValue + ")";
    // The value is appended even after IS NULL, so it must be empty there.
    return ConditionLeft(field, op) + renderedValue;
}
