/*
 * Joins the typed variable name and the caller's class piece into one Set statement.
 */
#include "serverpages/CreateObjectDlg.h"

#include "framework/Pattern.h"

void CCreateObjectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, server_page_ids::create_object::kObject, m_strObject);
}

void CCreateObjectDlg::OnOK()
{
    UpdateData(TRUE);
    // The pattern has no "=" because the class piece begins with it.
    m_strCode = fw::Fill("Set {{object}}{{creation}}", {{"object", m_strObject}, {"creation", m_classPiece}});
    CDialog::OnOK();
}
