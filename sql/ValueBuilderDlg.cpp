/*
 * Places a nested builder one level below its outer one: directly under the statement's builder,
 * it describes itself as level 2.
 */
#include "sql/ValueBuilderDlg.h"

#include "framework/Pattern.h"
#include "sql/SqlIds.h"

void CValueBuilderDlg::NestUnder(const CValueBuilderDlg& outer)
{
    m_level = outer.m_level + 1;
    CString text;
    text.LoadString(sql_ids::told::kSubqueryLevel);
    SetDescription(fw::Fill(text.str(), {{"level", CString(std::to_string(m_level))}}));
}
