// Bad and extreme input: characters of every kind typed into the builders, text that GBK
// cannot hold, no clipboard, 100,000 entries in one builder, builders nested deep.
#include "app/GeneratorDlg.h"
#include "app/Resources.h"
#include "app/ShellIds.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/MimeTypes.h"
#include "framework/qt/QtBackend.h"
#include "sql/SelectComposer.h"
#include "sql/SelectDlg.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/DriverTest.h"
#include "tests/harness/Runs.h"
#include "tests/harness/Steps.h"
#include "webeffects/SnippetDialogs.h"
#include "webeffects/WebEffectIds.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using harness::Window;

using namespace sql_ids::select_builder;

// Runs the SELECT builder with one script per window; returns the statement after OK.
std::string RunSelect(std::vector<harness::Script> scripts)
{
    // All windows carry the SELECT builder's template id, so only their order tells them apart:
    // the first script drives the outer builder, the next one the builder opened from inside it.
    harness::Windows windows;
    for (auto& s : scripts)
        windows.emplace_back(CSelectDlg::IDD, std::move(s));
    CSelectDlg dlg;
    // An EXPECT, because the fatal ASSERT forms need a function returning void. After a failure
    // the caller still gets whatever was composed.
    EXPECT_EQ(harness::RunDialog(dlg, std::move(windows)), IDOK);
    return dlg.Composed().str();
}

// The statement the SELECT composer writes for these running lists. Its frame is the
// composer's, tested with it; these tests check what the window keeps of what was typed.
std::string Select(const std::string& columns, const std::string& tables, const std::string& where = {})
{
    const BoundVariables none;
    return ComposeSelect({columns, tables, where, none}, Dialect::Legacy).text.str();
}

// Times are printed and not checked, so a slow machine cannot fail a test.
void Report(const char* what, qint64 ms)
{
    std::printf("[ timing   ] %s: %lld ms\n", what, static_cast<long long>(ms));
}

// ---- what is typed ----------------------------------------------------------------------------

// A value typed once and used by two conditions: the second reads it back after the
// builder has written its members into the boxes, so nothing may be lost on the way.
TEST(TypedText, EveryCharacterReachesTheStatementAndSurvivesTheWriteBack)
{
    struct Case {
        const char* name;
        std::string typed;
        std::string kept;  // its UTF-8 in the statement
    } cases[] = {
        {"leading zero-width no-break space", "\xEF\xBB\xBF" "5", "\xEF\xBB\xBF" "5"},
        {"NUL characters", std::string("a\0b\0", 4), std::string("a\0b\0", 4)},
        {"CR LF and a tab", "x\r\ny\tz", "x\r\ny\tz"},
        {"replacement character", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"bytes that are not UTF-8 arrive as U+FFFD", "a\xFF\xFE" "b\xC3", "a\xEF\xBF\xBD\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
        {"characters outside the BMP", "\xF0\x9F\x98\x80\xF0\xA0\x80\x80", "\xF0\x9F\x98\x80\xF0\xA0\x80\x80"},
        {"direction marks and a line separator", "\xE2\x80\x8F" "a\xE2\x80\xA8" "b", "\xE2\x80\x8F" "a\xE2\x80\xA8" "b"},
        {"control characters", "\x01\x1B\x7F", "\x01\x1B\x7F"},
        {"quotes and ampersands", "'\"&\" & '", "'\"&\" & '"},
    };
    for (const Case& c : cases) {
        const std::string statement = RunSelect({[&](Window& w) {
            steps::AddColumn(w, "c");
            steps::AddTable(w, "t");
            w.Click(kCompare);
            w.Choose(kOperator, "=");
            w.Type(kCompareValue, CString(c.typed));
            w.Type(kCondColumn, "a");
            w.Click(kAddCondition);
            w.Type(kCondColumn, "b");
            w.Click(kAddCondition);
            w.Ok();
        }});
        EXPECT_EQ(statement, Select("c", "t", "a =" + c.kept + " and b =" + c.kept)) << c.name;
    }
}

// ---- text GBK cannot hold ---------------------------------------------------------------------

struct Copied {
    // The plain text, encoded as UTF-8 by the test itself.
    std::string utf8;
    // The bytes of the separate GBK format, kept undecoded so that each substituted "?" can be
    // compared.
    QByteArray gbk;
};

// Reads both formats at once. Without clipboard data both members stay empty, and the comparison
// in the test fails instead of a null pointer being followed.
Copied ReadClipboard()
{
    Copied c;
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
        const QByteArray utf8 = data->text().toUtf8();
        // The explicit size keeps a NUL inside the text from cutting it short.
        c.utf8.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        c.gbk = data->data(fw::qt::kMimeTextGbk);
    }
    return c;
}

