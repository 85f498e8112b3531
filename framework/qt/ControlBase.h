// What the control peers on Qt widgets share: the widget behind a template's control.
#pragma once

#include "framework/Peer.h"

#include <QPointer>
#include <QWidget>

namespace fw::qt {

class ControlBase : public ControlPeer {
public:
    ControlBase(const ControlTemplate& t, QWidget* widget) : m_template(t), m_widget(widget) {}

    const ControlTemplate& Template() const override { return m_template; }
    QWidget* Widget() const { return m_widget; }

    CString GetText() const override;
    void SetText(const CString& text) override;
    void Enable(bool enable) override;
    bool IsEnabled() const override;
    void SetFocus() override;

protected:
    const ControlTemplate& m_template;
    QPointer<QWidget> m_widget;
};

// Sorted lists and combo boxes order their items without regard to case, as the platform's
// lists do.
bool SortsBefore(const QString& a, const QString& b);

}  // namespace fw::qt
