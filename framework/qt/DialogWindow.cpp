#include "framework/qt/DialogWindow.h"

#include "framework/Dialog.h"
#include "framework/qt/AccessibilityCore.h"
#include "framework/qt/ButtonControls.h"
#include "framework/qt/ComboControls.h"
#include "framework/qt/EditControls.h"
#include "framework/qt/Encoding.h"
#include "framework/qt/Icons.h"
#include "framework/qt/PerFont.h"
#include "framework/qt/ListControls.h"
#include "framework/qt/StaticControls.h"
#include "framework/qt/StatusNotice.h"
#include "framework/qt/ToolkitSettings.h"
#include "framework/qt/UpDownControls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QBackingStore>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <climits>
#include <map>
#include <optional>

namespace fw::qt {

namespace {

int MulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>((p >= 0 ? p + c / 2 : p - c / 2) / c);
}

// Dialogs ask the window manager for a title and a close button only; the main window may
// also be minimised and maximised.
Qt::WindowFlags FlagsFor(const DialogTemplate& t)
{
    if (t.appWindow)
        return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

std::unique_ptr<ControlBase> MakeControl(const ControlTemplate& t, DialogWindow& window)
{
    switch (t.kind) {
    case ControlKind::Edit:
        return std::make_unique<EditControl>(t, &window);
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        auto button = std::make_unique<ButtonControl>(t, &window);
        const int id = t.id;
        QObject::connect(button->Button(), &QAbstractButton::clicked, &window, [&window, id] { window.Command(id); });
        return button;
    }
    case ControlKind::Static:
    case ControlKind::GroupBox:
    case ControlKind::Icon:
        return std::make_unique<StaticControl>(t, &window);
    case ControlKind::ListBox:
        return std::make_unique<ListBoxControl>(t, &window);
    case ControlKind::ComboBox: {
        // An item the user picks is told to the dialog as the combo box's command.
        auto combo = std::make_unique<ComboBoxControl>(t, &window);
        const int id = t.id;
        QObject::connect(static_cast<QComboBox*>(combo->Widget()), &QComboBox::activated, &window,
                         [&window, id] { window.Command(id); });
        return combo;
    }
    case ControlKind::ListView:
        return std::make_unique<ListViewControl>(t, &window);
    case ControlKind::UpDown:
        return std::make_unique<UpDownControl>(t, &window);
    }
    return std::make_unique<StaticControl>(t, &window);
}

// The names and descriptions screen readers know a template's controls by, worked out on
// first use.
const std::vector<ControlNaming>& NamingOf(const DialogTemplate& t)
{
    // Templates live as long as the program; each is worked out once.
    static std::map<const DialogTemplate*, std::vector<ControlNaming>> cache;
    auto it = cache.find(&t);
    if (it == cache.end())
        it = cache.emplace(&t, NameControls(t)).first;
    return it->second;
}

constexpr QLatin1StringView kControlNamePrefix("control");

// A control's object name (NamedAsControl).
QString ControlName(int id)
{
    return kControlNamePrefix + QString::number(id);
}

}  // namespace

// Measured once per font: laying the alphabet out costs a tenth of a millisecond, a good part
// of what opening a small dialog costs.
BaseUnits BaseUnitsOf(const QFont& font)
{
    static PerFont<std::optional<BaseUnits>> measured;
    std::optional<BaseUnits>& units = measured.For(font);
    if (!units) {
        const QFontMetrics fm(font);
        const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        units = BaseUnits{(width / 26 + 1) / 2, fm.height()};
    }
    return *units;
}

QRect MapDialogRect(const Rect& r, BaseUnits u)
{
    return QRect(MulDiv(r.x, u.x, 4), MulDiv(r.y, u.y, 8), MulDiv(r.cx, u.x, 4), MulDiv(r.cy, u.y, 8));
}

