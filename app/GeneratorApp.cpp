#include "app/GeneratorApp.h"

#include "app/Commands.h"
#include "app/Connection.h"
#include "app/GeneratorDlg.h"
#include "app/Resources.h"
#include "app/ShellIds.h"
#include "framework/Platform.h"

namespace {

// The labels of the menu, which every start shows.
CString MenuLabels(const std::vector<fw::MenuItem>& items)
{
    CString all;
    for (const fw::MenuItem& item : items)
        all += CString(item.label) + MenuLabels(item.children);
    return all;
}

}  // namespace

BOOL CGeneratorApp::InitInstance()
{
    resources::Register();
    fw::SkinStart(0, 0, kSkinFile);

    // Told once, and the program goes on: without a font for its texts it still works.
    if (!fw::FontsCanShow(MenuLabels(MainMenu().items))) {
        CString noFont;
        noFont.LoadString(shell_ids::strings::kNoFont);
        AfxMessageBox(noFont, MB_ICONEXCLAMATION);
    }

    CGeneratorDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    connection::Shutdown();

    fw::SkinStop();
    // The main dialog has closed: no message loop of our own follows.
    return FALSE;
}
