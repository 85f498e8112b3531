// The main window (dialog 102 with menu 130): the output pane, the copy button and one
// handler per menu command. Every handler replaces m_strOutput whole and shows it with
// UpdateData(FALSE); none reads the box back.
#pragma once

#include "framework/Dialog.h"
#include "res/Resources.h"

class CGeneratorDlg : public CDialog {
public:
    explicit CGeneratorDlg(CDialog* parent = nullptr);

    // The text last produced by a command; what the copy button copies.
    const CString& Output() const { return m_strOutput; }

    // Command ids of the menu.
    enum Command : int {
        ID_SQL_INSERT = 32771,
        ID_SQL_DELETE = 32772,
        ID_SQL_UPDATE = 32773,
        ID_ACCESS_ASP = 32776,
        ID_ACCESS_VB = 32777,
        ID_CREATE_DATABASE = 32778,
        ID_ADD_FAVORITE = 32780,
        ID_ADO_COMMAND = 32781,
        ID_ADO_RECORDSET = 32782,
        ID_SET_HOME_PAGE = 32783,
        ID_NO_LINK_UNDERLINE = 32784,
        ID_AUTO_REFRESH = 32785,
        ID_REFRESH_LINK = 32786,
        ID_CREATE_TABLE = 32787,
        ID_BROWSER_TYPE = 32788,
        ID_AD_ROTATOR = 32789,
        ID_FILE_ACCESS = 32790,
        ID_NEXT_LINK = 32791,
        ID_PERMISSION_CHECKER = 32792,
        ID_BACK_LINK = 32793,
        ID_SQL_SELECT = 32794,
        ID_PROTECT_PAGE = 32795,
        ID_FIXED_FONT_SIZE = 32796,
        ID_CREATE_VIEW = 32797,
        ID_ASP_OPEN_TABLE = 32799,
        ID_DIGITAL_CLOCK = 32800,
        ID_SIX_STYLE_TIME = 32801,
        ID_STAY_TIME = 32802,
        ID_CHINESE_DATE = 32803,
        ID_ASP_INSERT = 32804,
        ID_FULL_SCREEN = 32805,
        ID_SQL_SERVER_ASP = 32806,
        ID_ASP_DELETE = 32807,
        ID_ASP_UPDATE = 32808,
        ID_PHP_MYSQL = 32810,
        ID_JSP_MYSQL = 32811,
        ID_JSP_OPEN_TABLE = 32813,
        ID_ORACLE_ASP = 32814,
    };
    static constexpr UINT IDM_ABOUTBOX = 0x0010;
    static constexpr int IDC_OUTPUT = 1001;
    static constexpr int IDC_COPY = 1118;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    const fw::MessageMap& GetMessageMap() const override;

    void OnCopyOutput();
    void OnHelp();

    // SQL
    void OnCreateDatabase();
    void OnCreateTable();
    void OnCreateView();
    void OnSqlInsert();
    void OnSqlUpdate();
    void OnSqlDelete();
    void OnSqlSelect();
    // JavaScript: fixed scripts
    void OnDigitalClock();
    void OnSixStyleTime();
    void OnStayTime();
    void OnChineseDate();
    void OnNoLinkUnderline();
    void OnBackLink();
    void OnProtectPage();
    void OnFixedFontSize();
    void OnFullScreen();
    // JavaScript: snippets with a dialog
    void OnAddFavorite();
    void OnSetHomePage();
    void OnAutoRefresh();
    void OnRefreshLink();
    // ADO/ASP
    void OnAccessAsp();
    void OnAccessVb();
    void OnSqlServerAsp();
    void OnOracleAsp();
    void OnAdoCommand();
    void OnAdoRecordset();
    void OnBrowserType();
    void OnAdRotator();
    void OnFileAccess();
    void OnNextLink();
    void OnPermissionChecker();
    void OnAspOpenTable();
    void OnAspInsert();
    void OnAspDelete();
    void OnAspUpdate();
    // PHP/JSP
    void OnPhpMySql();
    void OnJspMySql();
    void OnJspOpenTable();

    // Shows `text` as the new output: the output-pane contract.
    void ShowOutput(const CString& text);

    // A command whose dialog composes the text: run the dialog on this handler's stack and,
    // when it ends with OK, show the member it composed. Cancel changes nothing.
    template <class Dlg>
    void RunAndShow(CString Dlg::*composed)
    {
        Dlg dlg;
        if (dlg.DoModal() == IDOK)
            ShowOutput(dlg.*composed);
    }

    CButton m_btnCopy;
    CEdit m_editOutput;
    CString m_strOutput;
    HICON m_hIcon;
};
