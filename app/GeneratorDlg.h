// The main window: the output pane, the copy button and the menu, whose commands come from
// the command table. Each command's text replaces m_strOutput whole and is shown through
// ShowOutput; none reads the box back.
#pragma once

#include "app/ShellIds.h"
#include "framework/Dialog.h"

#include <memory>

class CGeneratorDlg : public CDialog {
public:
    static constexpr int IDD = shell_ids::main_window::kTemplate;

    CGeneratorDlg();
    ~CGeneratorDlg() override;

    // The text last produced by a command; what the copy button copies.
    const CString& Output() const { return m_strOutput; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    const fw::MessageMap& GetMessageMap() const override;

    void OnCopyOutput();
    void OnHelp();

    // Shows `text` as the new output: the output pane's one entry point.
    void ShowOutput(CString text);
    // The caption and the description name the open database; unconnected, the caption alone.
    void ShowConnection();

    CButton m_btnCopy;
    CEdit m_editOutput;
    CString m_strOutput;
    std::shared_ptr<const CString> m_copyText = std::make_shared<const CString>();  // m_strOutput's, for the copy
    HICON m_hIcon;
};
