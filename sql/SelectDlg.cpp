#include "sql/SelectDlg.h"

#include "sql/RowLists.h"

namespace ids = sql_ids::select_builder;

using D = CSelectDlg;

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
    DDX_Text(pDX, ids::kOperator, m_strOperator);
}

const fw::MessageMap& CSelectDlg::GetMessageMap() const
{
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
    CDialog::OnInitDialog();

    m_listColumns.InsertColumn(0, "列名", LVCFMT_LEFT);
    m_listColumns.SetColumnWidth(0, 100);
    m_listColumns.InsertColumn(1, "唯一", LVCFMT_LEFT);
    m_listColumns.SetColumnWidth(1, 100);
    m_listColumns.InsertColumn(2, "别名", LVCFMT_LEFT);
    m_listColumns.SetColumnWidth(2, 100);

    m_listConditions.InsertColumn(0, "以添加条件", LVCFMT_LEFT);
    m_listConditions.SetColumnWidth(0, 600);
    return TRUE;
}

// ---- columns and tables ------------------------------------------------------------------

void CSelectDlg::OnAddColumn()
{
    UpdateData(TRUE);
    const int row = m_listColumns.GetItemCount();
    m_listColumns.InsertItem(row, m_strColumn);
    if (m_bDistinct)
        m_listColumns.SetItemText(row, 1, "是");
    if (!m_strColumnAlias.IsEmpty())
        m_listColumns.SetItemText(row, 2, m_strColumnAlias);

    if (m_bDistinct)
        m_strColumn = "DISTINCT " + m_strColumn;
    if (!m_strColumnAlias.IsEmpty())
        m_strColumn += " AS " + m_strColumnAlias;
    AppendSeparated(m_strColumns, ",", m_strColumn);
    AnnounceStatus(sql_ids::told::kColumnAdded, m_strColumn);

    m_bDistinct = FALSE;
    m_strColumnAlias.Empty();
    m_strColumn.Empty();
    UpdateData(FALSE);
}

void CSelectDlg::OnAddTable()
{
    UpdateData(TRUE);
    if (!m_strTableAlias.IsEmpty())
        m_strTable += " AS " + m_strTableAlias;
    m_listTables.AddString(m_strTable);
    AppendSeparated(m_strTables, ",", m_strTable);
    AnnounceStatus(sql_ids::told::kTableAdded, m_strTable);

    m_strTableAlias.Empty();
    m_strTable.Empty();
    UpdateData(FALSE);
}

// ---- condition kinds ---------------------------------------------------------------------

void CSelectDlg::OnKindCompare() { m_nConditionKind = Compare; }
void CSelectDlg::OnKindNotNull() { m_nConditionKind = IsNotNull; }
void CSelectDlg::OnKindNull() { m_nConditionKind = IsNull; }
void CSelectDlg::OnKindBetween() { m_nConditionKind = Between; }
void CSelectDlg::OnKindNotBetween() { m_nConditionKind = NotBetween; }
void CSelectDlg::OnKindLike() { m_nConditionKind = Like; }
void CSelectDlg::OnKindIn() { m_nConditionKind = In; }
void CSelectDlg::OnKindExists() { m_nConditionKind = Exists; }
void CSelectDlg::OnKindNotExists() { m_nConditionKind = NotExists; }
void CSelectDlg::OnKindNotIn() { m_nConditionKind = NotIn; }

// ---- conditions --------------------------------------------------------------------------

CString CSelectDlg::RenderCondition() const
{
    // In the host forms the statement sits in a string literal of the host program and
    // each value is one of its variables: the literal is closed, joined and reopened.
    const bool host = m_bHostVariable != FALSE;
    switch (m_nConditionKind) {
    case Compare:
        return host ? m_strOperator + "\" & " + m_strCompareValue + " & \"" : m_strOperator + m_strCompareValue;
    case IsNotNull:
        return "IS NOT NULL";
    case IsNull:
        return "IS NULL";
    case Between:
        return host ? "BETWEEN \" & " + m_strBetweenLow + " & \" AND  \" & " + m_strBetweenHigh + " & \""
                    : "BETWEEN " + m_strBetweenLow + " AND " + m_strBetweenHigh;
    case NotBetween:
        return host ? "NOT BETWEEN \" & " + m_strBetweenLow + " & \" AND  \" & " + m_strBetweenHigh + " & \""
                    : "NOT BETWEEN " + m_strBetweenLow + " AND " + m_strBetweenHigh;
    case Like:
        return "LIKE " + m_strLikePattern;
    case In:
        return "IN (" + m_strInList + ")";
    case Exists:
        return host ? "EXISTS (\" +" + m_strSubquery + "+ \")" : "EXISTS (" + m_strSubquery + ")";
    case NotExists:
        return host ? "NOT EXISTS (\" +" + m_strSubquery + "+ \")" : "NOT EXISTS (" + m_strSubquery + ")";
    case NotIn:
        return "NOT IN (" + m_strInList + ")";
    default:
        return CString();
    }
}

