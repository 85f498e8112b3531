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

ToolkitSettings& Started()
{
    static ToolkitSettings settings;
    return settings;
}

// Maps the templates' face to the first of its substitutes that are installed.
void InstallFontSubstitutes(const ToolkitSettings& settings)
{
    QStringList installed;
    const QStringList families = QFontDatabase::families();
    for (const QString& f : settings.faceSubstitutes)
        if (families.contains(f))
            installed << f;
    if (installed.isEmpty())
        return;
    QFont::insertSubstitutions(settings.face, installed);
    // Menus and message boxes in the dialogs' face, at the size the templates' desktop gives
    // them: one face throughout, and starting does not look up a second face's fallbacks.
    QFont system(settings.face, settings.pointSize);
    system.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(system);
}

void InstallTranslations(const QString& language)
{
    // The toolkit's own texts (standard buttons, an edit box's context menu) in the
    // interface's language, whatever the user's locale.
    static QTranslator* translator = nullptr;
    if (translator || language.isEmpty())
        return;
    translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

void InstallNames(const ToolkitSettings& settings)
{
    if (!settings.name.isEmpty())
        QApplication::setApplicationName(settings.name);
    QApplication::setApplicationVersion(settings.version);
    // Ties the windows to the installed desktop entry (window icon and name on Wayland).
    QGuiApplication::setDesktopFileName(settings.applicationId);
}

// The backend, installed for the life of the toolkit.
void InstallBackend()
{
    static QtBackend backend;
    fw::SetBackend(&backend);
}

}  // namespace

const ToolkitSettings& Settings()
{
    return Started();
}

Toolkit::Toolkit(int& argc, char** argv, const ToolkitSettings& settings)
    : m_app(std::make_unique<QApplication>(argc, argv))
{
    Started() = settings;
    InstallNames(settings);
    // Windows come and go inside modal loops; the application ends when its object says so.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes(settings);
    InstallDialogStyle();
    InstallTranslations(settings.language);
    InstallAccessibility();
    InstallBackend();
}

Toolkit::~Toolkit() = default;

int RunApplication(CWinApp& app, int argc, char** argv, const ToolkitSettings& settings)
{
    Toolkit toolkit(argc, argv, settings);
    if (app.InitInstance())
        QApplication::exec();
    return app.ExitInstance();
}

}  // namespace fw::qt
