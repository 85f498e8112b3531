/*
 * Runs template dialogs modally, moves values between their controls and the members bound to
 * them, and routes commands. DoModal creates the window peer, puts the dialog on a process-wide
 * stack while its loop runs, then tears everything down; outside that span there is no peer and
 * control access does nothing. UpdateData drives DoDataExchange, whose DDX functions copy in one
 * direction or abandon the exchange by an exception that UpdateData catches. A command goes to the
 * message map first, then to OK or Cancel, then to the application.
 */
#include "framework/Dialog.h"

#include "framework/NumberField.h"
#include "framework/Pattern.h"
#include "framework/Template.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Thrown by CDataExchange::Fail, caught by UpdateData.
struct DataExchangeFailed {};

std::vector<CDialog*>& ModalStack()
{
    static std::vector<CDialog*> stack;
    return stack;
}

// The static is local so that it is ready even when the application object is a global constructed
// before main.
CWinApp*& TheApp()
{
    static CWinApp* app = nullptr;
    return app;
}

}  // namespace

// ---- data exchange -------------------------------------------------------------------

fw::ControlPeer* CDataExchange::PrepareCtrl(int id)
{
    fw::DialogPeer* peer = m_pDlgWnd->Peer();
    fw::ControlPeer* control = peer ? peer->Control(id) : nullptr;
    if (peer && !control) {
        // A mistyped id: the window has every control of its template.
        const fw::DialogTemplate* tmpl = fw::FindDialogTemplate(m_pDlgWnd->TemplateId());
        const std::string_view caption = tmpl ? tmpl->caption : std::string_view();
        std::fprintf(stderr, "DDX: control %d is not in dialog template %d \"%.*s\"\n", id, m_pDlgWnd->TemplateId(),
                     static_cast<int>(caption.size()), caption.data());
        std::abort();
    }
    m_last = control;
    // Cleared for each control, or a flag left by an earlier edit would make Fail select text in a
    // control that is none. PrepareEditCtrl therefore sets it only after this call.
    m_lastIsEdit = false;
    return control;
}

fw::ControlPeer* CDataExchange::PrepareEditCtrl(int id)
{
    fw::ControlPeer* control = PrepareCtrl(id);
    m_lastIsEdit = true;
    return control;
}

void CDataExchange::Fail()
{
    if (m_last) {
        m_last->SetFocus();
        if (m_lastIsEdit)
            m_last->SelectAll();
    }
    // Unwinds out of DoDataExchange, so the exchanges after the failing one do not run; members
    // stored by earlier ones keep their new values.
    throw DataExchangeFailed{};
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    // An exchange runs several times for one window, at the start and again on OK; only the first
    // attaches. The list filled below lets DoModal detach the controls when the window goes.
    if (control.IsAttached())
        return;
    fw::ControlPeer* peer = pDX->PrepareCtrl(id);
    if (!peer)
        return;
    control.Attach(peer);
    pDX->m_pDlgWnd->m_attached.push_back(&control);
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    fw::ControlPeer* c = pDX->PrepareEditCtrl(id);
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate)
        value = c->GetText();
    else
        c->SetText(value);
}

void DDX_Text(CDataExchange* pDX, int id, UINT& value)
{
    fw::ControlPeer* c = pDX->PrepareEditCtrl(id);
    if (!c)
        return;
    if (!pDX->m_bSaveAndValidate) {
        c->SetText(fw::FormatUnsigned(value));
        return;
    }
    std::optional<UINT> read = fw::ParseUnsignedField(c->GetText());
    if (!read) {
        CString refusal;
        refusal.LoadString(AFX_IDP_PARSE_UINT);
        AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        // Does not return, so the member keeps its old value and `read` is never dereferenced
        // empty.
        pDX->Fail();
    }
    value = *read;
}

void DDX_Check(CDataExchange* pDX, int id, BOOL& value)
{
    fw::ControlPeer* c = pDX->PrepareCtrl(id);
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate)
        value = c->GetCheck();
    else
        c->SetCheck(value);
}

