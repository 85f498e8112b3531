// The dialogs of the statements with bound parameters (serverpages/BoundExecuteComposer.h).
// The statement is typed or made by the builders in their placeholder form, which also fill
// the list of variables; variables can be added to the list by hand.
#pragma once

#include "framework/ComposingDialog.h"
#include "framework/Wnd.h"
#include "serverpages/BoundExecuteComposer.h"
#include "serverpages/ServerPageIds.h"
#include "sql/BoundVariables.h"

class CBoundExecuteDlg : public CCodeDialog {
protected:
    CBoundExecuteDlg(int templateId, BoundLanguage language, const char* conn, const char* result)
        : CCodeDialog(templateId), m_language(language), m_strConn(conn), m_strResult(result)
    {
    }

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const fw::MessageMap& GetMessageMap() const override;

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

    BoundLanguage m_language;
    CEdit m_editVariable;
    CListCtrl m_listVariables;
    CString m_strConn;
    CString m_strResult;
    CString m_strSql;
    CString m_strVariable;
    BOOL m_bVariableIsString = FALSE;
    BoundVariables m_variables;  // in the order of the statement's "?"
};

// PHP 8: the statement through PDO, its variables in execute's array.
class CPdoExecuteDlg : public CBoundExecuteDlg {
public:
    static constexpr int IDD = server_page_ids::bound_execute::kPdoTemplate;
    CPdoExecuteDlg() : CBoundExecuteDlg(IDD, BoundLanguage::Pdo, "conn", "stmt") {}
};

// PHP 8: the statement through mysqli, bind_param's types from the kinds.
class CMysqliExecuteDlg : public CBoundExecuteDlg {
public:
    static constexpr int IDD = server_page_ids::bound_execute::kMysqliTemplate;
    CMysqliExecuteDlg() : CBoundExecuteDlg(IDD, BoundLanguage::Mysqli, "conn", "result") {}
};

// JSP: a PreparedStatement on the connection.
class CJdbcExecuteDlg : public CBoundExecuteDlg {
public:
    static constexpr int IDD = server_page_ids::bound_execute::kJdbcTemplate;
    CJdbcExecuteDlg() : CBoundExecuteDlg(IDD, BoundLanguage::Jdbc, "conn", "rs") {}
};

// ASP: an ADODB.Command on the connection.
class CAdoExecuteDlg : public CBoundExecuteDlg {
public:
    static constexpr int IDD = server_page_ids::bound_execute::kAdoTemplate;
    CAdoExecuteDlg() : CBoundExecuteDlg(IDD, BoundLanguage::Ado, "conn", "rs") {}
};
