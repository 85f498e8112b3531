#include "sql/SelectDlg.h"

namespace {

// Controls of dialog 143.
constexpr int IDC_TABLE = 1014;
constexpr int IDC_KIND_NOT_NULL = 1036;
constexpr int IDC_TABLE_LIST = 1047;
constexpr int IDC_ADD_TABLE = 1049;
constexpr int IDC_DISTINCT = 1051;
constexpr int IDC_COLUMN_LIST = 1053;
constexpr int IDC_COLUMN = 1054;
constexpr int IDC_COLUMN_ALIAS = 1057;
constexpr int IDC_COND_COLUMN = 1058;
constexpr int IDC_KIND_COMPARE = 1059;
constexpr int IDC_OPERATOR = 1063;
constexpr int IDC_COMPARE_VALUE = 1064;
constexpr int IDC_KIND_NULL = 1066;
constexpr int IDC_KIND_BETWEEN = 1067;
constexpr int IDC_BETWEEN_LOW = 1068;
constexpr int IDC_BETWEEN_HIGH = 1069;
constexpr int IDC_KIND_NOT_BETWEEN = 1070;
constexpr int IDC_KIND_LIKE = 1071;
constexpr int IDC_LIKE_PATTERN = 1072;
constexpr int IDC_ADD_CONDITION = 1073;
constexpr int IDC_SUBQUERY = 1074;
constexpr int IDC_KIND_IN = 1075;
constexpr int IDC_IN_VALUE = 1076;
constexpr int IDC_ADD_IN_VALUE = 1077;
constexpr int IDC_TABLE_ALIAS = 1078;
constexpr int IDC_KIND_EXISTS = 1080;
constexpr int IDC_KIND_NOT_EXISTS = 1081;
constexpr int IDC_SUBQUERY_TEXT = 1082;
constexpr int IDC_IN_VALUE_LIST = 1083;
constexpr int IDC_ADD_COLUMN = 1084;
constexpr int IDC_KIND_NOT_IN = 1085;
constexpr int IDC_CONDITION_LIST = 1087;
constexpr int IDC_OR_WITH_OTHERS = 1089;
constexpr int IDC_HOST_VARIABLE = 1092;

}  // namespace

using D = CSelectDlg;

CSelectDlg::CSelectDlg(CDialog* parent) : CDialog(IDD, parent)
{
    m_strTable = "";
    m_strTableAlias = "";
    m_bDistinct = FALSE;
    m_strColumn = "";
    m_strColumnAlias = "";
    m_strBetweenLow = "";
    m_strBetweenHigh = "";
    m_strSubquery = "";
    m_strInValue = "";
    m_strLikePattern = "";
    m_strCondColumn = "";
    m_nOperator = -1;
    m_strCompareValue = "";
    m_bOrWithOthers = FALSE;
    m_bHostVariable = FALSE;
    m_strOperator = "";
    m_strStatement = "";
    m_strTables = "";
    m_strColumns = "";
    m_strWhere = "";
    m_strInList = "";
    m_nConditionKind = -1;
}

void CSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OPERATOR, m_comboOperator);
    DDX_Control(pDX, IDC_CONDITION_LIST, m_listConditions);
    DDX_Control(pDX, IDC_IN_VALUE_LIST, m_listInValues);
    DDX_Control(pDX, IDC_COLUMN_LIST, m_listColumns);
    DDX_Control(pDX, IDC_TABLE_LIST, m_listTables);
    DDX_Text(pDX, IDC_TABLE, m_strTable);
    DDX_Text(pDX, IDC_TABLE_ALIAS, m_strTableAlias);
    DDX_Check(pDX, IDC_DISTINCT, m_bDistinct);
    DDX_Text(pDX, IDC_COLUMN, m_strColumn);
    DDX_Text(pDX, IDC_COLUMN_ALIAS, m_strColumnAlias);
    DDX_Text(pDX, IDC_BETWEEN_LOW, m_strBetweenLow);
    DDX_Text(pDX, IDC_BETWEEN_HIGH, m_strBetweenHigh);
    DDX_Text(pDX, IDC_SUBQUERY_TEXT, m_strSubquery);
    DDX_Text(pDX, IDC_IN_VALUE, m_strInValue);
    DDX_Text(pDX, IDC_LIKE_PATTERN, m_strLikePattern);
    DDX_Text(pDX, IDC_COND_COLUMN, m_strCondColumn);
    DDX_CBIndex(pDX, IDC_OPERATOR, m_nOperator);
    DDX_Text(pDX, IDC_COMPARE_VALUE, m_strCompareValue);
    DDX_Check(pDX, IDC_OR_WITH_OTHERS, m_bOrWithOthers);
    DDX_Check(pDX, IDC_HOST_VARIABLE, m_bHostVariable);
    DDX_Text(pDX, IDC_OPERATOR, m_strOperator);
}

