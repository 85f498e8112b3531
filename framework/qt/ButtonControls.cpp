#include "framework/qt/ButtonControls.h"

#include "framework/ControlNames.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace fw::qt {

namespace {

QAbstractButton* MakeButton(const ControlTemplate& t, QWidget* parent)
{
    const QString text = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
    switch (t.kind) {
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(text, parent);
        radio->setAutoExclusive(false);  // exclusivity comes from the template's group
        return radio;
    }
    default: {
        auto* push = new QPushButton(text, parent);
        // Enter is the dialog's to route (DialogWindow::keyPressEvent); Qt must not make a
        // button the default on its own.
        push->setAutoDefault(false);
        push->setDefault((t.style & kDefault) != 0);
        return push;
    }
    }
}

}  // namespace

ButtonControl::ButtonControl(const ControlTemplate& t, QWidget* parent) : ControlBase(t, MakeButton(t, parent)) {}

QAbstractButton* ButtonControl::Button() const
{
    return static_cast<QAbstractButton*>(m_widget.data());
}

int ButtonControl::GetCheck() const
{
    return m_widget && Button()->isChecked() ? 1 : 0;
}

void ButtonControl::SetCheck(int check)
{
    if (!m_widget)
        return;
    if (m_group && !check && Button()->isChecked()) {
        // An exclusive group keeps one button checked; clearing the last one is allowed here.
        m_group->setExclusive(false);
        Button()->setChecked(false);
        m_group->setExclusive(true);
        return;
    }
    Button()->setChecked(check != 0);
}

namespace {

// A radio button of a template's group. The toolkit's button object calls a checkable
// button that is not auto-exclusive a check box; the group's exclusivity comes from the
// template here.
class RadioAccessible : public QAccessibleWidget {
public:
    explicit RadioAccessible(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = QString::fromStdString(ReadableText(Button()->text().toStdString()));
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && Button()->isEnabled())
            Button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

}  // namespace

QAccessibleInterface* NewRadioAccessible(QRadioButton* button)
{
    return new RadioAccessible(button);
}

}  // namespace fw::qt