void DDX_Radio(CDataExchange* pDX, int firstId, int& value)
{
    fw::ControlPeer* first = pDX->PrepareCtrl(firstId);
    const fw::DialogTemplate* tmpl = fw::FindDialogTemplate(pDX->m_pDlgWnd->TemplateId());
    if (!first || !tmpl)
        return;
    // The group: the first button and the radio buttons after it up to the next group start.
    const auto& controls = tmpl->controls;
    auto it = std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c.id == firstId; });
    std::vector<fw::ControlPeer*> group;
    for (auto c = it; c != controls.end(); ++c) {
        // The first button may carry the group flag itself, so it is exempt. With radio buttons
        // 10, 11, 12 and a group start at 13, the group holds three: 11 checked reads as 1, and
        // writing 1 checks 11 and clears 10 and 12. Other kinds of control in between take no
        // index.
        if (c != it && (c->style & fw::kGroup))
            break;
        if (c->kind == fw::ControlKind::RadioButton)
            if (fw::ControlPeer* p = pDX->m_pDlgWnd->Peer()->Control(c->id))
                group.push_back(p);
    }
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i)
            if (group[i]->GetCheck()) {
                value = static_cast<int>(i);
                break;
            }
    } else {
        for (std::size_t i = 0; i < group.size(); ++i)
            group[i]->SetCheck(static_cast<int>(i) == value ? 1 : 0);
    }
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value)
{
    fw::ControlPeer* c = pDX->PrepareCtrl(id);
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate) {
        int sel = c->GetCurSel();
        value = sel < 0 ? CString() : c->GetItem(sel);
    } else {
        c->SelectString(value);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index)
{
    fw::ControlPeer* c = pDX->PrepareCtrl(id);
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate)
        index = c->GetCurSel();
    else
        c->SetCurSel(index);
}

// ---- message map ----------------------------------------------------------------------

bool fw::MessageMap::Dispatch(CDialog& dialog, int id) const
{
    // With two entries for one id, the earlier one wins.
    for (const Entry& e : m_entries)
        if (e.id == id) {
            e.handler(dialog);
            return true;
        }
    return false;
}

// ---- dialog -----------------------------------------------------------------------------

CDialog::CDialog(int templateId) : m_templateId(templateId) {}

CDialog::~CDialog() = default;

CDialog* CDialog::ActiveDialog()
{
    auto& stack = ModalStack();
    return stack.empty() ? nullptr : stack.back();
}

CDialog* CDialog::OpenedFrom() const
{
    const auto& stack = ModalStack();
    const auto it = std::find(stack.begin(), stack.end(), this);
    // With A, B and C running, outermost first, C gives B and A gives nullptr; so does a dialog
    // that is not running.
    return it == stack.end() || it == stack.begin() ? nullptr : *(it - 1);
}

