#include "app/GeneratorDlg.h"

#include "app/AboutDlg.h"
#include "framework/Platform.h"

using D = CGeneratorDlg;

CGeneratorDlg::CGeneratorDlg(CDialog* parent) : CDialog(res::IDD_MAIN, parent)
{
    m_strOutput = "";
    m_hIcon = AfxGetApp() ? AfxGetApp()->LoadIcon(res::IDR_MAINFRAME) : res::IDR_MAINFRAME;
}

void CGeneratorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COPY, m_btnCopy);
    DDX_Control(pDX, IDC_OUTPUT, m_editOutput);
    DDX_Text(pDX, IDC_OUTPUT, m_strOutput);
}

const fw::MessageMap& CGeneratorDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(IDC_COPY, &D::OnCopyOutput),
        fw::On(ID_HELP, &D::OnHelp),
        fw::On(ID_CREATE_DATABASE, &D::OnCreateDatabase),
        fw::On(ID_CREATE_TABLE, &D::OnCreateTable),
        fw::On(ID_CREATE_VIEW, &D::OnCreateView),
        fw::On(ID_SQL_INSERT, &D::OnSqlInsert),
        fw::On(ID_SQL_UPDATE, &D::OnSqlUpdate),
        fw::On(ID_SQL_DELETE, &D::OnSqlDelete),
        fw::On(ID_SQL_SELECT, &D::OnSqlSelect),
        fw::On(ID_DIGITAL_CLOCK, &D::OnDigitalClock),
        fw::On(ID_SIX_STYLE_TIME, &D::OnSixStyleTime),
        fw::On(ID_STAY_TIME, &D::OnStayTime),
        fw::On(ID_CHINESE_DATE, &D::OnChineseDate),
        fw::On(ID_ADD_FAVORITE, &D::OnAddFavorite),
        fw::On(ID_SET_HOME_PAGE, &D::OnSetHomePage),
        fw::On(ID_NO_LINK_UNDERLINE, &D::OnNoLinkUnderline),
        fw::On(ID_AUTO_REFRESH, &D::OnAutoRefresh),
        fw::On(ID_REFRESH_LINK, &D::OnRefreshLink),
        fw::On(ID_BACK_LINK, &D::OnBackLink),
        fw::On(ID_PROTECT_PAGE, &D::OnProtectPage),
        fw::On(ID_FIXED_FONT_SIZE, &D::OnFixedFontSize),
        fw::On(ID_FULL_SCREEN, &D::OnFullScreen),
        fw::On(ID_ACCESS_ASP, &D::OnAccessAsp),
        fw::On(ID_ACCESS_VB, &D::OnAccessVb),
        fw::On(ID_SQL_SERVER_ASP, &D::OnSqlServerAsp),
        fw::On(ID_ORACLE_ASP, &D::OnOracleAsp),
        fw::On(ID_ADO_COMMAND, &D::OnAdoCommand),
        fw::On(ID_ADO_RECORDSET, &D::OnAdoRecordset),
        fw::On(ID_BROWSER_TYPE, &D::OnBrowserType),
        fw::On(ID_AD_ROTATOR, &D::OnAdRotator),
        fw::On(ID_FILE_ACCESS, &D::OnFileAccess),
        fw::On(ID_NEXT_LINK, &D::OnNextLink),
        fw::On(ID_PERMISSION_CHECKER, &D::OnPermissionChecker),
        fw::On(ID_ASP_OPEN_TABLE, &D::OnAspOpenTable),
        fw::On(ID_ASP_INSERT, &D::OnAspInsert),
        fw::On(ID_ASP_DELETE, &D::OnAspDelete),
        fw::On(ID_ASP_UPDATE, &D::OnAspUpdate),
        fw::On(ID_PHP_MYSQL, &D::OnPhpMySql),
        fw::On(ID_JSP_MYSQL, &D::OnJspMySql),
        fw::On(ID_JSP_OPEN_TABLE, &D::OnJspOpenTable),
    };
    return map;
}

BOOL CGeneratorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    if (CMenu* sysMenu = GetSystemMenu(FALSE)) {
        CString about;
        about.LoadString(res::IDS_ABOUTBOX);
        if (!about.IsEmpty()) {
            sysMenu->AppendMenu(MF_SEPARATOR);
            sysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_editOutput.SetModify(FALSE);
    return TRUE;
}

void CGeneratorDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

// F1: the About box, as the system menu's entry opens it.
void CGeneratorDlg::OnHelp()
{
    OnSysCommand(IDM_ABOUTBOX, 0);
}

void CGeneratorDlg::OnCopyOutput()
{
    if (!fw::OpenClipboard(this))
        return;
    fw::EmptyClipboard();
    fw::SetClipboardText(m_strOutput);
    fw::CloseClipboard();
}

void CGeneratorDlg::ShowOutput(const CString& text)
{
    m_strOutput = text;
    UpdateData(FALSE);
}
