// The keyboard in a dialog window: the window's shortcuts, Tab through the controls' stops,
// the arrows in a radio group, Enter on the focused or the default button, Esc.
#include "framework/qt/DialogWindow.h"

#include "framework/Dialog.h"
#include "framework/qt/ButtonControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace fw::qt {

namespace {

// `i` taken round into 0..n-1.
int Wrapped(int i, int n)
{
    return (i % n + n) % n;
}

// Enter or Return alone (Enter of the keypad too).
bool PlainEnter(const QKeyEvent& e)
{
    const bool enter = e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
    const bool plain = !e.modifiers() || (e.modifiers() == Qt::KeypadModifier && e.key() == Qt::Key_Enter);
    return enter && plain;
}

}  // namespace

void DialogWindow::InstallKeys()
{
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(closeKey, &QShortcut::activated, this, [this] { m_dialog.HandleSysCommand(SC_CLOSE, 0); });
    auto* sysMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(sysMenuKey, &QShortcut::activated, this, &DialogWindow::ShowSystemMenu);
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, [this] { m_dialog.HandleCommand(ID_HELP); });
    if (m_menuBar) {
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
        connect(f10, &QShortcut::activated, this, &DialogWindow::SelectMenuBar);
    }

    // The button Enter presses carries the default mark: the focused push button, else the
    // template's default button.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this)
            MarkDefaultButton(now);
    });
}

// The first control with a tab stop that takes the focus; an edit's text selected whole.
void DialogWindow::FocusFirstTabStop()
{
    for (auto& c : m_controls) {
        QWidget* w = c->Widget();
        if ((c->Template().style & kTabStop) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            if (c->Template().kind == ControlKind::Edit)
                c->SelectAll();
            return;
        }
    }
}

void DialogWindow::SelectMenuBar()
{
    if (!m_menuBar || m_menuBar->actions().isEmpty())
        return;
    // Alt pressed and released alone is how the menu bar takes the keyboard.
    QWidget* target = focusWidget() ? focusWidget() : this;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// An arrow key pressed on a round button moves in its group (eventFilter); true when taken.
bool DialogWindow::MoveByArrowKey(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !qobject_cast<QRadioButton*>(watched))
        return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    const bool back = key->key() == Qt::Key_Up || key->key() == Qt::Key_Left;
    const bool on = key->key() == Qt::Key_Down || key->key() == Qt::Key_Right;
    const int at = IndexOf(static_cast<QWidget*>(watched));
    if (!(back || on) || (key->modifiers() & ~Qt::KeypadModifier) || at < 0)
        return false;
    MoveInRadioGroup(static_cast<std::size_t>(at), on);
    return true;
}

void DialogWindow::MarkDefaultButton(QWidget* focus)
{
    auto* focused = qobject_cast<QPushButton*>(focus);
    const int at = IndexOf(focus);
    if (at < 0 || m_controls[static_cast<std::size_t>(at)]->Template().kind != ControlKind::PushButton)
        focused = nullptr;
    for (auto& c : m_controls) {
        if (c->Template().kind != ControlKind::PushButton)
            continue;
        auto* button = static_cast<QPushButton*>(c->Widget());
        button->setDefault(focused ? button == focused : (c->Template().style & kDefault) != 0);
    }
}

int DialogWindow::IndexOf(const QWidget* w) const
{
    for (std::size_t i = 0; w && i < m_controls.size(); ++i) {
        const QWidget* c = m_controls[i]->Widget();
        if (c == w || (c && c->isAncestorOf(w)))
            return static_cast<int>(i);
    }
    return -1;
}

int DialogWindow::ControlIdOf(const QWidget* w)
{
    const auto* window = w ? dynamic_cast<const DialogWindow*>(w->window()) : nullptr;
    const int i = window ? window->IndexOf(w) : -1;
    return i < 0 ? 0 : window->m_controls[static_cast<std::size_t>(i)]->Template().id;
}

