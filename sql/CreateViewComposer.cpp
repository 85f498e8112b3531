#include "sql/CreateViewComposer.h"

CString ComposeCreateView(const CreateViewInput& view, Dialect)
{
    CString statement = "CREATE VIEW " + view.viewName + " AS " + view.viewSql;
    if (view.checkOption)
        statement += " WITH CHECK OPTION";
    return statement;
}
