// Start-up on Qt: the application object, fonts, style, translations and the toolkit backend.
#pragma once

#include "framework/qt/ToolkitSettings.h"

#include <memory>

class CWinApp;
class QApplication;

namespace fw::qt {

// The toolkit as every program of ours starts it, the program itself, the tests, the fuzz
// targets and the benches alike, with the program's settings: the application object and
// its names, then the fonts, the dialog style, the toolkit's translations, the accessible
// objects and the backend. One per process; `argc` and `argv` must outlive it.
class Toolkit {
public:
    Toolkit(int& argc, char** argv, const ToolkitSettings& settings);
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

private:
    std::unique_ptr<QApplication> m_app;
};

// Creates the toolkit, runs the application object's InitInstance and ExitInstance, and
// returns the process exit code.
int RunApplication(CWinApp& app, int argc, char** argv, const ToolkitSettings& settings);

}  // namespace fw::qt
