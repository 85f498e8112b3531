// Database connection code: Access for ASP and VB (131), SQL Server (152) and Oracle (162)
// for ASP, MySQL for PHP (156) and JSP (157).
#pragma once

#include "framework/Dialog.h"

// The handlers of both Access commands compose their text from these fields; OK is the
// framework's.
class CAccessConnDlg : public CDialog {
public:
    enum { IDD = 131 };
    explicit CAccessConnDlg(CDialog* parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strDatabase;  // file name, or a path relative to the web site
    CString m_strConnStr;   // variable holding the connection string
    CString m_strConn;      // connection object variable
    BOOL m_bRelativePath = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// SQL Server (152), Oracle (162) and the MySQL dialogs ask for the same four login fields,
// exchanged in the same order; they differ in the text their OK composes.
class CServerLoginDlg : public CDialog {
public:
    CString m_strDatabase;
    CString m_strPassword;
    CString m_strServer;
    CString m_strUser;
    CString m_strCode;

protected:
    using CDialog::CDialog;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CSqlServerConnDlg : public CServerLoginDlg {
public:
    enum { IDD = 152 };
    explicit CSqlServerConnDlg(CDialog* parent = nullptr) : CServerLoginDlg(IDD, parent) {}

protected:
    void OnOK() override;
};

class COracleConnDlg : public CServerLoginDlg {
public:
    enum { IDD = 162 };
    explicit COracleConnDlg(CDialog* parent = nullptr) : CServerLoginDlg(IDD, parent) {}

protected:
    void OnOK() override;
};

// MySQL for PHP (156) and JSP (157): the four login fields and the connection variable.
class CMySqlConnDlg : public CServerLoginDlg {
public:
    CString m_strConn;  // for PHP without the leading "$"

protected:
    using CServerLoginDlg::CServerLoginDlg;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CPhpMySqlConnDlg : public CMySqlConnDlg {
public:
    enum { IDD = 156 };
    explicit CPhpMySqlConnDlg(CDialog* parent = nullptr) : CMySqlConnDlg(IDD, parent) {}

protected:
    void OnOK() override;
};

class CJspMySqlConnDlg : public CMySqlConnDlg {
public:
    enum { IDD = 157 };
    explicit CJspMySqlConnDlg(CDialog* parent = nullptr) : CMySqlConnDlg(IDD, parent) {}

protected:
    void OnOK() override;
};
