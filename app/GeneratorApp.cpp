#include "app/GeneratorApp.h"

#include "app/GeneratorDlg.h"
#include "framework/Platform.h"
#include "res/Resources.h"

BOOL CGeneratorApp::InitInstance()
{
    res::Register();
    fw::SkinStart(0, 0, kSkinFile);

    CGeneratorDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;

    fw::SkinStop();
    // The main dialog has closed: no message loop of our own follows.
    return FALSE;
}

int CGeneratorApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}
