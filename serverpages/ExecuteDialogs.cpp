#include "serverpages/ExecuteDialogs.h"

#include "framework/Pattern.h"

namespace ids = server_page_ids::execute;

void CAspExecuteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, ids::kConn, m_strConn);
    DDX_Text(pDX, ids::kSql, m_strSql);
}

const fw::MessageMap& CAspExecuteDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(ids::kGenerate, &CAspExecuteDlg::OnGenerate),
    };
    return map;
}

// The statement goes between the quotes as it stands (a typed one as typed); no line break
// follows.
void CAspExecuteDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = fw::Fill("{{conn}}.execute(\"{{sql}}\")", {{"conn", m_strConn}, {"sql", m_strSql}});
    CDialog::OnOK();
}