QFont DialogFont(const DialogTemplate& t)
{
    QFont font(FromUtf8(t.fontFace));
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
    setObjectName(QLatin1String("dialog") + QString::number(tmpl.id));
    setWindowTitle(FromUtf8(tmpl.caption));
    setFont(DialogFont(tmpl));
    setSizeGripEnabled(false);
    m_units = BaseUnitsOf(font());

    if (tmpl.menuId)
        BuildMenu();
    BuildControls();
    DescribeByTexts();

    const int top = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    const QRect client = MapDialogRect({0, 0, tmpl.cx, tmpl.cy}, m_units);
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, client.width(), top);
    m_templateSize = QSize(client.width(), client.height() + top);
    FitTexts();
    if (tmpl.appWindow) {
        // Opens at the template's size; larger, the controls follow (resizeEvent).
        setMinimumSize(m_templateSize);
        resize(m_templateSize);
    } else {
        setFixedSize(m_templateSize);
    }

    InstallKeys();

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
        if (item.IsSeparator()) {
            parent->addSeparator();
            return;
        }
        if (item.children.empty()) {
            QAction* a = parent->addAction(FromUtf8(item.label));
            const int id = item.id;
            connect(a, &QAction::triggered, this, [this, id] { Command(id); });
            return;
        }
        QMenu* sub = parent->addMenu(FromUtf8(item.label));
        for (const MenuItem& child : item.children)
            add(sub, child);
    };
    for (const MenuItem& top : menu->items) {
        QMenu* popup = m_menuBar->addMenu(FromUtf8(top.label));
        for (const MenuItem& child : top.children)
            add(popup, child);
    }
    FollowMenus(m_menuBar);
}

// What the steps carry from one control to the next.
struct DialogWindow::Building {
    int top = 0;                         // the menu bar's height
    QButtonGroup* radioGroup = nullptr;  // the group the next round button joins
    int radioGroups = 0;
    QWidget* previousTabStop = nullptr;
};

void DialogWindow::BuildControls()
{
    const std::vector<ControlNaming>& naming = NamingOf(m_template);
    Building building;
    building.top = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    ControlBase* previous = nullptr;
    for (const ControlTemplate& t : m_template.controls) {
        std::unique_ptr<ControlBase> control = CreateControl(t);
        PlaceControl(*control, building.top);
        NameControl(*control, naming[m_controls.size()], previous);
        JoinRadioGroup(*control, building);
        SetFocusRules(*control, building);
        previous = control.get();
        m_controls.push_back(std::move(control));
    }
    LayerGroupBoxes();
    GroundLabelsOnFrames();
}

// The widget for the control's kind, known by its id from the start: the accessible objects
// are chosen by it (Accessibility.cpp), and filling a combo box already asks for one.
std::unique_ptr<ControlBase> DialogWindow::CreateControl(const ControlTemplate& t)
{
    std::unique_ptr<ControlBase> control = MakeControl(t, *this);
    QWidget* w = control->Widget();
    w->setObjectName(ControlName(t.id));
    return control;
}

bool DialogWindow::NamedAsControl(const QObject* object)
{
    return object && object->objectName().startsWith(kControlNamePrefix);
}

// Dialog units to pixels, below the menu bar.
void DialogWindow::PlaceControl(ControlBase& control, int top)
{
    const ControlTemplate& t = control.Template();
    QWidget* w = control.Widget();
    QRect geometry = MapDialogRect(t.rect, m_units).translated(0, top);
    if (t.kind == ControlKind::ComboBox) {
        // The template's height includes the dropped-down list.
        geometry.setHeight(std::min(geometry.height(), w->sizeHint().height()));
        for (std::string_view item : t.items)
            control.AddString(CString(item));
    }
    w->setGeometry(geometry);
    m_placed.push_back(geometry);
    if (t.kind == ControlKind::Icon)
        static_cast<QLabel*>(w)->setPixmap(IconOf(Settings().programIcon).pixmap(geometry.size()));
}

// The names screen readers know the control by; an up-down takes the control before it as
// its buddy.
void DialogWindow::NameControl(ControlBase& control, const ControlNaming& naming, ControlBase* previous)
{
    const ControlTemplate& t = control.Template();
    QWidget* w = control.Widget();
    if (!naming.name.empty())
        w->setAccessibleName(QString::fromStdString(naming.name));
    if (!naming.description.empty())
        w->setAccessibleDescription(QString::fromStdString(naming.description));
    if (t.kind == ControlKind::UpDown && (t.style & kAutoBuddy) && previous)
        static_cast<UpDownControl&>(control).SetBuddy(previous);
}

