// Commands of the "SQL代码" menu.
#include "app/GeneratorDlg.h"

// The SQL builders are not built yet.
void CGeneratorDlg::OnCreateDatabase() {}
void CGeneratorDlg::OnCreateTable() {}
void CGeneratorDlg::OnCreateView() {}
void CGeneratorDlg::OnSqlInsert() {}
void CGeneratorDlg::OnSqlUpdate() {}
void CGeneratorDlg::OnSqlDelete() {}
void CGeneratorDlg::OnSqlSelect() {}
