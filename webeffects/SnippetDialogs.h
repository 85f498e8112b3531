// The page snippets with a parameter dialog: favourites link, home-page link, automatic
// refresh and reload link.
#pragma once

#include "framework/ComposingDialog.h"
#include "framework/Wnd.h"
#include "webeffects/WebEffectIds.h"

// Like the other dialogs here, it leaves its snippet in m_strCode, which is meaningful to the
// caller only after DoModal has returned IDOK.
class CAddFavoriteDlg : public CCodeDialog {
public:
    static constexpr int IDD = web_effect_ids::add_favorite::kTemplate;
    CAddFavoriteDlg() : CCodeDialog(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CString m_strFolder;
    CString m_strSiteName;
    CString m_strSiteUrl;
};

class CSetHomePageDlg : public CCodeDialog {
public:
    static constexpr int IDD = web_effect_ids::set_home_page::kTemplate;
    CSetHomePageDlg() : CCodeDialog(IDD) {}

    // Public so that the caller can set it before DoModal; the first exchange puts it on screen.
    CString m_strAddressLabel;  // shown as the address field's label, read back on OK

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CString m_strSiteUrl;
};

class CAutoRefreshDlg : public CCodeDialog {
public:
    static constexpr int IDD = web_effect_ids::auto_refresh::kTemplate;
    CAutoRefreshDlg() : CCodeDialog(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // Attached to its control by the first data exchange and not usable before that.
    CSpinButtonCtrl m_spinDelay;
    CString m_strPage;
    // Unsigned, so the exchange accepts no negative delay; the initial 0 is what the field shows
    // when the dialog opens.
    UINT m_nDelay = 0;  // seconds
};

class CRefreshLinkDlg : public CCodeDialog {
public:
    static constexpr int IDD = web_effect_ids::refresh_link::kTemplate;
    CRefreshLinkDlg() : CCodeDialog(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // Becomes the visible text between the link's tags.
    CString m_strLinkText;
};
