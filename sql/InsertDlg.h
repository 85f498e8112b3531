// The INSERT builder: field-value pairs added one at a time, a value optionally
// filled from the SELECT builder, joined into one statement on OK.
#pragma once

#include "sql/InsertComposer.h"
#include "sql/SqlIds.h"
#include "sql/ValueBuilderDlg.h"

class CSqlInsertDlg : public CValueBuilderDlg {
public:
    static constexpr int IDD = sql_ids::insert_builder::kTemplate;

    CSqlInsertDlg() : CValueBuilderDlg(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

    // What OK writes into the statement, from the pairs added and the table as last read; a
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
    FieldFill m_valueFill;             // what "查询" put into the value box
    BoundVariables m_valueVariables;  // of the values' "?", in order
};
