// The DELETE builder: conditions added one at a time, each a line of the
// running text that OK completes into the statement.
#pragma once

#include "sql/DeleteComposer.h"
#include "sql/RowLists.h"
#include "sql/SqlIds.h"
#include "sql/ValueBuilderDlg.h"

class CSqlDeleteDlg : public CValueBuilderDlg {
public:
    static constexpr int IDD = sql_ids::delete_builder::kTemplate;

    CSqlDeleteDlg() : CValueBuilderDlg(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

    // What OK writes into the statement, from the conditions added and the table as last read;
    // a bench times it alone.
    CString ComposeStatement() const;

    void OnQuery();
    void OnAdd();

private:
    CListCtrl m_listConditions;
    CString m_strConnector = kNoConnector;
    BOOL m_bHostVariable = FALSE;
    BOOL m_bIsString = FALSE;
    CString m_strField;
    CString m_strTable;
    CString m_strValue;
    CString m_strOperator = "=";
    CString m_strConditions;  // running condition lines, each ending in CR LF
    FieldFill m_valueFill;                // what "查询" put into the value box
    BoundVariables m_conditionVariables;  // of the conditions' "?", in order
};
