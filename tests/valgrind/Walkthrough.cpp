// The whole program driving itself once through every menu command, for a memory checker:
// the real start-up (toolkit, fonts, backend, skin, main window), each command picked from
// the menu in menu order, each dialog it opens ended with Esc, the About box, a copy, and
// the exit command. A test build only: the program itself takes no such mode.
// Exit status 0 when every window opened as expected.
#include "app/GeneratorApp.h"
#include "app/GeneratorDlg.h"
#include "app/ProgramSettings.h"
#include "framework/Template.h"
#include "framework/qt/Application.h"
#include "framework/qt/DialogWindow.h"
#include "tests/harness/Driver.h"

#include <QString>

#include <cstdio>
#include <vector>

namespace {

using harness::Window;

// Every command of the registered menu but the exit command, in menu order.
void Commands(const std::vector<fw::MenuItem>& items, std::vector<int>& out)
{
    for (const fw::MenuItem& item : items) {
        Commands(item.children, out);
        if (item.id != 0 && item.id != ID_APP_EXIT)
            out.push_back(item.id);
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
            std::vector<int> ids;
            if (const fw::MenuTemplate* menu = fw::FindMenuTemplate(w.Dialog()->Template().menuId))
                Commands(menu->items, ids);
            commands = ids.size();
            for (int id : ids) {
                if (driver.Pending() == 0)
                    driver.Expect(harness::kAnyWindow, escape);
                picked = w.MenuCommand(id) && picked;
            }
            w.Click(shell_ids::main_window::kCopy);
            if (driver.Pending() == 0)
                driver.Expect(harness::kAnyWindow, escape);
            picked = w.SystemMenu(QStringLiteral("关于 Quenlar(&A)...")) && picked;
            picked = w.MenuCommand(ID_APP_EXIT) && picked;
        });

        const BOOL result = CGeneratorApp::InitInstance();

        for (const std::string& p : driver.Problems())
            std::fprintf(stderr, "walkthrough: %s\n", p.c_str());
        // The menu has 48 commands besides the exit; the About box is one more window.
        m_ok = driver.Problems().empty() && picked && commands == 48 && dialogs >= 1;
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
