#include "framework/qt/DialogWindow.h"

#include "framework/Dialog.h"
#include "framework/qt/Encoding.h"
#include "framework/qt/Icons.h"

#include <QAction>
#include <QBackingStore>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

namespace fw::qt {

namespace {

QString Text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

int MulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>((p >= 0 ? p + c / 2 : p - c / 2) / c);
}

Qt::WindowFlags FlagsFor(const DialogTemplate& t)
{
    Qt::WindowFlags flags = t.appWindow ? Qt::Window : Qt::Dialog;
    return flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

}  // namespace

BaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(width / 26 + 1) / 2, fm.height()};
}

QRect MapDialogRect(const Rect& r, BaseUnits u)
{
    return QRect(MulDiv(r.x, u.x, 4), MulDiv(r.y, u.y, 8), MulDiv(r.cx, u.x, 4), MulDiv(r.cy, u.y, 8));
}

QFont DialogFont(const DialogTemplate& t)
{
    QFont font(Text(t.fontFace));
    font.setPointSize(t.fontPointSize);
    // Antialiased outlines without hinting: the auto-hinter measures a CJK face's reference
    // glyphs before it draws the first one, which costs every start about 2 ms and 3 MB of
    // font file read in.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

DialogWindow::DialogWindow(CDialog& dialog, const DialogTemplate& tmpl, QWidget* owner)
    : QDialog(nullptr, FlagsFor(tmpl)), m_dialog(dialog), m_template(tmpl), m_owner(owner)
{
    setObjectName(QStringLiteral("dialog%1").arg(tmpl.id));
    setProperty("templateId", tmpl.id);
    setWindowTitle(Text(tmpl.caption));
    setFont(DialogFont(tmpl));
    setSizeGripEnabled(false);
    m_units = BaseUnitsOf(font());

    if (tmpl.menuId)
        BuildMenu();
    BuildControls();

    const int top = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    const QRect client = MapDialogRect({0, 0, tmpl.cx, tmpl.cy}, m_units);
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, client.width(), top);
    setFixedSize(client.width(), client.height() + top);

    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(closeKey, &QShortcut::activated, this, [this] { m_dialog.HandleSysCommand(SC_CLOSE, 0); });
    auto* sysMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(sysMenuKey, &QShortcut::activated, this, &DialogWindow::ShowSystemMenu);
    if (m_menuBar) {
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
        connect(f10, &QShortcut::activated, this, &DialogWindow::SelectMenuBar);
    }

    m_releaseAgain.setSingleShot(true);
    m_releaseAgain.setInterval(500);
    connect(&m_releaseAgain, &QTimer::timeout, this, [this] {
        if (m_blocked)
            ReleasePixels();
    });
}

DialogWindow::~DialogWindow() = default;

QMenu* DialogWindow::SystemMenu()
{
    // Made on first use: most windows never show theirs, and each widget that exists is
    // one more that the toolkit looks at whenever a window is activated.
    if (!m_systemMenu) {
        m_systemMenu = new QMenu(this);
        CString closeText;
        closeText.LoadString(AFX_IDS_SCCLOSE);
        QAction* close = m_systemMenu->addAction(ToQString(closeText));
        close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
        close->setShortcutContext(Qt::WidgetShortcut);  // shown here; the window's own shortcut acts
        connect(close, &QAction::triggered, this, [this] { m_dialog.HandleSysCommand(SC_CLOSE, 0); });
        for (const SystemMenuEntry& e : m_systemMenuEntries) {
            if (e.separator) {
                m_systemMenu->addSeparator();
                continue;
            }
            QAction* a = m_systemMenu->addAction(ToQString(e.text));
            const UINT id = e.id;
            connect(a, &QAction::triggered, this, [this, id] { m_dialog.HandleSysCommand(id, 0); });
        }
    }
    return m_systemMenu;
}

void DialogWindow::BuildMenu()
{
    const MenuTemplate* menu = FindMenuTemplate(m_template.menuId);
    if (!menu)
        return;
    // Menus are always drawn in the window: no menu bar of the desktop's is looked for.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->setFont(QApplication::font());  // menus use the system's menu font, as their pop-ups do
    std::function<void(QMenu*, const MenuItem&)> add = [&](QMenu* parent, const MenuItem& item) {
        if (item.children.empty()) {
            QAction* a = parent->addAction(Text(item.label));
            const int id = item.id;
            connect(a, &QAction::triggered, this, [this, id] { Command(id); });
            return;
        }
        QMenu* sub = parent->addMenu(Text(item.label));
        for (const MenuItem& child : item.children)
            add(sub, child);
    };
    for (const MenuItem& top : menu->items) {
        QMenu* popup = m_menuBar->addMenu(Text(top.label));
        for (const MenuItem& child : top.children)
            add(popup, child);
    }
}

