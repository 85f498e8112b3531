/*
 * Collects a new table one column at a time. OnAdd reads the boxes, passes the entry and the four
 * running texts to AddTableColumn, lists the column as a row and empties the entry for the next
 * one. OnOK reads the boxes again and builds the statement from the table name and the running
 * texts, so a column typed but not added is left out. The FOREIGN KEY box controls whether the
 * reference boxes accept input.
 */
#include "sql/CreateTableDlg.h"

#include "sql/RowLists.h"
#include "sql/StatementCheck.h"

namespace ids = sql_ids::create_table;

namespace {

// Cell text for an option: an empty cell when it is not ticked, so a row marks just the options
// chosen.
CString Yes(BOOL flag)
{
    return flag ? "是" : "";
}

}  // namespace

// The reference boxes and the ON DELETE list are bound twice: as controls so that EnableReference
// can switch them, and as strings for their contents.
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
    // Built on the first call and shared by all instances: it holds member function pointers, not
    // an object. Being static, it outlives the call, which the returned reference needs.
    static const fw::MessageMap map = {
        fw::On(ids::kAdd, &CCreateTableDlg::OnAdd),
        fw::On(ids::kForeignKey, &CCreateTableDlg::OnForeignKey),
    };
    return map;
}

BOOL CCreateTableDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches the list and the reference
    // controls used by the next two calls.
    CDialog::OnInitDialog();
    SetUpRowList(m_listColumns, {"字段名", "数据类型及长度", "非空", "唯一", "主键", "外键", "默认值", "检查约束"});
    EnableReference();
    return TRUE;
}

// Works from m_bForeignKey, not from the box itself, so the caller must have read the boxes first.
// Disabling a control leaves its text in place.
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

    AddTableColumn({m_strDefinitions, m_strPrimaryKeys, m_strUniqueKeys, m_strForeignKeys},
                   {m_strField, m_strType, m_strDefault, m_strCheck, m_bNotNull, m_bUnique, m_bPrimaryKey,
                    m_bForeignKey, m_strRefTable, m_strRefField, m_strOnDelete},
                   ActiveDialect());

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
    // Back to the initial choice, not to an empty text like the other strings. m_strTable is left
    // alone because every column added goes into the same table.
    m_strOnDelete = kRestrict;
    // The reference controls keep their enabled state until the FOREIGN KEY box is clicked.
    UpdateData(FALSE);
}

void CCreateTableDlg::OnOK()
{
    UpdateData(TRUE);
    m_strStatement = ComposeCreateTable(
        {m_strTable, m_strDefinitions, m_strPrimaryKeys, m_strUniqueKeys, m_strForeignKeys}, ActiveDialect());
    // The 0 is the number of bound variables; this statement has none. When confirmation fails the
    // dialog stays open with its running texts intact, and the next OK composes afresh.
    if (!ConfirmStatement(*this, m_strStatement, 0))
        return;
    CDialog::OnOK();
}
