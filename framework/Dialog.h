// Modal dialogs built from templates, their data exchange and their message maps.
#pragma once

#include "framework/CString.h"
#include "framework/Names.h"
#include "framework/Peer.h"
#include "framework/Types.h"
#include "framework/Wnd.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class CDialog;

// Context of one data exchange: the direction and the control being exchanged.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    // The control of the dialog with this id, remembered as the one a failure returns to.
    // An id the dialog's template lacks ends the program, naming the id and the template.
    fw::ControlPeer* PrepareCtrl(int id);
    fw::ControlPeer* PrepareEditCtrl(int id);
    // Puts the focus back on the last prepared control (selecting an edit's text) and
    // abandons the exchange: UpdateData then returns FALSE.
    [[noreturn]] void Fail();

    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;

private:
    fw::ControlPeer* m_last = nullptr;
    bool m_lastIsEdit = false;
};

void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// Unsigned decimal number; a text that is not one is refused with a message.
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
void DDX_Check(CDataExchange* pDX, int id, BOOL& value);
// Index of the checked button in the radio group that starts at `firstId`, -1 for none.
void DDX_Radio(CDataExchange* pDX, int firstId, int& value);
// Drop-down-list combo box: writing selects the item by its text, reading gives the
// selected item's text (empty when none is selected).
void DDX_CBString(CDataExchange* pDX, int id, CString& value);
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);

namespace fw {

// Handlers of a dialog class, by command or control id. A click on a button and a menu
// pick both arrive as the command of that id.
class MessageMap {
public:
    struct Entry {
        int id;
        std::function<void(CDialog&)> handler;
    };

    MessageMap() = default;
    MessageMap(std::initializer_list<Entry> entries) : m_entries(entries) {}
    void Add(Entry entry) { m_entries.push_back(std::move(entry)); }

    bool Dispatch(CDialog& dialog, int id) const;

private:
    std::vector<Entry> m_entries;
};

template <class T>
MessageMap::Entry On(int id, void (T::*handler)())
{
    return {id, [handler](CDialog& d) { (static_cast<T&>(d).*handler)(); }};
}

}  // namespace fw

class CDialog {
public:
    explicit CDialog(int templateId);
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;
    virtual ~CDialog();

    // Runs the dialog modally; returns the value given to EndDialog, or -1 when the
    // template cannot be found.
    virtual int DoModal();
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    void EndDialog(int result);

    int TemplateId() const { return m_templateId; }
    fw::DialogPeer* Peer() const { return m_peer.get(); }
    CMenu* GetSystemMenu(BOOL revert);
    void SetIcon(HICON icon, BOOL big);
    // Tells screen readers a short status ("copied"), as a desktop notification is told.
    void AnnounceStatus(const CString& text);
    // The same with the string `stringId`, its hole {{what}} (if it has one) filled.
    void AnnounceStatus(unsigned stringId, const CString& what);
    // Told by screen readers after the caption; kept for the window made by DoModal.
    void SetDescription(const CString& text);
    // From OnInitDialog: the edit `controlId` offers the names of `kind` of the installed
    // source, columns of the tables `scope` gives; with no source nothing changes.
    void OfferNames(int controlId, fw::NameKind kind, fw::NameScope scope = {});
    // The same, the tables being those typed into the field `tableFieldId`.
    void OfferNames(int controlId, fw::NameKind kind, int tableFieldId);

    // Entry points for the toolkit layer.
    BOOL HandleInitDialog();
    void HandleCommand(int id);
    void HandleSysCommand(UINT id, LPARAM lParam) { OnSysCommand(id, lParam); }
    void HandleClose() { HandleCommand(IDCANCEL); }

    // The dialog whose modal loop runs innermost, or nullptr.
    static CDialog* ActiveDialog();
    // The dialog whose modal loop runs just outside this one's, or nullptr.
    CDialog* OpenedFrom() const;

protected:
    virtual void DoDataExchange(CDataExchange*) {}
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnSysCommand(UINT id, LPARAM lParam);
    virtual const fw::MessageMap& GetMessageMap() const;

private:
    friend class CDataExchange;
    friend void DDX_Control(CDataExchange*, int, CWnd&);

    int m_templateId;
    std::unique_ptr<fw::DialogPeer> m_peer;
    std::vector<CWnd*> m_attached;
    std::unique_ptr<CMenu> m_systemMenu;
    CString m_description;
};

// Shows a message box over the active dialog, titled with the program's title (the string
// AFX_IDS_APP_TITLE), else with the executable's name.
int AfxMessageBox(const CString& text, UINT type = MB_OK);

namespace fw {
// The title of the program's message boxes, as AfxMessageBox gives it.
CString ProgramTitle();
}  // namespace fw

// The application object. The toolkit layer calls InitInstance and ExitInstance; a FALSE
// from InitInstance means the work is done and no further message loop runs.
class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();

    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance() { return 0; }
    // Commands that no dialog handles: Exit closes the main window.
    void OnCommand(int id);

    HICON LoadIcon(int id) const { return id; }

    CDialog* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();

inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_HELP = 57670;
