/*
 * Collects a SELECT statement piece by piece: an add button reads the boxes, has the composer
 * write one entry and appends it to a running text, and OK joins the running texts. Host variables
 * travel beside the text they belong to; those of IN values wait in a list of their own until an
 * IN or NOT IN condition takes them over. The condition kind is set by its own click handlers and
 * decides which boxes count, so it must be chosen before a condition is added or a subquery asked
 * for. A subquery runs this same dialog again on top of the first.
 */
#include "sql/SelectDlg.h"

#include "sql/RowLists.h"
#include "sql/StatementCheck.h"

namespace ids = sql_ids::select_builder;

using D = CSelectDlg;
using Kind = ConditionInput::Kind;

void CSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kOperator, m_comboOperator);
    DDX_Control(pDX, ids::kConditionList, m_listConditions);
    DDX_Control(pDX, ids::kInValueList, m_listInValues);
    DDX_Control(pDX, ids::kColumnList, m_listColumns);
    DDX_Control(pDX, ids::kTableList, m_listTables);
    DDX_Text(pDX, ids::kTable, m_strTable);
    DDX_Text(pDX, ids::kTableAlias, m_strTableAlias);
    DDX_Check(pDX, ids::kDistinct, m_bDistinct);
    DDX_Text(pDX, ids::kColumn, m_strColumn);
    DDX_Text(pDX, ids::kColumnAlias, m_strColumnAlias);
    DDX_Text(pDX, ids::kBetweenLow, m_strBetweenLow);
    DDX_Text(pDX, ids::kBetweenHigh, m_strBetweenHigh);
    DDX_Text(pDX, ids::kSubqueryText, m_strSubquery);
    DDX_Text(pDX, ids::kInValue, m_strInValue);
    DDX_Text(pDX, ids::kLikePattern, m_strLikePattern);
    DDX_Text(pDX, ids::kCondColumn, m_strCondColumn);
    DDX_CBIndex(pDX, ids::kOperator, m_nOperator);
    DDX_Text(pDX, ids::kCompareValue, m_strCompareValue);
    DDX_Check(pDX, ids::kOrWithOthers, m_bOrWithOthers);
    DDX_Check(pDX, ids::kHostVariable, m_bHostVariable);
    // Condition() takes the operator from this text, not from the index transferred above, so the
    // combo's wording goes into the SQL.
    DDX_Text(pDX, ids::kOperator, m_strOperator);
}

const fw::MessageMap& CSelectDlg::GetMessageMap() const
{
    // One map serves every instance, nested ones too: its entries name member functions, not an
    // object.
    static const fw::MessageMap map = {
        fw::On(ids::kAddTable, &D::OnAddTable),
        fw::On(ids::kAddColumn, &D::OnAddColumn),
        fw::On(ids::kSubquery, &D::OnSubquery),
        fw::On(ids::kAddCondition, &D::OnAddCondition),
        fw::On(ids::kCompare, &D::OnKindCompare),
        fw::On(ids::kIsNotNull, &D::OnKindNotNull),
        fw::On(ids::kIsNull, &D::OnKindNull),
        fw::On(ids::kBetween, &D::OnKindBetween),
        fw::On(ids::kNotBetween, &D::OnKindNotBetween),
        fw::On(ids::kLike, &D::OnKindLike),
        fw::On(ids::kIn, &D::OnKindIn),
        fw::On(ids::kExists, &D::OnKindExists),
        fw::On(ids::kNotExists, &D::OnKindNotExists),
        fw::On(ids::kNotIn, &D::OnKindNotIn),
        fw::On(ids::kAddInValue, &D::OnAddInValue),
    };
    return map;
}