void DialogWindow::BuildControls()
{
    const int top = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    QButtonGroup* radioGroup = nullptr;
    QWidget* previousTabStop = nullptr;
    ControlBase* previous = nullptr;

    for (const ControlTemplate& t : m_template.controls) {
        std::unique_ptr<ControlBase> control;
        switch (t.kind) {
        case ControlKind::Edit:
            control = std::make_unique<EditControl>(t, this);
            break;
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            control = std::make_unique<ButtonControl>(t, this, *this);
            break;
        case ControlKind::Static:
        case ControlKind::GroupBox:
        case ControlKind::Icon:
            control = std::make_unique<StaticControl>(t, this);
            break;
        case ControlKind::ListBox:
            control = std::make_unique<ListBoxControl>(t, this);
            break;
        case ControlKind::ComboBox:
            control = std::make_unique<ComboBoxControl>(t, this);
            break;
        case ControlKind::ListView:
            control = std::make_unique<ListViewControl>(t, this);
            break;
        case ControlKind::UpDown: {
            auto updown = std::make_unique<UpDownControl>(t, this);
            if ((t.style & kAutoBuddy) && previous)
                updown->SetBuddy(previous);
            control = std::move(updown);
            break;
        }
        }
        QWidget* w = control->Widget();
        w->setObjectName(QStringLiteral("control%1").arg(t.id));
        w->setProperty("controlId", t.id);

        QRect geometry = MapDialogRect(t.rect, m_units).translated(0, top);
        if (t.kind == ControlKind::ComboBox) {
            // The template's height includes the dropped-down list.
            geometry.setHeight(std::min(geometry.height(), w->sizeHint().height()));
            for (std::string_view item : t.items)
                control->AddString(CString(item));
        }
        w->setGeometry(geometry);

        if (t.style & kGroup)
            radioGroup = nullptr;
        if (t.kind == ControlKind::RadioButton) {
            if (!radioGroup) {
                radioGroup = new QButtonGroup(this);
                radioGroup->setExclusive(true);
            }
            auto* button = static_cast<ButtonControl*>(control.get());
            radioGroup->addButton(button->Button());
            button->SetGroup(radioGroup);
        }

        const bool passive = t.kind == ControlKind::Static || t.kind == ControlKind::GroupBox || t.kind == ControlKind::Icon;
        if (passive) {
            w->setFocusPolicy(Qt::NoFocus);
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            if (t.kind == ControlKind::Icon)
                static_cast<QLabel*>(w)->setPixmap(ProgramIcon().pixmap(geometry.size()));
        } else if (t.kind != ControlKind::UpDown) {
            if (t.style & kTabStop) {
                w->setFocusPolicy(Qt::StrongFocus);
                if (previousTabStop)
                    QWidget::setTabOrder(previousTabStop, w);
                previousTabStop = w;
            } else {
                w->setFocusPolicy(Qt::ClickFocus);
            }
        }
        if (t.style & kDisabled)
            w->setEnabled(false);

        previous = control.get();
        m_controls.push_back(std::move(control));
    }

    // Group boxes lie beneath the other controls, a later one above an earlier one, so a
    // title keeps its ground where the box before it ends on the title's line.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
        if ((*it)->Template().kind == ControlKind::GroupBox)
            (*it)->Widget()->lower();
}

ControlPeer* DialogWindow::Control(int id)
{
    for (auto& c : m_controls)
        if (c->Template().id == id)
            return c.get();
    return nullptr;
}

QWidget* DialogWindow::ControlWidget(int id)
{
    for (auto& c : m_controls)
        if (c->Template().id == id)
            return c->Widget();
    return nullptr;
}

int DialogWindow::RunModal()
{
    // The owner is the window this one stays above, not the widget parent: a parent would
    // chain every nested window to the ones below it, and the toolkit walks that chain
    // for each widget it creates, paints or destroys.
    if (m_owner && m_owner->windowHandle()) {
        winId();
        windowHandle()->setTransientParent(m_owner->windowHandle());
        PlaceOverOwner();
    }
    const BOOL defaultFocus = m_dialog.HandleInitDialog();
    int result = m_result;
    if (!m_ended) {
        if (defaultFocus) {
            for (auto& c : m_controls) {
                QWidget* w = c->Widget();
                if ((c->Template().style & kTabStop) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::TabFocusReason);
                    if (c->Template().kind == ControlKind::Edit)
                        c->SelectAll();
                    break;
                }
            }
        }
        result = exec();
    }
    return result;
}

