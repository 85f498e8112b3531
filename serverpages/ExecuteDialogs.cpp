#include "serverpages/ExecuteDialogs.h"

namespace {

// Controls of dialogs 151, 154 and 155.
constexpr int IDC_CONN = 1112;
constexpr int IDC_SQL = 1113;
constexpr int IDC_GENERATE = 1114;

}  // namespace

void CAspExecuteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CONN, m_strConn);
    DDX_Text(pDX, IDC_SQL, m_strSql);
}

const fw::MessageMap& CAspExecuteDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(IDC_GENERATE, &CAspExecuteDlg::OnGenerate),
    };
    return map;
}

// The statement goes between the quotes as it stands (a typed one as typed); no line break
// follows.
void CAspExecuteDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = m_strConn;
    m_strCode += ".execute(\"";
    m_strCode += m_strSql;
    m_strCode += "\")";
    CDialog::OnOK();
}
