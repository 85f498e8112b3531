/*
 * Collects a view's name, SELECT text and check option, and composes the statement on OK. The
 * SELECT text may be typed or filled in through OnGenerateSql, and both ways end in m_strViewSql.
 * The dialog closes only after ConfirmStatement agrees.
 */
#include "sql/CreateViewDlg.h"

#include "sql/CreateViewComposer.h"
#include "sql/SelectDlg.h"
#include "sql/StatementCheck.h"

namespace ids = sql_ids::create_view;

void CCreateViewDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, ids::kViewSql, m_strViewSql);
    DDX_Text(pDX, ids::kViewName, m_strViewName);
    DDX_Check(pDX, ids::kCheckOption, m_bCheckOption);
}

const fw::MessageMap& CCreateViewDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(ids::kGenerateSql, &CCreateViewDlg::OnGenerateSql),
    };
    return map;
}

BOOL CCreateViewDlg::OnInitDialog()
{
    CStatementDialog::OnInitDialog();
    OfferNames(ids::kViewSql, fw::NameKind::Table);
    return TRUE;
}

void CCreateViewDlg::OnGenerateSql()
{
    // Taken without parentheses, because the text follows AS directly in the statement.
    RunSelectInto(*this, m_strViewSql, StatementShape::AsIs);
}

void CCreateViewDlg::OnOK()
{
    UpdateData(TRUE);
    m_strStatement = ComposeCreateView({m_strViewName, m_strViewSql, m_bCheckOption}, ActiveDialect());
    if (!ConfirmStatement(*this, m_strStatement, 0))
        return;
    CDialog::OnOK();
}
