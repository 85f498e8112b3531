#include "framework/qt/DialogWindow.h"

#include "framework/Dialog.h"
#include "framework/qt/Accessibility.h"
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
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <climits>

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

// Dialogs ask the window manager for a title and a close button only; the main window may
// also be minimised and maximised.
Qt::WindowFlags FlagsFor(const DialogTemplate& t)
{
    if (t.appWindow)
        return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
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
    FollowMenus(m_menuBar);
}

void DialogWindow::BuildControls()
{
    const int top = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    const std::vector<ControlNaming>& naming = NamingOf(m_template);
    QButtonGroup* radioGroup = nullptr;
    int radioGroups = 0;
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
        m_placed.push_back(geometry);

        const ControlNaming& named = naming[m_controls.size()];
        if (!named.name.empty())
            w->setAccessibleName(QString::fromStdString(named.name));
        if (!named.description.empty())
            w->setAccessibleDescription(QString::fromStdString(named.description));

        if (t.style & kGroup)
            radioGroup = nullptr;
        if (t.kind == ControlKind::RadioButton) {
            if (!radioGroup) {
                radioGroup = new QButtonGroup(this);
                radioGroup->setExclusive(true);
                ++radioGroups;
            }
            auto* button = static_cast<ButtonControl*>(control.get());
            radioGroup->addButton(button->Button());
            button->SetGroup(radioGroup);
            button->Button()->installEventFilter(this);  // the arrow keys (eventFilter)
            m_radioGroup.push_back(radioGroups);
        } else {
            m_radioGroup.push_back(-1);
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

    // A label placed across a group box's frame line is drawn on the dialog's ground, so the
    // line does not run through its text (as the box's title breaks the line).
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

int DialogWindow::TextWidthNeeded(const ControlTemplate& t, QWidget* w)
{
    const QFontMetrics fm(w->font());
    const QString text = Text(t.text);
    // As shown: a single '&' marks the next character, "&&" shows one.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && !(t.style & kNoPrefix)) {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                ++i;
            else
                continue;
        }
        shown += text[i];
    }
    switch (t.kind) {
    case ControlKind::Static:
        return shown.isEmpty() ? 0 : fm.horizontalAdvance(shown);
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        // The box, the gap and the template's text (the shown one may be cut short).
        if (text.isEmpty())
            return 0;
        const bool radio = t.kind == ControlKind::RadioButton;
        QStyle* style = w->style();
        const int box = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w);
        const int gap = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        return box + gap + style->itemTextRect(fm, QRect(), Qt::TextShowMnemonic, false, text).width();
    }
    case ControlKind::PushButton: {
        if (shown.isEmpty())
            return 0;
        QStyleOptionButton option;
        option.initFrom(w);
        const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, w);
        return fm.horizontalAdvance(shown) + margin + 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w);
    }
    case ControlKind::GroupBox:
        return shown.isEmpty() ? 0 : fm.averageCharWidth() + fm.horizontalAdvance(shown) + 4;
    case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(w);
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        if (!widest)
            return 0;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, fm.height()), combo).width();
    }
    default:
        return 0;
    }
}

// A control whose text is wider than its rectangle grows to the right into the free space
// beside it: up to the next control on its rows, the frame of the group box it stands in,
// and the window's edge.
void DialogWindow::FitTexts()
{
    const int gap = std::max(1, m_units.x / 4);  // one dialog unit
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const ControlTemplate& t = m_controls[i]->Template();
        QWidget* w = m_controls[i]->Widget();
        const int needed = TextWidthNeeded(t, w);
        QRect r = m_placed[i];
        if (needed <= r.width())
            continue;
        int limit = m_templateSize.width() - gap;
        for (std::size_t j = 0; j < m_controls.size(); ++j) {
            if (j == i)
                continue;
            const QRect other = m_placed[j];
            if (other.top() > r.bottom() || other.bottom() < r.top())
                continue;
            if (m_controls[j]->Template().kind == ControlKind::GroupBox && other.contains(r)) {
                limit = std::min(limit, other.right() - 2 - gap);  // inside its frame
                continue;
            }
            if (other.left() > r.right() - 1)
                limit = std::min(limit, other.left() - gap);
            else if (m_controls[j]->Template().kind == ControlKind::GroupBox && other.right() > r.right() &&
                     !r.contains(other))
                limit = std::min(limit, other.right() - 2 - gap);  // a box this control crosses
        }
        const int width = std::max(r.width(), std::min(needed, limit - r.left() + 1));
        if (width != r.width()) {
            r.setWidth(width);
            m_placed[i] = r;
            w->setGeometry(r);
        }
        // A pixel or two is the blank a glyph carries at its right: nothing shows cut.
        constexpr int kGlyphBlank = 2;
        if (width + kGlyphBlank < needed && (t.kind == ControlKind::CheckBox || t.kind == ControlKind::RadioButton))
            ShowCut(*static_cast<ButtonControl*>(m_controls[i].get()), needed - width);
    }
}

