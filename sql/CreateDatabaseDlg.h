// CREATE DATABASE: one name, composed into the statement on OK.
#pragma once

#include "framework/ComposingDialog.h"
#include "sql/SqlIds.h"

class CCreateDatabaseDlg : public CStatementDialog {
public:
    static constexpr int IDD = sql_ids::create_database::kTemplate;

    CCreateDatabaseDlg();

    // The database name as typed; OnOK replaces it with the statement.

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
