#include "serverpages/OpenTableDialogs.h"

#include "sql/SelectDlg.h"

namespace {

namespace ids = server_page_ids::open_table;

// Runs the SELECT builder; on OK puts its statement into `sql` as one line, every CR LF
// removed (not replaced by a blank). Returns whether it did.
bool TakeSelectStatement(CString& sql)
{
    CSelectDlg dlg;
    if (dlg.DoModal() != IDOK)
        return false;
    sql = dlg.m_strStatement;
    sql.Replace("\r\n", "");
    return true;
}

}  // namespace

// ---- ASP ----------------------------------------------------------------------------------

void CAspOpenTableDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, ids::kConn, m_strConn);
    DDX_Text(pDX, ids::kRecordset, m_strRecordset);
    DDX_Text(pDX, ids::kSql, m_strSql);
    DDX_Radio(pDX, ids::kReadMode, m_nOpenMode);
}

const fw::MessageMap& CAspOpenTableDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(ids::kGenerate, &CAspOpenTableDlg::OnGenerate),
    };
    return map;
}

// Reads the fields first so that the names and the open mode survive the write-back.
void CAspOpenTableDlg::OnGenerate()
{
    UpdateData(TRUE);
    if (TakeSelectStatement(m_strSql))
        UpdateData(FALSE);
}

// Cursor and lock type of the Open call: keyset with read-only lock (read) or with
// optimistic lock (update); none chosen leaves ADO's defaults.
void CAspOpenTableDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = m_strRecordset;
    m_strCode += ".open \"";
    m_strCode += m_strSql;
    m_strCode += "\",";
    m_strCode += m_strConn;
    if (m_nOpenMode == 0)
        m_strCode += ",1,1";
    else if (m_nOpenMode == 1)
        m_strCode += ",1,3";
    CDialog::OnOK();
}

// ---- JSP ----------------------------------------------------------------------------------

void CJspOpenTableDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, ids::kConn, m_strConn);
    DDX_Text(pDX, ids::kRecordset, m_strRecordset);
    DDX_Text(pDX, ids::kSql, m_strSql);
}

const fw::MessageMap& CJspOpenTableDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(ids::kGenerate, &CJspOpenTableDlg::OnGenerate),
    };
    return map;
}

void CJspOpenTableDlg::OnGenerate()
{
    UpdateData(TRUE);
    if (TakeSelectStatement(m_strSql))
        UpdateData(FALSE);
}

// The typed name is the statement object; the query runs through it into `rs`.
void CJspOpenTableDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = "Statement ";
    m_strCode += m_strRecordset;
    m_strCode += "=";
    m_strCode += m_strConn;
    m_strCode += ".createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n,ResultSet.CONCUR_UPDATABLE);\r\n";
    m_strCode += "String sql=\"";
    m_strCode += m_strSql;
    m_strCode += "\";\r\n";
    m_strCode += "ResultSet rs=";
    m_strCode += m_strRecordset;
    m_strCode += ".executeQuery(sql);\r\n";
    CDialog::OnOK();
}