const fw::MessageMap& CSelectDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(IDC_ADD_TABLE, &D::OnAddTable),
        fw::On(IDC_ADD_COLUMN, &D::OnAddColumn),
        fw::On(IDC_SUBQUERY, &D::OnSubquery),
        fw::On(IDC_ADD_CONDITION, &D::OnAddCondition),
        fw::On(IDC_KIND_COMPARE, &D::OnKindCompare),
        fw::On(IDC_KIND_NOT_NULL, &D::OnKindNotNull),
        fw::On(IDC_KIND_NULL, &D::OnKindNull),
        fw::On(IDC_KIND_BETWEEN, &D::OnKindBetween),
        fw::On(IDC_KIND_NOT_BETWEEN, &D::OnKindNotBetween),
        fw::On(IDC_KIND_LIKE, &D::OnKindLike),
        fw::On(IDC_KIND_IN, &D::OnKindIn),
        fw::On(IDC_KIND_EXISTS, &D::OnKindExists),
        fw::On(IDC_KIND_NOT_EXISTS, &D::OnKindNotExists),
        fw::On(IDC_KIND_NOT_IN, &D::OnKindNotIn),
        fw::On(IDC_ADD_IN_VALUE, &D::OnAddInValue),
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
    if (m_strColumns.IsEmpty())
        m_strColumns = m_strColumn;
    else
        m_strColumns += "," + m_strColumn;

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
    if (m_strTables.IsEmpty())
        m_strTables = m_strTable;
    else
        m_strTables += "," + m_strTable;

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

void CSelectDlg::OnAddCondition()
{
    UpdateData(TRUE);
    const CString condition = m_strCondColumn + " " + RenderCondition();
    m_listConditions.InsertItem(m_listConditions.GetItemCount(), condition);
    if (m_strWhere.IsEmpty())
        m_strWhere = condition;
    else if (m_bOrWithOthers)
        m_strWhere += " or " + condition;
    else
        m_strWhere += " and " + condition;

    m_strCondColumn.Empty();
    UpdateData(FALSE);
}

void CSelectDlg::OnAddInValue()
{
    UpdateData(TRUE);
    if (m_bHostVariable)
        m_strInValue = "'\" & " + m_strInValue + " & \"'";
    if (m_strInList.IsEmpty())
        m_strInList = m_strInValue;
    else
        m_strInList += "," + m_strInValue;
    m_listInValues.AddString(m_strInValue);
    // No transfer back: the edit keeps the value as typed.
}

void CSelectDlg::OnSubquery()
{
    CSelectDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    UpdateData(TRUE);
    const CString& statement = dlg.m_strStatement;
    // Each field gets the statement so that its condition carries it in exactly one pair
    // of parentheses: LIKE adds none of its own, IN, NOT IN, EXISTS and NOT EXISTS do.
    switch (m_nConditionKind) {
    case Compare:
        m_strCompareValue = "(" + statement + ")";
        break;
    case Like:
        m_strLikePattern = "(" + statement + ")";
        break;
    case In:
    case NotIn:
        m_strInValue = statement;
        break;
    case Exists:
    case NotExists:
        m_strSubquery = statement;
        break;
    default:
        break;  // these kinds take no subquery
    }
    UpdateData(FALSE);
}

void CSelectDlg::OnOK()
{
    m_strStatement = "SELECT \r\n" + m_strColumns + "\r\n FROM " + m_strTables + "\r\n";
    if (!m_strWhere.IsEmpty()) {
        // Appended piece by piece: a joined temporary would copy the whole condition text twice.
        m_strStatement += " where ";
        m_strStatement += m_strWhere;
        m_strStatement += "\r\n";
    }
    CDialog::OnOK();
}
