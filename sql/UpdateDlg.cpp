/*
 * Collects assignments and conditions one at a time and joins them into an UPDATE on OK. Each add
 * handler reads the boxes, renders the value and stores left part, value and variables in members
 * that grow together; the list controls only display them. A value box can first be filled from
 * the SELECT builder, whose fill record goes along when that entry is added. OnOK takes the table
 * from its box but the entries from the arrays, so text typed and not added stays out of the
 * statement.
 */
#include "sql/UpdateDlg.h"

#include "sql/RowLists.h"
#include "sql/SelectDlg.h"
#include "sql/StatementCheck.h"

namespace ids = sql_ids::update_builder;

using D = CSqlUpdateDlg;

void CSqlUpdateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kSetList, m_listSet);
    DDX_Control(pDX, ids::kCondList, m_listConditions);
    DDX_Check(pDX, ids::kCondIsString, m_bCondIsString);
    DDX_Check(pDX, ids::kCondHostVariable, m_bCondHostVariable);
    DDX_Text(pDX, ids::kCondField, m_strCondField);
    DDX_Text(pDX, ids::kCondValue, m_strCondValue);
    DDX_Text(pDX, ids::kTable, m_strTable);
    DDX_Check(pDX, ids::kSetHostVariable, m_bSetHostVariable);
    DDX_Check(pDX, ids::kSetIsString, m_bSetIsString);
    DDX_Text(pDX, ids::kSetField, m_strSetField);
    DDX_Text(pDX, ids::kSetValue, m_strSetValue);
    DDX_CBString(pDX, ids::kOperator, m_strOperator);
}

const fw::MessageMap& CSqlUpdateDlg::GetMessageMap() const
{
    // Built on the first call and shared by all instances: it holds member pointers, not a
    // particular dialog.
    static const fw::MessageMap map = {
        fw::On(ids::kAddCondition, &D::OnAddCondition),
        fw::On(ids::kAddSet, &D::OnAddSet),
        fw::On(ids::kQueryCondition, &D::OnQueryCondition),
        fw::On(ids::kQuerySet, &D::OnQuerySet),
    };
    return map;
}

BOOL CSqlUpdateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpRowList(m_listSet, {"字段名", "值"});
    SetUpRowList(m_listConditions, {"字段名", "值"});
    OfferNames(ids::kTable, fw::NameKind::Table);
    OfferNames(ids::kSetField, fw::NameKind::Column, ids::kTable);
    OfferNames(ids::kCondField, fw::NameKind::Column, ids::kTable);
    return TRUE;
}

// Neither add clears its entry: the boxes keep it, ready to be edited for the next one.

void CSqlUpdateDlg::OnAddCondition()
{
    UpdateData(TRUE);
    const fw::Composition<BoundText> composed = ComposeEntryValue(
        {m_strCondValue, m_bCondIsString, m_bCondHostVariable, m_condFill, m_strOperator, Form()}, ActiveDialect());
    const BoundText* value = fw::Accepted(*this, composed);
    if (!value)
        return;  // refused: the entry stays in the boxes
    // Nothing is stored before the refusal check above, so a refused value cannot leave a left
    // part without its value; ComposeUpdate pairs the two arrays by index.
    m_arrCondLefts.Add(ComposeConditionLeft(m_strCondField, m_strOperator, ActiveDialect()));
    m_arrCondValues.Add(value->text);
    Append(m_condVariables, value->variables);
    AppendRow(m_listConditions, {m_strCondField, value->text});
    // The row shows only field and value; the announcement also carries the operator, as in "id >=
    // 5".
    AnnounceStatus(sql_ids::told::kConditionAdded, m_strCondField + " " + m_strOperator + " " + value->text);
}

void CSqlUpdateDlg::OnAddSet()
{
    UpdateData(TRUE);
    // An assignment has no operator, hence the empty one.
    const fw::Composition<BoundText> composed =
        ComposeEntryValue({m_strSetValue, m_bSetIsString, m_bSetHostVariable, m_setFill, {}, Form()}, ActiveDialect());
    const BoundText* value = fw::Accepted(*this, composed);
    if (!value)
        return;  // refused: the entry stays in the boxes
    m_arrSetLefts.Add(ComposeSetLeft(m_strSetField, ActiveDialect()));
    m_arrSetValues.Add(value->text);
    Append(m_setVariables, value->variables);
    AppendRow(m_listSet, {m_strSetField, value->text});
    AnnounceStatus(sql_ids::told::kSetAdded, m_strSetField + "=" + value->text);
}

void CSqlUpdateDlg::OnQueryCondition()
{
    // Form() passes this builder's form down, so that the subquery writes its variables the same
    // way as the statement around it.
    RunSelectInto(*this, m_strCondValue, StatementShape::InParentheses, Form(), &m_condFill);
}

void CSqlUpdateDlg::OnQuerySet()
{
    RunSelectInto(*this, m_strSetValue, StatementShape::InParentheses, Form(), &m_setFill);
}

void CSqlUpdateDlg::OnOK()
{
    UpdateData(TRUE);
    BoundText statement = ComposeUpdate({m_strTable, m_arrSetLefts, m_arrSetValues, m_arrCondLefts, m_arrCondValues,
                                         m_setVariables, m_condVariables},
                                        ActiveDialect());
    // Both members are set before the check, which needs the text and the number of its variables.
    m_strStatement = std::move(statement.text);
    m_variables = std::move(statement.variables);
    // Returning without the base call keeps the dialog open. The arrays are unchanged, and the
    // next OK composes again and overwrites both members.
    if (!ConfirmStatement(*this, m_strStatement, static_cast<int>(m_variables.size())))
        return;
    CDialog::OnOK();
}
