/*
 * Collects the parameters of four page snippets and turns them into HTML. Each OnOK pulls the
 * controls into the members through DoDataExchange, passes them to the matching composer and
 * leaves the text in m_strCode before ending with IDOK. When the exchange fails, the dialog stays
 * open and m_strCode is left as it was.
 */
#include "webeffects/SnippetDialogs.h"

#include "webeffects/SnippetComposer.h"
#include "webeffects/WebEffectIds.h"

namespace favorite = web_effect_ids::add_favorite;
namespace home = web_effect_ids::set_home_page;
namespace refresh = web_effect_ids::auto_refresh;
namespace reload = web_effect_ids::refresh_link;

// ---- favourites link ------------------------------------------------------------------------

void CAddFavoriteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, favorite::kFolder, m_strFolder);
    DDX_Text(pDX, favorite::kSiteName, m_strSiteName);
    DDX_Text(pDX, favorite::kSiteUrl, m_strSiteUrl);
}

void CAddFavoriteDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_strCode = ComposeAddFavorite({.folder = m_strFolder, .siteName = m_strSiteName, .siteUrl = m_strSiteUrl});
    // Ends the dialog only once m_strCode is set, so code that sees IDOK from DoModal can read the
    // finished text.
    EndDialog(IDOK);
}

// ---- home-page link -------------------------------------------------------------------------

void CSetHomePageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, home::kSiteUrl, m_strSiteUrl);
    // The label takes part in the exchange like an edit field, but its text does not go into the
    // snippet.
    DDX_Text(pDX, fw::kStaticId, m_strAddressLabel);
}

void CSetHomePageDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_strCode = ComposeSetHomePage({.siteUrl = m_strSiteUrl});
    EndDialog(IDOK);
}

// ---- automatic refresh ----------------------------------------------------------------------

void CAutoRefreshDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, refresh::kDelaySpin, m_spinDelay);
    DDX_Text(pDX, refresh::kPage, m_strPage);
    DDX_Text(pDX, refresh::kDelay, m_nDelay);
}

BOOL CAutoRefreshDlg::OnInitDialog()
{
    // The base call runs the first exchange, whose DDX_Control attaches m_spinDelay; setting the
    // range earlier would act on no control.
    CDialog::OnInitDialog();
    // Bounds the spin control only; the exchange of m_nDelay adds no range check of its own.
    m_spinDelay.SetRange32(0, 1000);
    return TRUE;
}

void CAutoRefreshDlg::OnOK()
{
    // A refused delay has shown its message and selected the field.
    if (!UpdateData(TRUE))
        return;
    m_strCode = ComposeAutoRefresh({.page = m_strPage, .delay = m_nDelay});
    EndDialog(IDOK);
}

// ---- reload link ----------------------------------------------------------------------------

void CRefreshLinkDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, reload::kLinkText, m_strLinkText);
}

void CRefreshLinkDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_strCode = ComposeRefreshLink({.linkText = m_strLinkText});
    EndDialog(IDOK);
}
