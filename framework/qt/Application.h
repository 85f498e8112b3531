// Start-up on Qt: the application object, fonts and the toolkit backend.
#pragma once

class CWinApp;

namespace fw::qt {

class QtBackend;

// Creates the toolkit, runs the application object's InitInstance and ExitInstance, and
// returns the process exit code.
int RunApplication(CWinApp& app, int argc, char** argv);

// Maps the template font faces to installed fonts; call once after the toolkit exists.
void InstallFontSubstitutes();

// The backend, installed for the life of the toolkit (tests install one too).
QtBackend& InstallBackend();

// Loads the toolkit's Chinese translations (Debian's qt6-translations-l10n).
void InstallTranslations();

// Everything the program sets up once the toolkit exists: fonts, the dialog style, the
// toolkit's translations, the accessible objects and the backend. The program, the tests,
// the fuzz targets and the benches all start this way.
QtBackend& StartToolkit();

}  // namespace fw::qt
