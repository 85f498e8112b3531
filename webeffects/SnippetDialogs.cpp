#include "webeffects/SnippetDialogs.h"

#include "framework/NumberField.h"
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

// The folder and the site name are asked for but not written.
void CAddFavoriteDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_strCode = "<span style=\"CURSOR: hand\"\r\n onClick=\"window.external.addFavorite('";
    m_strCode += m_strSiteUrl;
    m_strCode += "','网页特效集锦')\"\r\n";
    m_strCode += "title=\"网页特效集锦\">收藏本站</span>";
    EndDialog(IDOK);
}

// ---- home-page link -------------------------------------------------------------------------

void CSetHomePageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, home::kSiteUrl, m_strSiteUrl);
    DDX_Text(pDX, fw::kStaticId, m_strAddressLabel);
}

void CSetHomePageDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_strCode = "<span onclick=\"var strHref=window.location.href;\r\n";
    m_strCode += "this.style.behavior='url(#default#homepage)';\r\n";
    m_strCode += "this.setHomePage('";
    m_strCode += m_strSiteUrl;
    m_strCode += "');\"\r\n";
    m_strCode += "style=\"CURSOR: hand\">设为首页</span>";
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
    CDialog::OnInitDialog();
    m_spinDelay.SetRange32(0, 1000);
    return TRUE;
}

void CAutoRefreshDlg::OnOK()
{
    // A refused delay has shown its message and selected the field.
    if (!UpdateData(TRUE))
        return;
    m_strCode = "<meta http-equiv=\"refresh\" content=\"";
    m_strCode += fw::FormatUnsigned(m_nDelay);
    m_strCode += ";url=";
    m_strCode += m_strPage;
    m_strCode += "\">";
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
    m_strCode = "<a href=\"javascript:location.reload()\" target=\"_self\">";
    m_strCode += m_strLinkText;
    m_strCode += "</a>";
    EndDialog(IDOK);
}
