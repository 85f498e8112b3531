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

}  // namespace fw::qt
