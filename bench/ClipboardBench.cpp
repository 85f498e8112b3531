// The clipboard under X (scripts/bench.sh starts Xvfb), against plain Qt doing the same.
//
// A paste from an owner that never answers (a stopped xclip holding the clipboard): Ctrl+V in
// the name field of the CREATE DATABASE builder and in the main window's output box, through
// the real windows, against a QLineEdit and a QPlainTextEdit. Each side runs as a process of
// its own (this program started again with --paste), in which a thread on its own X
// connection pings the window every 10 ms, as a window manager does (_NET_WM_PING), from just
// before the paste until kWatchMs after it, then prints the longest answer and ends the
// process; a ping still unanswered then counts from when it was sent. The toolkit's own read
// waits far longer than kWatchMs, so the floor's figure is a lower bound.
//
// A copy of 10 MB: the output box's copy button until the clipboard is ours, against
// QClipboard::setText of the same text held as a QString; and from the copy until another
// client (xclip -o) has all the bytes, read back and compared. Medians of QUENLAR_BENCH_RUNS
// turns (11 by default), the two sides taking turns, the clipboard emptied before each. The
// pastes take kPasteTurns turns, the two sides by turns, and report the worst.
#include "app/GeneratorDlg.h"
#include "app/ProgramSettings.h"
#include "app/Resources.h"
#include "app/ShellIds.h"
#include "framework/Platform.h"
#include "framework/qt/Application.h"
#include "framework/qt/Encoding.h"
#include "sql/CreateDatabaseDlg.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "bench/BenchCommon.h"
#include "bench/Ping.h"
#include "bench/RunEvents.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using bench::Median;

constexpr int kLeadMs = 200;    // pings before the paste
constexpr int kWatchMs = 3000;  // and after it
constexpr int kPingEveryMs = bench::Pinger::kPingEveryMs;
constexpr int kPasteTurns = 3;
constexpr std::size_t kCopyBytes = 10u * 1024 * 1024;
constexpr char kSilentText[] = "never";

int CopyTurns()
{
    const int n = qEnvironmentVariableIntValue("QUENLAR_BENCH_RUNS");
    return n > 0 ? n : 11;
}

void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// ---- a paste from a silent owner: one side, in its own process -----------------------------

// Pings `window` for `ms`, then prints "longest <ms> <1 when a ping was left unanswered>" and
// ends the process, whatever its main thread is doing.
[[noreturn]] void PingThenExit(xcb_window_t window, int ms)
{
    bench::Pinger pinger(window);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    const bench::Pinger::Answers answers = pinger.Stop();
    if (!answers.connected)
        std::fputs("no X display\n", stdout);
    else
        std::printf("longest %.1f %d\n", answers.longestMs, answers.unanswered ? 1 : 0);
    std::fflush(stdout);
    _exit(answers.connected ? 0 : 1);
}

// Ctrl+V in `target` with its window pinged from just before; the pinging thread ends the
// process.
[[noreturn]] void PasteWatched(QWidget* target)
{
    target->setFocus(Qt::OtherFocusReason);
    bench::RunEventsFor(300);  // mapped and painted
    const auto window = static_cast<xcb_window_t>(target->window()->winId());
    std::thread(PingThenExit, window, kLeadMs + kWatchMs).detach();
    bench::RunEventsFor(kLeadMs);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    bench::RunEventsFor(10 * kWatchMs);
    std::fputs("the pinging did not end\n", stdout);
    std::fflush(stdout);
    _exit(1);
}

class OutputWindow : public CGeneratorDlg {
public:
    using CGeneratorDlg::OnCopyOutput;
    using CGeneratorDlg::ShowOutput;
};

