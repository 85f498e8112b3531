// "读取数据库结构…": the kind of database and where it is, or a recent connection; OK connects
// and reads the schema. A failure is shown and every field stays as typed.
#pragma once

#include "app/ShellIds.h"
#include "framework/Dialog.h"
#include "schema/Model.h"

#include <vector>

class CConnectDlg : public CDialog {
public:
    static constexpr int IDD = shell_ids::connect_dialog::kTemplate;

    CConnectDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

    void OnKindChosen();
    void OnRecentChosen();
    void OnBrowse();

private:
    // What the fields hold.
    schema::ConnectionParams Params() const;
    // Enables the fields of the chosen kind, disables the others.
    void EnableForKind();

    CComboBox m_comboRecent;
    CComboBox m_comboKind;
    CEdit m_editFile;
    CButton m_btnBrowse;
    CEdit m_editHost;
    CEdit m_editPort;
    CEdit m_editUser;
    CEdit m_editPassword;
    CEdit m_editDatabase;

    CString m_strKind;
    CString m_strFile;
    CString m_strHost;
    CString m_strPort;
    CString m_strUser;
    CString m_strPassword;
    CString m_strDatabase;

    std::vector<schema::ConnectionParams> m_recent;
};
