// CREATE TABLE: columns added one at a time with their options; on OK the
// column definitions and then the PRIMARY KEY, FOREIGN KEY and UNIQUE constraints.
#pragma once

#include "sql/CreateTableComposer.h"
#include "sql/SqlIds.h"
#include "sql/StatementDialog.h"

class CCreateTableDlg : public CStatementDialog {
public:
    static constexpr int IDD = sql_ids::create_table::kTemplate;

    CCreateTableDlg() : CStatementDialog(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

    void OnAdd();
    void OnForeignKey();

private:
    // The reference controls are enabled while the FOREIGN KEY box is ticked.
    void EnableReference();

    CComboBox m_comboOnDelete;
    CEdit m_editRefField;
    CEdit m_editRefTable;
    CListCtrl m_listColumns;
    CString m_strTable;
    // The column being entered.
    CString m_strField;
    CString m_strType;  // data type with its length, e.g. char(10)
    CString m_strDefault;
    CString m_strCheck;
    BOOL m_bNotNull = FALSE;
    BOOL m_bUnique = FALSE;
    BOOL m_bPrimaryKey = FALSE;
    BOOL m_bForeignKey = FALSE;
    CString m_strRefTable;
    CString m_strRefField;
    CString m_strOnDelete = kRestrict;
    CString m_strDefinitions;  // running column definitions, each ending in CR LF
    CString m_strUniqueKeys;   // running UNIQUE column list
    CString m_strPrimaryKeys;  // running PRIMARY KEY column list
    CString m_strForeignKeys;  // running FOREIGN KEY constraints
};
