#include "serverpages/OpenTableDialogs.h"

#include "framework/Pattern.h"
#include "sql/SelectDlg.h"

namespace ids = server_page_ids::open_table;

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

// The names and the open mode survive the write-back.
void CAspOpenTableDlg::OnGenerate()
{
    RunSelectInto(*this, m_strSql, StatementShape::OnOneLine);
}

// Cursor and lock type of the Open call: keyset with read-only lock (read) or with
// optimistic lock (update); none chosen leaves ADO's defaults.
void CAspOpenTableDlg::OnOK()
{
    UpdateData(TRUE);
    const char* mode = m_nOpenMode == 0 ? ",1,1" : m_nOpenMode == 1 ? ",1,3" : "";
    m_strCode = fw::Fill("{{recordset}}.open \"{{sql}}\",{{conn}}{{mode}}",
                         {{"recordset", m_strRecordset}, {"sql", m_strSql}, {"conn", m_strConn}, {"mode", mode}});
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
    RunSelectInto(*this, m_strSql, StatementShape::OnOneLine);
}

// The typed name is the statement object; the query runs through it into `rs`.
void CJspOpenTableDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode = fw::Fill(
        "Statement {{statement}}={{conn}}.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
        ",ResultSet.CONCUR_UPDATABLE);\r\n"
        "String sql=\"{{sql}}\";\r\n"
        "ResultSet rs={{statement}}.executeQuery(sql);\r\n",
        {{"statement", m_strRecordset}, {"conn", m_strConn}, {"sql", m_strSql}});
    CDialog::OnOK();
}
