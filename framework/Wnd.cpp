/*
 * Implements the control and menu calls that need argument checks or several peer calls. Each
 * tests for a peer first and gives a neutral result without one.
 */
#include "framework/Wnd.h"

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_peer)
        return FALSE;
    // Must be read before Enable changes it, since the result reports the earlier state: TRUE
    // means the control was disabled.
    const BOOL wasDisabled = !m_peer->IsEnabled();
    m_peer->Enable(enable != FALSE);
    return wasDisabled;
}

void CEdit::SetSel(int start, int end)
{
    if (m_peer && start == 0 && end == -1)
        m_peer->SelectAll();
}

int CListCtrl::InsertColumn(int col, const CString& heading, int, int width)
{
    if (!m_peer)
        return -1;
    const int index = m_peer->InsertColumn(col, heading);
    // The width goes to the index the peer reported, not to col, and a negative width leaves the
    // column's width alone.
    if (index >= 0 && width >= 0)
        m_peer->SetColumnWidth(index, width);
    return index;
}

BOOL CListCtrl::SetColumnWidth(int col, int width)
{
    if (!m_peer || col < 0 || col >= m_peer->GetColumnCount())
        return FALSE;
    m_peer->SetColumnWidth(col, width);
    return TRUE;
}

unsigned CListCtrl::SetExtendedStyle(unsigned style)
{
    if (!m_peer)
        return 0;
    const unsigned old = m_peer->GetExtendedStyle();
    m_peer->SetExtendedStyle(style);
    return old;
}

BOOL CListCtrl::SetItemText(int item, int subItem, const CString& text)
{
    if (!m_peer || item < 0 || item >= m_peer->GetItemCount())
        return FALSE;
    m_peer->SetItemText(item, subItem, text);
    return TRUE;
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    if (m_peer)
        m_peer->GetRange32(lower, upper);
    else
        lower = upper = 0;
}

BOOL CMenu::AppendMenu(UINT flags, UINT id, const CString& text)
{
    if (!m_peer)
        return FALSE;
    // The flag is tested as a bit, and a separator ignores id and text.
    if (flags & MF_SEPARATOR)
        m_peer->AppendSystemMenuSeparator();
    else
        m_peer->AppendSystemMenuItem(id, text);
    return TRUE;
}
