// Commands of the "SQL代码" menu.
#include "app/GeneratorDlg.h"
#include "sql/SelectDlg.h"

// The SQL builders are not built yet.
void CGeneratorDlg::OnCreateDatabase() {}
void CGeneratorDlg::OnCreateTable() {}
void CGeneratorDlg::OnCreateView() {}
void CGeneratorDlg::OnSqlInsert() {}
void CGeneratorDlg::OnSqlUpdate() {}
void CGeneratorDlg::OnSqlDelete() {}

void CGeneratorDlg::OnSqlSelect()
{
    CSelectDlg dlg;
    if (dlg.DoModal() == IDOK) {
        m_strOutput = dlg.m_strStatement;
        UpdateData(FALSE);
    }
}