void DialogWindow::PlaceOverOwner()
{
    // Centred on the owner and kept on its screen. The toolkit would do the same when the
    // window is shown, but it looks at every window of the program to find a frame size.
    const QRect owner = m_owner->frameGeometry();
    const QPoint frame = m_owner->geometry().topLeft() - owner.topLeft();
    QRect placed(QPoint(0, 0), size() + QSize(2 * frame.x(), frame.y() + frame.x()));
    placed.moveCenter(owner.center());
    if (const QScreen* screen = m_owner->screen()) {
        const QRect area = screen->availableGeometry();
        placed.moveRight(std::min(placed.right(), area.right()));
        placed.moveBottom(std::min(placed.bottom(), area.bottom()));
        placed.moveLeft(std::max(placed.left(), area.left()));
        placed.moveTop(std::max(placed.top(), area.top()));
    }
    move(placed.topLeft());
}

void DialogWindow::End(int result)
{
    m_ended = true;
    m_result = result;
    done(result);
}

void DialogWindow::SetIcon(int, bool)
{
    setWindowIcon(ProgramIcon());
}

void DialogWindow::AppendSystemMenuSeparator()
{
    if (m_systemMenu)
        m_systemMenu->addSeparator();
    else
        m_systemMenuEntries.push_back({true, 0, {}});
}

void DialogWindow::AppendSystemMenuItem(UINT id, const CString& text)
{
    if (!m_systemMenu) {
        m_systemMenuEntries.push_back({false, id, text});
        return;
    }
    QAction* a = m_systemMenu->addAction(ToQString(text));
    connect(a, &QAction::triggered, this, [this, id] { m_dialog.HandleSysCommand(id, 0); });
}

void DialogWindow::DefaultSysCommand(UINT id)
{
    if ((id & 0xFFF0) == SC_CLOSE)
        m_dialog.HandleClose();
}

void DialogWindow::Command(int id)
{
    m_dialog.HandleCommand(id);
}

void DialogWindow::ShowSystemMenu()
{
    SystemMenu()->popup(mapToGlobal(QPoint(0, 0)));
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

// A window blocked by a modal window above it keeps its picture on the screen but not in
// its own pixel buffer: nested windows would otherwise each hold a full-size buffer that
// nothing draws into. Whatever repaints the window while it is blocked (an update, an
// expose) paints it whole into a new buffer, which is given back again afterwards.
bool DialogWindow::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowBlocked:
        m_blocked = true;
        if (windowHandle())
            windowHandle()->installEventFilter(this);
        ReleasePixels();
        break;
    case QEvent::WindowUnblocked:
        m_blocked = false;
        m_releaseAgain.stop();
        break;
    case QEvent::UpdateRequest:
        if (m_blocked) {
            const bool handled = QDialog::event(e);
            ReleasePixels();
            return handled;
        }
        break;
    default:
        break;
    }
    return QDialog::event(e);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == windowHandle() && e->type() == QEvent::Expose && m_pixelsReleased) {
        // Nothing to copy to the screen: the exposed window is painted again, whole.
        m_pixelsReleased = false;
        update();
        if (m_blocked)
            m_releaseAgain.start();
    }
    return QDialog::eventFilter(watched, e);
}

void DialogWindow::ReleasePixels()
{
    QBackingStore* store = backingStore();
    if (!store || !isVisible() || store->size().width() * store->size().height() <= 1)
        return;
    store->resize(QSize(1, 1));
    m_pixelsReleased = true;
}

void DialogWindow::reject()
{
    Command(IDCANCEL);
}

void DialogWindow::closeEvent(QCloseEvent* e)
{
    if (m_ended) {
        e->accept();
        return;
    }
    e->ignore();
    m_dialog.HandleSysCommand(SC_CLOSE, 0);
}

void DialogWindow::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool plain = !e->modifiers() || (e->modifiers() == Qt::KeypadModifier && e->key() == Qt::Key_Enter);
    if (!enter || !plain) {
        QDialog::keyPressEvent(e);
        return;
    }
    // Enter presses the push button that has the focus, else the default button; a dialog
    // without a default button leaves Enter alone.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
        if (focused->isEnabled())
            focused->click();
        return;
    }
    for (auto& c : m_controls) {
        if (c->Template().kind == ControlKind::PushButton && (c->Template().style & kDefault)) {
            if (c->Widget()->isVisible() && c->Widget()->isEnabled())
                static_cast<QPushButton*>(c->Widget())->click();
            return;
        }
    }
}

}  // namespace fw::qt