BOOL CSelectDlg::OnInitDialog()
{
    // As in MFC, the base call comes first: its data exchange attaches the list controls that the
    // calls below use.
    CDialog::OnInitDialog();

    m_listColumns.InsertColumn(0, "列名", LVCFMT_LEFT);
    m_listColumns.SetColumnWidth(0, 100);
    m_listColumns.InsertColumn(1, "唯一", LVCFMT_LEFT);
    m_listColumns.SetColumnWidth(1, 100);
    m_listColumns.InsertColumn(2, "别名", LVCFMT_LEFT);
    m_listColumns.SetColumnWidth(2, 100);

    m_listConditions.InsertColumn(0, "以添加条件", LVCFMT_LEFT);
    m_listConditions.SetColumnWidth(0, 600);

    // Columns of the tables added so far, by their aliases too.
    const fw::NameScope chosen = [this] {
        // Built anew whenever the scope is called, so tables added after the dialog opened count
        // too. The rows parsed here are in the form ComposeTable wrote them.
        std::vector<fw::ChosenTable> tables;
        for (int i = 0; i < m_listTables.GetCount(); ++i)
            tables.push_back(fw::ParseChosenTable(m_listTables.GetText(i).str()));
        return tables;
    };
    OfferNames(ids::kTable, fw::NameKind::Table);
    OfferNames(ids::kColumn, fw::NameKind::Column, chosen);
    OfferNames(ids::kCondColumn, fw::NameKind::Column, chosen);
    return TRUE;
}

// ---- columns and tables ------------------------------------------------------------------

void CSelectDlg::OnAddColumn()
{
    UpdateData(TRUE);
    // The row shows the boxes as typed, so it is filled before m_strColumn is overwritten with the
    // composed text.
    const int row = m_listColumns.GetItemCount();
    m_listColumns.InsertItem(row, m_strColumn);
    if (m_bDistinct)
        m_listColumns.SetItemText(row, 1, "是");
    if (!m_strColumnAlias.IsEmpty())
        m_listColumns.SetItemText(row, 2, m_strColumnAlias);

    // The member is reused for the composed entry and emptied before the transfer back, so the
    // composed text does not reach the edit box.
    m_strColumn = ComposeColumn({m_strColumn, m_bDistinct, m_strColumnAlias}, ActiveDialect());
    AppendToList(m_strColumns, m_strColumn, ActiveDialect());
    AnnounceStatus(sql_ids::told::kColumnAdded, m_strColumn);

    m_bDistinct = FALSE;
    m_strColumnAlias.Empty();
    m_strColumn.Empty();
    UpdateData(FALSE);
}

// The list box gets the composed table, alias included, because OnInitDialog's name scope parses
// these rows. The FROM text is kept separately: the template makes the box sorted, while
// m_strTables keeps the order of adding.
void CSelectDlg::OnAddTable()
{
    UpdateData(TRUE);
    m_strTable = ComposeTable({m_strTable, m_strTableAlias}, ActiveDialect());
    m_listTables.AddString(m_strTable);
    AppendToList(m_strTables, m_strTable, ActiveDialect());
    AnnounceStatus(sql_ids::told::kTableAdded, m_strTable);

    m_strTableAlias.Empty();
    m_strTable.Empty();
    UpdateData(FALSE);
}

// ---- condition kinds ---------------------------------------------------------------------

void CSelectDlg::OnKindCompare() { m_nConditionKind = Kind::Compare; }
// Like the other kind handlers, this only records the choice; the boxes are read later, by the add
// and subquery buttons. Before the first click the kind is -1, None.
void CSelectDlg::OnKindNotNull() { m_nConditionKind = Kind::IsNotNull; }
void CSelectDlg::OnKindNull() { m_nConditionKind = Kind::IsNull; }
void CSelectDlg::OnKindBetween() { m_nConditionKind = Kind::Between; }
void CSelectDlg::OnKindNotBetween() { m_nConditionKind = Kind::NotBetween; }
void CSelectDlg::OnKindLike() { m_nConditionKind = Kind::Like; }
void CSelectDlg::OnKindIn() { m_nConditionKind = Kind::In; }
void CSelectDlg::OnKindExists() { m_nConditionKind = Kind::Exists; }
void CSelectDlg::OnKindNotExists() { m_nConditionKind = Kind::NotExists; }
void CSelectDlg::OnKindNotIn() { m_nConditionKind = Kind::NotIn; }

// ---- conditions --------------------------------------------------------------------------

ConditionInput CSelectDlg::Condition() const
{
    // The values go in by position and must follow the member order of ConditionInput; two
    // neighbouring CStrings swapped would still compile. Call UpdateData(TRUE) first, as only
    // members are read here.
    return {m_nConditionKind, m_strCondColumn, m_strOperator, m_strCompareValue, m_strBetweenLow, m_strBetweenHigh,
            m_strLikePattern, m_strInList, m_strSubquery, m_bHostVariable, Form(), m_compareFill, m_likeFill,
            m_subqueryFill, m_inListVariables};
}

