// Start-up on Qt: the application object, fonts, style, translations and the toolkit backend.
#pragma once

#include <memory>

class CWinApp;
class QApplication;

namespace fw::qt {

// The toolkit as every program of ours starts it, the program itself, the tests, the fuzz
// targets and the benches alike: the application object and its settings, then the fonts,
// the dialog style, the toolkit's Chinese translations, the accessible objects and the
// backend. One per process; `argc` and `argv` must outlive it.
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

}  // namespace fw::qt
