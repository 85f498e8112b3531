#include "framework/qt/AccessibilityCore.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace fw::qt {

QString Bullets(qsizetype count)
{
    return QString(count, QChar(0x2022));
}

bool Masked(const QObject* object)
{
    const auto* edit = qobject_cast<const QLineEdit*>(object);
    return edit && edit->echoMode() != QLineEdit::Normal;
}

namespace {

QAccessible::UpdateHandler nextHandler = nullptr;
void FilterEvent(QAccessibleEvent* event);

// The pop-up whose first item focus is held back, and until when it is looked for.
QPointer<QWidget> holdFor;
QDeadlineTimer holdUntil;
constexpr int kHoldMs = 250;
// Counts the focus changes told: a held one is told late only when none came after it.
unsigned focusChanges = 0;

// The reader's focus on item `index` of a menu or a menu bar.
void TellMenuFocus(QWidget* menu, int index)
{
    if (!QAccessible::isActive() || !menu || index < 0)
        return;
    QAccessibleEvent focus(menu, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
}

// A pop-up menu opened from the menu bar: the reader hears the menu's name before the item
// the toolkit makes current in it. The reader drops a focus change that a newer one follows
// at once, so the item's is held back until the name has been taken (HeldBack).
void TellMenuOpened(QWidget* menuBar, int index, QWidget* popup)
{
    if (!QAccessible::isActive())
        return;
    TellMenuFocus(menuBar, index);
    holdFor = popup;
    holdUntil = QDeadlineTimer(kHoldMs);
}

void Forward(QAccessibleEvent* event)
{
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    // The toolkit's own way on to the bridge, which a handler replaces.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&FilterEvent);
}

// The first item focus of a pop-up just opened from the menu bar (TellMenuOpened): told
// later, if nothing has taken the focus on in the meantime.
bool HeldBack(QAccessibleEvent* event)
{
    if (!holdFor || event->object() != holdFor || event->type() != QAccessible::Focus || holdUntil.hasExpired())
        return false;
    QPointer<QWidget> menu = holdFor;
    holdFor = nullptr;
    const int child = event->child();
    QAction* held = qobject_cast<QMenu*>(menu) ? static_cast<QMenu*>(menu.data())->activeAction() : nullptr;
    const unsigned at = focusChanges;
    QTimer::singleShot(kHoldMs, menu, [menu, child, held, at] {
        auto* m = qobject_cast<QMenu*>(menu);
        if (m && m->isVisible() && m->activeAction() == held && focusChanges == at)
            TellMenuFocus(m, child);
    });
    return true;
}

// Events that would only mislead the reader: an edit without the focus dropping its
// selection (the reader is on the next control and would say "unselected" of this one) or
// moving its caret, as when the program writes its text (the reader takes a caret move for
// the focus arriving there, and then passes over the focus when it does arrive), and the
// text, caret and selection of an edit the program writes while it tells the change
// otherwise (kQuietTextProperty).
bool Dropped(const QAccessibleEvent* event)
{
    if (event->type() == QAccessible::TextSelectionChanged || event->type() == QAccessible::TextCaretMoved)
        if (auto* edit = qobject_cast<const QLineEdit*>(event->object()); edit && !edit->hasFocus())
            return true;
    if (!event->object() || !event->object()->property(kQuietTextProperty).toBool())
        return false;
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextCaretMoved:
        return true;
    default:
        return false;
    }
}

// The toolkit's edit sends the characters typed into a masked field, or deleted from it,
// with its text events; they go on as bullets.
void ForwardMasked(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent masked(event->object(), e->changePosition(), Bullets(e->textInserted().size()));
        Forward(&masked);
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent masked(event->object(), e->changePosition(), Bullets(e->textRemoved().size()));
        Forward(&masked);
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent masked(event->object(), e->changePosition(), Bullets(e->textRemoved().size()),
                                          Bullets(e->textInserted().size()));
        Forward(&masked);
        break;
    }
    default:
        Forward(event);
        break;
    }
}

// Every accessibility event of the program passes here on its way to the bridge.
void FilterEvent(QAccessibleEvent* event)
{
    if (HeldBack(event) || Dropped(event))
        return;
    if (event->type() == QAccessible::Focus)
        ++focusChanges;
    if (Masked(event->object()))
        ForwardMasked(event);
    else
        Forward(event);
}

}  // namespace

void FollowMenus(QMenuBar* menuBar)
{
    std::function<void(QMenu*)> follow = [&](QMenu* parent) {
        for (QAction* action : parent->actions()) {
            QMenu* sub = action->menu();
            if (!sub)
                continue;
            follow(sub);
            QObject::connect(sub, &QMenu::aboutToHide, parent, [parent, sub] {
                QTimer::singleShot(0, parent, [parent, sub] {
                    if (parent->isVisible() && parent->activeAction() == sub->menuAction())
                        TellMenuFocus(parent, static_cast<int>(parent->actions().indexOf(sub->menuAction())));
                });
            });
        }
    };
    for (QAction* action : menuBar->actions()) {
        QMenu* popup = action->menu();
        if (!popup)
            continue;
        follow(popup);
        QObject::connect(popup, &QMenu::aboutToShow, menuBar, [menuBar, popup] {
            TellMenuOpened(menuBar, static_cast<int>(menuBar->actions().indexOf(popup->menuAction())), popup);
        });
    }
}

void FilterAccessibilityEvents()
{
    nextHandler = QAccessible::installUpdateHandler(&FilterEvent);
}

}  // namespace fw::qt
