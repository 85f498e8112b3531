// Opening a record set over a connection the page has already opened: one ASP line
// or three JSP lines. The statement is typed or made with the SELECT builder.
#pragma once

#include "framework/ComposingDialog.h"
#include "serverpages/ServerPageIds.h"

class CAspOpenTableDlg : public CCodeDialog {
public:
    static constexpr int IDD = server_page_ids::open_table::kAspTemplate;
    CAspOpenTableDlg() : CCodeDialog(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

private:
    void OnGenerate();

    CString m_strConn;       // the open connection object
    CString m_strRecordset;  // the record-set object
    CString m_strSql;
    int m_nOpenMode = -1;  // -1 none chosen, 0 read, 1 update
};

class CJspOpenTableDlg : public CCodeDialog {
public:
    static constexpr int IDD = server_page_ids::open_table::kJspTemplate;
    CJspOpenTableDlg() : CCodeDialog(IDD) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

private:
    void OnGenerate();

    CString m_strConn;       // the open connection object
    CString m_strRecordset;  // the statement object
    CString m_strSql;
};
