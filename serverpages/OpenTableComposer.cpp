#include "serverpages/OpenTableComposer.h"

#include "framework/Pattern.h"

// Cursor and lock type of the Open call: keyset with read-only lock (read) or with
// optimistic lock (update); none chosen leaves ADO's defaults.
fw::Composition<> ComposeAspOpenTable(const AspOpenTableInput& in)
{
    const char* mode = in.openMode == 0 ? ",1,1" : in.openMode == 1 ? ",1,3" : "";
    return fw::Fill("{{recordset}}.open \"{{sql}}\",{{conn}}{{mode}}",
                    {{"recordset", in.recordset}, {"sql", in.sql}, {"conn", in.conn}, {"mode", mode}});
}

fw::Composition<> ComposeJspOpenTable(const JspOpenTableInput& in)
{
    return fw::Fill("Statement {{statement}}={{conn}}.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
                    ",ResultSet.CONCUR_UPDATABLE);\r\n"
                    "String sql=\"{{sql}}\";\r\n"
                    "ResultSet rs={{statement}}.executeQuery(sql);\r\n",
                    {{"statement", in.statement}, {"conn", in.conn}, {"sql", in.sql}});
}
