// Database connection code: Access for ASP and VB, SQL Server and Oracle for ASP, MySQL for
// PHP and JSP, the latter in their legacy forms (PHP 5's mysql functions, Connector/J 5's
// driver class) and in today's (PDO and mysqli of PHP 8, a JDBC 4.2 driver).
#pragma once

#include "framework/ComposingDialog.h"
#include "serverpages/ServerPageIds.h"

#include <string_view>

// The Access connection, for ASP and for VB: one template, the same fields, seeded with the
// usual variable names; each OK composes its own text.
class CAccessConnDlg : public CCodeDialog {
public:
    static constexpr int IDD = server_page_ids::access::kTemplate;

protected:
    CAccessConnDlg() : CCodeDialog(IDD) {}
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strDatabase;             // file name, or a path relative to the web site
    CString m_strConnStr = "connstr";  // variable holding the connection string
    CString m_strConn = "conn";        // connection object variable
    BOOL m_bRelativePath = FALSE;
};

// Three lines: the connection object, the connection string, the call of Open.
class CAccessAspConnDlg : public CAccessConnDlg {
public:
    CAccessAspConnDlg() { SetDescription("ASP"); }

protected:
    void OnOK() override;
};

// The connection-string name and the relative-path box are shown but not used.
class CAccessVbConnDlg : public CAccessConnDlg {
public:
    CAccessVbConnDlg() { SetDescription("VB"); }

protected:
    void OnOK() override;
};

// SQL Server, Oracle and the MySQL dialogs ask for the same four login fields,
// exchanged in the same order; they differ in the text their OK composes.
class CServerLoginDlg : public CCodeDialog {
protected:
    using CCodeDialog::CCodeDialog;
    void DoDataExchange(CDataExchange* pDX) override;

    using Literal = CString (*)(const CString&);
    // `pattern` with the login fields in the holes {{server}}, {{user}}, {{password}} and
    // {{database}}, each written by `literal`; with `conn`, that name as typed in {{conn}}.
    CString FillLogin(std::string_view pattern, Literal literal, const CString* conn = nullptr) const;

private:
    CString m_strDatabase;
    CString m_strPassword;
    CString m_strServer;
    CString m_strUser;
};

class CSqlServerConnDlg : public CServerLoginDlg {
public:
    static constexpr int IDD = server_page_ids::login::kSqlServerTemplate;
    CSqlServerConnDlg() : CServerLoginDlg(IDD) {}

protected:
    void OnOK() override;
};

class COracleConnDlg : public CServerLoginDlg {
public:
    static constexpr int IDD = server_page_ids::login::kOracleTemplate;
    COracleConnDlg() : CServerLoginDlg(IDD) {}

protected:
    void OnOK() override;
};

// MySQL for PHP and JSP: the four login fields and the connection variable.
class CMySqlConnDlg : public CServerLoginDlg {
protected:
    using CServerLoginDlg::CServerLoginDlg;
    void DoDataExchange(CDataExchange* pDX) override;

    // FillLogin with the connection variable in {{conn}}.
    CString FillConnection(std::string_view pattern, Literal literal) const
    {
        return FillLogin(pattern, literal, &m_strConn);
    }

private:
    CString m_strConn;  // for PHP without the leading "$"
};

class CPhpMySqlConnDlg : public CMySqlConnDlg {
public:
    static constexpr int IDD = server_page_ids::login::kPhpMySqlTemplate;
    CPhpMySqlConnDlg() : CMySqlConnDlg(IDD) { SetDescription("PHP mysql_connect"); }

protected:
    void OnOK() override;
};

class CJspMySqlConnDlg : public CMySqlConnDlg {
public:
    static constexpr int IDD = server_page_ids::login::kJspMySqlTemplate;
    CJspMySqlConnDlg() : CMySqlConnDlg(IDD) { SetDescription("JSP com.mysql.jdbc.Driver"); }

protected:
    void OnOK() override;
};

// Today's forms, on the dialogs of the legacy ones.
class CPhpPdoConnDlg : public CMySqlConnDlg {
public:
    static constexpr int IDD = server_page_ids::login::kPhpMySqlTemplate;
    CPhpPdoConnDlg() : CMySqlConnDlg(IDD) { SetDescription("PHP PDO"); }

protected:
    void OnOK() override;
};

class CPhpMysqliConnDlg : public CMySqlConnDlg {
public:
    static constexpr int IDD = server_page_ids::login::kPhpMySqlTemplate;
    CPhpMysqliConnDlg() : CMySqlConnDlg(IDD) { SetDescription("PHP mysqli"); }

protected:
    void OnOK() override;
};

class CJspJdbc4ConnDlg : public CMySqlConnDlg {
public:
    static constexpr int IDD = server_page_ids::login::kJspMySqlTemplate;
    CJspJdbc4ConnDlg() : CMySqlConnDlg(IDD) { SetDescription("JSP JDBC 4"); }

protected:
    void OnOK() override;
};
