#include "serverpages/ConnectionDialogs.h"

#include "framework/Composition.h"
#include "serverpages/ServerPageIds.h"

namespace acc = server_page_ids::access;
namespace login = server_page_ids::login;

// ---- Access -------------------------------------------------------------------------------

void CAccessConnDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, acc::kDatabase, m_strDatabase);
    DDX_Text(pDX, acc::kConnStr, m_strConnStr);
    DDX_Text(pDX, acc::kConn, m_strConn);
    DDX_Check(pDX, acc::kRelativePath, m_bRelativePath);
}

void CAccessConnDlg::OnOK()
{
    UpdateData(TRUE);
    if (fw::TakeComposition(*this, m_strCode, m_compose({m_strDatabase, m_strConnStr, m_strConn, m_bRelativePath})))
        CDialog::OnOK();
}

// ---- SQL Server, Oracle, MySQL ------------------------------------------------------------

void CServerLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, login::kDatabase, m_strDatabase);
    DDX_Text(pDX, login::kPassword, m_strPassword);
    DDX_Text(pDX, login::kServer, m_strServer);
    DDX_Text(pDX, login::kUser, m_strUser);
}

void CServerLoginDlg::OnOK()
{
    UpdateData(TRUE);
    if (fw::TakeComposition(*this, m_strCode, m_compose(Login())))
        CDialog::OnOK();
}

void CMySqlConnDlg::DoDataExchange(CDataExchange* pDX)
{
    CServerLoginDlg::DoDataExchange(pDX);
    DDX_Text(pDX, login::kConnName, m_strConn);
}
