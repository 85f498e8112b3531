// The whole program driving itself once through every menu command, for a memory checker:
// the real start-up (toolkit, fonts, backend, skin, main window), each command picked from
// the menu in menu order, each dialog it opens ended with Esc, the About box, a copy, and
// the exit command. A test build only: the program itself takes no such mode.
// Exit status 0 when every window opened as expected.
#include "app/GeneratorApp.h"
#include "app/GeneratorDlg.h"
#include "app/ToolkitSettings.h"
#include "framework/qt/Application.h"
#include "framework/qt/DialogWindow.h"
#include "res/Resources.h"
#include "tests/harness/Driver.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include <cstdio>
#include <vector>

namespace {

using harness::Window;

// Every leaf of the menu bar but the exit command, in menu order.
void Leaves(const QList<QAction*>& actions, std::vector<QString> path, std::vector<std::vector<QString>>& out)
{
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        path.push_back(a->text());
        if (a->menu())
            Leaves(a->menu()->actions(), path, out);
        else if (path.back() != QStringLiteral("退出(&X)"))
            out.push_back(path);
        path.pop_back();
    }
}

class Walkthrough : public CGeneratorApp {
public:
    BOOL InitInstance() override
    {
        harness::Driver driver;
        std::size_t commands = 0;
        bool picked = true;
        int dialogs = 0;
        // Whatever window a command opens is ended with Esc; a script not taken by one
        // command waits for the next.
        const auto escape = [&dialogs](Window& w) {
            ++dialogs;
            w.Key(0, Qt::Key_Escape);
        };
        driver.Expect(shell_ids::main_window::kTemplate, [&](Window& w) {
            std::vector<std::vector<QString>> leaves;
            Leaves(w.Dialog()->MenuBar()->actions(), {}, leaves);
            commands = leaves.size();
            for (const auto& path : leaves) {
                if (driver.Pending() == 0)
                    driver.Expect(harness::kAnyWindow, escape);
                picked = w.Menu(path) && picked;
            }
            w.Click(shell_ids::main_window::kCopy);
            if (driver.Pending() == 0)
                driver.Expect(harness::kAnyWindow, escape);
            picked = w.SystemMenu(QStringLiteral("关于 Quenlar(&A)...")) && picked;
            picked = w.Menu({"文件", "退出(&X)"}) && picked;
        });

        const BOOL result = CGeneratorApp::InitInstance();

        for (const std::string& p : driver.Problems())
            std::fprintf(stderr, "walkthrough: %s\n", p.c_str());
        // The menu has 41 commands besides the exit; the About box is one more window.
        m_ok = driver.Problems().empty() && picked && commands == 41 && dialogs >= 1;
        std::printf("walkthrough: %zu commands, %d dialogs ended with Esc, %s\n", commands, dialogs,
                    m_ok ? "ok" : "FAILED");
        return result;
    }

    bool m_ok = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Walkthrough app;
    const int code = fw::qt::RunApplication(app, argc, argv, ProgramToolkitSettings());
    return app.m_ok ? code : 1;
}
