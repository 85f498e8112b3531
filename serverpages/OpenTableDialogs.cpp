/*
 * Collects the connection, record-set and statement text for an ASP or JSP page and has it
 * composed into code on OK. DoDataExchange moves the text between controls and members, and OnOK
 * composes from those members. The builder button puts its result into m_strSql through
 * RunSelectInto. The dialog closes only if TakeComposition returns true.
 */
#include "serverpages/OpenTableDialogs.h"

#include "framework/Composition.h"
#include "serverpages/OpenTableComposer.h"
#include "sql/SelectDlg.h"

namespace ids = server_page_ids::open_table;

namespace {

// The statement field offers the tables' names (a record set may open a table by its name).
BOOL OfferTables(CDialog& dialog)
{
    dialog.OfferNames(ids::kSql, fw::NameKind::Table);
    return TRUE;
}

}  // namespace

// ---- ASP ----------------------------------------------------------------------------------

void CAspOpenTableDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, ids::kConn, m_strConn);
    DDX_Text(pDX, ids::kRecordset, m_strRecordset);
    DDX_Text(pDX, ids::kSql, m_strSql);
    // The value is the button's place in the radio group that starts at kReadMode, 0 for read and
    // 1 for update, so the template must list the two buttons in that order.
    DDX_Radio(pDX, ids::kReadMode, m_nOpenMode);
}

const fw::MessageMap& CAspOpenTableDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(ids::kGenerate, &CAspOpenTableDlg::OnGenerate),
    };
    return map;
}

BOOL CAspOpenTableDlg::OnInitDialog()
{
    CCodeDialog::OnInitDialog();
    return OfferTables(*this);
}

// The names and the open mode survive the write-back.
void CAspOpenTableDlg::OnGenerate()
{
    RunSelectInto(*this, m_strSql, StatementShape::OnOneLine);
}

void CAspOpenTableDlg::OnOK()
{
    // The members hold the text of the last exchange, so the controls are read before composing.
    // On a false result the base OnOK is skipped and the dialog stays open.
    UpdateData(TRUE);
    if (fw::TakeComposition(*this, m_strCode, ComposeAspOpenTable({m_strConn, m_strRecordset, m_strSql, m_nOpenMode})))
        CDialog::OnOK();
}

// ---- JSP ----------------------------------------------------------------------------------

void CJspOpenTableDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, ids::kConn, m_strConn);
    DDX_Text(pDX, ids::kRecordset, m_strRecordset);
    // No open mode is exchanged here, as the JSP template has no radio buttons.
    DDX_Text(pDX, ids::kSql, m_strSql);
}

const fw::MessageMap& CJspOpenTableDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(ids::kGenerate, &CJspOpenTableDlg::OnGenerate),
    };
    return map;
}

BOOL CJspOpenTableDlg::OnInitDialog()
{
    CCodeDialog::OnInitDialog();
    return OfferTables(*this);
}

void CJspOpenTableDlg::OnGenerate()
{
    RunSelectInto(*this, m_strSql, StatementShape::OnOneLine);
}

// The typed name is the statement object.
void CJspOpenTableDlg::OnOK()
{
    UpdateData(TRUE);
    if (fw::TakeComposition(*this, m_strCode, ComposeJspOpenTable({m_strConn, m_strRecordset, m_strSql})))
        CDialog::OnOK();
}