// A button text that still does not fit ends in an ellipsis, so that what shows is not
// taken for the whole; the whole text stays its accessible name and its tool tip.
void DialogWindow::ShowCut(ButtonControl& control, int missing)
{
    QAbstractButton* button = control.Button();
    const QString whole = button->text();
    const QFontMetrics fm(button->font());
    const int room = fm.horizontalAdvance(whole) - missing;
    button->setText(fm.elidedText(whole, Qt::ElideRight, room, Qt::TextShowMnemonic));
    if (button->accessibleName().isEmpty())
        button->setAccessibleName(QString::fromStdString(ReadableText(whole.toStdString())));
    button->setToolTip(whole);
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

void DialogWindow::AnnounceStatus(const CString& text)
{
    if (!m_notice)
        m_notice = new StatusNotice(this);
    m_notice->Tell(ToQString(text));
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
    if (e->type() == QEvent::KeyPress && qobject_cast<QRadioButton*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const bool back = key->key() == Qt::Key_Up || key->key() == Qt::Key_Left;
        const bool on = key->key() == Qt::Key_Down || key->key() == Qt::Key_Right;
        const int at = IndexOf(static_cast<QWidget*>(watched));
        if ((back || on) && !(key->modifiers() & ~Qt::KeypadModifier) && at >= 0) {
            MoveInRadioGroup(static_cast<std::size_t>(at), on);
            return true;
        }
    }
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

bool DialogWindow::CanTakeFocus(std::size_t i) const
{
    const QWidget* w = m_controls[i]->Widget();
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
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
        const int i = from < 0 ? (next ? step - 1 : n - step) : ((from + (next ? step : -step)) % n + n) % n;
        const auto at = static_cast<std::size_t>(i);
        const int group = m_radioGroup[at];
        if (group >= 0) {
            if (group == fromGroup)
                continue;
            // The group is entered at its stop, from either side.
            bool groupHasStop = false;
            for (std::size_t g = 0; g < m_controls.size(); ++g)
                groupHasStop = groupHasStop || (m_radioGroup[g] == group && (m_controls[g]->Template().style & kTabStop));
            const int stop = groupHasStop ? GroupStop(group) : -1;
            if (stop < 0)
                continue;
            m_controls[static_cast<std::size_t>(stop)]->Widget()->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        if (!(m_controls[at]->Template().style & kTabStop) || !CanTakeFocus(at))
            continue;
        QWidget* w = m_controls[at]->Widget();
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (m_controls[at]->Template().kind == ControlKind::Edit && !(m_controls[at]->Template().style & kMultiLine))
            m_controls[at]->SelectAll();
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

// The arrow keys move through a radio group in template order, wrapping, and check the
// button they reach, as a click would.
void DialogWindow::MoveInRadioGroup(std::size_t from, bool forward)
{
    const int group = m_radioGroup[from];
    const int n = static_cast<int>(m_controls.size());
    for (int step = 1; step < n; ++step) {
        const auto i = static_cast<std::size_t>(((static_cast<int>(from) + (forward ? step : -step)) % n + n) % n);
        if (m_radioGroup[i] != group || !CanTakeFocus(i))
            continue;
        auto* button = static_cast<ButtonControl*>(m_controls[i].get())->Button();
        button->setFocus(Qt::OtherFocusReason);
        if (!button->isChecked())
            button->click();
        return;
    }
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
    if (m_template.appWindow && e->key() == Qt::Key_Escape && !e->modifiers()) {
        // The main window holds the output: Esc ends nothing here ("退出", the close box
        // and Alt+F4 do).
        e->accept();
        return;
    }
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
