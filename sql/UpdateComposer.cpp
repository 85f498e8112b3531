/*
 * Joins the stored entries of an UPDATE into one statement. Left parts and rendered values arrive
 * finished and are matched by index, so only the table name is quoted at this stage.
 */
#include "sql/UpdateComposer.h"

#include "sql/Values.h"

CString ComposeSetLeft(const CString& field, Dialect dialect)
{
    return QuoteName(field, dialect, NameField::Name) + "=";
}

CString ComposeConditionLeft(const CString& field, const CString& op, Dialect dialect)
{
    return ConditionLeft(QuoteName(field, dialect), op);
}

BoundText ComposeUpdate(const UpdateInput& update, Dialect dialect)
{
    CString statement = "Update " + QuoteName(update.table, dialect, NameField::Name) + " Set ";
    const int sets = update.setLefts.GetSize();
    // Left parts "a=" and "b=" with values "1" and "2" give "a=1,b=2"; the last entry gets no
    // comma.
    for (int i = 0; i < sets; ++i) {
        statement += update.setLefts[i] + update.setValues[i];
        if (i < sets - 1)
            statement += ",";
    }
    const int conditions = update.condLefts.GetSize();
    if (conditions > 0)
        statement += " where ";
    for (int i = 0; i < conditions; ++i) {
        statement += update.condLefts[i] + update.condValues[i];
        if (i < conditions - 1)
            statement += " and ";
    }
    // Assignments come first, as their "?" stand before the where clause; the other order would
    // pair variables with the wrong placeholders.
    BoundVariables variables = update.setVariables;
    Append(variables, update.condVariables);
    return {std::move(statement), std::move(variables)};
}
