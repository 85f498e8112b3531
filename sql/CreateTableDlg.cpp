#include "sql/CreateTableDlg.h"

#include "sql/RowLists.h"

namespace ids = sql_ids::create_table;

namespace {

CString Yes(BOOL flag)
{
    return flag ? "是" : "";
}

}  // namespace

void CCreateTableDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kOnDelete, m_comboOnDelete);
    DDX_Control(pDX, ids::kRefField, m_editRefField);
    DDX_Control(pDX, ids::kRefTable, m_editRefTable);
    DDX_Control(pDX, ids::kColumnList, m_listColumns);
    DDX_Text(pDX, ids::kCheck, m_strCheck);
    DDX_Text(pDX, ids::kType, m_strType);
    DDX_Text(pDX, ids::kDefault, m_strDefault);
    DDX_Check(pDX, ids::kForeignKey, m_bForeignKey);
    DDX_Check(pDX, ids::kNotNull, m_bNotNull);
    DDX_Check(pDX, ids::kPrimaryKey, m_bPrimaryKey);
    DDX_Text(pDX, ids::kRefTable, m_strRefTable);
    DDX_Text(pDX, ids::kTable, m_strTable);
    DDX_Check(pDX, ids::kUnique, m_bUnique);
    DDX_Text(pDX, ids::kField, m_strField);
    DDX_Text(pDX, ids::kRefField, m_strRefField);
    DDX_CBString(pDX, ids::kOnDelete, m_strOnDelete);
}

const fw::MessageMap& CCreateTableDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(ids::kAdd, &CCreateTableDlg::OnAdd),
        fw::On(ids::kForeignKey, &CCreateTableDlg::OnForeignKey),
    };
    return map;
}

BOOL CCreateTableDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpRowList(m_listColumns, {"字段名", "数据类型及长度", "非空", "唯一", "主键", "外键", "默认值", "检查约束"});
    EnableReference();
    return TRUE;
}

void CCreateTableDlg::EnableReference()
{
    m_editRefTable.EnableWindow(m_bForeignKey);
    m_editRefField.EnableWindow(m_bForeignKey);
    m_comboOnDelete.EnableWindow(m_bForeignKey);
}

void CCreateTableDlg::OnForeignKey()
{
    UpdateData(TRUE);
    EnableReference();
}

void CCreateTableDlg::OnAdd()
{
    UpdateData(TRUE);

    CString definition = m_strField + " " + m_strType;
    if (m_bNotNull)
        definition += " NOT NULL";
    if (!m_strDefault.IsEmpty())
        definition += " DEFAULT " + m_strDefault;
    if (!m_strCheck.IsEmpty())
        definition += " CHECK(" + m_strCheck + ")";
    definition += "\r\n";
    AppendSeparated(m_strDefinitions, ",", definition);

    if (m_bPrimaryKey)
        AppendSeparated(m_strPrimaryKeys, ",", m_strField);
    if (m_bUnique)
        AppendSeparated(m_strUniqueKeys, ",", m_strField);
    if (m_bForeignKey) {
        CString constraint = "FOREIGN KEY(" + m_strField + ") REFERENCES " + m_strRefTable + "(" + m_strRefField + ")";
        // RESTRICT, the initial choice, and the empty item write no clause.
        if (!m_strOnDelete.IsEmpty() && m_strOnDelete != kRestrict)
            constraint += " ON DELETE " + m_strOnDelete;
        AppendSeparated(m_strForeignKeys, "\r\n,", constraint);
    }

    AppendRow(m_listColumns, {m_strField, m_strType, Yes(m_bNotNull), Yes(m_bUnique), Yes(m_bPrimaryKey),
                              Yes(m_bForeignKey), m_strDefault, m_strCheck});
    AnnounceStatus(sql_ids::told::kFieldAdded, m_strField + " " + m_strType);

    m_strCheck.Empty();
    m_strType.Empty();
    m_strDefault.Empty();
    m_strRefTable.Empty();
    m_strField.Empty();
    m_strRefField.Empty();
    m_bForeignKey = FALSE;
    m_bNotNull = FALSE;
    m_bPrimaryKey = FALSE;
    m_bUnique = FALSE;
    m_strOnDelete = kRestrict;
    // The reference controls keep their enabled state until the FOREIGN KEY box is clicked.
    UpdateData(FALSE);
}

void CCreateTableDlg::OnOK()
{
    UpdateData(TRUE);
    m_strStatement = "CREATE TABLE " + m_strTable + "(" + m_strDefinitions + "\t\n";
    if (!m_strPrimaryKeys.IsEmpty())
        m_strStatement += ",PRIMARY KEY(" + m_strPrimaryKeys + ")";
    if (!m_strForeignKeys.IsEmpty())
        m_strStatement += "," + m_strForeignKeys;
    if (!m_strUniqueKeys.IsEmpty())
        m_strStatement += ",UNIQUE(" + m_strUniqueKeys + ")";
    m_strStatement += ");";
    CDialog::OnOK();
}
