#include "serverpages/CreateObjectDlg.h"

void CCreateObjectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1031, m_strObject);
}
