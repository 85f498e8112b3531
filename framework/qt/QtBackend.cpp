#include "framework/qt/QtBackend.h"

#include "framework/qt/DialogWindow.h"
#include "framework/qt/Encoding.h"
#include "framework/qt/MimeTypes.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QStringDecoder>
#include <QWidget>

namespace fw::qt {

namespace {

constexpr qint64 kMaxSkinBytes = 256 * 1024;

// Collects the toolkit's complaints while a style sheet is tried out.
QStringList* g_styleWarnings = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void CollectStyleWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_styleWarnings && type == QtWarningMsg) {
        g_styleWarnings->append(message);
        return;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

bool StyleSheetParses(const QString& sheet)
{
    QStringList warnings;
    g_styleWarnings = &warnings;
    g_previousHandler = qInstallMessageHandler(CollectStyleWarnings);
    {
        QWidget probe;
        probe.setStyleSheet(sheet);
        probe.ensurePolished();
    }
    qInstallMessageHandler(g_previousHandler);
    g_styleWarnings = nullptr;
    return warnings.isEmpty();
}

}  // namespace

QtBackend::QtBackend() = default;
QtBackend::~QtBackend() = default;

std::unique_ptr<DialogPeer> QtBackend::CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, DialogPeer* owner)
{
    return std::make_unique<DialogWindow>(dialog, tmpl, dynamic_cast<DialogWindow*>(owner));
}

int QtBackend::MessageBox(DialogPeer* owner, const CString& text, const CString& caption, UINT type)
{
    const QMessageBox::Icon icon = (type & 0x00F0) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon;
    QMessageBox box(icon, ToQString(caption), ToQString(text), QMessageBox::Ok, dynamic_cast<DialogWindow*>(owner));
    box.setObjectName(QStringLiteral("messagebox"));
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
    m_pending = std::make_unique<QMimeData>();
}

void QtBackend::SetClipboardText(const CString& text)
{
    if (!m_clipboardOpen)
        return;
    if (!m_pending)
        m_pending = std::make_unique<QMimeData>();
    m_pending->setText(ToQString(text));
    const std::string gbk = Utf8ToGbk(text.str());
    m_pending->setData(QString::fromLatin1(kMimeTextGbk), QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size())));
}

void QtBackend::CloseClipboard()
{
    if (!m_clipboardOpen)
        return;
    m_clipboardOpen = false;
    if (m_pending)
        QGuiApplication::clipboard()->setMimeData(m_pending.release());
}

QStringList QtBackend::SkinSearchPaths(const QString& fileName) const
{
    const QString dir = QCoreApplication::applicationDirPath();
    return {QDir(dir).filePath(fileName), QDir(dir).filePath(QStringLiteral("../share/quenlar/") + fileName)};
}

QString QtBackend::ReadSkin(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSkinBytes)
        return {};
    const QByteArray bytes = file.read(kMaxSkinBytes + 1);
    if (bytes.isEmpty() || bytes.size() > kMaxSkinBytes || bytes.contains('\0'))
        return {};
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString sheet = decode(bytes);
    if (decode.hasError() || sheet.trimmed().isEmpty() || !StyleSheetParses(sheet))
        return {};
    return sheet;
}

void QtBackend::StartSkin(const char* skinFile)
{
    for (const QString& path : SkinSearchPaths(QString::fromUtf8(skinFile))) {
        if (!QFileInfo(path).isFile())
            continue;
        const QString sheet = ReadSkin(path);
        if (!sheet.isEmpty()) {
            m_appliedSkin = sheet;
            qApp->setStyleSheet(sheet);
        }
        return;  // the first file found decides, usable or not
    }
}

void QtBackend::StopSkin()
{
    if (!m_appliedSkin.isEmpty() && qApp)
        qApp->setStyleSheet(QString());
    m_appliedSkin.clear();
}

}  // namespace fw::qt
