/*
 * Passes the calls common to all controls on to the widget, tested first because the QPointer
 * turns null once Qt deletes it, and supplies the order for sorted items.
 */
#include "framework/qt/ControlBase.h"

#include "framework/qt/Encoding.h"

namespace fw::qt {

CString ControlBase::GetText() const
{
    return m_widget ? FromQString(m_widget->windowTitle()) : CString();
}

void ControlBase::SetText(const CString& text)
{
    if (m_widget)
        m_widget->setWindowTitle(ToQString(text));
}

void ControlBase::Enable(bool enable)
{
    if (m_widget)
        m_widget->setEnabled(enable);
}

bool ControlBase::IsEnabled() const
{
    return m_widget && m_widget->isEnabled();
}

void ControlBase::SetFocus()
{
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

bool SortsBefore(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Texts that differ just in case get a fixed order from the exact compare.
    return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

}  // namespace fw::qt
