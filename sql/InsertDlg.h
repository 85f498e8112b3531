// The INSERT builder: field-value pairs added one at a time, a value optionally
// filled from the SELECT builder, joined into one statement on OK.
#pragma once

#include "framework/ComposingDialog.h"
#include "sql/SqlIds.h"

class CSqlInsertDlg : public CStatementDialog {
public:
    static constexpr int IDD = sql_ids::insert_builder::kTemplate;

    CSqlInsertDlg() : CStatementDialog(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

    // The statement OK writes, from what has been entered; OnOK reads the fields first. A
    // bench times it alone.
    CString ComposeStatement() const;

    void OnAdd();
    void OnQuery();

private:
    CListCtrl m_listFields;
    BOOL m_bHostVariable = FALSE;
    BOOL m_bIsString = FALSE;
    CString m_strField;
    CString m_strValue;
    CString m_strTable;
    CStringArray m_arrValues;  // rendered values, in the order of adding
    CStringArray m_arrFields;  // field names, parallel to m_arrValues
};
