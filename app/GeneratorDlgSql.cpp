// Commands of the "SQL代码" menu.
#include "app/GeneratorDlg.h"
#include "sql/CreateDatabaseDlg.h"
#include "sql/CreateTableDlg.h"
#include "sql/CreateViewDlg.h"
#include "sql/SelectDlg.h"

void CGeneratorDlg::OnCreateDatabase()
{
    CCreateDatabaseDlg dlg;
    if (dlg.DoModal() == IDOK) {
        m_strOutput = dlg.m_strStatement;
        UpdateData(FALSE);
    }
}

void CGeneratorDlg::OnCreateTable()
{
    CCreateTableDlg dlg;
    if (dlg.DoModal() == IDOK) {
        m_strOutput = dlg.m_strStatement;
        UpdateData(FALSE);
    }
}

void CGeneratorDlg::OnCreateView()
{
    CCreateViewDlg dlg;
    if (dlg.DoModal() == IDOK) {
        m_strOutput = dlg.m_strStatement;
        UpdateData(FALSE);
    }
}

// The data-manipulation builders are not built yet.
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
