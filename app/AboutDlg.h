// The About box, reached from the system menu.
#pragma once

#include "framework/Dialog.h"
#include "app/ShellIds.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(shell_ids::kAboutBox) {}

protected:
    void DoDataExchange(CDataExchange*) override {}
};
