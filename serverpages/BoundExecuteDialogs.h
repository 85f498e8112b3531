// A statement run with bound parameters, for PHP (PDO, mysqli), JSP (PreparedStatement) and
// ASP (ADODB.Command): the statement stands in a string literal with a "?" for each value,
// and the page's variables are handed to the driver, which never reads them as SQL. The
// statement is typed or made by the builders in their placeholder form, which also fill the
// list of variables; variables can be added to the list by hand.
#pragma once

#include "framework/ComposingDialog.h"
#include "framework/Wnd.h"
#include "serverpages/ServerPageIds.h"
#include "sql/BoundVariables.h"

#include <string_view>

class CBoundExecuteDlg : public CCodeDialog {
protected:
    CBoundExecuteDlg(int templateId, const char* conn, const char* result)
        : CCodeDialog(templateId), m_strConn(conn), m_strResult(result)
    {
    }

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

    // What each language decides.
    struct Checked {
        CString conn;  // the names as the code writes them
        CString result;
        bool select;  // the statement reads rows
    };
    // Whether `name` is a variable name of the language; the message that says it is not.
    virtual bool IsName(const CString& name) const = 0;
    virtual unsigned NameMessage() const = 0;
    // The name the code gives its own statement object, which no field may take; none when
    // the result variable is the statement object.
    virtual const char* StatementObject() const { return nullptr; }
    // A checked name as the code writes it, and whether the language reads names case-blind.
    virtual CString Spelled(const CString& name) const { return name; }
    virtual bool CaseBlind() const { return false; }
    virtual CString Compose(const Checked& names, const CString& sql, const BoundVariables& variables) const = 0;

private:
    template <class Builder>
    void RunBuilder();
    void OnSelect();
    void OnInsert();
    void OnUpdate();
    void OnDelete();
    void OnAddVariable();
    void OnClearVariables();
    void OnToggleKind();
    void ShowVariables();
    // Shows `message` with `name` in its hole and puts the focus on `edit`.
    void RefuseName(unsigned message, const CString& name, CEdit& edit);

    CEdit m_editConn;
    CEdit m_editResult;
    CEdit m_editSql;
    CEdit m_editVariable;
    CListCtrl m_listVariables;
    CString m_strConn;
    CString m_strResult;
    CString m_strSql;
    CString m_strVariable;
    BOOL m_bVariableIsString = FALSE;
    BoundVariables m_variables;  // in the order of the statement's "?"
};

// PHP's variables: a name with or without its "$", written with it.
class CPhpExecuteDlg : public CBoundExecuteDlg {
protected:
    using CBoundExecuteDlg::CBoundExecuteDlg;
    bool IsName(const CString& name) const override;
    unsigned NameMessage() const override { return server_page_ids::bound_execute::kPhpName; }
    CString Spelled(const CString& name) const override;
};

// PHP 8: the statement through PDO, its variables in execute's array.
class CPdoExecuteDlg : public CPhpExecuteDlg {
public:
    static constexpr int IDD = server_page_ids::bound_execute::kPdoTemplate;
    CPdoExecuteDlg() : CPhpExecuteDlg(IDD, "conn", "stmt") {}

protected:
    CString Compose(const Checked& names, const CString& sql, const BoundVariables& variables) const override;
};

// PHP 8: the statement through mysqli, bind_param's types from the kinds ("s", "d").
class CMysqliExecuteDlg : public CPhpExecuteDlg {
public:
    static constexpr int IDD = server_page_ids::bound_execute::kMysqliTemplate;
    CMysqliExecuteDlg() : CPhpExecuteDlg(IDD, "conn", "result") {}

protected:
    const char* StatementObject() const override { return "stmt"; }
    CString Compose(const Checked& names, const CString& sql, const BoundVariables& variables) const override;
};

// JSP: a PreparedStatement on the connection, closed by try-with-resources; the lines go
// where the page's statements on the connection go.
class CJdbcExecuteDlg : public CBoundExecuteDlg {
public:
    static constexpr int IDD = server_page_ids::bound_execute::kJdbcTemplate;
    CJdbcExecuteDlg() : CBoundExecuteDlg(IDD, "conn", "rs") {}

protected:
    bool IsName(const CString& name) const override;
    unsigned NameMessage() const override { return server_page_ids::bound_execute::kJavaName; }
    const char* StatementObject() const override { return "stmt"; }
    CString Compose(const Checked& names, const CString& sql, const BoundVariables& variables) const override;
};

// ASP: an ADODB.Command on the connection, one parameter appended per variable.
class CAdoExecuteDlg : public CBoundExecuteDlg {
public:
    static constexpr int IDD = server_page_ids::bound_execute::kAdoTemplate;
    CAdoExecuteDlg() : CBoundExecuteDlg(IDD, "conn", "rs") {}

protected:
    bool IsName(const CString& name) const override;
    unsigned NameMessage() const override { return server_page_ids::bound_execute::kVbName; }
    const char* StatementObject() const override { return "cmd"; }
    bool CaseBlind() const override { return true; }
    CString Compose(const Checked& names, const CString& sql, const BoundVariables& variables) const override;
};
