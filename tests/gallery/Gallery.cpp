// Makes the pictures of the README's gallery (scripts/gallery.sh runs it under Xvfb): starts
// the program as it always starts, picks commands from its menu and fills the SELECT builder
// as a user would, photographs the main window showing the statement with ImageMagick's
// import, and writes the texts of three page snippets for the browser to render.
//   quenlar-gallery OUTDIR   writes OUTDIR/main-window.png and OUTDIR/<snippet>.txt
#include "app/GeneratorApp.h"
#include "app/GeneratorDlg.h"
#include "app/ProgramSettings.h"
#include "framework/qt/Application.h"
#include "framework/qt/DialogWindow.h"
#include "tests/harness/Commands.h"
#include "tests/engines/Engines.h"
#include "tests/harness/Driver.h"

#include <QTest>

#include <cstdio>

namespace {

using namespace steps;

class GalleryApp : public CGeneratorApp {
public:
    explicit GalleryApp(QString out) : m_out(std::move(out)) {}

    BOOL InitInstance() override
    {
        harness::Driver driver;
        Windows windows;
        // Who earns more than the average, with their department.
        AppendSelect({{{"e.name", "姓名"}, {"d.name", "部门"}, {"e.salary"}},
                      {{"emp", "e"}, {"dept", "d"}},
                      {Compare("e.dept", "=", "d.id"), Compare("e.salary", ">", Query{{{"avg(salary)"}}, {{"emp"}}})}},
                     windows);
        driver.Expect(shell_ids::main_window::kTemplate, [&](harness::Window& w) { Photograph(w); });
        for (auto& [id, script] : windows)
            driver.Expect(id, std::move(script));
        CGeneratorApp::InitInstance();
        m_ok = m_ok && driver.Problems().empty() && driver.Pending() == 0;
        for (const std::string& p : driver.Problems())
            std::fprintf(stderr, "%s\n", p.c_str());
        return FALSE;
    }

    int ExitInstance() override { return CGeneratorApp::ExitInstance() == 0 && m_ok ? 0 : 1; }

private:
    void Photograph(harness::Window& w)
    {
        auto* main = static_cast<CGeneratorDlg*>(m_pMainWnd);
        const std::pair<const char*, int> snippets[] = {
            {"six-style-time", shell_ids::cmd::kSixStyleTime},
            {"chinese-date", shell_ids::cmd::kChineseDate},
            {"full-screen", shell_ids::cmd::kFullScreen},
        };
        for (const auto& [name, command] : snippets) {
            m_ok = m_ok && w.MenuCommand(command);
            engines::WriteFile(m_out + "/" + name + ".txt", main->Output().str());
        }
        m_ok = m_ok && w.MenuCommand(shell_ids::cmd::kSqlSelect);
        QTest::qWait(500);  // the pane repainted
        const engines::Run shot = engines::RunProgram(
            "import", {"-window", QString::number(w.Dialog()->winId()), m_out + "/main-window.png"});
        if (shot.exitCode != 0) {
            std::fprintf(stderr, "import: %s\n", shot.err.c_str());
            m_ok = false;
        }
        w.Close();
    }

    QString m_out;
    bool m_ok = true;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    GalleryApp app(QString::fromLocal8Bit(argv[1]));
    return fw::qt::RunApplication(app, argc, argv, ProgramToolkitSettings());
}
