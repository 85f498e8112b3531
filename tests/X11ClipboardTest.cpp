// A 10 MB output copied to the X clipboard and read back byte for byte by another program,
// in both formats. Runs on the X11 platform under its own X server (tests/e2e/under_xvfb.sh).
#include "app/GeneratorDlg.h"
#include "app/Resources.h"
#include "app/ShellIds.h"
#include "framework/qt/MimeTypes.h"
#include "sql/SelectDlg.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/DriverTest.h"
#include "tests/harness/Steps.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using X11Clipboard = harness::DriverTest;

using harness::Window;

// What another program reads from the clipboard in the given format, while this one serves it.
QByteArray ReadWithXclip(const QString& format)
{
    QProcess xclip;
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&xclip, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    xclip.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard", "-t", format});
    loop.exec();
    EXPECT_EQ(xclip.state(), QProcess::NotRunning) << "xclip did not finish";
    EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
    return xclip.readAllStandardOutput();
}

TEST_F(X11Clipboard, TenMegabytesCopiedAndReadBackByAnotherProgram)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // One line of 100 bytes: ASCII, Chinese (in GBK) and an emoji (not in GBK), then CR LF.
    const std::string line = std::string(83, 'x') + "\xE4\xB8\xAD\xE6\x96\x87" + "\xF0\x9F\x98\x80" + "\xE5\xAD\x97" + "ab\r\n";
    const std::string lineGbk = std::string(83, 'x') + "\xD6\xD0\xCE\xC4" + "?" + "\xD7\xD6" + "ab\r\n";
    ASSERT_EQ(line.size(), 100u);
    constexpr int kColumns = 100, kLinesPerColumn = 1000;  // 100 columns of 100,000 bytes
    std::string column, columnGbk;
    for (int i = 0; i < kLinesPerColumn; ++i) {
        column += line;
        columnGbk += lineGbk;
    }

    QElapsedTimer timer;
    timer.start();
    CGeneratorDlg main;
    QByteArray utf8, gbk;
    driver.Expect(shell_ids::main_window::kTemplate, [&](Window& w) {
        w.MenuCommand(shell_ids::cmd::kSqlSelect);
        w.Click(shell_ids::main_window::kCopy);
        std::printf("[ timing   ] statement composed and copied: %lld ms\n", static_cast<long long>(timer.elapsed()));
        utf8 = ReadWithXclip(QStringLiteral("UTF8_STRING"));
        gbk = ReadWithXclip(QString::fromLatin1(fw::qt::kMimeTextGbk));
        std::printf("[ timing   ] both formats read back: %lld ms\n", static_cast<long long>(timer.elapsed()));
        w.Close();
    });
    driver.Expect(CSelectDlg::IDD, [&](Window& w) {
        for (int i = 0; i < kColumns; ++i)
            steps::AddColumn(w, column);
        w.Ok();
    });
    main.DoModal();

    std::string columns, columnsGbk;
    for (int i = 0; i < kColumns; ++i) {
        columns += (i ? "," : "") + column;
        columnsGbk += (i ? "," : "") + columnGbk;
    }
    // The statement around the select list is the SELECT composer's (its own tests hold it).
    const CString none;
    const BoundVariables noVariables;
    const std::string expected = ComposeSelect({columns, none, none, noVariables}, Dialect::Legacy).text.str();
    const std::string expectedGbk = ComposeSelect({columnsGbk, none, none, noVariables}, Dialect::Legacy).text.str();
    ASSERT_GT(expected.size(), 10'000'000u);
    EXPECT_EQ(main.Output().str().size(), expected.size());
    EXPECT_TRUE(main.Output().str() == expected);
    // Compared whole; printed only by size, as 10 MB of difference would drown the log.
    EXPECT_EQ(static_cast<std::size_t>(utf8.size()), expected.size());
    EXPECT_TRUE(utf8 == QByteArray::fromStdString(expected)) << "the text copy differs";
    EXPECT_EQ(static_cast<std::size_t>(gbk.size()), expectedGbk.size());
    EXPECT_TRUE(gbk == QByteArray::fromStdString(expectedGbk)) << "the GBK copy differs";
}

}  // namespace
