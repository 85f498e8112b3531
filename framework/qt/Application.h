// Start-up on Qt: the application object, fonts and the toolkit backend.
#pragma once

#include <memory>

class CWinApp;
class QApplication;

namespace fw::qt {

class QtBackend;

// The toolkit as every program of ours starts it, the program itself, the tests, the fuzz
// targets and the benches alike: the application object and its settings, then everything
// StartToolkit sets up. One per process; `argc` and `argv` must outlive it.
class Toolkit {
public:
    Toolkit(int& argc, char** argv);
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

private:
    std::unique_ptr<QApplication> m_app;
};

// Creates the toolkit, runs the application object's InitInstance and ExitInstance, and
// returns the process exit code.
int RunApplication(CWinApp& app, int argc, char** argv);

// Maps the template font faces to installed fonts; call once after the toolkit exists.
void InstallFontSubstitutes();

// The backend, installed for the life of the toolkit (tests install one too).
QtBackend& InstallBackend();

// Loads the toolkit's Chinese translations (Debian's qt6-translations-l10n).
void InstallTranslations();

// Everything set up once the application object exists: fonts, the dialog style, the
// toolkit's translations, the accessible objects and the backend (part of Toolkit).
QtBackend& StartToolkit();

}  // namespace fw::qt