std::optional<CString> CSelectDlg::RenderBoundCondition(BoundVariables& into) const
{
    const bool host = m_bHostVariable != FALSE;
    // A marked value is a variable: "?" in the statement, bound as `kind`.
    const auto bind = [&into](const CString& value, ValueKind kind) { return Bind(value, kind, into); };
    switch (m_nConditionKind) {
    case Compare:
        if (!host) {
            Append(into, m_compareFill.For(m_strCompareValue));
            return m_strOperator + m_strCompareValue;
        }
        if (!bind(m_strCompareValue, ValueKind::Number))
            return std::nullopt;
        return m_strOperator + "?";
    case Between:
    case NotBetween: {
        const CString keyword = m_nConditionKind == Between ? "BETWEEN " : "NOT BETWEEN ";
        if (!host)
            return keyword + m_strBetweenLow + " AND " + m_strBetweenHigh;
        if (!bind(m_strBetweenLow, ValueKind::Number) || !bind(m_strBetweenHigh, ValueKind::Number))
            return std::nullopt;
        return keyword + "? AND ?";
    }
    case Like:
        if (!host) {
            Append(into, m_likeFill.For(m_strLikePattern));
            return "LIKE " + m_strLikePattern;
        }
        if (!bind(m_strLikePattern, ValueKind::Text))
            return std::nullopt;
        return CString("LIKE ?");
    case In:
    case NotIn:
        Append(into, m_inListVariables);
        return RenderCondition();
    case Exists:
    case NotExists:
        if (host) {
            Refuse(bound_refusal::kExists);
            return std::nullopt;
        }
        Append(into, m_subqueryFill.For(m_strSubquery));
        return RenderCondition();
    default:
        return RenderCondition();
    }
}

void CSelectDlg::OnAddCondition()
{
    UpdateData(TRUE);
    BoundVariables variables;
    const std::optional<CString> rendered = Placeholders() ? RenderBoundCondition(variables) : RenderCondition();
    if (!rendered)
        return;  // refused: the entry stays in the boxes
    const CString condition = m_strCondColumn + " " + *rendered;
    m_listConditions.InsertItem(m_listConditions.GetItemCount(), condition);
    AppendSeparated(m_strWhere, m_bOrWithOthers ? " or " : " and ", condition);
    Append(m_whereVariables, variables);
    AnnounceStatus(sql_ids::told::kConditionAdded, condition);

    m_strCondColumn.Empty();
    UpdateData(FALSE);
}

void CSelectDlg::OnAddInValue()
{
    UpdateData(TRUE);
    if (Placeholders()) {
        BoundVariables variables;
        const std::optional<CString> value =
            RenderBound(m_strInValue, m_bHostVariable, m_bHostVariable, m_inValueFill, variables);
        if (!value)
            return;
        m_strInValue = *value;  // an unmarked value as typed, as below
        Append(m_inListVariables, variables);
    } else if (m_bHostVariable) {
        m_strInValue = "'\" & " + m_strInValue + " & \"'";
    }
    AppendSeparated(m_strInList, ",", m_strInValue);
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
    case Compare:
        RunSelectInto(*this, m_strCompareValue, StatementShape::InParentheses, Form(), &m_compareFill);
        break;
    case Like:
        RunSelectInto(*this, m_strLikePattern, StatementShape::InParentheses, Form(), &m_likeFill);
        break;
    case In:
    case NotIn:
        RunSelectInto(*this, m_strInValue, StatementShape::AsIs, Form(), &m_inValueFill);
        break;
    case Exists:
    case NotExists:
        RunSelectInto(*this, m_strSubquery, StatementShape::AsIs, Form(), &m_subqueryFill);
        break;
    default:
        RunSelectInto(*this, none, StatementShape::AsIs, Form());
        break;
    }
}

void RunSelectInto(CDialog& owner, CString& field, StatementShape shape, HostForm form, FieldFill* fill)
{
    RunBuilderInto<CSelectDlg>(owner, field, shape, form, fill);
}

CString CSelectDlg::ComposeStatement() const
{
    CString statement = "SELECT \r\n" + m_strColumns + "\r\n FROM " + m_strTables + "\r\n";
    if (!m_strWhere.IsEmpty()) {
        // Appended piece by piece: a joined temporary would copy the whole condition text twice.
        statement += " where ";
        statement += m_strWhere;
        statement += "\r\n";
    }
    return statement;
}

void CSelectDlg::OnOK()
{
    m_strStatement = ComposeStatement();
    m_variables = m_whereVariables;
    CDialog::OnOK();
}
