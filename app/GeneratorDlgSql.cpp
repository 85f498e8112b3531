// Commands of the "SQL代码" menu.
#include "app/GeneratorDlg.h"
#include "sql/DeleteDlg.h"
#include "sql/InsertDlg.h"
#include "sql/SelectDlg.h"
#include "sql/UpdateDlg.h"

// The SQL builders are not built yet.
void CGeneratorDlg::OnCreateDatabase() {}
void CGeneratorDlg::OnCreateTable() {}
void CGeneratorDlg::OnCreateView() {}

void CGeneratorDlg::OnSqlInsert()
{
    CSqlInsertDlg dlg;
    if (dlg.DoModal() == IDOK) {
        m_strOutput = dlg.m_strStatement;
        UpdateData(FALSE);
    }
}

void CGeneratorDlg::OnSqlUpdate()
{
    CSqlUpdateDlg dlg;
    if (dlg.DoModal() == IDOK) {
        m_strOutput = dlg.m_strStatement;
        UpdateData(FALSE);
    }
}

void CGeneratorDlg::OnSqlDelete()
{
    CSqlDeleteDlg dlg;
    if (dlg.DoModal() == IDOK) {
        m_strOutput = dlg.m_strStatement;
        UpdateData(FALSE);
    }
}

void CGeneratorDlg::OnSqlSelect()
{
    CSelectDlg dlg;
    if (dlg.DoModal() == IDOK) {
        m_strOutput = dlg.m_strStatement;
        UpdateData(FALSE);
    }
}
