#include "serverpages/ExecuteDialogs.h"

#include "framework/Composition.h"
#include "serverpages/ExecuteComposer.h"
#include "sql/BoundVariables.h"
#include "sql/StatementCheck.h"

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

BOOL CAspExecuteDlg::OnInitDialog()
{
    CCodeDialog::OnInitDialog();
    OfferNames(ids::kSql, fw::NameKind::Table);
    return TRUE;
}

void CAspExecuteDlg::OnOK()
{
    UpdateData(TRUE);
    if (fw::TakeComposition(*this, m_strCode, ComposeAspExecute({m_strConn, m_strSql})) &&
        ConfirmStatement(*this, m_strSql, CountPlaceholders(m_strSql)))
        CDialog::OnOK();
}
