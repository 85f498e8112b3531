// The About box (dialog 100), reached from the system menu.
#pragma once

#include "framework/Dialog.h"
#include "res/Resources.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(res::IDD_ABOUTBOX) {}

protected:
    void DoDataExchange(CDataExchange*) override {}
};
