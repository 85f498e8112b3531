// Commands of the "JavaScript代码" menu.
#include "app/GeneratorDlg.h"
#include "webeffects/FixedScripts.h"
#include "webeffects/SnippetDialogs.h"

// The writer fills m_strOutput directly, and UpdateData(FALSE) then copies it into the box;
// without that call the old text would stay on screen. No dialog is involved, so there is no
// cancel to handle.
void CGeneratorDlg::OnDigitalClock()
{
    WriteDigitalClock(m_strOutput);
    UpdateData(FALSE);
}

void CGeneratorDlg::OnSixStyleTime()
{
    WriteSixStyleTime(m_strOutput);
    UpdateData(FALSE);
}

void CGeneratorDlg::OnStayTime()
{
    WriteStayTime(m_strOutput);
    UpdateData(FALSE);
}

void CGeneratorDlg::OnChineseDate()
{
    WriteChineseDate(m_strOutput);
    UpdateData(FALSE);
}

void CGeneratorDlg::OnNoLinkUnderline()
{
    WriteNoLinkUnderline(m_strOutput);
    UpdateData(FALSE);
}

void CGeneratorDlg::OnBackLink()
{
    WriteBackLink(m_strOutput);
    UpdateData(FALSE);
}

void CGeneratorDlg::OnProtectPage()
{
    WriteProtectPage(m_strOutput);
    UpdateData(FALSE);
}

void CGeneratorDlg::OnFixedFontSize()
{
    WriteFixedFontSize(m_strOutput);
    UpdateData(FALSE);
}

void CGeneratorDlg::OnFullScreen()
{
    WriteFullScreen(m_strOutput);
    UpdateData(FALSE);
}

void CGeneratorDlg::OnAddFavorite()
{
    RunAndShow(&CAddFavoriteDlg::m_strCode);
}

void CGeneratorDlg::OnSetHomePage()
{
    CSetHomePageDlg dlg;
    // The label is set between construction and DoModal, which is why the dialog is run by hand
    // here.
    dlg.m_strAddressLabel = "首页地址";
    if (dlg.DoModal() == IDOK) {
        m_strOutput = dlg.m_strCode;
        UpdateData(FALSE);
    }
}

void CGeneratorDlg::OnAutoRefresh()
{
    RunAndShow(&CAutoRefreshDlg::m_strCode);
}

void CGeneratorDlg::OnRefreshLink()
{
    CRefreshLinkDlg dlg;
    // The output is touched only after OK, so a cancel keeps the earlier text.
    if (dlg.DoModal() == IDOK) {
        // The link text goes between the tags: 刷新 gives an anchor that reads 刷新 and reloads the
        // page.
        m_strOutput = "<a href=\"javascript:location.reload()\" target=\"_self\">";
        m_strOutput += dlg.m_strLinkText;
        m_strOutput += "</a>";
        UpdateData(FALSE);
    }
}