bool DialogWindow::CanTakeFocus(std::size_t i) const
{
    const QWidget* w = m_controls[i]->Widget();
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

bool DialogWindow::GroupHasTabStop(int group) const
{
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        if (m_radioGroup[i] == group && (m_controls[i]->Template().style & kTabStop))
            return true;
    return false;
}

int DialogWindow::GroupStop(int group) const
{
    int first = -1;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_radioGroup[i] != group || !CanTakeFocus(i))
            continue;
        if (static_cast<ButtonControl*>(m_controls[i].get())->GetCheck())
            return static_cast<int>(i);
        if (first < 0)
            first = static_cast<int>(i);
    }
    return first;
}

// Tab and Shift+Tab go through the controls with a tab stop in template order; a radio
// group is one stop.
bool DialogWindow::focusNextPrevChild(bool next)
{
    const int n = static_cast<int>(m_controls.size());
    const int from = IndexOf(focusWidget());
    if (n == 0)
        return QDialog::focusNextPrevChild(next);
    const int fromGroup = from >= 0 ? m_radioGroup[static_cast<std::size_t>(from)] : -1;
    for (int step = 1; step <= n; ++step) {
        const int i = from < 0 ? (next ? step - 1 : n - step) : Wrapped(from + (next ? step : -step), n);
        if (TakeTabFocus(static_cast<std::size_t>(i), fromGroup, next))
            return true;
    }
    return QDialog::focusNextPrevChild(next);
}

// Gives the control at `at` the focus if Tab stops there, coming from the group `fromGroup`
// (-1: from no radio group); true when it did.
bool DialogWindow::TakeTabFocus(std::size_t at, int fromGroup, bool next)
{
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const int group = m_radioGroup[at];
    if (group >= 0) {
        // The group is entered at its stop, from either side.
        const int stop = group != fromGroup && GroupHasTabStop(group) ? GroupStop(group) : -1;
        if (stop < 0)
            return false;
        m_controls[static_cast<std::size_t>(stop)]->Widget()->setFocus(reason);
        return true;
    }
    const ControlTemplate& t = m_controls[at]->Template();
    if (!(t.style & kTabStop) || !CanTakeFocus(at))
        return false;
    m_controls[at]->Widget()->setFocus(reason);
    if (t.kind == ControlKind::Edit && !(t.style & kMultiLine))
        m_controls[at]->SelectAll();
    return true;
}

// The arrow keys move through a radio group in template order, wrapping, and check the
// button they reach, as a click would.
void DialogWindow::MoveInRadioGroup(std::size_t from, bool forward)
{
    const int group = m_radioGroup[from];
    const int n = static_cast<int>(m_controls.size());
    for (int step = 1; step < n; ++step) {
        const auto i = static_cast<std::size_t>(Wrapped(static_cast<int>(from) + (forward ? step : -step), n));
        if (m_radioGroup[i] != group || !CanTakeFocus(i))
            continue;
        auto* button = static_cast<ButtonControl*>(m_controls[i].get())->Button();
        button->setFocus(Qt::OtherFocusReason);
        if (!button->isChecked())
            button->click();
        return;
    }
}

// Esc, through the toolkit's dialog, ends the dialog as its cancel button does.
void DialogWindow::reject()
{
    Command(IDCANCEL);
}

void DialogWindow::keyPressEvent(QKeyEvent* e)
{
    if (m_template.appWindow && e->key() == Qt::Key_Escape && !e->modifiers()) {
        // The main window holds the output: Esc ends nothing here ("退出", the close box
        // and Alt+F4 do).
        e->accept();
        return;
    }
    if (!PlainEnter(*e)) {
        QDialog::keyPressEvent(e);
        return;
    }
    PressEnter();
}

// Enter presses the push button that has the focus, else the default button; a dialog
// without a default button leaves Enter alone.
void DialogWindow::PressEnter()
{
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
        if (focused->isEnabled())
            focused->click();
        return;
    }
    for (auto& c : m_controls) {
        if (c->Template().kind != ControlKind::PushButton || !(c->Template().style & kDefault))
            continue;
        if (c->Widget()->isVisible() && c->Widget()->isEnabled())
            static_cast<QPushButton*>(c->Widget())->click();
        return;
    }
}

}  // namespace fw::qt
