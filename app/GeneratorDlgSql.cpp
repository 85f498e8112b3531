// Commands of the "SQL代码" menu: each runs its builder and shows the statement it composed.
#include "app/GeneratorDlg.h"
#include "sql/CreateDatabaseDlg.h"
#include "sql/CreateTableDlg.h"
#include "sql/CreateViewDlg.h"
#include "sql/DeleteDlg.h"
#include "sql/InsertDlg.h"
#include "sql/SelectDlg.h"
#include "sql/UpdateDlg.h"

// The member pointer names both the dialog to run and the field that holds its statement, so
// RunAndShow needs no template argument here.
void CGeneratorDlg::OnCreateDatabase()
{
    RunAndShow(&CCreateDatabaseDlg::m_strStatement);
}

void CGeneratorDlg::OnCreateTable()
{
    RunAndShow(&CCreateTableDlg::m_strStatement);
}

void CGeneratorDlg::OnCreateView()
{
    RunAndShow(&CCreateViewDlg::m_strStatement);
}

void CGeneratorDlg::OnSqlInsert()
{
    RunAndShow(&CSqlInsertDlg::m_strStatement);
}

void CGeneratorDlg::OnSqlUpdate()
{
    RunAndShow(&CSqlUpdateDlg::m_strStatement);
}

void CGeneratorDlg::OnSqlDelete()
{
    RunAndShow(&CSqlDeleteDlg::m_strStatement);
}

// As with the other builders, the field handed over is m_strStatement, where the page snippets use
// m_strCode.
void CGeneratorDlg::OnSqlSelect()
{
    RunAndShow(&CSelectDlg::m_strStatement);
}
