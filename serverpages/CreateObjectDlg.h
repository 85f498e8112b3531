// The name of a server object variable, asked for by all seven object commands; each
// command hands over the piece that creates its class, and OK writes the statement.
#pragma once

#include "framework/ComposingDialog.h"
#include "serverpages/ServerPageIds.h"

class CCreateObjectDlg : public CCodeDialog {
public:
    static constexpr int IDD = server_page_ids::create_object::kTemplate;
    // `classPiece` follows the variable's name: "=Server.CreateObject(\"…\")".
    // The seven share one caption; each is described by the class it creates.
    explicit CCreateObjectDlg(const char* classPiece);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    const char* m_classPiece;
    CString m_strObject;
};