void CSelectDlg::OnAddCondition()
{
    UpdateData(TRUE);
    // For operator = and value v, the part after the column is =v when unmarked, =" & v & " when
    // marked in splice form, and =? in placeholder form, with v bound as an integer.
    const fw::Composition<BoundText> composed = ComposeCondition(Condition(), ActiveDialect());
    const BoundText* condition = fw::Accepted(*this, composed);
    // A refusal leaves before anything is appended, so list, running text and variables still
    // agree.
    if (!condition)
        return;
    m_listConditions.InsertItem(m_listConditions.GetItemCount(), condition->text);
    AppendCondition(m_strWhere, condition->text, m_bOrWithOthers, ActiveDialect());
    // Appended in step with the text above, so that the variables keep the order of the "?" in
    // m_strWhere; BETWEEN adds its low value, then its high one.
    Append(m_whereVariables, condition->variables);
    AnnounceStatus(sql_ids::told::kConditionAdded, condition->text);

    m_strCondColumn.Empty();
    UpdateData(FALSE);
}

void CSelectDlg::OnAddInValue()
{
    UpdateData(TRUE);
    const fw::Composition<BoundText> composed =
        ComposeInValue({m_strInValue, m_bHostVariable, Form(), m_inValueFill}, ActiveDialect());
    const BoundText* value = fw::Accepted(*this, composed);
    if (!value)
        return;
    m_strInValue = value->text;
    // Held here, not in m_whereVariables, because these "?" enter the condition text only when an
    // IN or NOT IN condition is added.
    Append(m_inListVariables, value->variables);
    AppendToList(m_strInList, m_strInValue, ActiveDialect());
    m_listInValues.AddString(m_strInValue);
    AnnounceStatus(sql_ids::told::kValueAdded, m_strInValue);
    // No transfer back: the edit keeps the value as typed.
}

void CSelectDlg::OnSubquery()
{
    // Each field gets the statement so that its condition carries it in exactly one pair
    // of parentheses: LIKE adds none of its own, IN, NOT IN, EXISTS and NOT EXISTS do.
    CString none;  // the kinds that take no subquery
    switch (m_nConditionKind) {
    case Kind::Compare:
        // Compare adds no parentheses either: with = the condition reads =(SELECT ...). The fill
        // records the text and its variables, so they are bound only while the box still holds
        // that text.
        RunSelectInto(*this, m_strCompareValue, StatementShape::InParentheses, Form(), &m_compareFill);
        break;
    case Kind::Like:
        RunSelectInto(*this, m_strLikePattern, StatementShape::InParentheses, Form(), &m_likeFill);
        break;
    case Kind::In:
    case Kind::NotIn:
        // The statement goes into the value box, not the list; OnAddInValue still has to add it.
        RunSelectInto(*this, m_strInValue, StatementShape::AsIs, Form(), &m_inValueFill);
        break;
    case Kind::Exists:
    case Kind::NotExists:
        RunSelectInto(*this, m_strSubquery, StatementShape::AsIs, Form(), &m_subqueryFill);
        break;
    default:
        RunSelectInto(*this, none, StatementShape::AsIs, Form());
        break;
    }
}

// Drops RunBuilderInto's result, so a caller cannot tell from here whether the builder was
// cancelled; the field is then simply unchanged.
void RunSelectInto(CDialog& owner, CString& field, StatementShape shape, HostForm form, FieldFill* fill)
{
    RunBuilderInto<CSelectDlg>(owner, field, shape, form, fill);
}

CString CSelectDlg::ComposeStatement() const
{
    // SelectInput holds references to these members, so the running texts are not copied into it.
    return ComposeSelect({m_strColumns, m_strTables, m_strWhere, m_whereVariables}, ActiveDialect()).text;
}

// Only entries already added count; text still standing in a box is not composed. Columns A,B,
// table T and condition A =5 give SELECT, A,B, FROM T and where A =5 on separate lines, and an
// empty condition text leaves the where line out.
void CSelectDlg::OnOK()
{
    BoundText statement = ComposeSelect({m_strColumns, m_strTables, m_strWhere, m_whereVariables}, ActiveDialect());
    m_strStatement = std::move(statement.text);
    m_variables = std::move(statement.variables);
    // When this returns false the dialog stays open. The statement and variables set above do no
    // harm then, as the next OK composes both again from the running texts.
    if (!ConfirmStatement(*this, m_strStatement, static_cast<int>(m_variables.size())))
        return;
    CDialog::OnOK();
}
