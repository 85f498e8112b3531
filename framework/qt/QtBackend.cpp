/*
 * Creates dialog windows and message boxes, hands text to the clipboard, and applies or removes a
 * skin. A clipboard copy is staged: OpenClipboard starts it, EmptyClipboard and SetClipboardText
 * change only m_pending, and CloseClipboard puts the result on the system clipboard and reports
 * whether it stayed there. The skin calls share m_saved, the palettes to put back when the skin
 * goes.
 */
#include "framework/qt/QtBackend.h"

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

#include <algorithm>

namespace fw::qt {

QtBackend::QtBackend() = default;
QtBackend::~QtBackend() = default;

std::unique_ptr<DialogPeer> QtBackend::CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, DialogPeer* owner)
{
    return std::make_unique<DialogWindow>(dialog, tmpl, dynamic_cast<DialogWindow*>(owner));
}

int QtBackend::MessageBox(DialogPeer* owner, const CString& text, const CString& caption, UINT type)
{
    // The mask keeps only the icon bits of `type`; its button bits have no effect, as the box
    // offers OK alone and IDOK comes back however it is closed.
    const QMessageBox::Icon icon = (type & 0x00F0) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon;
    QMessageBox box(icon, ToQString(caption), ToQString(text), QMessageBox::Ok, dynamic_cast<DialogWindow*>(owner));
    box.setObjectName(QStringLiteral("messagebox"));
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.exec();
    return IDOK;
}

CString QtBackend::ExecutableName() const
{
    return FromQString(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

bool QtBackend::OpenClipboard()
{
    if (!m_clipboardAvailable || m_clipboardOpen || !QGuiApplication::clipboard())
        return false;
    m_clipboardOpen = true;
    return true;
}

void QtBackend::EmptyClipboard()
{
    if (!m_clipboardOpen)
        return;
    // An empty Copy differs from no Copy: closing now hands over data without formats, which
    // clears the clipboard, while an unset m_pending leaves it untouched.
    m_pending = Copy{};
}

void QtBackend::SetClipboardText(const CString& text)
{
    if (!m_clipboardOpen)
        return;
    if (!m_pending)
        m_pending = Copy{};
    m_pending->text = ToQString(text);
    const std::string gbk = Utf8ToGbk(text.str());
    m_pending->gbk = QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size()));
    m_pending->hasText = true;
}

std::unique_ptr<QMimeData> QtBackend::MimeDataOf(const Copy& copy) const
{
    auto data = std::make_unique<QMimeData>();
    if (copy.hasText) {
        data->setText(copy.text);
        data->setData(QString::fromLatin1(kMimeTextGbk), copy.gbk);
    }
    return data;
}

// The X server may give the clipboard to another program at the moment it is taken (the
// toolkit then only prints "Cannot set X11 selection owner"): the copy holds when this
// program owns the clipboard, or the clipboard offers the copy's text in both formats.
bool QtBackend::HoldsCopy(const Copy& copy)
{
    if (m_refusals > 0) {
        --m_refusals;
        return false;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->ownsClipboard())
        return true;
    const QMimeData* now = clipboard->mimeData();
    // A cleared clipboard has no text to compare, so the copy holds when no format is on offer.
    if (!copy.hasText)
        return now && now->formats().isEmpty();
    return now && now->text() == copy.text && now->data(QString::fromLatin1(kMimeTextGbk)) == copy.gbk;
}

bool QtBackend::CloseClipboard()
{
    if (!m_clipboardOpen)
        return false;
    m_clipboardOpen = false;
    if (!m_pending)
        return true;
    const Copy copy = std::move(*m_pending);
    // Moving out of an optional leaves it engaged, so it is reset here; otherwise the next session
    // would start with a leftover copy.
    m_pending.reset();
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The clipboard takes ownership of the data, so the second attempt needs a fresh object.
        // With one refusal set, the first round fails and the second is checked for real; with
        // two, the result is false.
        QGuiApplication::clipboard()->setMimeData(MimeDataOf(copy).release());
        if (HoldsCopy(copy))
            return true;
    }
    return false;
}

QStringList QtBackend::SkinSearchPaths(const QString& fileName) const
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString name = Settings().name;
    if (name.isEmpty())
        return {QDir(dir).filePath(fileName)};
    return {QDir(dir).filePath(fileName), QDir(dir).filePath(QStringLiteral("../share/") + name + u'/' + fileName)};
}

void QtBackend::StartSkin(const char* skinFile)
{
    // The old skin goes first, so that the new one is read against, and later restored to, the
    // unskinned palettes.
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
    const QList<uint> chars = ToQString(text).toUcs4();
    return std::all_of(chars.begin(), chars.end(), [&](uint c) {
        // ASCII and spaces pass without a lookup. The text is in UCS-4, so a character above
        // U+FFFF is tested as one value and not as two surrogates.
        return c < 0x80 || QChar::isSpace(c) || metrics.inFontUcs4(c);
    });
}

void QtBackend::StopSkin()
{
    // Without an application object there are no palettes to restore; the saved ones are then just
    // dropped.
    if (m_saved && qApp)
        RestorePalettes(*m_saved);
    m_saved.reset();
}

}  // namespace fw::qt
