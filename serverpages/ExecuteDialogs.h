// One ASP line that runs an INSERT, DELETE or UPDATE statement through an open connection.
// The three dialogs share their fields and composition; each "生成" runs its own builder and
// takes the statement into the SQL field as one line.
#pragma once

#include "framework/ComposingDialog.h"
#include "serverpages/ServerPageIds.h"
#include "sql/DeleteDlg.h"
#include "sql/InsertDlg.h"
#include "sql/NestedBuilder.h"
#include "sql/UpdateDlg.h"

// What the execute dialogs have in common: the fields, their exchange and OK.
class CAspExecuteDlg : public CCodeDialog {
protected:
    explicit CAspExecuteDlg(int templateId) : CCodeDialog(templateId) {}

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

    virtual void OnGenerate() = 0;

    CString m_strSql;  // the generate button writes it

private:
    CString m_strConn;  // name of the open connection object
};

template <class Builder>
class CAspExecuteBuilderDlg : public CAspExecuteDlg {
protected:
    using CAspExecuteDlg::CAspExecuteDlg;

    // One line, as the string literal of execute("…") needs; every piece after a builder's
    // line break begins with a blank or a keyword, so no words run together.
    void OnGenerate() override { RunBuilderInto<Builder>(*this, m_strSql, StatementShape::OnOneLine); }
};

class CAspInsertDlg : public CAspExecuteBuilderDlg<CSqlInsertDlg> {
public:
    static constexpr int IDD = server_page_ids::execute::kInsertTemplate;
    CAspInsertDlg() : CAspExecuteBuilderDlg(IDD) {}
};

class CAspDeleteDlg : public CAspExecuteBuilderDlg<CSqlDeleteDlg> {
public:
    static constexpr int IDD = server_page_ids::execute::kDeleteTemplate;
    CAspDeleteDlg() : CAspExecuteBuilderDlg(IDD) {}
};

class CAspUpdateDlg : public CAspExecuteBuilderDlg<CSqlUpdateDlg> {
public:
    static constexpr int IDD = server_page_ids::execute::kUpdateTemplate;
    CAspUpdateDlg() : CAspExecuteBuilderDlg(IDD) {}
};