int PasteSide(int argc, char** argv, bool ours, bool box)
{
    if (!ours) {
        QApplication app(argc, argv);
        QDialog dialog;
        QWidget* edit = box ? static_cast<QWidget*>(new QPlainTextEdit(&dialog)) : new QLineEdit(&dialog);
        edit->setGeometry(10, 10, 300, box ? 200 : 24);
        dialog.resize(320, box ? 220 : 44);
        dialog.show();
        PasteWatched(edit);
    }
    fw::qt::Toolkit toolkit(argc, argv, ProgramToolkitSettings());
    resources::Register();
    fw::SkinStart(0, 0, "corona.uskn");
    harness::Driver driver;
    if (box) {
        OutputWindow main;
        driver.Expect(shell_ids::main_window::kTemplate,
                      [](harness::Window& w) { PasteWatched(w.Widget(shell_ids::main_window::kOutput)); });
        main.DoModal();
    } else {
        CCreateDatabaseDlg dlg;
        driver.Expect(sql_ids::create_database::kTemplate,
                      [](harness::Window& w) { PasteWatched(w.Widget(sql_ids::create_database::kDatabaseName)); });
        dlg.DoModal();
    }
    std::fputs("the window did not open\n", stdout);
    return 1;
}

// ---- a paste from a silent owner: the two sides, taking turns ------------------------------

