// The page snippets with a parameter dialog: favourites link (137), home-page link (139),
// automatic refresh (140) and reload link (141).
#pragma once

#include "framework/Dialog.h"
#include "framework/Wnd.h"

class CAddFavoriteDlg : public CDialog {
public:
    enum { IDD = 137 };
    explicit CAddFavoriteDlg(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strFolder;
    CString m_strSiteName;
    CString m_strSiteUrl;
    CString m_strCode;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

class CSetHomePageDlg : public CDialog {
public:
    enum { IDD = 139 };
    explicit CSetHomePageDlg(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strSiteUrl;
    CString m_strAddressLabel;  // shown as the address field's label, read back on OK
    CString m_strCode;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

class CAutoRefreshDlg : public CDialog {
public:
    enum { IDD = 140 };
    explicit CAutoRefreshDlg(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    CSpinButtonCtrl m_spinDelay;
    CString m_strPage;
    UINT m_nDelay = 0;  // seconds
    CString m_strCode;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The handler composes the link; OK is the framework's.
class CRefreshLinkDlg : public CDialog {
public:
    enum { IDD = 141 };
    explicit CRefreshLinkDlg(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strLinkText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
