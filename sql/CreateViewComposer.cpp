/*
 * Joins the CREATE VIEW text: only the view name goes through QuoteName, while the SELECT text is
 * inserted unchanged.
 */
#include "sql/CreateViewComposer.h"

CString ComposeCreateView(const CreateViewInput& view, Dialect dialect)
{
    CString statement = "CREATE VIEW " + QuoteName(view.viewName, dialect, NameField::Name) + " AS " + view.viewSql;
    if (view.checkOption)
        statement += " WITH CHECK OPTION";
    return statement;
}