// Round buttons from one with the group style up to the next such control are one group.
void DialogWindow::JoinRadioGroup(ControlBase& control, Building& building)
{
    const ControlTemplate& t = control.Template();
    if (t.style & kGroup)
        building.radioGroup = nullptr;
    if (t.kind != ControlKind::RadioButton) {
        m_radioGroup.push_back(-1);
        return;
    }
    if (!building.radioGroup) {
        building.radioGroup = new QButtonGroup(this);
        building.radioGroup->setExclusive(true);
        ++building.radioGroups;
    }
    auto& button = static_cast<ButtonControl&>(control);
    building.radioGroup->addButton(button.Button());
    button.SetGroup(building.radioGroup);
    button.Button()->installEventFilter(this);  // the arrow keys (eventFilter)
    m_radioGroup.push_back(building.radioGroups);
}

// Texts, frames and icons take neither the focus nor the mouse; the others with a tab stop
// follow each other in template order.
void DialogWindow::SetFocusRules(ControlBase& control, Building& building)
{
    const ControlTemplate& t = control.Template();
    QWidget* w = control.Widget();
    if (t.kind == ControlKind::Static || t.kind == ControlKind::GroupBox || t.kind == ControlKind::Icon) {
        w->setFocusPolicy(Qt::NoFocus);
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else if (t.kind != ControlKind::UpDown) {
        if (t.style & kTabStop) {
            w->setFocusPolicy(Qt::StrongFocus);
            if (building.previousTabStop)
                QWidget::setTabOrder(building.previousTabStop, w);
            building.previousTabStop = w;
        } else {
            w->setFocusPolicy(Qt::ClickFocus);
        }
    }
    if (t.style & kDisabled)
        w->setEnabled(false);
}

// Group boxes lie beneath the other controls, a later one above an earlier one, so a title
// keeps its ground where the box before it ends on the title's line.
void DialogWindow::LayerGroupBoxes()
{
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
        if ((*it)->Template().kind == ControlKind::GroupBox)
            (*it)->Widget()->lower();
}

// A label placed across a group box's frame line is drawn on the dialog's ground, so the
// line does not run through its text (as the box's title breaks the line).
void DialogWindow::GroundLabelsOnFrames()
{
    for (auto& label : m_controls) {
        if (label->Template().kind != ControlKind::Static || label->Template().text.empty())
            continue;
        const QRect r = label->Widget()->geometry();
        for (auto& box : m_controls) {
            if (box->Template().kind != ControlKind::GroupBox)
                continue;
            const QRect b = box->Widget()->geometry();
            const bool rows = r.top() <= b.bottom() && r.bottom() >= b.top();
            const bool crossesSide = rows && ((r.left() <= b.left() + 1 && r.right() >= b.left()) ||
                                              (r.left() <= b.right() && r.right() >= b.right() - 1));
            if (crossesSide)
                label->Widget()->setAutoFillBackground(true);
        }
    }
}

// A window of texts and buttons alone, a message of the program's, is described by its
// texts in order: readers read a dialog's loose texts only when they count three words,
// which no Chinese text does. The texts are marked as labelling the window, so that they are
// read once, as its description.
void DialogWindow::DescribeByTexts()
{
    QStringList texts;
    std::vector<QLabel*> labels;
    for (const auto& c : m_controls) {
        switch (c->Template().kind) {
        case ControlKind::Static:
            if (auto* label = qobject_cast<QLabel*>(c->Widget()); label && !label->text().isEmpty()) {
                texts << QString::fromStdString(ReadableText(c->Template().text, !(c->Template().style & kNoPrefix)));
                labels.push_back(label);
            }
            break;
        case ControlKind::PushButton:
        case ControlKind::GroupBox:
        case ControlKind::Icon:
            break;
        default:
            return;  // a window with fields
        }
    }
    if (texts.isEmpty() || m_template.appWindow)
        return;
    setAccessibleDescription(texts.join(QLatin1Char(' ')));
    for (QLabel* label : labels)
        label->setBuddy(this);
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
        if (defaultFocus)
            FocusFirstTabStop();
        result = exec();
    }
    // The window below takes the keyboard again, as the desktop's dialogs leave it; without a
    // window manager nothing else would give it back.
    if (m_owner && m_owner->isVisible())
        m_owner->activateWindow();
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

// One icon holds every size: the big and the small one are the same.
void DialogWindow::SetIcon(int iconId, bool)
{
    const QIcon icon = IconOf(iconId);
    if (!icon.isNull())
        setWindowIcon(icon);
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

void DialogWindow::AnnounceStatus(const CString& text)
{
    // Only a screen reader hears it; showing the notice costs as much as adding a row.
    if (!QAccessible::isActive())
        return;
    if (!m_notice)
        m_notice = new StatusNotice(this);
    m_notice->Tell(ToQString(text));
}

void DialogWindow::SetDescription(const CString& text)
{
    setAccessibleDescription(ToQString(text));
}

void DialogWindow::Command(int id)
{
    m_dialog.HandleCommand(id);
}

void DialogWindow::ShowSystemMenu()
{
    SystemMenu()->popup(mapToGlobal(QPoint(0, 0)));
}

// A window blocked by a modal window above it keeps its picture on the screen but not in
// its own pixel buffer: nested windows would otherwise each hold a full-size buffer that
// nothing draws into. The buffer is given back on a timer, not at once: being blocked and
// losing the focus repaint the window, and that repaint, while the window above is opening,
// should reuse the buffer rather than fault in a new one. Whatever repaints the window later
// (an update, an expose) paints it whole into a new buffer, given back on the timer again.
bool DialogWindow::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowStateChange:
        // A window manager may offer to minimise a dialog whatever it was asked for; a
        // modal dialog out of sight would leave the program with no way on.
        if (!m_template.appWindow && (windowState() & Qt::WindowMinimized))
            QTimer::singleShot(0, this, [this] {
                setWindowState(windowState() & ~Qt::WindowMinimized);
                show();
                raise();
                activateWindow();
            });
        break;
    case QEvent::WindowBlocked:
        m_blocked = true;
        if (windowHandle())
            windowHandle()->installEventFilter(this);
        m_releaseAgain.start();
        break;
    case QEvent::WindowUnblocked:
        m_blocked = false;
        m_releaseAgain.stop();
        break;
    case QEvent::UpdateRequest:
        // A repaint while blocked keeps the buffer until the timer, started if it is not
        // running (restarting it would let repeated updates keep the buffer for good).
        if (m_blocked && !m_releaseAgain.isActive())
            m_releaseAgain.start();
        break;
    default:
        break;
    }
    return QDialog::event(e);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (MoveByArrowKey(watched, e))
        return true;
    if (watched == windowHandle() && e->type() == QEvent::Expose && m_pixelsReleased) {
        // Nothing to copy to the screen: the exposed window is painted again, whole.
        m_pixelsReleased = false;
        update();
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

// The main window at another size than its template's: a multi-line edit grows with it,
// and the controls below it move down and keep their place against the window's centre.
void DialogWindow::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (!m_template.appWindow || m_placed.size() != m_controls.size())
        return;
    const int dx = std::max(0, width() - m_templateSize.width());
    const int dy = std::max(0, height() - m_templateSize.height());
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), m_menuBar->height());
    int growsDownTo = INT_MAX;
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i]->Template().kind == ControlKind::Edit && (m_controls[i]->Template().style & kMultiLine))
            growsDownTo = std::min(growsDownTo, m_placed[i].bottom());
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        QRect r = m_placed[i];
        const ControlTemplate& t = m_controls[i]->Template();
        if (t.kind == ControlKind::Edit && (t.style & kMultiLine)) {
            r.setSize(r.size() + QSize(dx, dy));
        } else {
            if (r.top() > growsDownTo)
                r.translate(dx / 2, dy);
        }
        m_controls[i]->Widget()->setGeometry(r);
    }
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

}  // namespace fw::qt
