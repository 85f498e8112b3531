// Commands of the "ADO/ASP代码" and "PHP/JSP代码" menus.
#include "app/GeneratorDlg.h"

// The server-page dialogs are not built yet.
void CGeneratorDlg::OnAccessAsp() {}
void CGeneratorDlg::OnAccessVb() {}
void CGeneratorDlg::OnSqlServerAsp() {}
void CGeneratorDlg::OnOracleAsp() {}
void CGeneratorDlg::OnAdoCommand() {}
void CGeneratorDlg::OnAdoRecordset() {}
void CGeneratorDlg::OnBrowserType() {}
void CGeneratorDlg::OnAdRotator() {}
void CGeneratorDlg::OnFileAccess() {}
void CGeneratorDlg::OnNextLink() {}
void CGeneratorDlg::OnPermissionChecker() {}
void CGeneratorDlg::OnAspOpenTable() {}
void CGeneratorDlg::OnAspInsert() {}
void CGeneratorDlg::OnAspDelete() {}
void CGeneratorDlg::OnAspUpdate() {}
void CGeneratorDlg::OnPhpMySql() {}
void CGeneratorDlg::OnJspMySql() {}
void CGeneratorDlg::OnJspOpenTable() {}
