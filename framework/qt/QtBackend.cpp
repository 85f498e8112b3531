/*
 * Puts the toolkit's message boxes, clipboard, skin and font checks behind the backend interface.
 * A copy is built between OpenClipboard and CloseClipboard: the calls between them only fill
 * m_pending, and the close hands it to the toolkit and checks through HoldsCopy that it stayed
 * there. Reading runs the other way: ReadClipboardText answers at once when it can, and otherwise
 * leaves a SelectionRead on the event loop that calls back later and deletes itself. StartSkin and
 * StopSkin share m_saved, which holds what the applied skin replaced.
 */
#include "framework/qt/QtBackend.h"

#include "framework/qt/ClipboardRead.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/Encoding.h"
#include "framework/qt/MimeTypes.h"
#include "framework/qt/Skin.h"
#include "framework/qt/ToolkitSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace fw::qt {

QtBackend::QtBackend() = default;
QtBackend::~QtBackend() = default;

std::unique_ptr<DialogPeer> QtBackend::CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, DialogPeer* owner)
{
    // The cast gives null for a null owner or one that is not a DialogWindow, and the new window
    // then has no parent.
    return std::make_unique<DialogWindow>(dialog, tmpl, dynamic_cast<DialogWindow*>(owner));
}

int QtBackend::MessageBox(DialogPeer* owner, const CString& text, const CString& caption, UINT type)
{
    // The type also carries other bits, so the mask takes out the icon part before the comparison;
    // an icon other than the exclamation mark shows as none.
    const QMessageBox::Icon icon = (type & 0x00F0) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon;
    QMessageBox box(icon, ToQString(caption), ToQString(text), QMessageBox::Ok, dynamic_cast<DialogWindow*>(owner));
    box.setObjectName(QStringLiteral("messagebox"));
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.exec();
    // The result of exec() is not read: Esc and the close button count as OK too.
    return IDOK;
}

CString QtBackend::ExecutableName() const
{
    // Only the last suffix is dropped, so a program file "tool.v2.bin" gives "tool.v2".
    return FromQString(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

bool QtBackend::OpenClipboard()
{
    // A clipboard that is already open is refused, so opens do not nest and one close ends the one
    // open.
    if (!m_clipboardAvailable || m_clipboardOpen || !QGuiApplication::clipboard())
        return false;
    m_clipboardOpen = true;
    return true;
}

void QtBackend::EmptyClipboard()
{
    if (!m_clipboardOpen)
        return;
    // An empty Copy is not the same as no Copy: closing now hands over a clipboard without
    // formats, while closing with m_pending unset leaves the clipboard as it was.
    m_pending = Copy{};
}

void QtBackend::SetClipboardText(std::shared_ptr<const CString> text)
{
    if (!m_clipboardOpen)
        return;
    if (!m_pending)
        m_pending = Copy{};
    // The text is never left null here, because CopyData dereferences it. An empty text still sets
    // hasText, so it is offered as a text of no characters and not as an emptied clipboard.
    m_pending->text = text ? std::move(text) : std::make_shared<const CString>();
    m_pending->hasText = true;
}

namespace {

// A copy's text, each format converted when a client first asks for it, then kept.
class CopyData : public QMimeData {
public:
    // The text is shared with the copy's check of the hand-over, not copied for it.
    CopyData(std::shared_ptr<const CString> text, bool hasText) : m_text(std::move(text)), m_hasText(hasText) {}

    QStringList formats() const override
    {
        // No formats at all is also what HoldsCopy looks for when the copy was only emptied.
        if (!m_hasText)
            return {};
        return {QString::fromLatin1(kMimeTextPlain), QString::fromLatin1(kMimeTextGbk)};
    }
    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    // The toolkit asks for a QString when text() is called and for bytes when data() is called, so
    // plain text has two cached forms. An unknown format gives an invalid variant.
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        if (!m_hasText)
            return {};
        if (mimeType == QLatin1String(kMimeTextGbk)) {
            if (!m_gbk) {
                const std::string gbk = Utf8ToGbk(m_text->str());
                m_gbk = QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size()));
            }
            return *m_gbk;
        }
        if (mimeType != QLatin1String(kMimeTextPlain))
            return {};
        if (type.id() == QMetaType::QString) {
            if (!m_utf16)
                m_utf16 = ToQString(*m_text);
            return *m_utf16;
        }
        if (!m_utf8) {
            // The bytes as they are when they are UTF-8; else as the text copy reads them.
            const std::string& bytes = m_text->str();
            m_utf8 = IsUtf8(bytes) ? QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))
                                   : ToQString(*m_text).toUtf8();
        }
        return *m_utf8;
    }

private:
    std::shared_ptr<const CString> m_text;
    bool m_hasText;
    // Mutable because the const retrieveData fills them. An unset optional means not converted
    // yet, so a conversion with an empty result is kept as well and not repeated.
    mutable std::optional<QString> m_utf16;
    mutable std::optional<QByteArray> m_utf8, m_gbk;
};

}  // namespace

