/*
 * On OK, composes the statement from the typed name and closes only if ConfirmStatement accepts
 * it; otherwise the dialog stays open, with m_strStatement already set.
 */
#include "sql/CreateDatabaseDlg.h"

#include "sql/CreateDatabaseComposer.h"
#include "sql/StatementCheck.h"

namespace ids = sql_ids::create_database;

void CCreateDatabaseDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // One edit is bound twice: m_editName to write to the window, m_strName for its text.
    DDX_Control(pDX, ids::kDatabaseName, m_editName);
    DDX_Text(pDX, ids::kDatabaseName, m_strName);
}

void CCreateDatabaseDlg::OnOK()
{
    UpdateData(TRUE);
    m_strStatement = ComposeCreateDatabase({m_strName}, ActiveDialect());
    if (!ConfirmStatement(*this, m_strStatement, 0))
        return;
    // The edit shows the statement as the window closes.
    m_editName.SetWindowText(m_strStatement);
    CDialog::OnOK();
}
