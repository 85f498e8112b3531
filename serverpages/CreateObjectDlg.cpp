#include "serverpages/CreateObjectDlg.h"

#include "framework/Composition.h"
#include "serverpages/CreateObjectComposer.h"

#include <string_view>

CCreateObjectDlg::CCreateObjectDlg(const char* classPiece) : CCodeDialog(IDD), m_classPiece(classPiece)
{
    // The class is the quoted name in the piece.
    const std::string_view piece(classPiece);
    const std::size_t open = piece.find('"');
    const std::size_t close = open == std::string_view::npos ? open : piece.find('"', open + 1);
    if (close != std::string_view::npos)
        SetDescription(CString(piece.substr(open + 1, close - open - 1)));
}

void CCreateObjectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, server_page_ids::create_object::kObject, m_strObject);
}

void CCreateObjectDlg::OnOK()
{
    UpdateData(TRUE);
    if (fw::TakeComposition(*this, m_strCode, ComposeCreateObject({m_strObject, m_classPiece})))
        CDialog::OnOK();
}