// The X server may give the clipboard to another program at the moment it is taken (the
// toolkit then only prints "Cannot set X11 selection owner"): the copy holds when this
// program owns the clipboard, or the clipboard offers the copy's text in both formats.
bool QtBackend::HoldsCopy(const std::shared_ptr<const CString>& text, bool hasText)
{
    // Each check uses up one refusal. With a count of 1 the first hand-over in CloseClipboard
    // fails and the second can hold; with 2 both fail and the close returns false.
    if (m_refusals > 0) {
        --m_refusals;
        return false;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->ownsClipboard())
        return true;
    const QMimeData* now = clipboard->mimeData();
    if (!hasText)
        return now && now->formats().isEmpty();
    // The expected values come from a second CopyData, so both sides of the comparison have been
    // through the same conversions.
    const CopyData expected(text, true);
    const QString gbk = QString::fromLatin1(kMimeTextGbk);
    return now && now->text() == expected.text() && now->data(gbk) == expected.data(gbk);
}

bool QtBackend::CloseClipboard()
{
    if (!m_clipboardOpen)
        return false;
    // Cleared before anything can fail, so that every way out leaves the clipboard closed and
    // ready for the next open.
    m_clipboardOpen = false;
    if (!m_pending)
        return true;
    // After EmptyClipboard alone the text is null; an empty string takes its place so that
    // CopyData has something to point to.
    const std::shared_ptr<const CString> text =
        m_pending->text ? std::move(m_pending->text) : std::make_shared<const CString>();
    const bool hasText = m_pending->hasText;
    m_pending.reset();
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The clipboard takes ownership of the object it is given, so each attempt needs a new
        // one; the text itself is shared between them.
        QGuiApplication::clipboard()->setMimeData(new CopyData(text, hasText));
        if (HoldsCopy(text, hasText))
            return true;
    }
    return false;
}

namespace {

// Waits for the server's reply. The 0 asks for the atom to be created if it does not exist; a
// failed request gives XCB_NONE. The reply comes from malloc and is released with free.
xcb_atom_t InternAtom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

// One request for a selection's text, on the toolkit's X connection with a window of its own,
// answered as its events come (ICCCM, with INCR for large texts): UTF8_STRING, else STRING.
class SelectionRead : public QObject, public QAbstractNativeEventFilter {
public:
    SelectionRead(xcb_connection_t* c, xcb_atom_t selection, QObject* context,
                  std::function<void(ClipboardText)> done)
        : m_c(c), m_selection(selection), m_context(context), m_done(std::move(done))
    {
        m_utf8 = InternAtom(m_c, "UTF8_STRING");
        m_incrAtom = InternAtom(m_c, "INCR");
        m_property = InternAtom(m_c, "_FW_QT_PASTE");
        // The property name is the same for every read, so it is this window that keeps two reads
        // apart. It is never mapped: it only receives the property and, through the event mask,
        // the news of its changes, which the INCR transfer depends on.
        m_window = xcb_generate_id(m_c);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { GiveUp(); });
        Ask(m_utf8);
    }
    ~SelectionRead() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        xcb_destroy_window(m_c, m_window);
        // Requests are buffered by xcb, so without the flush the window could stay until something
        // else is sent.
        xcb_flush(m_c);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // The object lives on until deleteLater takes effect, and events that arrive in between go
        // on to the toolkit.
        if (m_finished || eventType != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client, as a selection's answer is, and has
        // to be masked off for the type to match.
        switch (event->response_type & 0x7F) {
        case XCB_SELECTION_NOTIFY: {
            auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
            if (notify->requestor != m_window)
                return false;
            if (notify->property == XCB_NONE) {
                // A notification without a property is a refusal. Refused UTF8_STRING leads to a
                // second request for STRING; refused again, the read ends with an empty text,
                // which counts as an answer.
                if (m_target == m_utf8)
                    Ask(XCB_ATOM_STRING);
                else
                    Finish(QString());  // no text to give
                return true;
            }
            Take();
            return true;
        }
        case XCB_PROPERTY_NOTIFY: {
            auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (notify->window != m_window)
                return false;
            // Outside an INCR transfer the first value is announced by the selection event, so its
            // property event is swallowed without a read. Take's own deletion also raises an event
            // here, but with another state.
            if (m_incr && notify->atom == m_property && notify->state == XCB_PROPERTY_NEW_VALUE)
                Take();
            return true;
        }
        default:
            return false;
        }
    }

private:
    void Ask(xcb_atom_t target)
    {
        m_target = target;
        xcb_convert_selection(m_c, m_window, m_selection, target, m_property, XCB_CURRENT_TIME);
        xcb_flush(m_c);
        // The wait starts anew with each request and each piece, so it limits the silence between
        // two steps and not the whole transfer.
        m_timer.start(kPasteWaitMs);
    }

