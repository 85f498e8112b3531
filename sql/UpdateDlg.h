// The UPDATE builder: conditions and assignments added one at a time, either
// value optionally filled from the SELECT builder, joined into one statement on OK.
#pragma once

#include "sql/SqlIds.h"
#include "sql/UpdateComposer.h"
#include "sql/ValueBuilderDlg.h"

class CSqlUpdateDlg : public CValueBuilderDlg {
public:
    static constexpr int IDD = sql_ids::update_builder::kTemplate;

    CSqlUpdateDlg() : CValueBuilderDlg(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

    void OnAddCondition();
    void OnAddSet();
    void OnQueryCondition();
    void OnQuerySet();

private:
    CListCtrl m_listSet;
    CListCtrl m_listConditions;
    BOOL m_bCondIsString = FALSE;
    BOOL m_bCondHostVariable = FALSE;
    CString m_strCondField;
    CString m_strCondValue;
    CString m_strTable;
    BOOL m_bSetHostVariable = FALSE;
    BOOL m_bSetIsString = FALSE;
    CString m_strSetField;
    CString m_strSetValue;
    CString m_strOperator = "=";
    CStringArray m_arrCondValues;  // rendered condition values
    CStringArray m_arrCondLefts;   // field and operator of each condition
    CStringArray m_arrSetValues;   // rendered assignment values
    CStringArray m_arrSetLefts;    // field and "=" of each assignment
    // Placeholder form: what "查询" put into each value box, and the variables of the "?".
    FieldFill m_condFill;
    FieldFill m_setFill;
    BoundVariables m_condVariables;
    BoundVariables m_setVariables;
};
