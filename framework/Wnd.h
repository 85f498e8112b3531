// Control objects: a dialog member attached to one control of its window by DDX_Control.
// Before attachment and after the window has closed they are detached and do nothing.
#pragma once

#include "framework/CString.h"
#include "framework/Peer.h"
#include "framework/Types.h"

// Base of the control wrappers: it borrows a ControlPeer and forwards calls to it. The inline
// methods here and in the derived classes test the pointer first, so a detached object ignores
// setters and answers getters with a neutral value. Callers who must tell that value from a real
// one can ask IsAttached.
class CWnd {
public:
    CWnd() = default;
    // A copy would hold the same peer pointer, and detaching the original would not clear it.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd() = default;

    // Replaces any earlier peer without taking ownership; whoever destroys the peer must see that
    // Detach is called first.
    void Attach(fw::ControlPeer* peer) { m_peer = peer; }
    void Detach() { m_peer = nullptr; }
    bool IsAttached() const { return m_peer != nullptr; }
    fw::ControlPeer* Peer() const { return m_peer; }

    BOOL EnableWindow(BOOL enable = TRUE);
    // FALSE means either disabled or detached.
    BOOL IsWindowEnabled() const { return m_peer && m_peer->IsEnabled(); }
    void SetFocus() { if (m_peer) m_peer->SetFocus(); }
    void SetWindowText(const CString& text) { if (m_peer) m_peer->SetText(text); }
    CString GetWindowText() const { return m_peer ? m_peer->GetText() : CString(); }

protected:
    // Borrowed, and null while detached; derived classes must test it before each use.
    fw::ControlPeer* m_peer = nullptr;
};

class CEdit : public CWnd {
public:
    // Comparing with FALSE maps any nonzero BOOL to true.
    void SetModify(BOOL modified = TRUE) { if (m_peer) m_peer->SetModify(modified != FALSE); }
    BOOL GetModify() const { return m_peer && m_peer->GetModify(); }
    void SetSel(int start, int end);  // only 0, -1 (everything) is supported
};

class CButton : public CWnd {
public:
    // A detached button reads as 0, the same as a clear one.
    int GetCheck() const { return m_peer ? m_peer->GetCheck() : 0; }
    void SetCheck(int check) { if (m_peer) m_peer->SetCheck(check); }
};

class CListBox : public CWnd {
public:
    // -1 means nothing was added, whether because no peer is attached or because the peer's kind
    // has no items.
    int AddString(const CString& s) { return m_peer ? m_peer->AddString(s) : -1; }
    int GetCount() const { return m_peer ? m_peer->GetCount() : 0; }
    CString GetText(int i) const { return m_peer ? m_peer->GetItem(i) : CString(); }
};

class CComboBox : public CWnd {
public:
    int AddString(const CString& s) { return m_peer ? m_peer->AddString(s) : -1; }
    int GetCount() const { return m_peer ? m_peer->GetCount() : 0; }
    CString GetLBText(int i) const { return m_peer ? m_peer->GetItem(i) : CString(); }
    int GetCurSel() const { return m_peer ? m_peer->GetCurSel() : -1; }
    int SetCurSel(int i) { return m_peer ? m_peer->SetCurSel(i) : -1; }
    // By the peer's contract an equal item wins over an earlier one that merely begins with the
    // text: with items "10 pt" and "10", selecting "10" gives index 1.
    int SelectString(const CString& s) { return m_peer ? m_peer->SelectString(s) : -1; }
};

// Extended list-view styles.
inline constexpr unsigned LVS_EX_GRIDLINES = 0x0001;
inline constexpr unsigned LVS_EX_FULLROWSELECT = 0x0020;
inline constexpr int LVCFMT_LEFT = 0;

// Insert columns before setting their widths and rows before setting their texts: SetColumnWidth
// and SetItemText return FALSE for an index that does not exist yet.
class CListCtrl : public CWnd {
public:
    int InsertColumn(int col, const CString& heading, int format = LVCFMT_LEFT, int width = -1);
    BOOL SetColumnWidth(int col, int width);
    int GetColumnWidth(int col) const { return m_peer ? m_peer->GetColumnWidth(col) : 0; }
    // Returns the previous style, or 0 when detached, so a caller can restore it later.
    unsigned SetExtendedStyle(unsigned style);
    unsigned GetExtendedStyle() const { return m_peer ? m_peer->GetExtendedStyle() : 0; }
    int GetItemCount() const { return m_peer ? m_peer->GetItemCount() : 0; }
    int InsertItem(int item, const CString& text) { return m_peer ? m_peer->InsertItem(item, text) : -1; }
    void DeleteAllItems() { if (m_peer) m_peer->DeleteAllItems(); }
    int GetSelectionMark() const { return m_peer ? m_peer->GetSelectionMark() : -1; }
    BOOL SetItemText(int item, int subItem, const CString& text);
    CString GetItemText(int item, int subItem) const { return m_peer ? m_peer->GetItemText(item, subItem) : CString(); }
};

class CSpinButtonCtrl : public CWnd {
public:
    void SetRange32(int lower, int upper) { if (m_peer) m_peer->SetRange32(lower, upper); }
    // Both outputs are set to 0 when detached, so the caller never reads uninitialised variables.
    void GetRange32(int& lower, int& upper) const;
    int GetPos32() const { return m_peer ? m_peer->GetPos32() : 0; }
    void SetPos32(int pos) { if (m_peer) m_peer->SetPos32(pos); }
};

// Icons are referred to by their resource id.
using HICON = int;

// Menu flags.
inline constexpr UINT MF_STRING = 0x0000;
// A single bit that AppendMenu tests for; MF_STRING is 0 and cannot be tested, so a text item is
// simply one without this bit.
inline constexpr UINT MF_SEPARATOR = 0x0800;

// A window's system menu.
class CMenu {
public:
    explicit CMenu(fw::DialogPeer* peer) : m_peer(peer) {}
    // The defaults let a separator be added with the flag alone.
    BOOL AppendMenu(UINT flags, UINT id = 0, const CString& text = CString());

private:
    // Borrowed from the dialog and never cleared here, so the menu must not be used once that
    // window's peer is destroyed.
    fw::DialogPeer* m_peer;
};
