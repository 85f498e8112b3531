/*
 * Builds an INSERT from field and value pairs added one by one. OnAdd turns the value box into SQL
 * text with ComposeEntryValue, stores the pair and its variables, shows it as a row and clears the
 * entry. OnQuery fills the value box from the SELECT builder and notes that in m_valueFill, which
 * OnAdd passes on. OnOK reads the table name again and composes from the stored pairs; the rows
 * are for display only.
 */
#include "sql/InsertDlg.h"

#include "sql/RowLists.h"
#include "sql/SelectDlg.h"
#include "sql/StatementCheck.h"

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
    OfferNames(ids::kTable, fw::NameKind::Table);
    OfferNames(ids::kField, fw::NameKind::Column, ids::kTable);
    return TRUE;
}

void CSqlInsertDlg::OnAdd()
{
    UpdateData(TRUE);
    // The operator is left empty, since an inserted value is not compared with anything.
    const fw::Composition<BoundText> composed =
        ComposeEntryValue({m_strValue, m_bIsString, m_bHostVariable, m_valueFill, {}, Form()}, ActiveDialect());
    const BoundText* value = fw::Accepted(*this, composed);
    if (!value)
        return;  // refused: the entry stays in the boxes
    // Field and value are always added together: ComposeInsert walks both arrays by the number of
    // fields, so they must stay equally long. The variables follow the same order to match each
    // "?" by position.
    m_arrFields.Add(m_strField);
    m_arrValues.Add(value->text);
    Append(m_valueVariables, value->variables);
    AppendRow(m_listFields, {m_strField, value->text});
    AnnounceStatus(sql_ids::told::kFieldAdded, m_strField + " " + value->text);

    // A fresh entry; the table name stays.
    m_bHostVariable = FALSE;
    m_bIsString = FALSE;
    m_strField.Empty();
    m_strValue.Empty();
    UpdateData(FALSE);
}

void CSqlInsertDlg::OnQuery()
{
    // In parentheses, because a SELECT used as one value in a VALUES list must be a parenthesised
    // subquery.
    RunSelectInto(*this, m_strValue, StatementShape::InParentheses, Form(), &m_valueFill);
}

CString CSqlInsertDlg::ComposeStatement() const
{
    return ComposeInsert({m_strTable, m_arrFields, m_arrValues, m_valueVariables}, ActiveDialect()).text;
}

void CSqlInsertDlg::OnOK()
{
    UpdateData(TRUE);
    // ComposeInsert copies the variables, so moving them out of the result leaves m_valueVariables
    // whole. OK can therefore compose the full statement again after a failed confirmation.
    BoundText statement = ComposeInsert({m_strTable, m_arrFields, m_arrValues, m_valueVariables}, ActiveDialect());
    m_strStatement = std::move(statement.text);
    m_variables = std::move(statement.variables);
    if (!ConfirmStatement(*this, m_strStatement, static_cast<int>(m_variables.size())))
        return;
    CDialog::OnOK();
}
