// The SELECT builder: columns, tables and conditions added one at a time,
// joined into one statement on OK. Run from the menu and, nested, by every dialog that
// needs a SELECT text, itself included (subqueries).
#pragma once

#include "sql/NestedBuilder.h"
#include "sql/SelectComposer.h"
#include "sql/SqlIds.h"
#include "sql/ValueBuilderDlg.h"

class CSelectDlg : public CValueBuilderDlg {
public:
    static constexpr int IDD = sql_ids::select_builder::kTemplate;

    CSelectDlg() : CValueBuilderDlg(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

    // What OK writes into the statement, from the entries added so far; a bench times it alone.
    CString ComposeStatement() const;

    void OnAddTable();
    void OnAddColumn();
    void OnKindCompare();
    void OnKindNotNull();
    void OnKindNull();
    void OnKindBetween();
    void OnKindNotBetween();
    void OnKindLike();
    void OnKindIn();
    void OnKindExists();
    void OnKindNotExists();
    void OnKindNotIn();
    void OnAddCondition();
    void OnAddInValue();
    void OnSubquery();

private:
    // The current condition, as its boxes give it.
    ConditionInput Condition() const;

    CComboBox m_comboOperator;
    CListCtrl m_listConditions;
    CListBox m_listInValues;
    CListCtrl m_listColumns;
    CListBox m_listTables;
    CString m_strTable;
    CString m_strTableAlias;
    BOOL m_bDistinct = FALSE;
    CString m_strColumn;
    CString m_strColumnAlias;
    CString m_strBetweenLow;
    CString m_strBetweenHigh;
    CString m_strSubquery;
    CString m_strInValue;
    CString m_strLikePattern;
    CString m_strCondColumn;
    int m_nOperator = -1;
    CString m_strCompareValue;
    BOOL m_bOrWithOthers = FALSE;
    BOOL m_bHostVariable = FALSE;
    CString m_strOperator;
    CString m_strTables;   // running FROM list
    CString m_strColumns;  // running select list
    CString m_strWhere;    // running condition chain
    CString m_strInList;   // running IN value list, shared by IN and NOT IN
    int m_nConditionKind = -1;
    // Placeholder form: what the subquery button put into each field, and the variables of the
    // running texts' "?".
    FieldFill m_compareFill;
    FieldFill m_likeFill;
    FieldFill m_inValueFill;
    FieldFill m_subqueryFill;
    BoundVariables m_whereVariables;
    BoundVariables m_inListVariables;
};

// Runs the SELECT builder over `owner` into `field` (RunBuilderInto).
void RunSelectInto(CDialog& owner, CString& field, StatementShape shape, HostForm form = HostForm::Splice,
                   FieldFill* fill = nullptr);
