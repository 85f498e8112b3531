#include "serverpages/CreateObjectDlg.h"

void CCreateObjectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, server_page_ids::create_object::kObject, m_strObject);
}

void CCreateObjectDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = "Set ";
    m_strCode += m_strObject;
    m_strCode += m_classPiece;
    CDialog::OnOK();
}