// A stopped xclip holding the clipboard: it owns it and answers nothing.
class SilentOwner {
public:
    SilentOwner()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        const char* args[] = {"xclip", "-quiet", "-selection", "clipboard", "-i", nullptr};
        if (posix_spawnp(&m_pid, "xclip", &actions, nullptr, const_cast<char**>(args), environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
        if (write(fds[1], kSilentText, sizeof kSilentText - 1) < 0)
            m_pid = 0;
        close(fds[1]);
        for (int i = 0; m_pid && i < 50; ++i) {
            const auto now = bench::RunForOutput("/usr/bin/xclip", {"xclip", "-o", "-selection", "clipboard"});
            if (now && *now == kSilentText) {
                m_holds = kill(m_pid, SIGSTOP) == 0;
                return;
            }
            usleep(100 * 1000);
        }
    }
    ~SilentOwner()
    {
        if (m_pid) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool Holds() const { return m_holds; }

private:
    pid_t m_pid = 0;
    bool m_holds = false;
};

struct Watched {
    double longestMs = 0;
    bool unanswered = false;
    bool measured = false;
};

Watched RunPasteSide(const std::string& self, const char* side, const char* place)
{
    Watched w;
    const auto out = bench::RunForOutput(self, {self, "--paste", side, place});
    double longest = 0;
    int unanswered = 0;
    if (out && std::sscanf(out->c_str(), "longest %lf %d", &longest, &unanswered) == 2)
        w = {longest, unanswered != 0, true};
    return w;
}

bool PasteFigures(const std::string& self)
{
    const int runs = kPasteTurns;
    SilentOwner owner;
    if (!owner.Holds()) {
        std::printf("FAILED: xclip did not take the clipboard\n");
        return false;
    }
    std::printf("\nA paste from a clipboard owner that never answers (a stopped xclip): the longest answer\n"
                "to a ping every %d ms, from the paste to %d ms after it; the worst of %d turns\n",
                kPingEveryMs, kWatchMs, runs);
    std::printf("%10s %12s %14s  %s\n", "ours (ms)", "floor (ms)", "target", "paste");
    bool right = true;
    const struct {
        const char* place;
        const char* label;
    } places[] = {{"field", "Ctrl+V in the name field of 创建数据库"}, {"box", "Ctrl+V in the output box"}};
    for (const auto& p : places) {
        Watched ours, floor;
        for (int i = 0; i < runs; ++i) {
            for (int k = 0; k < 2; ++k) {
                const bool isOurs = (k + i) % 2 == 0;
                const Watched w = RunPasteSide(self, isOurs ? "ours" : "floor", p.place);
                Watched& side = isOurs ? ours : floor;
                if (!w.measured)
                    right = false;
                side.measured = side.measured || w.measured;
                side.unanswered = side.unanswered || w.unanswered;
                side.longestMs = std::max(side.longestMs, w.longestMs);
            }
        }
        char floorText[32];
        std::snprintf(floorText, sizeof floorText, "%s%.0f", floor.unanswered ? ">= " : "", floor.longestMs);
        std::printf("%10.1f %12s %14s  %s\n", ours.longestMs, floorText, ours.longestMs <= 50 ? "<= 50 ok" : "<= 50 MISSED",
                    p.label);
    }
    if (!right)
        std::printf("FAILED: a side printed no figure\n");
    return right;
}

// ---- a copy of 10 MB ---------------------------------------------------------------------

CString CopyText()
{
    const std::string line = "Insert into 客户(编号,名称,地址) values(12345,'某某公司','北京市海淀区')\r\n";
    std::string text;
    text.reserve(kCopyBytes + line.size());
    while (text.size() < kCopyBytes)
        text += line;
    return CString(std::move(text));
}

template <class F>
double Ms(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Another client's read of the clipboard in `target`, the event loop running meanwhile.
QByteArray ReadByXclip(const char* target)
{
    QProcess xclip;
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&xclip, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-t"), QString::fromLatin1(target)});
    loop.exec();
    return xclip.readAllStandardOutput();
}

bool CopyFigures(const QByteArray& gbk)
{
    const int runs = CopyTurns();
    const CString text = CopyText();
    const QByteArray utf8(text.GetString(), text.GetLength());
    const QString floorText = QString::fromUtf8(utf8);
    QClipboard* clipboard = QGuiApplication::clipboard();
    std::vector<double> oursOwn, floorOwn, oursRead, floorRead, oursGbk;
    bool right = true;
    OutputWindow main;
    harness::Driver driver;
    driver.Expect(shell_ids::main_window::kTemplate, [&](harness::Window& w) {
        main.ShowOutput(text);
        Settle();
        for (int i = 0; i < runs; ++i) {
            for (int k = 0; k < 2; ++k) {
                const bool ours = (k + i) % 2 == 0;
                clipboard->clear();
                Settle();
                malloc_trim(0);
                QElapsedTimer t;
                t.start();
                if (ours)
                    main.OnCopyOutput();
                else
                    clipboard->setText(floorText);
                (ours ? oursOwn : floorOwn).push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
                right = right && clipboard->ownsClipboard();
                const QByteArray read = ReadByXclip("UTF8_STRING");
                (ours ? oursRead : floorRead).push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
                right = right && read == utf8;
                if (ours) {
                    QByteArray got;
                    oursGbk.push_back(Ms([&] { got = ReadByXclip("text/plain;charset=GBK"); }));
                    right = right && got == gbk;
                }
            }
        }
        w.Close();
    });
    main.DoModal();
    right = right && driver.Unmatched().empty();

    std::printf("\nA copy of 10 MB (%d bytes, %lld characters), medians of %d turns\n", text.GetLength(),
                static_cast<long long>(floorText.size()), runs);
    std::printf("%-44s %10s %10s %8s %10s\n", "figure", "ours (ms)", "floor (ms)", "ratio", "target");
    const auto row = [](const char* name, const std::vector<double>& ours, const std::vector<double>& floor,
                        double target) {
        const double ratio = Median(ours) / Median(floor);
        std::printf("%-44s %10.3f %10.3f %8.2f %6s%.2f %s\n", name, Median(ours), Median(floor), ratio, "<= ", target,
                    ratio <= target ? "ok" : "MISSED");
    };
    row("the copy, until the clipboard is ours", oursOwn, floorOwn, 1.5);
    row("the copy, until xclip -o has all the bytes", oursRead, floorRead, 1.2);
    std::printf("  xclip -o of the GBK copy after it (its conversion, once): %.3f ms\n", Median(oursGbk));
    if (!right)
        std::printf("FAILED: a copy did not own the clipboard or xclip read other bytes\n");
    return right;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--paste") == 0)
        return PasteSide(argc, argv, std::strcmp(argv[2], "ours") == 0, std::strcmp(argv[3], "box") == 0);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("clipboard_bench runs under X: DISPLAY is not set\n", stderr);
        return 2;
    }
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    const std::string self = n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string(argv[0]);
    bool right = PasteFigures(self);

    fw::qt::Toolkit toolkit(argc, argv, ProgramToolkitSettings());
    resources::Register();
    fw::SkinStart(0, 0, "corona.uskn");
    const std::string gbk = fw::qt::Utf8ToGbk(CopyText().str());
    right = CopyFigures(QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size()))) && right;
    fw::SkinStop();
    return right ? 0 : 1;
}
