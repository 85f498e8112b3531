#include "sql/CreateDatabaseDlg.h"

namespace ids = sql_ids::create_database;

CCreateDatabaseDlg::CCreateDatabaseDlg() : CStatementDialog(IDD)
{
    m_strStatement = "";
}

void CCreateDatabaseDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, ids::kDatabaseName, m_strStatement);
}

void CCreateDatabaseDlg::OnOK()
{
    UpdateData(TRUE);
    m_strStatement = "CREATE DATABASE " + m_strStatement + ";";
    // The name and the statement share one member and CDialog::OnOK reads the edit once
    // more: show the statement first, or that read would put the bare name back.
    UpdateData(FALSE);
    CDialog::OnOK();
}
