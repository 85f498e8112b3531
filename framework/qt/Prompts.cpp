// The file chooser, the choice box and the wait with its progress box.
#include "framework/qt/DialogWindow.h"
#include "framework/qt/Encoding.h"
#include "framework/qt/QtBackend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace fw::qt {

namespace {

QWidget* OwnerWidget(DialogPeer* owner)
{
    return dynamic_cast<DialogWindow*>(owner);
}

// A box of the program's look: a title and a close button, no context help.
void StyleBox(QMessageBox& box, const char* name)
{
    box.setObjectName(QLatin1String(name));
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// While a wait runs, the windows under it take no input but the progress box's: a second OK,
// an Esc or a close would run the dialog's handlers again inside the wait, or end the dialog
// under it. The progress box is modal once it shows; this holds the time before it does.
class InputHold : public QObject {
public:
    explicit InputHold(const QWidget& allowed) : m_allowed(allowed) { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        const auto* widget = qobject_cast<const QWidget*>(target);
        if (!widget && target->isWindowType())
            return false;  // the window system's object: its widget gets the event next
        if (widget && (widget == &m_allowed || m_allowed.isAncestorOf(widget)))
            return false;
        event->ignore();  // a close asked for is refused, not done
        return true;
    }

private:
    const QWidget& m_allowed;
};

}  // namespace

CString QtBackend::ChooseFileToOpen(DialogPeer* owner, const CString& title, const CString& current)
{
    const QString start = ToQString(current);
    QFileDialog chooser(OwnerWidget(owner), ToQString(title), start.isEmpty() ? QString() : QFileInfo(start).path());
    chooser.setObjectName(QStringLiteral("filechooser"));
    // The toolkit's own chooser: the same on every desktop, and one the tests can drive.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    if (!start.isEmpty())
        chooser.selectFile(start);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return {};
    return FromQString(chooser.selectedFiles().constFirst());
}

int QtBackend::AskChoice(DialogPeer* owner, const CString& text, const CString& caption,
                         const std::vector<CString>& buttons, UINT type)
{
    const QMessageBox::Icon icon = (type & 0x00F0) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon;
    QMessageBox box(icon, ToQString(caption), ToQString(text), QMessageBox::NoButton, OwnerWidget(owner));
    StyleBox(box, "messagebox");
    std::vector<QPushButton*> pressed;
    for (const CString& label : buttons)
        pressed.push_back(box.addButton(ToQString(label), QMessageBox::ActionRole));
    if (!pressed.empty()) {
        box.setDefaultButton(pressed.front());
        box.setEscapeButton(pressed.front());  // Esc and the close box take the first, the safe one
    }
    box.exec();
    for (std::size_t i = 0; i < pressed.size(); ++i)
        if (box.clickedButton() == pressed[i])
            return static_cast<int>(i);
    return -1;
}

bool QtBackend::Wait(DialogPeer* owner, const CString& text, const CString& caption, const CString& cancelLabel,
                     int delayMs, const std::function<void(std::function<void()> finish)>& start,
                     const std::function<void()>& cancel)
{
    // Outlives the wait: a finish that comes later finds it over and does nothing.
    struct State {
        QEventLoop loop;
        bool finished = false;
        bool over = false;
    };
    auto state = std::make_shared<State>();
    start([weak = std::weak_ptr<State>(state)] {
        const std::shared_ptr<State> s = weak.lock();
        if (!s || s->over)
            return;
        s->finished = true;
        s->loop.quit();
    });
    if (state->finished)
        return true;

    QMessageBox progress(QMessageBox::NoIcon, ToQString(caption), ToQString(text), QMessageBox::NoButton,
                         OwnerWidget(owner));
    StyleBox(progress, "progress");
    progress.setWindowModality(Qt::ApplicationModal);
    QPushButton* cancelButton = progress.addButton(ToQString(cancelLabel), QMessageBox::RejectRole);
    progress.setEscapeButton(cancelButton);
    const InputHold hold(progress);
    bool cancelled = false;
    QObject::connect(&progress, &QDialog::finished, &progress, [&] {
        cancelled = true;
        state->loop.quit();
    });
    QTimer shower;
    shower.setSingleShot(true);
    shower.setTimerType(Qt::PreciseTimer);
    QObject::connect(&shower, &QTimer::timeout, &progress, [&] {
        if (!state->finished)
            progress.show();
    });
    shower.start(delayMs);
    state->loop.exec();
    state->over = true;
    QObject::disconnect(&progress, &QDialog::finished, nullptr, nullptr);
    progress.hide();
    if (cancelled && !state->finished) {
        cancel();
        return false;
    }
    return true;
}

void QtBackend::SetCaption(DialogPeer& window, const CString& caption)
{
    if (auto* widget = dynamic_cast<DialogWindow*>(&window))
        widget->setWindowTitle(ToQString(caption));
}

}  // namespace fw::qt
