// CREATE DATABASE: one name, composed into the statement on OK.
#pragma once

#include "sql/SqlIds.h"
#include "sql/StatementDialog.h"

class CCreateDatabaseDlg : public CStatementDialog {
public:
    static constexpr int IDD = sql_ids::create_database::kTemplate;

    CCreateDatabaseDlg() : CStatementDialog(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CEdit m_editName;
    CString m_strName;
};
