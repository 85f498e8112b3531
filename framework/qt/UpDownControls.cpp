/*
 * Steps a number up or down within a range, from two arrow buttons or from the Up and Down keys
 * pressed in a buddy control. Both inputs end in Step(), which reads the position through
 * CurrentPos(), adds or takes one and stores it through SetPos32(). With kSetBuddyInt the buddy's
 * text is read before the stored position, so a number typed there is where the next step starts.
 * The bounds may be given in either order, and the control keeps that order because it decides
 * which way the up arrow counts.
 */
#include "framework/qt/UpDownControls.h"

#include "framework/NumberField.h"
#include "framework/qt/AccessibilityCore.h"
#include "framework/qt/ToolkitSettings.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <string>

namespace fw::qt {

namespace {

// Sits on the buddy's widget and turns Up and Down into steps. The two keys are consumed even when
// the control is disabled and Step() does nothing; other events pass through.
class ArrowKeyFilter : public QObject {
public:
    ArrowKeyFilter(UpDownControl& updown, QObject* parent) : QObject(parent), m_updown(updown) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                m_updown.Step(key == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    UpDownControl& m_updown;
};

QWidget* MakeArrows(UpDownControl& control, QWidget* parent)
{
    auto* box = new UpDownArrows(control, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
        auto* b = new QToolButton(box);
        b->setArrowType(arrow);
        // A held button repeats its clicked signal, so it keeps stepping.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setObjectName(arrow == Qt::UpArrow ? QStringLiteral("up") : QStringLiteral("down"));
        b->setAccessibleName(arrow == Qt::UpArrow ? Settings().stepUpName : Settings().stepDownName);
        layout->addWidget(b);
    }
    return box;
}

}  // namespace

UpDownControl::UpDownControl(const ControlTemplate& t, QWidget* parent) : ControlBase(t, nullptr)
{
    // Built here and not in the initializer list, since the arrows take a reference to this
    // control, whose base must exist first.
    m_widget = MakeArrows(*this, parent);
    m_widget->setFocusPolicy(Qt::NoFocus);
    auto* up = m_widget->findChild<QToolButton*>(QStringLiteral("up"));
    auto* down = m_widget->findChild<QToolButton*>(QStringLiteral("down"));
    QObject::connect(up, &QToolButton::clicked, m_widget, [this] { Step(1); });
    QObject::connect(down, &QToolButton::clicked, m_widget, [this] { Step(-1); });
}

void UpDownControl::SetBuddy(ControlBase* buddy)
{
    m_buddy = buddy;
    if (buddy && buddy->Widget())
        buddy->Widget()->setProperty(kUpDownProperty, QVariant::fromValue<QObject*>(m_widget.data()));
    // The arrows own the filter, so it goes when they do.
    if (buddy && buddy->Widget() && (m_template.style & kArrowKeys))
        buddy->Widget()->installEventFilter(new ArrowKeyFilter(*this, m_widget));
}

void UpDownControl::SetRange32(int lower, int upper)
{
    // The stored position is not clamped here; the next SetPos32() does that.
    m_lower = lower;
    m_upper = upper;
}

void UpDownControl::GetRange32(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

int UpDownControl::CurrentPos() const
{
    // The buddy's text is the position when it holds a number in range; otherwise the
    // last position stands.
    if (m_buddy && (m_template.style & kSetBuddyInt)) {
        const std::optional<UINT> read = ParseUnsignedField(m_buddy->GetText());
        const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
        // The INT_MAX test must precede the casts: a larger value could turn negative and pass for
        // one in a range that reaches below zero.
        if (read && *read <= static_cast<UINT>(INT_MAX) && static_cast<int>(*read) >= lo && static_cast<int>(*read) <= hi)
            return static_cast<int>(*read);
    }
    return m_pos;
}

int UpDownControl::GetPos32() const
{
    return CurrentPos();
}

void UpDownControl::SetPos32(int pos)
{
    const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
    m_pos = std::clamp(pos, lo, hi);
    // Plain digits: a number this control writes must read back through the same field.
    if (m_buddy && (m_template.style & kSetBuddyInt)) {
        QWidget* buddy = m_buddy->Widget();
        if (buddy)
            buddy->setProperty(kQuietTextProperty, true);
        m_buddy->SetText(CString(std::to_string(m_pos)));
        // An invalid QVariant removes the property, so it is set only during this write.
        if (buddy)
            buddy->setProperty(kQuietTextProperty, QVariant());
    }
    // The buddy is what has the focus and what screen readers see as the spin button.
    if (QAccessible::isActive() && m_buddy && m_buddy->Widget()) {
        QAccessibleValueChangeEvent changed(m_buddy->Widget(), m_pos);
        QAccessible::updateAccessibility(&changed);
    }
}

void UpDownControl::Step(int delta)
{
    if (!IsEnabled())
        return;
    // The upper bound is where the up arrow leads, even when it is the smaller number.
    const int direction = m_upper >= m_lower ? delta : -delta;
    SetPos32(CurrentPos() + direction);
}

}  // namespace fw::qt
