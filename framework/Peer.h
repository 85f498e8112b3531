// The seam between the framework and the toolkit: the dialog and control classes call these
// interfaces, and framework/qt/ implements them. Nothing here knows the toolkit.
#pragma once

#include "framework/CString.h"
#include "framework/Template.h"
#include "framework/Types.h"

#include <functional>
#include <memory>
#include <vector>

class CDialog;

namespace fw {

class NameOffering;

// One control of a live dialog window. Operations that do not apply to a control's kind
// do nothing and return a neutral value, as a message a control does not handle would.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;

    virtual const ControlTemplate& Template() const = 0;

    virtual CString GetText() const = 0;
    virtual void SetText(const CString& text) = 0;
    virtual void Enable(bool enable) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetFocus() = 0;

    // Edit.
    virtual void SelectAll() {}
    virtual void SetModify(bool) {}
    virtual bool GetModify() const { return false; }
    // A single-line edit lists the names matching what is typed and marks one it lacks.
    virtual void OfferNames(std::shared_ptr<const NameOffering>) {}

    // Check boxes and radio buttons: 0 clear, 1 checked.
    virtual int GetCheck() const { return 0; }
    virtual void SetCheck(int) {}

    // List box and combo box items. Index -1: none.
    virtual int AddString(const CString&) { return -1; }
    virtual int GetCount() const { return 0; }
    virtual CString GetItem(int) const { return {}; }
    virtual int GetCurSel() const { return -1; }
    virtual int SetCurSel(int) { return -1; }
    // Selects the first item equal to the text, else the first that begins with it
    // (ignoring case); returns its index or -1, leaving the selection as it was.
    virtual int SelectString(const CString&) { return -1; }

    // Report list view.
    virtual int InsertColumn(int, const CString&) { return -1; }
    virtual void SetColumnWidth(int, int) {}
    virtual int GetColumnWidth(int) const { return 0; }
    virtual int GetColumnCount() const { return 0; }
    virtual CString GetColumnHeading(int) const { return {}; }
    virtual void SetExtendedStyle(unsigned) {}
    virtual unsigned GetExtendedStyle() const { return 0; }
    virtual int GetItemCount() const { return 0; }
    virtual int InsertItem(int, const CString&) { return -1; }
    virtual void DeleteAllItems() {}
    virtual int GetSelectionMark() const { return -1; }  // the row with the focus; -1 for none
    virtual void SetItemText(int, int, const CString&) {}
    virtual CString GetItemText(int, int) const { return {}; }

    // Up-down control.
    virtual void SetRange32(int, int) {}
    virtual void GetRange32(int& lower, int& upper) const { lower = upper = 0; }
    virtual int GetPos32() const { return 0; }
    virtual void SetPos32(int) {}
};

// A live dialog window built from a template.
class DialogPeer {
public:
    virtual ~DialogPeer() = default;

    // The first control with this id in template order, or nullptr.
    virtual ControlPeer* Control(int id) = 0;
    // Shows the window, runs the dialog's initialisation and a modal loop until End.
    virtual int RunModal() = 0;
    virtual void End(int result) = 0;
    virtual void SetIcon(int iconId, bool big) = 0;
    virtual void AppendSystemMenuSeparator() = 0;
    virtual void AppendSystemMenuItem(UINT id, const CString& text) = 0;
    virtual void DefaultSysCommand(UINT id) = 0;
    // A short status for screen readers, which announce it; nothing shows on the screen.
    virtual void AnnounceStatus(const CString& text) = 0;
    // What screen readers tell of the window after its caption, where the caption alone
    // does not tell it from another.
    virtual void SetDescription(const CString& text) = 0;
};

// Services of the toolkit that are not tied to one window.
class Backend {
public:
    virtual ~Backend() = default;
    virtual std::unique_ptr<DialogPeer> CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl,
                                                           DialogPeer* owner) = 0;
    virtual int MessageBox(DialogPeer* owner, const CString& text, const CString& caption, UINT type) = 0;
    virtual CString ExecutableName() const = 0;

    virtual bool OpenClipboard() = 0;
    virtual void EmptyClipboard() = 0;
    virtual void SetClipboardText(std::shared_ptr<const CString> text) = 0;
    // True when the clipboard then holds what was put on it.
    virtual bool CloseClipboard() = 0;

    virtual void StartSkin(const char* skinFile) = 0;
    virtual void StopSkin() = 0;

    // Whether the installed fonts have a glyph for every character of the text.
    virtual bool FontsCanShow(const CString& text) const = 0;

    // The file chosen in a file chooser (empty when cancelled), starting from `current`.
    virtual CString ChooseFileToOpen(DialogPeer* owner, const CString& title, const CString& current) = 0;
    // A message box with one button per label; the index of the one pressed, -1 when closed.
    virtual int AskChoice(DialogPeer* owner, const CString& text, const CString& caption,
                          const std::vector<CString>& buttons, UINT type) = 0;
    // Runs `start` with a call that ends the wait, then answers events until it is made. After
    // `delayMs` a progress box shows `text` and a button `cancelLabel`: pressed, `cancel` runs
    // and the wait ends at once. True when the wait ended by the call.
    virtual bool Wait(DialogPeer* owner, const CString& text, const CString& caption, const CString& cancelLabel,
                      int delayMs, const std::function<void(std::function<void()> finish)>& start,
                      const std::function<void()>& cancel) = 0;
    virtual void SetCaption(DialogPeer& window, const CString& caption) = 0;
};

Backend& GetBackend();
void SetBackend(Backend* backend);

}  // namespace fw
