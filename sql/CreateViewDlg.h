// CREATE VIEW: a view name and its SELECT text, typed or made by the SELECT
// builder, optionally WITH CHECK OPTION.
#pragma once

#include "sql/SqlIds.h"
#include "sql/StatementDialog.h"

class CCreateViewDlg : public CStatementDialog {
public:
    static constexpr int IDD = sql_ids::create_view::kTemplate;

    CCreateViewDlg() : CStatementDialog(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

    void OnGenerateSql();

private:
    CString m_strViewSql;
    CString m_strViewName;
    BOOL m_bCheckOption = FALSE;
};
