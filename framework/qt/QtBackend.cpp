#include "framework/qt/QtBackend.h"

#include "framework/qt/DialogWindow.h"
#include "framework/qt/Encoding.h"
#include "framework/qt/MimeTypes.h"
#include "framework/qt/Skin.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>

namespace fw::qt {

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

void QtBackend::StartSkin(const char* skinFile)
{
    StopSkin();
    for (const QString& path : SkinSearchPaths(QString::fromUtf8(skinFile))) {
        if (!QFileInfo(path).isFile())
            continue;
        if (const std::optional<Skin> skin = ReadSkin(path, QApplication::palette()))
            m_saved = ApplySkin(*skin);
        return;  // the first file found decides, usable or not
    }
}

void QtBackend::StopSkin()
{
    if (m_saved && qApp)
        RestorePalettes(*m_saved);
    m_saved.reset();
}

}  // namespace fw::qt
