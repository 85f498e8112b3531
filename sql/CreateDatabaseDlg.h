// CREATE DATABASE (dialog 135): one name, composed into the statement on OK.
#pragma once

#include "framework/Dialog.h"

class CCreateDatabaseDlg : public CDialog {
public:
    static constexpr int IDD = 135;

    explicit CCreateDatabaseDlg(CDialog* parent = nullptr);

    // The database name as typed; OnOK replaces it with the statement.
    CString m_strStatement;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
