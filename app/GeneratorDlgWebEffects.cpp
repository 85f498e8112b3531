// Commands of the "JavaScript代码" menu.
#include "app/GeneratorDlg.h"
#include "webeffects/FixedScripts.h"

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

// The page snippets with a parameter dialog are not built yet.
void CGeneratorDlg::OnAddFavorite() {}
void CGeneratorDlg::OnSetHomePage() {}
void CGeneratorDlg::OnAutoRefresh() {}
void CGeneratorDlg::OnRefreshLink() {}
