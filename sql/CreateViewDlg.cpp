#include "sql/CreateViewDlg.h"

#include "sql/SelectDlg.h"

namespace {

// Controls of dialog 147.
constexpr int IDC_VIEW_NAME = 1099;
constexpr int IDC_VIEW_SQL = 1100;
constexpr int IDC_GENERATE_SQL = 1101;
constexpr int IDC_CHECK_OPTION = 1102;

}  // namespace

CCreateViewDlg::CCreateViewDlg(CDialog* parent) : CDialog(IDD, parent)
{
    m_strStatement = "";
    m_strViewSql = "";
    m_strViewName = "";
    m_bCheckOption = FALSE;
}

void CCreateViewDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_VIEW_SQL, m_strViewSql);
    DDX_Text(pDX, IDC_VIEW_NAME, m_strViewName);
    DDX_Check(pDX, IDC_CHECK_OPTION, m_bCheckOption);
}

const fw::MessageMap& CCreateViewDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(IDC_GENERATE_SQL, &CCreateViewDlg::OnGenerateSql),
    };
    return map;
}

void CCreateViewDlg::OnGenerateSql()
{
    CSelectDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    UpdateData(TRUE);
    m_strViewSql = dlg.m_strStatement;
    UpdateData(FALSE);
}

void CCreateViewDlg::OnOK()
{
    UpdateData(TRUE);
    m_strStatement = "CREATE VIEW " + m_strViewName + " AS " + m_strViewSql;
    if (m_bCheckOption)
        m_strStatement += " WITH CHECK OPTION";
    CDialog::OnOK();
}
