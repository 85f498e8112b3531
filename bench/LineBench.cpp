// One 10 MB line in the main window's output box, against the same size in 20-byte lines and
// against a plain QPlainTextEdit doing the same (the floor). Under X (scripts/bench.sh starts
// Xvfb): a thread on its own X connection pings the window every 10 ms, as a window manager
// does (_NET_WM_PING), from the text shown to the end of the run; the longest answer is the
// run's worst stall.
//
// Each step runs until the event loop is idle: the text shown, the caret to the end
// (Ctrl+End), a key typed there, a page up, Shift+Home, all selected and copied (Ctrl+A,
// Ctrl+C; the clipboard's text is checked), then a second of idling. And OK in the name field
// of 创建数据库 holding the 10 MB (compose, close, the statement shown in the box), one line
// against 20-byte lines. Medians of QUENLAR_BENCH_RUNS runs (3 by default).
#include "app/GeneratorDlg.h"
#include "app/ProgramSettings.h"
#include "app/Resources.h"
#include "app/ShellIds.h"
#include "framework/Platform.h"
#include "framework/qt/Application.h"
#include "framework/qt/EditControls.h"
#include "framework/qt/Encoding.h"
#include "sql/CreateDatabaseDlg.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "bench/BenchCommon.h"
#include "bench/Ping.h"
#include "bench/RunEvents.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

using bench::Median;
using bench::MsFromTrimmed;
using bench::Settle;

constexpr std::size_t kBytes = 10u * 1024 * 1024;
constexpr char kLongPiece[] = "客户数据_custo, ";   // 20 bytes
constexpr char kShortLine[] = "客户数据_custo\r\n";  // 20 bytes

struct Steps {
    std::vector<double> show, end, key, pageUp, shiftHome, selectAll, copy, idle, ping;
};

class OutputWindow : public CGeneratorDlg {
public:
    using CGeneratorDlg::ShowOutput;
};

// The steps in `box`, the text shown by `show`.
bool RunSteps(QWidget* box, const std::function<void()>& show, qsizetype expectedLength, Steps& steps)
{
    box->setFocus(Qt::OtherFocusReason);
    bench::RunEventsFor(200);  // mapped and painted
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    steps.show.push_back(MsFromTrimmed([&] {
        show();
        Settle();
    }));
    std::unique_ptr<bench::Pinger> pinger;
    if (x11)
        pinger = std::make_unique<bench::Pinger>(static_cast<xcb_window_t>(box->window()->winId()));
    bench::RunEventsFor(50);
    const auto key = [&](std::vector<double>& into, Qt::Key k, Qt::KeyboardModifiers m) {
        into.push_back(MsFromTrimmed([&] {
            QTest::keyClick(box, k, m);
            Settle();
        }));
    };
    key(steps.end, Qt::Key_End, Qt::ControlModifier);
    key(steps.key, Qt::Key_X, Qt::NoModifier);
    key(steps.pageUp, Qt::Key_PageUp, Qt::NoModifier);
    key(steps.shiftHome, Qt::Key_Home, Qt::ShiftModifier);
    key(steps.selectAll, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->clear();
    key(steps.copy, Qt::Key_C, Qt::ControlModifier);
    const bool copied = QGuiApplication::clipboard()->text().size() == expectedLength + 1;
    steps.idle.push_back(MsFromTrimmed([] { bench::RunEventsFor(1000); }));
    if (pinger)
        steps.ping.push_back(pinger->Stop().longestMs);
    return copied;
}

bool RunOurs(const CString& text, qsizetype length, Steps& steps)
{
    OutputWindow main;
    harness::Driver driver;
    bool right = false;
    driver.Expect(shell_ids::main_window::kTemplate, [&](harness::Window& w) {
        right = RunSteps(w.Widget(shell_ids::main_window::kOutput), [&] { main.ShowOutput(text); }, length, steps);
        w.Close();
    });
    main.DoModal();
    return right && driver.Unmatched().empty();
}

bool RunFloor(const QString& text, Steps& steps)
{
    QDialog dialog;
    auto* edit = new QPlainTextEdit(&dialog);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setGeometry(10, 20, 460, 240);
    dialog.resize(480, 321);
    dialog.show();
    return RunSteps(edit, [&] { edit->setPlainText(text); }, text.size(), steps);
}

// OK in 创建数据库 with `name` in its name field, until the statement is shown in the box.
double RunOk(const CString& name, bool& right)
{
    namespace ids = sql_ids::create_database;
    OutputWindow main;
    harness::Driver driver;
    double ms = 0;
    driver.Expect(shell_ids::main_window::kTemplate, [&](harness::Window& main_w) {
        CCreateDatabaseDlg dlg;
        QElapsedTimer t;
        driver.Expect(ids::kTemplate, [&](harness::Window& w) {
            static_cast<fw::qt::FieldEdit*>(w.Widget(ids::kDatabaseName))->SetWhole(fw::qt::ToQString(name));
            Settle();
            malloc_trim(0);
            t.start();
            w.Ok();
        });
        right = dlg.DoModal() == IDOK && right;
        main.ShowOutput(dlg.Composed());
        Settle();
        ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        right = right && main.Output().GetLength() == name.GetLength() + 17;
        main_w.Close();
    });
    main.DoModal();
    right = right && driver.Unmatched().empty();
    return ms;
}

CString Repeated(const char* piece)
{
    std::string bytes;
    bytes.reserve(kBytes + 64);
    while (bytes.size() < kBytes)
        bytes += piece;
    return CString(std::move(bytes));
}

void Row(const char* name, const std::vector<double>& ours, const std::vector<double>& floor,
         const std::vector<double>& oursShort)
{
    std::printf("%-30s %12.1f %12.1f %12.1f\n", name, Median(ours), Median(floor), Median(oursShort));
}

}  // namespace

