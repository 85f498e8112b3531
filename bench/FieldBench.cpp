// A 10 MB text in a single-line edit: the name field of the CREATE DATABASE builder, through
// the real dialog on Qt's offscreen platform. Pasted (Ctrl+V), a key typed at its end, the
// field painted again (what a caret blink draws, at most), all of it copied (Ctrl+A, Ctrl+C),
// and OK (UpdateData, the statement composed, the dialog closed), each until the event loop
// is idle. The floor is a copy of the same text (a QString copy; a memcpy of its UTF-8 bytes
// is printed beside it), into new memory as each step finds it. Medians of QUENLAR_BENCH_RUNS
// runs (5 by default).
#include "app/ProgramSettings.h"
#include "app/Resources.h"
#include "framework/Platform.h"
#include "framework/qt/Application.h"
#include "framework/qt/Encoding.h"
#include "sql/CreateDatabaseDlg.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "bench/BenchCommon.h"
#include "bench/RunEvents.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

using bench::Median;
using bench::MsFromTrimmed;
using bench::Settle;

constexpr std::size_t kBytes = 10u * 1024 * 1024;

struct Steps {
    std::vector<double> paste, key, paint, copy, ok;
};

bool RunOnce(const QString& text, const CString& expected, Steps& steps)
{
    namespace ids = sql_ids::create_database;
    QGuiApplication::clipboard()->setText(text);
    CCreateDatabaseDlg dlg;
    harness::Driver driver;
    bool copied = false;
    QElapsedTimer ok;
    driver.Expect(ids::kTemplate, [&](harness::Window& w) {
        QWidget* field = w.Widget(ids::kDatabaseName);
        field->setFocus(Qt::OtherFocusReason);
        Settle();
        steps.paste.push_back(MsFromTrimmed([&] {
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            Settle();
        }));
        steps.key.push_back(MsFromTrimmed([&] {
            QTest::keyClick(field, Qt::Key_X);
            Settle();
        }));
        steps.paint.push_back(MsFromTrimmed([&] {
            field->update();
            Settle();
        }));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        Settle();
        QGuiApplication::clipboard()->clear();
        steps.copy.push_back(MsFromTrimmed([&] {
            QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
            Settle();
        }));
        copied = QGuiApplication::clipboard()->text().size() == text.size() + 1;
        malloc_trim(0);
        ok.start();
        w.Ok();
    });
    const bool accepted = dlg.DoModal() == IDOK;
    steps.ok.push_back(static_cast<double>(ok.nsecsElapsed()) / 1e6);
    return driver.Unmatched().empty() && copied && accepted && dlg.Composed().str() == expected.str();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    fw::qt::Toolkit toolkit(argc, argv, ProgramToolkitSettings());
    resources::Register();
    if (!qEnvironmentVariableIsSet("QUENLAR_BENCH_NO_SKIN"))
        fw::SkinStart(0, 0, "corona.uskn");
    const int runs = std::max(
        1, qEnvironmentVariableIsSet("QUENLAR_BENCH_RUNS") ? qEnvironmentVariableIntValue("QUENLAR_BENCH_RUNS") : 5);

    std::string bytes;
    bytes.reserve(kBytes + 64);
    while (bytes.size() < kBytes)
        bytes += "客户数据库_customers_2026 ";
    const CString name(bytes);
    const QString text = fw::qt::ToQString(name);
    const CString expected("CREATE DATABASE " + bytes + "x;");

    Steps steps;
    std::vector<double> stringCopy, byteCopy;
    bool right = true;
    for (int i = 0; i < runs; ++i) {
        stringCopy.push_back(MsFromTrimmed([&] {
            QString copy(text.constData(), text.size());
            if (copy.size() != text.size())
                right = false;
        }));
        byteCopy.push_back(MsFromTrimmed([&] {
            std::vector<char> buffer(bytes.size());
            std::memcpy(buffer.data(), bytes.data(), bytes.size());
            if (buffer.back() != bytes.back())
                right = false;
        }));
        right = RunOnce(text, expected, steps) && right;
    }
    const double floor = Median(stringCopy);
    std::printf("\n10 MB in a single-line edit (%zu bytes, %lld characters), medians of %d runs\n", bytes.size(),
                static_cast<long long>(text.size()), runs);
    std::printf("floor: QString copy %.3f ms, memcpy of the bytes %.3f ms\n", floor, Median(byteCopy));
    std::printf("%-34s %12s %10s\n", "step", "ms", "ratio");
    auto row = [floor](const char* name, const std::vector<double>& v) {
        std::printf("%-34s %12.3f %10.1f\n", name, Median(v), Median(v) / floor);
    };
    row("paste (Ctrl+V)", steps.paste);
    row("a key typed", steps.key);
    row("painted again (a caret blink)", steps.paint);
    row("copy (Ctrl+C, all selected)", steps.copy);
    row("OK (read, compose, close)", steps.ok);
    fw::SkinStop();
    if (!right)
        std::printf("FAILED: the field did not give back the text pasted into it\n");
    return right ? 0 : 1;
}
