#include "sql/DeleteDlg.h"

#include "sql/SelectDlg.h"

namespace ids = sql_ids::delete_builder;

using D = CSqlDeleteDlg;

void CSqlDeleteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kList, m_listConditions);
    DDX_CBString(pDX, ids::kConnector, m_strConnector);
    DDX_Check(pDX, ids::kHostVariable, m_bHostVariable);
    DDX_Check(pDX, ids::kIsString, m_bIsString);
    DDX_Text(pDX, ids::kField, m_strField);
    DDX_Text(pDX, ids::kTable, m_strTable);
    DDX_Text(pDX, ids::kValue, m_strValue);
    DDX_CBString(pDX, ids::kOperator, m_strOperator);
}

const fw::MessageMap& CSqlDeleteDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(ids::kQuery, &D::OnQuery),
        fw::On(ids::kAdd, &D::OnAdd),
    };
    return map;
}

BOOL CSqlDeleteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpRowList(m_listConditions, {"字段名", "条件", "值"});
    return TRUE;
}

void CSqlDeleteDlg::OnAdd()
{
    UpdateData(TRUE);
    const std::optional<CString> bound =
        EntryValue(m_strValue, m_bIsString, m_bHostVariable, m_valueFill, m_conditionVariables, m_strOperator);
    if (!bound)
        return;  // refused: the entry stays in the boxes
    const CString& value = *bound;
    AppendRow(m_listConditions, {m_strField, m_strOperator, value});
    AnnounceStatus(sql_ids::told::kConditionAdded, m_strField + " " + m_strOperator + " " + value);
    const CString condition = ConditionText(m_strField, m_strOperator, value);
    if (m_strConditions.IsEmpty()) {
        m_strConditions = condition + "\r\n";  // the first condition has no connector
    } else {
        // "None" only makes sense for the first condition; between two it would break the
        // statement, so a later condition still showing it is joined with AND.
        const CString connector = m_strConnector == kNoConnector ? CString(kAnd) : m_strConnector;
        m_strConditions += " " + connector + " " + condition + "\r\n";
    }
    // Nothing is cleared: the boxes keep the condition just added.
}

void CSqlDeleteDlg::OnQuery()
{
    // Unframed: IN and NOT IN add the parentheses.
    RunSelectInto(*this, m_strValue, StatementShape::AsIs, Form(), &m_valueFill);
}

CString CSqlDeleteDlg::ComposeStatement() const
{
    return "DELETE FROM " + m_strTable + " WHERE " + m_strConditions;
}

void CSqlDeleteDlg::OnOK()
{
    UpdateData(TRUE);
    m_strStatement = ComposeStatement();
    m_variables = m_conditionVariables;
    CDialog::OnOK();
}
