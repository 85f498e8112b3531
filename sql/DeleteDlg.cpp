/*
 * Builds a DELETE from conditions added one by one. OnAdd turns the value box into SQL text with
 * ComposeEntryValue, then records the condition in three places: the variable list, the visible
 * rows and the running condition text. OnQuery can fill the value box from the SELECT builder, and
 * what it notes in m_valueFill is handed to ComposeEntryValue at the next add. OnOK composes from
 * the running text and the table name, not from the rows.
 */
#include "sql/DeleteDlg.h"

#include "sql/SelectDlg.h"
#include "sql/StatementCheck.h"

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
    OfferNames(ids::kTable, fw::NameKind::Table);
    OfferNames(ids::kField, fw::NameKind::Column, ids::kTable);
    return TRUE;
}

void CSqlDeleteDlg::OnAdd()
{
    UpdateData(TRUE);
    // Composed before anything is recorded, so a refused value leaves the variables, the rows and
    // the condition text as they were.
    const fw::Composition<BoundText> composed = ComposeEntryValue(
        {m_strValue, m_bIsString, m_bHostVariable, m_valueFill, m_strOperator, Form()}, ActiveDialect());
    const BoundText* bound = fw::Accepted(*this, composed);
    if (!bound)
        return;  // refused: the entry stays in the boxes
    const CString& value = bound->text;
    // Variables are appended in the same order as the condition lines, since each "?" is matched
    // to its variable by position alone.
    Append(m_conditionVariables, bound->variables);
    AppendRow(m_listConditions, {m_strField, m_strOperator, value});
    AnnounceStatus(sql_ids::told::kConditionAdded, m_strField + " " + m_strOperator + " " + value);
    AppendDeleteCondition(m_strConditions, {m_strField, m_strOperator, value, m_strConnector}, ActiveDialect());
    // Nothing is cleared: the boxes keep the condition just added.
}

void CSqlDeleteDlg::OnQuery()
{
    // Unframed: IN and NOT IN add the parentheses.
    RunSelectInto(*this, m_strValue, StatementShape::AsIs, Form(), &m_valueFill);
}

CString CSqlDeleteDlg::ComposeStatement() const
{
    return ComposeDelete({m_strTable, m_strConditions, m_conditionVariables}, ActiveDialect()).text;
}

void CSqlDeleteDlg::OnOK()
{
    UpdateData(TRUE);
    BoundText statement = ComposeDelete({m_strTable, m_strConditions, m_conditionVariables}, ActiveDialect());
    m_strStatement = std::move(statement.text);
    m_variables = std::move(statement.variables);
    // The count passed is that of the bound variables, one for each "?": two conditions with one
    // variable each give 2. If confirmation fails, the conditions remain and OK can be pressed
    // again.
    if (!ConfirmStatement(*this, m_strStatement, static_cast<int>(m_variables.size())))
        return;
    CDialog::OnOK();
}
