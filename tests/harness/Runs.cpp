/*
 * Shows a dialog or the main window modally while a Driver plays scripts on whatever opens, then
 * reports leftovers as test failures. The scripts are queued before DoModal, which returns when
 * the window has ended.
 */
#include "tests/harness/Runs.h"

#include "app/GeneratorDlg.h"
#include "app/Resources.h"

#include "tests/harness/DriverTest.h"

#include <gtest/gtest.h>

namespace harness {

int RunDialog(CDialog& dlg, Windows windows)
{
    Driver driver;
    for (auto& [id, script] : windows)
        driver.Expect(id, std::move(script));
    const int result = dlg.DoModal();
    ExpectAllMatched(driver);
    return result;
}

Session RunSession(std::vector<Command> commands)
{
    constexpr int kOutput = shell_ids::main_window::kOutput;
    CGeneratorDlg dlg;
    Driver driver;
    Session s;
    driver.Expect(shell_ids::main_window::kTemplate, [&](Window& w) {
        for (const Command& c : commands) {
            EXPECT_TRUE(w.MenuCommand(c.id)) << "command " << c.id;
            s.output.push_back(dlg.Output().str());
            s.shown.push_back(w.Text(kOutput).str());
        }
        w.Close();
    });
    // The main window opens first and its script picks the commands, so their windows follow in
    // command order; moving them out leaves the ids that script reads.
    for (Command& c : commands)
        for (auto& [id, script] : c.windows)
            driver.Expect(id, std::move(script));
    dlg.DoModal();
    ExpectAllMatched(driver);
    return s;
}

std::string RunOne(Command command)
{
    const Session s = RunSession({std::move(command)});
    EXPECT_EQ(s.shown.at(0), s.output.at(0));
    return s.output.at(0);
}

}  // namespace harness
