// The name of a server object variable (dialog 138), asked for by all seven object
// commands; the handler writes the statement. OK is the framework's.
#pragma once

#include "framework/Dialog.h"

class CCreateObjectDlg : public CDialog {
public:
    enum { IDD = 138 };
    explicit CCreateObjectDlg(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strObject;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
