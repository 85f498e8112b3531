/*
 * Replaces a dialog field's old text with a nested builder's statement, wrapped or stripped of
 * line ends as the caller asks.
 */
#include "sql/NestedBuilder.h"

void PutStatement(CString& field, CString statement, StatementShape shape)
{
    switch (shape) {
    case StatementShape::AsIs:
        field = std::move(statement);
        break;
    case StatementShape::InParentheses:
        field = "(" + statement + ")";
        break;
    case StatementShape::OnOneLine:
        field = std::move(statement);
        field.Replace("\r\n", "");
        break;
    }
}