// Shows a SELECT statement with this column in the main window and copies it.
void CopySelectOfColumn(harness::Driver& driver, const CString& column)
{
    CGeneratorDlg main;
    driver.Expect(shell_ids::main_window::kTemplate, [](Window& w) {
        // The builder opens and closes within this command, so its statement is in the main window
        // by the time the copy button is clicked.
        w.MenuCommand(shell_ids::cmd::kSqlSelect);
        w.Click(shell_ids::main_window::kCopy);
        w.Close();
    });
    driver.Expect(CSelectDlg::IDD, [&](Window& w) {
        steps::AddColumn(w, column);
        w.Ok();
    });
    // Both scripts have to be registered before this call, which returns only once the first one
    // has closed the window.
    main.DoModal();
}

using Clipboard = harness::DriverTest;

TEST_F(Clipboard, TextGbkCannotHoldIsExactInUtf8AndAQuestionMarkInGbk)
{
    // An emoji, a Hangul syllable, sharp s and the trade mark sign are not in GBK; 中 and é are.
    CopySelectOfColumn(driver, "a\xF0\x9F\x98\x80" "b\xED\x95\x9C\xC3\x9F" "c\xE2\x84\xA2\xE4\xB8\xAD\xC3\xA9");
    const Copied c = ReadClipboard();
    EXPECT_EQ(c.utf8, Select("a\xF0\x9F\x98\x80" "b\xED\x95\x9C\xC3\x9F" "c\xE2\x84\xA2\xE4\xB8\xAD\xC3\xA9", ""));
    // The frame is ASCII, the same bytes in GBK.
    EXPECT_EQ(c.gbk, QByteArray::fromStdString(Select("a?b??c?\xD6\xD0\xA8\xA6", "")));
}

// ---- no clipboard -----------------------------------------------------------------------------

TEST_F(Clipboard, NoneToBeHadCopiesNothingReportsNothingAndTheNextCopyWorks)
{
    // A known text to start from, so that a copy that wrongly emptied the clipboard would differ
    // from one that left it alone.
    QGuiApplication::clipboard()->setText("kept");
    // The cast to a reference throws std::bad_cast if another backend is installed, so the test
    // cannot go on without its switch.
    auto& backend = dynamic_cast<fw::qt::QtBackend&>(fw::GetBackend());
    CGeneratorDlg main;
    std::string whileNone;
    driver.Expect(shell_ids::main_window::kTemplate, [&](Window& w) {
        backend.SetClipboardAvailable(false);
        w.MenuCommand(shell_ids::cmd::kFullScreen);
        // Several failed copies in a row, so that a message shown only after repeated failure
        // would be caught too.
        for (int i = 0; i < 3; ++i)
            w.Click(shell_ids::main_window::kCopy);
        // Taken from Qt directly and not through the backend that is switched off at this moment.
        whileNone = QGuiApplication::clipboard()->text().toStdString();
        backend.SetClipboardAvailable(true);
        w.MenuCommand(shell_ids::cmd::kBackLink);
        w.Click(shell_ids::main_window::kCopy);
        w.Close();
    });
    main.DoModal();
    // Repeated outside the script so that the backend is available again even if the script ended
    // before its own call.
    backend.SetClipboardAvailable(true);
    EXPECT_EQ(whileNone, "kept");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "<a href=\"javascript:history.back(-1)\">返回上一页</a>");
    // The fixture's check: no message box appeared.
}

// ---- a megabyte in the delay field ---------------------------------------------------------------

// Only the field's first 31 characters are read: a megabyte of digits is a number too large
// for 32 bits, whatever follows them; a megabyte of letters is refused once.
using DelayField = harness::DriverTest;

