// Push buttons, check boxes and radio buttons.
#pragma once

#include "framework/qt/ControlBase.h"

class QAbstractButton;
class QAccessibleInterface;
class QButtonGroup;
class QRadioButton;

namespace fw::qt {

class ButtonControl : public ControlBase {
public:
    // A click is the window's to route as the command of the control's id (DialogWindow.cpp).
    ButtonControl(const ControlTemplate& t, QWidget* parent);
    int GetCheck() const override;
    void SetCheck(int check) override;
    QAbstractButton* Button() const;
    void SetGroup(QButtonGroup* group) { m_group = group; }

private:
    QButtonGroup* m_group = nullptr;
};

// What screen readers see of a radio button of a template's group.
QAccessibleInterface* NewRadioAccessible(QRadioButton* button);

}  // namespace fw::qt