int CDialog::DoModal()
{
    const fw::DialogTemplate* tmpl = fw::FindDialogTemplate(m_templateId);
    if (!tmpl)
        return -1;
    // Read before this dialog is pushed, or it would find itself as its owner.
    CDialog* owner = ActiveDialog();
    m_peer = fw::GetBackend().CreateDialogWindow(*this, *tmpl, owner ? owner->Peer() : nullptr);
    if (!m_description.IsEmpty())
        m_peer->SetDescription(m_description);
    ModalStack().push_back(this);
    const int result = m_peer->RunModal();
    ModalStack().pop_back();
    // Attached controls and the system menu point into the peer, so they are let go before it is
    // destroyed. Emptying the list also readies the object for another DoModal with a new window.
    for (CWnd* control : m_attached)
        control->Detach();
    m_attached.clear();
    m_systemMenu.reset();
    m_peer.reset();
    return result;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    if (!m_peer)
        return FALSE;
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailed&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    if (m_peer)
        m_peer->End(result);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A refused value keeps the dialog open, with the focus where Fail put it.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnSysCommand(UINT id, LPARAM)
{
    if (m_peer)
        m_peer->DefaultSysCommand(id);
}

const fw::MessageMap& CDialog::GetMessageMap() const
{
    static const fw::MessageMap empty;
    return empty;
}

BOOL CDialog::HandleInitDialog()
{
    return OnInitDialog();
}

void CDialog::HandleCommand(int id)
{
    // A map entry for IDOK or IDCANCEL replaces OnOK or OnCancel here. Closing the window arrives
    // as IDCANCEL, so it takes the same path.
    if (GetMessageMap().Dispatch(*this, id))
        return;
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
    else if (CWinApp* app = AfxGetApp())
        app->OnCommand(id);
}

CMenu* CDialog::GetSystemMenu(BOOL)
{
    if (!m_peer)
        return nullptr;
    // Made on first request and reused until DoModal drops it, as it holds this window's peer.
    if (!m_systemMenu)
        m_systemMenu = std::make_unique<CMenu>(m_peer.get());
    return m_systemMenu.get();
}

void CDialog::SetIcon(HICON icon, BOOL big)
{
    if (m_peer)
        m_peer->SetIcon(icon, big != FALSE);
}

void CDialog::AnnounceStatus(const CString& text)
{
    if (m_peer)
        m_peer->AnnounceStatus(text);
}

void CDialog::OfferNames(int controlId, fw::NameKind kind, fw::NameScope scope)
{
    std::shared_ptr<const fw::NameSource> source = fw::CurrentNameSource();
    fw::ControlPeer* control = m_peer && source ? m_peer->Control(controlId) : nullptr;
    if (control)
        control->OfferNames(std::make_shared<const fw::NameOffering>(std::move(source), kind, std::move(scope)));
}

void CDialog::OfferNames(int controlId, fw::NameKind kind, int tableFieldId)
{
    // The field is read whenever the scope is called, not now, so the tables follow what has been
    // typed since. An empty field, or no window, gives no tables.
    OfferNames(controlId, kind, [this, tableFieldId] {
        fw::ControlPeer* field = m_peer ? m_peer->Control(tableFieldId) : nullptr;
        std::vector<fw::ChosenTable> chosen;
        if (field && !field->GetText().IsEmpty())
            chosen.push_back(fw::ParseChosenTable(field->GetText().str()));
        return chosen;
    });
}

void CDialog::AnnounceStatus(unsigned stringId, const CString& what)
{
    CString text;
    text.LoadString(stringId);
    if (text.str().find("{{what}}") != std::string::npos)
        text = fw::Fill(text.str(), {{"what", what}});
    AnnounceStatus(text);
}

void CDialog::SetDescription(const CString& text)
{
    // Kept even without a window, since DoModal applies it to the one it creates.
    m_description = text;
    if (m_peer)
        m_peer->SetDescription(text);
}

// ---- application --------------------------------------------------------------------

CWinApp::CWinApp()
{
    TheApp() = this;
}

CWinApp::~CWinApp()
{
    // If another application object has registered since, its pointer stays.
    if (TheApp() == this)
        TheApp() = nullptr;
}

void CWinApp::OnCommand(int id)
{
    // Goes through the main window's IDCANCEL handling, which that dialog can override, rather
    // than ending its loop directly.
    if (id == ID_APP_EXIT && m_pMainWnd)
        m_pMainWnd->HandleClose();
    // ID_HELP: the program has no help content.
}

CWinApp* AfxGetApp()
{
    return TheApp();
}

CString fw::ProgramTitle()
{
    CString title;
    if (!title.LoadString(AFX_IDS_APP_TITLE))
        title = GetBackend().ExecutableName();
    return title;
}

int AfxMessageBox(const CString& text, UINT type)
{
    // The innermost running dialog owns the box; with none running it has no owner.
    CDialog* owner = CDialog::ActiveDialog();
    return fw::GetBackend().MessageBox(owner ? owner->Peer() : nullptr, text, fw::ProgramTitle(), type);
}
