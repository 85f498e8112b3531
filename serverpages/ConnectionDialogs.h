// Database connection code: Access for ASP and VB, SQL Server and Oracle for ASP, MySQL for
// PHP and JSP, the latter in their legacy forms (PHP 5's mysql functions, Connector/J 5's
// driver class) and in today's (PDO and mysqli of PHP 8, a JDBC 4.2 driver).
#pragma once

#include "framework/ComposingDialog.h"
#include "serverpages/ConnectionComposer.h"
#include "serverpages/ServerPageIds.h"

// The Access connection, for ASP and for VB: one template, the same fields, seeded with the
// usual variable names; each OK composes its own text.
class CAccessConnDlg : public CCodeDialog {
public:
    static constexpr int IDD = server_page_ids::access::kTemplate;

protected:
    using Composer = fw::Composition<> (*)(const AccessConnectionInput&);
    explicit CAccessConnDlg(Composer compose) : CCodeDialog(IDD), m_compose(compose) {}
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CString m_strDatabase;             // file name, or a path relative to the web site
    CString m_strConnStr = "connstr";  // variable holding the connection string
    CString m_strConn = "conn";        // connection object variable
    BOOL m_bRelativePath = FALSE;

private:
    Composer m_compose;
};

class CAccessAspConnDlg : public CAccessConnDlg {
public:
    CAccessAspConnDlg() : CAccessConnDlg(&ComposeAccessAspConnection) { SetDescription("ASP"); }
};

// The connection-string name and the relative-path box are shown but not used.
class CAccessVbConnDlg : public CAccessConnDlg {
public:
    CAccessVbConnDlg() : CAccessConnDlg(&ComposeAccessVbConnection) { SetDescription("VB"); }
};

// SQL Server, Oracle and the MySQL dialogs ask for the same four login fields,
// exchanged in the same order; they differ in the text their OK composes.
class CServerLoginDlg : public CCodeDialog {
protected:
    using Composer = fw::Composition<> (*)(const ServerLoginInput&);
    CServerLoginDlg(int templateId, Composer compose) : CCodeDialog(templateId), m_compose(compose) {}
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // What the fields hold, for the composer.
    virtual ServerLoginInput Login() const { return {m_strServer, m_strUser, m_strPassword, m_strDatabase, CString()}; }

private:
    Composer m_compose;
    CString m_strDatabase;
    CString m_strPassword;
    CString m_strServer;
    CString m_strUser;
};

class CSqlServerConnDlg : public CServerLoginDlg {
public:
    static constexpr int IDD = server_page_ids::login::kSqlServerTemplate;
    CSqlServerConnDlg() : CServerLoginDlg(IDD, &ComposeSqlServerConnection) {}
};

class COracleConnDlg : public CServerLoginDlg {
public:
    static constexpr int IDD = server_page_ids::login::kOracleTemplate;
    COracleConnDlg() : CServerLoginDlg(IDD, &ComposeOracleConnection) {}
};

// MySQL for PHP and JSP: the four login fields and the connection variable.
class CMySqlConnDlg : public CServerLoginDlg {
protected:
    using CServerLoginDlg::CServerLoginDlg;
    void DoDataExchange(CDataExchange* pDX) override;
    ServerLoginInput Login() const override
    {
        ServerLoginInput in = CServerLoginDlg::Login();
        in.conn = m_strConn;
        return in;
    }

private:
    CString m_strConn;  // for PHP without the leading "$"
};

class CPhpMySqlConnDlg : public CMySqlConnDlg {
public:
    static constexpr int IDD = server_page_ids::login::kPhpMySqlTemplate;
    CPhpMySqlConnDlg() : CMySqlConnDlg(IDD, &ComposePhpMySqlConnection) { SetDescription("PHP mysql_connect"); }
};

class CJspMySqlConnDlg : public CMySqlConnDlg {
public:
    static constexpr int IDD = server_page_ids::login::kJspMySqlTemplate;
    CJspMySqlConnDlg() : CMySqlConnDlg(IDD, &ComposeJspMySqlConnection) { SetDescription("JSP com.mysql.jdbc.Driver"); }
};

// Today's forms, on the dialogs of the legacy ones.
class CPhpPdoConnDlg : public CMySqlConnDlg {
public:
    static constexpr int IDD = server_page_ids::login::kPhpMySqlTemplate;
    CPhpPdoConnDlg() : CMySqlConnDlg(IDD, &ComposePdoConnection) { SetDescription("PHP PDO"); }
};

class CPhpMysqliConnDlg : public CMySqlConnDlg {
public:
    static constexpr int IDD = server_page_ids::login::kPhpMySqlTemplate;
    CPhpMysqliConnDlg() : CMySqlConnDlg(IDD, &ComposeMysqliConnection) { SetDescription("PHP mysqli"); }
};

class CJspJdbc4ConnDlg : public CMySqlConnDlg {
public:
    static constexpr int IDD = server_page_ids::login::kJspMySqlTemplate;
    CJspJdbc4ConnDlg() : CMySqlConnDlg(IDD, &ComposeJdbc4Connection) { SetDescription("JSP JDBC 4"); }
};