    // Reads the property and deletes it, which asks an INCR owner for its next piece.
    void Take()
    {
        // The length is counted in units of four bytes, hence the division: the value is asked for
        // whole in a single call.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4), nullptr);
        xcb_flush(m_c);
        if (!reply) {
            Finish(QString());
            return;
        }
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply));
        const int length = xcb_get_property_value_length(reply);
        const xcb_atom_t type = reply->type;
        // This first value only announces the transfer and holds no text, so it is not added to
        // m_data.
        if (!m_incr && type == m_incrAtom) {
            m_incr = true;  // the pieces follow as new values of the property
            m_timer.start(kPasteWaitMs);
        } else {
            m_data.append(bytes, length);
            // An ordinary value is complete at once; an INCR transfer ends with an empty piece.
            // Pieces "ab", "cd" and "" finish as "abcd". Decoding waits for the end because a
            // character of several bytes may be split between two pieces.
            if (!m_incr || length == 0)
                Finish(m_target == XCB_ATOM_STRING ? QString::fromLatin1(m_data) : QString::fromUtf8(m_data));
            else
                m_timer.start(kPasteWaitMs);
        }
        std::free(reply);
    }

    void Finish(const QString& text) { End(true, text); }
    void GiveUp() { End(false, {}); }
    // Both endings meet here, and m_finished lets only the first one call back. A read that timed
    // out passes a default ClipboardText, one that was answered passes its text even if empty.
    // Deletion is deferred since this runs inside the object's own event or timer handler.
    void End(bool answered, const QString& text)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_timer.stop();
        if (m_context)
            m_done(answered ? ClipboardText(text) : ClipboardText());
        deleteLater();
    }

    xcb_connection_t* m_c;
    xcb_atom_t m_selection;
    // Becomes null when the receiver is destroyed, and End then skips the callback.
    QPointer<QObject> m_context;
    std::function<void(ClipboardText)> m_done;
    xcb_atom_t m_utf8 = XCB_NONE, m_incrAtom = XCB_NONE, m_property = XCB_NONE, m_target = XCB_NONE;
    xcb_window_t m_window = XCB_NONE;
    QTimer m_timer;
    QByteArray m_data;
    bool m_incr = false;
    bool m_finished = false;
};

}  // namespace

// The callback may run before this returns or later from the event loop, so a caller has to be
// ready for both.
void ReadClipboardText(QClipboard::Mode mode, QObject* context, std::function<void(ClipboardText)> done)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const bool own = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    // Without an X connection, or when this program itself owns the selection, the toolkit has the
    // text and no request to another client is needed.
    if (!x11 || !x11->connection() || own) {
        done(clipboard->text(mode));
        return;
    }
    xcb_connection_t* c = x11->connection();
    const xcb_atom_t selection = mode == QClipboard::Clipboard ? InternAtom(c, "CLIPBOARD") : xcb_atom_t(XCB_ATOM_PRIMARY);
    // No owner: nothing to ask.
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    if (!owned) {
        done(QString());
        return;
    }
    // Nobody keeps the pointer: the object deletes itself in End, after an answer or when the wait
    // runs out.
    new SelectionRead(c, selection, context, std::move(done));
}

QStringList QtBackend::SkinSearchPaths(const QString& fileName) const
{
    // With the program in /opt/x/bin and the name "demo", the second path is
    // /opt/x/bin/../share/demo/ and the file name.
    const QString dir = QCoreApplication::applicationDirPath();
    const QString name = Settings().name;
    if (name.isEmpty())
        return {QDir(dir).filePath(fileName)};
    return {QDir(dir).filePath(fileName), QDir(dir).filePath(QStringLiteral("../share/") + name + u'/' + fileName)};
}

void QtBackend::StartSkin(const char* skinFile)
{
    // The previous skin comes off first, so that m_saved keeps the palettes from before any skin
    // and the new skin is not read against the old one's colours.
    StopSkin();
    for (const QString& path : SkinSearchPaths(QString::fromUtf8(skinFile))) {
        if (!QFileInfo(path).isFile())
            continue;
        if (const std::optional<Skin> skin = ReadSkin(path, QApplication::palette()))
            m_saved = ApplySkin(*skin);
        return;  // the first file found decides, usable or not
    }
}

bool QtBackend::FontsCanShow(const CString& text) const
{
    // The interface's face with its substitutes and the toolkit's fallbacks, as a label draws
    // the text; a character none of them holds shows as a box.
    const QFontMetrics metrics(QApplication::font());
    // Whole code points are tested, so a character outside the basic plane is looked up once and
    // not as two surrogate halves.
    const QList<uint> chars = ToQString(text).toUcs4();
    return std::all_of(chars.begin(), chars.end(), [&](uint c) {
        // ASCII and spaces pass without asking the font, and an empty text can always be shown.
        return c < 0x80 || QChar::isSpace(c) || metrics.inFontUcs4(c);
    });
}

void QtBackend::StopSkin()
{
    // Once the application object is gone there is nothing to restore to, and the saved palettes
    // are just dropped. The reset makes a second call harmless.
    if (m_saved && qApp)
        RestorePalettes(*m_saved);
    m_saved.reset();
}

}  // namespace fw::qt
