#include "sql/InsertDlg.h"

#include "sql/RowLists.h"
#include "sql/SelectDlg.h"

namespace ids = sql_ids::insert_builder;

using D = CSqlInsertDlg;

void CSqlInsertDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kList, m_listFields);
    DDX_Check(pDX, ids::kHostVariable, m_bHostVariable);
    DDX_Check(pDX, ids::kIsString, m_bIsString);
    DDX_Text(pDX, ids::kField, m_strField);
    DDX_Text(pDX, ids::kValue, m_strValue);
    DDX_Text(pDX, ids::kTable, m_strTable);
}

const fw::MessageMap& CSqlInsertDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(ids::kAdd, &D::OnAdd),
        fw::On(ids::kQuery, &D::OnQuery),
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
    const std::optional<CString> value =
        EntryValue(m_strValue, m_bIsString, m_bHostVariable, m_valueFill, m_valueVariables);
    if (!value)
        return;  // refused: the entry stays in the boxes
    m_arrFields.Add(m_strField);
    m_arrValues.Add(*value);
    AppendRow(m_listFields, {m_strField, *value});
    AnnounceStatus(sql_ids::told::kFieldAdded, m_strField + " " + *value);

    // A fresh entry; the table name stays.
    m_bHostVariable = FALSE;
    m_bIsString = FALSE;
    m_strField.Empty();
    m_strValue.Empty();
    UpdateData(FALSE);
}

void CSqlInsertDlg::OnQuery()
{
    RunSelectInto(*this, m_strValue, StatementShape::InParentheses, Form(), &m_valueFill);
}

CString CSqlInsertDlg::ComposeStatement() const
{
    const int n = m_arrFields.GetSize();
    // Room for the whole statement at once, however many pairs there are: the fixed pieces,
    // the table, every field and value, a comma after each.
    int length = 32 + m_strTable.GetLength();
    for (int i = 0; i < n; ++i)
        length += m_arrFields[i].GetLength() + m_arrValues[i].GetLength() + 2;
    CString statement = "Insert into " + m_strTable + "(";
    statement.Preallocate(length);
    for (int i = 0; i < n; ++i) {
        statement += m_arrFields[i];
        if (i < n - 1)
            statement += ",";
    }
    statement += ") values(";
    for (int i = 0; i < n; ++i) {
        statement += m_arrValues[i];
        if (i < n - 1)
            statement += ",";
    }
    statement += ")";
    return statement;
}

void CSqlInsertDlg::OnOK()
{
    UpdateData(TRUE);
    m_strStatement = ComposeStatement();
    m_variables = m_valueVariables;
    CDialog::OnOK();
}
