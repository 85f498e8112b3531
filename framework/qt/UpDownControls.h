// Up-down controls: the two arrows that move the number in their buddy.
#pragma once

#include "framework/qt/ControlBase.h"

namespace fw::qt {

class UpDownControl;

// The property of an up-down control's buddy that holds its arrows (an UpDownArrows).
inline constexpr char kUpDownProperty[] = "quenlarUpDown";

// The two arrows of an up-down control. Screen readers see its buddy as the spin button
// (EditControls.cpp): the buddy has the focus.
class UpDownArrows : public QWidget {
public:
    UpDownArrows(UpDownControl& control, QWidget* parent) : QWidget(parent), m_control(control) {}
    UpDownControl* Control() const { return &m_control; }

private:
    UpDownControl& m_control;
};

// Up-down arrows that move the number in their buddy control.
class UpDownControl : public ControlBase {
public:
    UpDownControl(const ControlTemplate& t, QWidget* parent);
    void SetBuddy(ControlBase* buddy);
    void SetRange32(int lower, int upper) override;
    void GetRange32(int& lower, int& upper) const override;
    int GetPos32() const override;
    void SetPos32(int pos) override;
    void Step(int delta);

private:
    int CurrentPos() const;

    ControlBase* m_buddy = nullptr;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
};

}  // namespace fw::qt