int main(int argc, char** argv)
{
    fw::qt::Toolkit toolkit(argc, argv, ProgramToolkitSettings());
    resources::Register();
    fw::SkinStart(0, 0, "corona.uskn");
    const int runs = std::max(
        1, qEnvironmentVariableIsSet("QUENLAR_BENCH_RUNS") ? qEnvironmentVariableIntValue("QUENLAR_BENCH_RUNS") : 3);

    const CString longText = Repeated(kLongPiece), shortText = Repeated(kShortLine);
    const QString longQ = fw::qt::ToQString(longText);
    QString shortQ = fw::qt::ToQString(shortText);
    shortQ.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Steps ours, floor, oursShort;
    std::vector<double> okLong, okShort;
    bool right = true;
    for (int i = 0; i < runs; ++i) {
        right = RunOurs(longText, longQ.size(), ours) && right;
        right = RunFloor(longQ, floor) && right;
        right = RunOurs(shortText, shortQ.size(), oursShort) && right;
        okLong.push_back(RunOk(Repeated(kLongPiece), right));
        okShort.push_back(RunOk(Repeated(kShortLine), right));
    }
    std::printf("\nOne 10 MB line in the output box (%d bytes, %lld characters), medians of %d runs, ms\n",
                longText.GetLength(), static_cast<long long>(longQ.size()), runs);
    std::printf("%-30s %12s %12s %12s\n", "step", "ours", "floor", "ours, lines");
    Row("shown", ours.show, floor.show, oursShort.show);
    Row("caret to the end (Ctrl+End)", ours.end, floor.end, oursShort.end);
    Row("a key typed", ours.key, floor.key, oursShort.key);
    Row("page up", ours.pageUp, floor.pageUp, oursShort.pageUp);
    Row("Shift+Home", ours.shiftHome, floor.shiftHome, oursShort.shiftHome);
    Row("select all (Ctrl+A)", ours.selectAll, floor.selectAll, oursShort.selectAll);
    Row("copy (Ctrl+C, all selected)", ours.copy, floor.copy, oursShort.copy);
    Row("a second idle", ours.idle, floor.idle, oursShort.idle);
    if (!ours.ping.empty())
        Row("longest ping answer", ours.ping, floor.ping, oursShort.ping);
    const double keysWorst = std::max({Median(ours.end), Median(ours.key), Median(ours.pageUp), Median(ours.shiftHome),
                                       Median(ours.selectAll), Median(ours.copy), ours.ping.empty() ? 0.0 : Median(ours.ping)});
    std::printf("every key and ping of the one line within 50 ms: %.1f ms %s\n", keysWorst,
                keysWorst <= 50 ? "ok" : "MISSED");
    const double ratio = Median(okLong) / Median(okShort);
    std::printf("OK in 创建数据库, shown: one line %.1f ms, 20-byte lines %.1f ms, ratio %.2f <= 2 %s\n",
                Median(okLong), Median(okShort), ratio, ratio <= 2 ? "ok" : "MISSED");
    fw::SkinStop();
    if (!right)
        std::printf("FAILED: a copy or a statement was not the text shown\n");
    return right ? 0 : 1;
}
