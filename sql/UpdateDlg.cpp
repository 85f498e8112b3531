#include "sql/UpdateDlg.h"

#include "sql/RowLists.h"
#include "sql/SelectDlg.h"

namespace {

// Controls of dialog 133.
constexpr int IDC_COND_FIELD = 1003;
constexpr int IDC_COND_HOST_VARIABLE = 1010;
constexpr int IDC_TABLE = 1014;
constexpr int IDC_COND_IS_STRING = 1015;
constexpr int IDC_ADD_CONDITION = 1016;
constexpr int IDC_COND_VALUE = 1017;
constexpr int IDC_CONDITION_LIST = 1018;
constexpr int IDC_SET_IS_STRING = 1019;
constexpr int IDC_SET_HOST_VARIABLE = 1020;
constexpr int IDC_SET_FIELD = 1021;
constexpr int IDC_SET_VALUE = 1022;
constexpr int IDC_ADD_SET = 1023;
constexpr int IDC_SET_LIST = 1024;
constexpr int IDC_OPERATOR = 1025;
constexpr int IDC_QUERY_CONDITION = 1094;
constexpr int IDC_QUERY_SET = 1095;

}  // namespace

using D = CSqlUpdateDlg;

CSqlUpdateDlg::CSqlUpdateDlg(CDialog* parent) : CDialog(IDD, parent)
{
    m_bCondIsString = FALSE;
    m_bCondHostVariable = FALSE;
    m_strCondField = "";
    m_strCondValue = "";
    m_strTable = "";
    m_bSetHostVariable = FALSE;
    m_bSetIsString = FALSE;
    m_strSetField = "";
    m_strSetValue = "";
    m_strOperator = "=";
    m_strStatement = "";
}

void CSqlUpdateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SET_LIST, m_listSet);
    DDX_Control(pDX, IDC_CONDITION_LIST, m_listConditions);
    DDX_Check(pDX, IDC_COND_IS_STRING, m_bCondIsString);
    DDX_Check(pDX, IDC_COND_HOST_VARIABLE, m_bCondHostVariable);
    DDX_Text(pDX, IDC_COND_FIELD, m_strCondField);
    DDX_Text(pDX, IDC_COND_VALUE, m_strCondValue);
    DDX_Text(pDX, IDC_TABLE, m_strTable);
    DDX_Check(pDX, IDC_SET_HOST_VARIABLE, m_bSetHostVariable);
    DDX_Check(pDX, IDC_SET_IS_STRING, m_bSetIsString);
    DDX_Text(pDX, IDC_SET_FIELD, m_strSetField);
    DDX_Text(pDX, IDC_SET_VALUE, m_strSetValue);
    DDX_CBString(pDX, IDC_OPERATOR, m_strOperator);
}

const fw::MessageMap& CSqlUpdateDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(IDC_ADD_CONDITION, &D::OnAddCondition),
        fw::On(IDC_ADD_SET, &D::OnAddSet),
        fw::On(IDC_QUERY_CONDITION, &D::OnQueryCondition),
        fw::On(IDC_QUERY_SET, &D::OnQuerySet),
    };
    return map;
}

BOOL CSqlUpdateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpRowList(m_listSet, {"字段名", "值"});
    SetUpRowList(m_listConditions, {"字段名", "值"});
    return TRUE;
}

// Neither add clears its entry: the boxes keep it, ready to be edited for the next one.

void CSqlUpdateDlg::OnAddCondition()
{
    UpdateData(TRUE);
    m_arrCondLefts.Add(ConditionLeft(m_strCondField, m_strOperator));
    const CString value = RenderValue(m_strCondValue, m_bCondIsString, m_bCondHostVariable);
    m_arrCondValues.Add(value);
    AppendRow(m_listConditions, {m_strCondField, value});
}

void CSqlUpdateDlg::OnAddSet()
{
    UpdateData(TRUE);
    m_arrSetLefts.Add(m_strSetField + "=");
    const CString value = RenderValue(m_strSetValue, m_bSetIsString, m_bSetHostVariable);
    m_arrSetValues.Add(value);
    AppendRow(m_listSet, {m_strSetField, value});
}

void CSqlUpdateDlg::OnQueryCondition()
{
    Query(m_strCondValue);
}

void CSqlUpdateDlg::OnQuerySet()
{
    Query(m_strSetValue);
}

void CSqlUpdateDlg::Query(CString& value)
{
    UpdateData(TRUE);  // keep what is typed so far through the write-back below
    CSelectDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    value = "(" + dlg.m_strStatement + ")";
    UpdateData(FALSE);
}

void CSqlUpdateDlg::OnOK()
{
    UpdateData(TRUE);
    m_strStatement = "Update " + m_strTable + " Set ";
    const int sets = m_arrSetLefts.GetSize();
    for (int i = 0; i < sets; ++i) {
        m_strStatement += m_arrSetLefts[i] + m_arrSetValues[i];
        if (i < sets - 1) m_strStatement += ",";
    }
    const int conditions = m_arrCondLefts.GetSize();
    if (conditions > 0) m_strStatement += " where ";
    for (int i = 0; i < conditions; ++i) {
        m_strStatement += m_arrCondLefts[i] + m_arrCondValues[i];
        if (i < conditions - 1) m_strStatement += " and ";
    }
    CDialog::OnOK();
}
