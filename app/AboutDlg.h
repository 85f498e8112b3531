// The About box, reached from the system menu and by F1.
#pragma once

#include "app/ShellIds.h"
#include "framework/Dialog.h"

class CAboutDlg : public CDialog {
public:
    static constexpr int IDD = shell_ids::kAboutBox;

    CAboutDlg() : CDialog(IDD) {}

protected:
    void DoDataExchange(CDataExchange*) override {}
};
