#include "sql/InsertDlg.h"

#include "sql/RowLists.h"
#include "sql/SelectDlg.h"

namespace {

// Controls of dialog 132.
constexpr int IDC_HOST_VARIABLE = 1008;
constexpr int IDC_FIELD_LIST = 1009;
constexpr int IDC_ADD = 1011;
constexpr int IDC_IS_STRING = 1012;
constexpr int IDC_FIELD = 1002;
constexpr int IDC_VALUE = 1013;
constexpr int IDC_TABLE = 1014;
constexpr int IDC_QUERY = 1095;

}  // namespace

using D = CSqlInsertDlg;

CSqlInsertDlg::CSqlInsertDlg(CDialog* parent) : CDialog(IDD, parent)
{
    m_bHostVariable = FALSE;
    m_bIsString = FALSE;
    m_strField = "";
    m_strValue = "";
    m_strTable = "";
    m_strStatement = "";
}

void CSqlInsertDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIELD_LIST, m_listFields);
    DDX_Check(pDX, IDC_HOST_VARIABLE, m_bHostVariable);
    DDX_Check(pDX, IDC_IS_STRING, m_bIsString);
    DDX_Text(pDX, IDC_FIELD, m_strField);
    DDX_Text(pDX, IDC_VALUE, m_strValue);
    DDX_Text(pDX, IDC_TABLE, m_strTable);
}

const fw::MessageMap& CSqlInsertDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(IDC_ADD, &D::OnAdd),
        fw::On(IDC_QUERY, &D::OnQuery),
    };
    return map;
}

BOOL CSqlInsertDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpRowList(m_listFields, {"字段名", "值"});
    return TRUE;
}

void CSqlInsertDlg::OnAdd()
{
    UpdateData(TRUE);
    m_arrFields.Add(m_strField);
    const CString value = RenderValue(m_strValue, m_bIsString, m_bHostVariable);
    m_arrValues.Add(value);
    AppendRow(m_listFields, {m_strField, value});

    // A fresh entry; the table name stays.
    m_bHostVariable = FALSE;
    m_bIsString = FALSE;
    m_strField.Empty();
    m_strValue.Empty();
    UpdateData(FALSE);
}

void CSqlInsertDlg::OnQuery()
{
    UpdateData(TRUE);  // keep what is typed so far through the write-back below
    CSelectDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    m_strValue = "(" + dlg.m_strStatement + ")";
    UpdateData(FALSE);
}

void CSqlInsertDlg::OnOK()
{
    UpdateData(TRUE);
    const int n = m_arrFields.GetSize();
    // Room for the whole statement at once, however many pairs there are: the fixed pieces,
    // the table, every field and value, a comma after each.
    int length = 32 + m_strTable.GetLength();
    for (int i = 0; i < n; ++i)
        length += m_arrFields[i].GetLength() + m_arrValues[i].GetLength() + 2;
    m_strStatement = "Insert into " + m_strTable + "(";
    m_strStatement.Preallocate(length);
    for (int i = 0; i < n; ++i) {
        m_strStatement += m_arrFields[i];
        if (i < n - 1) m_strStatement += ",";
    }
    m_strStatement += ") values(";
    for (int i = 0; i < n; ++i) {
        m_strStatement += m_arrValues[i];
        if (i < n - 1) m_strStatement += ",";
    }
    m_strStatement += ")";
    CDialog::OnOK();
}