TEST_F(DelayField, AMegabyteIsReadByItsFirst31Characters)
{
    const std::string megabyte(1 << 20, '9');
    struct Case {
        const char* name;
        std::string typed;
        bool refused;
    } cases[] = {
        {"digits", megabyte, false},
        {"digits, then a letter", megabyte + "x", false},
        {"letters", std::string(1 << 20, 'a'), true},
    };
    for (const Case& c : cases) {
        CAutoRefreshDlg dlg;
        int messages = 0;
        driver.Expect(CAutoRefreshDlg::IDD, [&](Window& w) {
            w.Type(web_effect_ids::auto_refresh::kPage, "a.html");
            w.Type(web_effect_ids::auto_refresh::kDelay, CString(c.typed));
            w.Ok();
            // A refused OK leaves the dialog open; without this Cancel, DoModal would not return.
            if (c.refused)
                w.Cancel();
        });
        // Registered only for the refused case. For the digits no box is expected, and the count
        // below has to stay 0.
        if (c.refused)
            driver.ExpectMessageBox([&](Window& box) {
                ++messages;
                box.Accept();
            });
        EXPECT_EQ(dlg.DoModal(), c.refused ? IDCANCEL : IDOK) << c.name;
        // Nothing pending means that each expected window did open, the message box included.
        EXPECT_EQ(driver.Pending(), 0u) << c.name;
        EXPECT_EQ(messages, c.refused ? 1 : 0) << c.name;
        // 31 nines are far beyond 32 bits, so the delay becomes 4294967295, the largest unsigned
        // 32-bit value. The letter after the 1,048,576 digits lies behind the part that is read
        // and changes nothing. A cancelled dialog composes an empty text.
        EXPECT_EQ(dlg.Composed().str(), c.refused ? "" : "<meta http-equiv=\"refresh\" content=\"4294967295;url=a.html\">")
            << c.name;
    }
}

// ---- 100,000 entries --------------------------------------------------------------------------

constexpr int kEntries = 100000;

TEST(ManyEntries, HundredThousandColumnsInOneSelect)
{
    QElapsedTimer timer;
    timer.start();
    const std::string statement = RunSelect({[](Window& w) {
        for (int i = 0; i < kEntries; ++i)
            steps::AddColumn(w, CString("c" + std::to_string(i)));
        steps::AddTable(w, "t");
        w.Ok();
    }});
    Report("100,000 columns added and composed", timer.elapsed());
    std::string columns = "c0";
    for (int i = 1; i < kEntries; ++i)
        columns += ",c" + std::to_string(i);
    EXPECT_EQ(statement, Select(columns, "t"));
}

TEST(ManyEntries, HundredThousandInValuesInOneCondition)
{
    QElapsedTimer timer;
    timer.start();
    std::size_t listed = 0;
    const std::string statement = RunSelect({[&](Window& w) {
        // Descending, so that every value goes to the top of the sorted list.
        for (int i = kEntries - 1; i >= 0; --i)
            steps::AddInValue(w, CString("v" + std::to_string(i)));
        listed = w.Items(sql_ids::select_builder::kInValueList).size();
        w.Click(kIn);
        w.Type(kCondColumn, "id");
        w.Click(kAddCondition);
        w.Ok();
    }});
    Report("100,000 IN values added and composed", timer.elapsed());
    std::string values = "v" + std::to_string(kEntries - 1);
    for (int i = kEntries - 2; i >= 0; --i)
        values += ",v" + std::to_string(i);
    EXPECT_EQ(listed, static_cast<std::size_t>(kEntries));
    EXPECT_EQ(statement, Select("", "", "id IN (" + values + ")"));
}

// ---- deep nesting -----------------------------------------------------------------------------

TEST(DeepNesting, ThreeHundredBuildersOneInsideTheOther)
{
    constexpr int kDepth = 300;
    std::vector<harness::Script> scripts;
    for (int level = 0; level < kDepth; ++level)
        scripts.push_back([level](Window& w) {
            steps::AddColumn(w, CString("c" + std::to_string(level)));
            if (level + 1 < kDepth) {
                w.Click(kExists);
                w.Click(kSubquery);
                w.Click(kAddCondition);
            }
            w.Ok();
        });
    QElapsedTimer timer;
    timer.start();
    const std::string statement = RunSelect(std::move(scripts));
    Report("300 nested builders", timer.elapsed());
    // Each level's condition has no column: a blank, then EXISTS.
    std::string expected = Select("c" + std::to_string(kDepth - 1), "");
    for (int level = kDepth - 2; level >= 0; --level)
        expected = Select("c" + std::to_string(level), "", " EXISTS (" + expected + ")");
    EXPECT_EQ(statement, expected);
    EXPECT_EQ(CDialog::ActiveDialog(), nullptr);
}

}  // namespace
