#include "framework/qt/Application.h"

#include "framework/Dialog.h"
#include "framework/qt/Accessibility.h"
#include "framework/qt/DialogStyle.h"
#include "framework/qt/QtBackend.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

namespace fw::qt {

namespace {

// Maps the template font faces to installed fonts.
void InstallFontSubstitutes()
{
    // Song/Ming-style CJK faces first, then any CJK face.
    static const QStringList song = {QStringLiteral("AR PL UMing CN"),  QStringLiteral("AR PL SungtiL GB"),
                                     QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC"),
                                     QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                                     QStringLiteral("Droid Sans Fallback")};
    QStringList installed;
    const QStringList families = QFontDatabase::families();
    for (const QString& f : song)
        if (families.contains(f))
            installed << f;
    if (installed.isEmpty())
        return;
    QFont::insertSubstitutions(QStringLiteral("宋体"), installed);
    // Menus and message boxes in the dialogs' face, at the size the templates' desktop gives
    // them: one face throughout, and starting does not look up a second face's fallbacks.
    QFont system(QStringLiteral("宋体"), 9);
    system.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(system);
}

void InstallTranslations()
{
    // The toolkit's own texts (standard buttons, an edit box's context menu) in the
    // interface's language, whatever the user's locale.
    static QTranslator* translator = nullptr;
    if (translator)
        return;
    translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

// The backend, installed for the life of the toolkit.
void InstallBackend()
{
    static QtBackend backend;
    fw::SetBackend(&backend);
}

}  // namespace

Toolkit::Toolkit(int& argc, char** argv) : m_app(std::make_unique<QApplication>(argc, argv))
{
    QApplication::setApplicationVersion(QStringLiteral(QUENLAR_VERSION));
    // Ties the windows to the installed desktop entry (window icon and name on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(QUENLAR_APP_ID));
    // Windows come and go inside modal loops; the application ends when its object says so.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes();
    InstallDialogStyle();
    InstallTranslations();
    InstallAccessibility();
    InstallBackend();
}

Toolkit::~Toolkit() = default;

int RunApplication(CWinApp& app, int argc, char** argv)
{
    Toolkit toolkit(argc, argv);
    if (app.InitInstance())
        QApplication::exec();
    return app.ExitInstance();
}

}  // namespace fw::qt
