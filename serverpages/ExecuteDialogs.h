// One ASP line that runs an INSERT (151), DELETE (154) or UPDATE (155) statement through an
// open connection. The three dialogs share their fields and composition; each "生成" runs its
// own builder and takes the statement into the SQL field as one line.
#pragma once

#include "framework/Dialog.h"
#include "sql/DeleteDlg.h"
#include "sql/InsertDlg.h"
#include "sql/UpdateDlg.h"

// What the execute dialogs have in common: the fields, their exchange and OK.
class CAspExecuteDlg : public CDialog {
public:
    CString m_strConn;  // name of the open connection object
    CString m_strSql;
    CString m_strCode;  // the composed line; set only by OnOK

protected:
    CAspExecuteDlg(int templateId, CDialog* parent) : CDialog(templateId, parent) {}

    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

    virtual void OnGenerate() = 0;
};

// When "生成" reads the fields into the members: before the builder is constructed, between
// constructing and running it, or only once it has ended with OK. Nothing can be typed while
// the builder runs, so the three give the same result.
enum class ReadFields { BeforeConstructing, BeforeRunning, AfterBuilderOk };

template <class Builder, ReadFields kRead>
class CAspExecuteBuilderDlg : public CAspExecuteDlg {
protected:
    using CAspExecuteDlg::CAspExecuteDlg;

    // Cancelling the builder leaves the dialog as it is.
    void OnGenerate() override
    {
        if constexpr (kRead == ReadFields::BeforeConstructing)
            UpdateData(TRUE);
        Builder dlg;
        if constexpr (kRead == ReadFields::BeforeRunning)
            UpdateData(TRUE);
        if (dlg.DoModal() != IDOK)
            return;
        if constexpr (kRead == ReadFields::AfterBuilderOk)
            UpdateData(TRUE);
        // One line, as the string literal of execute("…") needs; every piece after a
        // builder's line break begins with a blank or a keyword, so no words run together.
        m_strSql = dlg.m_strStatement;
        m_strSql.Replace("\r\n", "");
        UpdateData(FALSE);
    }
};

class CAspInsertDlg : public CAspExecuteBuilderDlg<CSqlInsertDlg, ReadFields::BeforeConstructing> {
public:
    enum { IDD = 151 };
    explicit CAspInsertDlg(CDialog* parent = nullptr) : CAspExecuteBuilderDlg(IDD, parent) {}
};

class CAspDeleteDlg : public CAspExecuteBuilderDlg<CSqlDeleteDlg, ReadFields::AfterBuilderOk> {
public:
    enum { IDD = 154 };
    explicit CAspDeleteDlg(CDialog* parent = nullptr) : CAspExecuteBuilderDlg(IDD, parent) {}
};

class CAspUpdateDlg : public CAspExecuteBuilderDlg<CSqlUpdateDlg, ReadFields::BeforeRunning> {
public:
    enum { IDD = 155 };
    explicit CAspUpdateDlg(CDialog* parent = nullptr) : CAspExecuteBuilderDlg(IDD, parent) {}
};
