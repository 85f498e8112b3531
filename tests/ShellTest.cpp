// The main window: menu, output-pane contract, keyboard, About box and clipboard.
#include "app/Commands.h"
#include "app/GeneratorDlg.h"
#include "framework/Template.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/MimeTypes.h"
#include "framework/qt/QtBackend.h"
#include "serverpages/ServerPageIds.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/DriverTest.h"
#include "tests/harness/Runs.h"
#include "tests/harness/Steps.h"
#include "webeffects/WebEffectIds.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using MainWindow = harness::DriverTest;
using Clipboard = harness::DriverTest;

using harness::Window;
namespace cmd = shell_ids::cmd;
// Short names for the two controls of the main window that the tests below drive: the box that
// shows the text and the button that copies it.
constexpr int kOutput = shell_ids::main_window::kOutput;
constexpr int kCopy = shell_ids::main_window::kCopy;

// Runs the main dialog with one script; returns DoModal's result.
int RunMain(CGeneratorDlg& dlg, harness::Script script, harness::Driver& driver)
{
    // The script has to be registered first: DoModal does not return until the window has closed,
    // so nothing after it could still drive the window.
    driver.Expect(shell_ids::main_window::kTemplate, std::move(script));
    return dlg.DoModal();
}

// Turns a menu into text, one entry to a line with two blanks for each level, so that a single
// comparison covers labels, order, nesting, separators and disabled entries. An item two levels
// down, such as 创建表, gets four blanks.
std::string MenuTree(const QList<QAction*>& actions, int depth = 0)
{
    std::string out;
    for (QAction* a : actions) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + a->text().toStdString();
        if (a->isSeparator())
            out += "<separator>";
        // Appended only when an entry is disabled. The expected tree has no such mark, so one
        // disabled entry breaks the comparison and is named by its line.
        if (!a->isEnabled())
            out += " <disabled>";
        out += "\n";
        // A pop-up is an action that has a menu of its own. Its line is written first and its
        // entries follow one level deeper, which gives the order seen on the screen.
        if (a->menu())
            out += MenuTree(a->menu()->actions(), depth + 1);
    }
    return out;
}

// The tree is built from the actions of the live menu bar, so it checks what the window really
// shows and not the definition the menu was made from.
TEST_F(MainWindow, HasTheWholeMenuEveryItemEnabled)
{
    CGeneratorDlg dlg;
    std::string tree, caption;
    bool outputFocused = false;
    // The script only collects values, and the checks follow after the window has closed. A failed
    // check can then never leave the window open.
    RunMain(dlg, [&](Window& w) {
        caption = w.Caption().toStdString();
        tree = MenuTree(w.Dialog()->MenuBar()->actions());
        // Asked before any key or click, so it tells where the focus is when the window opens.
        outputFocused = w.HasFocus(kOutput);
        w.Close();
    }, driver);
    EXPECT_EQ(caption, "Quenlar");
    EXPECT_TRUE(outputFocused);
    EXPECT_EQ(tree,
              "文件\n"
              "  读取数据库结构…\n"
              "  刷新结构\n"
              "  关闭数据库结构\n"
              "  <separator>\n"
              "  退出(&X)\n"
              "SQL代码\n"
              "  数据定义语言\n"
              "    创建数据库\n"
              "    创建表\n"
              "    创建视图\n"
              "  数据操作语言\n"
              "    Insert插入纪录...\n"
              "    Update更新纪录...\n"
              "    Delete删除纪录...\n"
              "  Select语句\n"
              "JavaScript代码\n"
              "  时间日期\n"
              "    数字化时钟\n"
              "    六风格时间\n"
              "    停留时间\n"
              "    全中文日期显示\n"
              "  添加到收藏夹\n"
              "  设为首页\n"
              "  去掉连接的下划线\n"
              "  自动刷新网页\n"
              "  刷新本页\n"
              "  返回上一页\n"
              "  给网页加保护\n"
              "  固定字号大小\n"
              "  全屏显示\n"
              "ADO/ASP代码\n"
              "  连接数据库\n"
              "    ACCESS(ASP)\n"
              "    ACCESS(VB)\n"
              "    SQL Server(ASP)\n"
              "    Oracle(ASP)\n"
              "  创建对象\n"
              "    Command(ASP)\n"
              "    Recordset(ASP)\n"
              "    浏览器兼容组件\n"
              "    广告轮播组件\n"
              "    文件存取组件\n"
              "    内容链接组件\n"
              "    访问权限检测组件\n"
              "  ASP打开表\n"
              "  执行SQL语句\n"
              "    插入记录\n"
              "    删除纪录\n"
              "    更新纪录\n"
              "    <separator>\n"
              "    参数化执行 (ADODB.Command)\n"
              "PHP/JSP代码\n"
              "  PHP连接到MYSQL Server\n"
              "  JSP连接到MYSQL Server\n"
              "  JSP打开数据表\n"
              "  <separator>\n"
              "  PHP连接到MySQL (PDO)\n"
              "  PHP连接到MySQL (mysqli)\n"
              "  JSP连接到MySQL (JDBC 4)\n"
              "  <separator>\n"
              "  PHP执行SQL语句 (PDO)\n"
              "  PHP执行SQL语句 (mysqli)\n"
              "  JSP执行SQL语句 (PreparedStatement)\n");
}

// Every command of the menu, Exit aside, has exactly one entry in the command table, and
// every entry is in the menu once: a menu pick that would fall through does not exist.
void CollectCommandIds(const std::vector<fw::MenuItem>& items, std::map<int, int>& ids)
{
    // Pop-ups and separators have the id 0 and are not counted. The first ++ on an unknown id
    // starts from 0, because operator[] of a map inserts a zero, so an id met twice ends at 2.
    for (const fw::MenuItem& item : items) {
        if (item.id != 0)
            ++ids[item.id];
        // Children are visited whatever the id of the item is, and they add to the same map, so an
        // id repeated in two different pop-ups is counted together.
        CollectCommandIds(item.children, ids);
    }
}

TEST_F(MainWindow, MenuAndCommandTableNameTheSameCommands)
{
    std::map<int, int> inMenu;
    CollectCommandIds(MainMenu().items, inMenu);
    // operator[] gives 0 here if the menu has no Exit, which fails the check. Exit is then taken
    // out, since the command table has no record for it, and leaving it in would make the two maps
    // differ.
    EXPECT_EQ(inMenu[ID_APP_EXIT], 1);
    inMenu.erase(ID_APP_EXIT);
    std::map<int, int> inTable;
    for (const CommandRecord& c : Commands())
        ++inTable[c.id];
    // Equal maps mean the same ids with the same counts. That alone would accept an id that stands
    // twice in both, so the loop that follows asks for a count of one.
    EXPECT_EQ(inTable, inMenu);
    for (const auto& [id, count] : inTable)
        EXPECT_EQ(count, 1) << id;
    // Two empty maps are equal and the loop over them checks nothing, so without this line a lost
    // table and a lost menu would pass together.
    EXPECT_FALSE(inTable.empty());
}

// A command is picked by its id through the labels the registered menu gives it; an id the
// menu does not have is a problem of the step, named in the test's failure.
TEST(MenuCommands, AreFoundByIdInTheRegisteredMenu)
{
    using Path = std::vector<QString>;
    // The path holds the labels from the top of the menu down to the command, with the & of the
    // shortcut kept. A command directly under a top menu has two parts, one inside a pop-up has
    // three.
    EXPECT_EQ(harness::MenuPathOf(shell_ids::kMenu, ID_APP_EXIT), (Path{"文件", "退出(&X)"}));
    EXPECT_EQ(harness::MenuPathOf(shell_ids::kMenu, cmd::kSqlInsert),
              (Path{"SQL代码", "数据操作语言", "Insert插入纪录..."}));
    EXPECT_EQ(harness::MenuPathOf(shell_ids::kMenu, cmd::kSqlSelect), (Path{"SQL代码", "Select语句"}));
    EXPECT_EQ(harness::MenuPathOf(shell_ids::kMenu, cmd::kJspJdbc4), (Path{"PHP/JSP代码", "JSP连接到MySQL (JDBC 4)"}));
    EXPECT_EQ(harness::MenuPathOf(shell_ids::kMenu, 12345), Path{});
    EXPECT_EQ(harness::MenuPathOf(shell_ids::kMenu, 0), Path{});  // a pop-up or a separator is no command
    // A known command asked of a menu id that is not registered also gives an empty path, like an
    // unknown command in the right menu.
    EXPECT_EQ(harness::MenuPathOf(shell_ids::kMenu + 1, cmd::kSqlInsert), Path{});

    CGeneratorDlg dlg;
    // This test expects a problem to be recorded, so it has a driver of its own and compares the
    // list of problems with the one message it should hold.
    harness::Driver driver;
    // Starts true, so that only a refused pick can turn it to false; a script that never ran would
    // fail the check.
    bool picked = true;
    std::string shown;
    driver.Expect(shell_ids::main_window::kTemplate, [&](Window& w) {
        // A valid pick comes first, which leaves a known text in the box. The refused pick after
        // it must return false and leave that text alone.
        w.MenuCommand(cmd::kBackLink);
        picked = w.MenuCommand(12345);
        shown = w.Text(kOutput).str();
        w.Close();
    });
    dlg.DoModal();
    EXPECT_FALSE(picked);
    EXPECT_EQ(shown, "<a href=\"javascript:history.back(-1)\">返回上一页</a>");
    // The message is compared in full, with the ids of the menu and the window as numbers, so a
    // change of either id has to be made here too.
    EXPECT_EQ(driver.Problems(),
              std::vector<std::string>{"MenuCommand: the menu 130 of window 102 has no command 12345"});
}

// ---- a cancelled dialog ---------------------------------------------------------------------

// The commands that write their text at once, with no dialog.
const int kWithoutDialog[] = {cmd::kDigitalClock, cmd::kSixStyleTime,    cmd::kStayTime,
                              cmd::kChineseDate,  cmd::kNoLinkUnderline, cmd::kBackLink,
                              cmd::kProtectPage,  cmd::kFixedFontSize,   cmd::kFullScreen};
// The commands that open no window and write nothing, unconnected.
const int kWritingNothing[] = {cmd::kRefreshSchema, cmd::kCloseSchema};

// The dialog's edit boxes that take typing, in template order.
std::vector<int> Edits(const Window& w)
{
    // Finds the boxes from the template and not by searching the widgets, so the order is fixed
    // and two openings of the same dialog can be compared. A window without a registered template
    // gives an empty list.
    std::vector<int> ids;
    const fw::DialogTemplate* t = fw::FindDialogTemplate(w.TemplateId());
    if (!t)
        return ids;
    for (const fw::ControlTemplate& c : t->controls) {
        // Controls of other kinds get a null widget on purpose, so that the test below passes over
        // them together with missing and disabled boxes.
        QWidget* widget = c.kind == fw::ControlKind::Edit ? w.Widget(c.id) : nullptr;
        if (!widget || !widget->isEnabled())
            continue;
        // An edit box is either a single-line or a multi-line widget, so at most one of the casts
        // succeeds. A read-only box of either kind is left out because it takes no typing.
        auto* line = qobject_cast<QLineEdit*>(widget);
        auto* multi = qobject_cast<QPlainTextEdit*>(widget);
        if ((line && !line->isReadOnly()) || (multi && !multi->isReadOnly()))
            ids.push_back(c.id);
    }
    return ids;
}

// Uses the same selection as Edits, so the texts come in template order and a box that became
// disabled or read-only between two openings changes the length of the list.
std::vector<std::string> EditTexts(const Window& w)
{
    std::vector<std::string> texts;
    for (int id : Edits(w))
        texts.push_back(w.Text(id).str());
    return texts;
}

// A dialog with a button that fills a field from a builder has it pressed before it is
// cancelled, and the builder confirmed: appends the builder's windows, returns the button (0:
// the dialog has none).
int FillFromBuilder(int command, harness::Windows& builders)
{
    // One small query serves all the commands that take a SELECT; its content does not matter as
    // long as the builder can be confirmed.
    const steps::Query query = {{{"a"}}, {{"t"}}};
    // The builder's windows and the button to press must be chosen together: the windows returned
    // here are expected only because the caller clicks that button. A new dialog with such a
    // button needs its own case, or its button is never pressed.
    switch (command) {
    case cmd::kAspInsert:
        steps::AppendInsert("t", {{"a", "1"}}, builders);
        return server_page_ids::execute::kGenerate;
    case cmd::kAspDelete:
        steps::AppendDelete("t", {{"a", "=", "1"}}, builders);
        return server_page_ids::execute::kGenerate;
    case cmd::kAspUpdate:
        steps::AppendUpdate("t", {{"a", "1"}}, {{"a", "=", "2"}}, builders);
        return server_page_ids::execute::kGenerate;
    case cmd::kAspOpenTable:
    case cmd::kJspOpenTable:
        steps::AppendSelect(query, builders);
        return server_page_ids::open_table::kGenerate;
    case cmd::kCreateView:
        steps::AppendSelect(query, builders);
        return sql_ids::create_view::kGenerateSql;
    case cmd::kPdoExecute:
    case cmd::kMysqliExecute:
    case cmd::kJdbcExecute:
    case cmd::kAdoExecute:
        steps::AppendSelect(query, builders);
        return server_page_ids::bound_execute::kSelect;
    // builders stays empty and 0 tells the caller not to click.
    default:
        return 0;
    }
}

// Every command of the table that opens a dialog: its dialog, the template its record names,
// each edit box typed into (and a builder's statement taken where it has one), then ended by
// the Cancel button, Esc or the close box, leaves the output of the command before it as it
// was; opened again, the dialog shows what it showed the first time.
TEST(CommandTable, EveryCancelledDialogLeavesTheOutputAsItWas)
{
    // Cancel, Esc and the close box are separate ways out of a dialog, and each must be free of
    // effects.
    enum class Way { Button, Escape, CloseBox };
    // The text the seed command writes once 旧 is typed as its link text. It is not empty, so an
    // output that was wiped can be told from one that was left alone.
    const std::string before = "<a href=\"javascript:location.reload()\" target=\"_self\">旧</a>";
    const harness::Command seed{cmd::kRefreshLink, web_effect_ids::refresh_link::kTemplate, [](Window& w) {
                                    w.Type(web_effect_ids::refresh_link::kLinkText, "旧");
                                    w.Ok();
                                }};
    // The commands left out open no window: run with none expected, each writes its text.
    for (int id : kWithoutDialog) {
        // These commands would be skipped by the loop over the table, so they are checked here. An
        // empty list of windows means that none is expected, and at(0) throws if the session
        // recorded no output at all.
        SCOPED_TRACE("command " + std::to_string(id) + " without a dialog");
        EXPECT_NE(harness::RunSession({{id, harness::Windows{}}}).output.at(0), "");
        EXPECT_EQ(TemplateOf(id), 0);
    }
    for (int id : kWritingNothing) {
        SCOPED_TRACE("command " + std::to_string(id) + " writing nothing");
        // The seed text stands twice: once written by the seed, once still there after a command
        // that writes nothing.
        EXPECT_EQ(harness::RunSession({seed, {id, harness::Windows{}}}).output, (std::vector<std::string>{before, before}));
        EXPECT_EQ(TemplateOf(id), 0);
    }
    for (const CommandRecord& c : Commands()) {
        // What is in neither list is taken to open a dialog. A new command without one has to be
        // added to kWithoutDialog or kWritingNothing, or it fails here with opened still at -1.
        if (std::find(std::begin(kWithoutDialog), std::end(kWithoutDialog), c.id) != std::end(kWithoutDialog) ||
            std::find(std::begin(kWritingNothing), std::end(kWritingNothing), c.id) != std::end(kWritingNothing))
            continue;
        // Each pairing of command and way runs in a session of its own, with fresh variables, so
        // one way cannot prepare the ground for the next.
        for (Way way : {Way::Button, Way::Escape, Way::CloseBox}) {
            SCOPED_TRACE("command " + std::to_string(c.id) + " way " + std::to_string(static_cast<int>(way)));
            // No template has the id -1, so a dialog that never opened fails the check that the id
            // is above 0.
            int opened = -1, reopened = -1;
            std::vector<std::string> atOpen, atReopen;
            harness::Windows windows;
            harness::Windows builders;
            const int button = FillFromBuilder(c.id, builders);
            // Any window is accepted here, so that the id that really opened can be compared with
            // TemplateOf afterwards. The script runs inside RunSession below, while the variables
            // it refers to are still alive.
            windows.emplace_back(harness::kAnyWindow, [&, button](Window& w) {
                opened = w.TemplateId();
                atOpen = EditTexts(w);
                int typed = 0;
                for (int id : Edits(w)) {
                    // Typing comes before the builder's button, so the button acts on a dialog
                    // that has already been changed. typed ends as the last box's id and is where
                    // Esc is sent.
                    w.Type(id, "new");
                    typed = id;
                }
                // The click opens the builder's windows, and their scripts have to finish before
                // this one goes on. By the time the dialog is cancelled, the builder's statement
                // has been taken over.
                if (button)
                    w.Click(button);
                if (way == Way::Escape)
                    w.Key(typed, Qt::Key_Escape);
                else if (way == Way::CloseBox)
                    w.Dialog()->close();
                else
                    w.Cancel();
            });
            // The dialog's own script has to come first and the builder's windows after it, in the
            // order in which they open.
            for (auto& builder : builders)
                windows.push_back(std::move(builder));
            // The seed writes the known text, the command is run and cancelled, then it is run
            // once more to see its fields. The second opening is left untouched and cancelled too.
            const harness::Session s = harness::RunSession({
                seed,
                {c.id, std::move(windows)},
                {c.id, harness::kAnyWindow,
                 [&](Window& w) {
                     reopened = w.TemplateId();
                     atReopen = EditTexts(w);
                     w.Cancel();
                 }},
            });
            // One entry for each of the three commands, all the same: neither of the two cancelled
            // dialogs changed the seed's text.
            EXPECT_EQ(s.output, (std::vector<std::string>{before, before, before}));
            EXPECT_EQ(s.shown, s.output);
            EXPECT_GT(opened, 0);
            EXPECT_EQ(opened, TemplateOf(c.id));
            // If no box were found, nothing would have been typed, and the comparison of the two
            // openings would compare empty lists.
            EXPECT_FALSE(atOpen.empty());
            EXPECT_EQ(reopened, opened);
            EXPECT_EQ(atReopen, atOpen);
        }
    }
}

// Exit in the menu, the close box and Alt+F4 have to end in the same way, with DoModal returning
// IDCANCEL. Each way gets a new application object and a new dialog, so a closed window is not
// reused.
TEST_F(MainWindow, EndsByExitTheCloseBoxAndAltF4)
{
    for (int way = 0; way < 3; ++way) {
        CWinApp app;
        CGeneratorDlg dlg;
        app.m_pMainWnd = &dlg;
        const int result = RunMain(dlg, [&](Window& w) {
            if (way == 0)
                w.MenuCommand(ID_APP_EXIT);
            else if (way == 1)
                w.Close();
            else
                w.Key(kOutput, Qt::Key_F4, Qt::AltModifier);
        }, driver);
        EXPECT_EQ(result, IDCANCEL) << way;
    }
}

// Esc closes a menu or a dialog; once too often, in the main window, it must not throw the
// output away with the program.
TEST_F(MainWindow, EscapeEndsNothingAndKeepsTheOutput)
{
    CWinApp app;
    CGeneratorDlg dlg;
    app.m_pMainWnd = &dlg;
    bool open = false;
    std::string shown;
    const int result = RunMain(dlg, [&](Window& w) {
        w.MenuCommand(cmd::kBackLink);
        // Esc is sent with three targets: 0, the output box and the copy button. How a key is
        // handled may depend on the widget that has it, so one target would not be enough.
        for (int key : {0, kOutput, kCopy})
            w.Key(key, Qt::Key_Escape);
        // Read while the window should still be open, before Exit is picked. After that it would
        // be hidden in any case.
        open = w.Dialog()->isVisible();
        shown = w.Text(kOutput).str();
        // As Esc does not close the window, the script has to end it in another way, or DoModal
        // would not return.
        w.MenuCommand(ID_APP_EXIT);
    }, driver);
    EXPECT_TRUE(open);
    EXPECT_EQ(shown, "<a href=\"javascript:history.back(-1)\">返回上一页</a>");
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(MainWindow, F1OpensTheAboutBoxFromTheBoxOrTheButton)
{
    // The box and the button handle keys in different ways, so F1 is tried from each, with a new
    // dialog and a new pair of scripts.
    for (int from : {kOutput, kCopy}) {
        CGeneratorDlg dlg;
        std::string caption;
        driver.Expect(shell_ids::main_window::kTemplate, [&](Window& w) {
            // The About box opens while this key is being handled, so its script runs before
            // Close. That is why its expectation comes second, although both are registered before
            // DoModal.
            w.Key(from, Qt::Key_F1);
            w.Close();
        });
        driver.Expect(shell_ids::kAboutBox, [&](Window& w) {
            caption = w.Caption().toStdString();
            w.Key(0, Qt::Key_Escape);
        });
        dlg.DoModal();
        EXPECT_EQ(caption, "关于 Quenlar") << from;
        // Nothing pending means that both scripts were used. Without it, an About box that never
        // opened would show only as an empty caption.
        EXPECT_EQ(driver.Pending(), 0u) << from;
    }
}

// Larger than its template, the main window gives the room to the output box; the copy
// button stays below it, as far from the window's centre and its bottom as before.
TEST_F(MainWindow, ResizedTheOutputBoxGrowsAndTheCopyButtonFollows)
{
    // All sizes are differences from the opening size, not fixed numbers, so the test does not
    // depend on the font or the scale of the display.
    CGeneratorDlg dlg;
    QSize opened, minimum, smallest;
    QRect box, button, grownBox, grownButton, maximisedBox, maximisedButton;
    QSize grown, maximised;
    RunMain(dlg, [&](Window& w) {
        QWidget* window = w.Dialog();
        opened = window->size();
        minimum = window->minimumSize();
        box = w.Widget(kOutput)->geometry();
        button = w.Widget(kCopy)->geometry();
        // The width grows by an odd number on purpose: the button follows the centre, and 301 / 2
        // is 150 in integers, which pins the rounding. The height grows by 200 and moves the
        // button by the full 200.
        window->resize(opened + QSize(301, 200));
        // Lets Qt handle the pending resize before the geometry is read; the same is needed after
        // each of the two later changes.
        QApplication::processEvents();
        grown = window->size();
        grownBox = w.Widget(kOutput)->geometry();
        grownButton = w.Widget(kCopy)->geometry();
        // Far below the minimum, so the window should stop at the size it opened with, which the
        // checks expect as both the minimum and the smallest size.
        window->resize(100, 100);
        QApplication::processEvents();
        smallest = window->size();
        window->showMaximized();
        QApplication::processEvents();
        maximised = window->size();
        maximisedBox = w.Widget(kOutput)->geometry();
        maximisedButton = w.Widget(kCopy)->geometry();
        w.Close();
    }, driver);
    EXPECT_EQ(minimum, opened);
    EXPECT_EQ(smallest, opened);
    EXPECT_EQ(grown, opened + QSize(301, 200));
    // adjusted moves only the right and bottom edges, so the box must keep its top left corner,
    // while translated moves the button without changing its size.
    EXPECT_EQ(grownBox, box.adjusted(0, 0, 301, 200));
    EXPECT_EQ(grownButton, button.translated(150, 200));
    // On a screen no wider than the window, maximising would add nothing and the last two checks
    // would prove little, so the test stops here in that case.
    ASSERT_GT(maximised.width(), opened.width());
    const QSize more = maximised - opened;
    EXPECT_EQ(maximisedBox, box.adjusted(0, 0, more.width(), more.height()));
    EXPECT_EQ(maximisedButton, button.translated(more.width() / 2, more.height()));
}

// Return and the Enter of the keypad are different keys in Qt, so both are sent. The command
// before them puts a text in the box, so a line break would show.
TEST_F(MainWindow, EnterInTheOutputBoxNeitherBreaksTheLineNorEndsTheProgram)
{
    CGeneratorDlg dlg;
    bool stillOpen = false;
    std::string text;
    // A known clipboard text, so that an Enter which pressed the copy button would be noticed.
    QGuiApplication::clipboard()->setText("untouched");
    RunMain(dlg, [&](Window& w) {
        w.MenuCommand(cmd::kBackLink);
        w.Widget(kOutput)->setFocus();
        w.Key(kOutput, Qt::Key_Return);
        w.Key(kOutput, Qt::Key_Enter, Qt::KeypadModifier);
        stillOpen = w.Dialog()->isVisible();
        text = w.Text(kOutput).str();
        w.Close();
    }, driver);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(text, "<a href=\"javascript:history.back(-1)\">返回上一页</a>");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "untouched");  // nothing copied
}

TEST_F(MainWindow, TabMovesBetweenTheBoxAndTheCopyButton)
{
    CGeneratorDlg dlg;
    // Both flags start false, so a script that did not run fails. The second Tab goes from the
    // button back to the box, which shows that the two form a closed ring.
    bool onCopy = false, backOnBox = false;
    std::string text;
    RunMain(dlg, [&](Window& w) {
        w.Key(kOutput, Qt::Key_Tab);
        onCopy = w.HasFocus(kCopy);
        w.Key(kCopy, Qt::Key_Tab);
        backOnBox = w.HasFocus(kOutput);
        text = w.Text(kOutput).str();
        w.Close();
    }, driver);
    EXPECT_TRUE(onCopy);
    EXPECT_TRUE(backOnBox);
    EXPECT_EQ(text, "");  // no tab character went into the box
}

TEST_F(MainWindow, EveryCommandReplacesTheWholeOutput)
{
    CGeneratorDlg dlg;
    std::string shown;
    RunMain(dlg, [&](Window& w) {
        // A first command fills the box so that the second has something to replace. If the texts
        // were joined, both the dialog's Output and the box would hold more than the link.
        w.MenuCommand(cmd::kSixStyleTime);
        w.MenuCommand(cmd::kBackLink);
        shown = w.Text(kOutput).str();
        w.Close();
    }, driver);
    EXPECT_EQ(dlg.Output().str(), "<a href=\"javascript:history.back(-1)\">返回上一页</a>");
    EXPECT_EQ(shown, dlg.Output().str());
}

TEST_F(MainWindow, SystemMenuOpensTheAboutBox)
{
    CGeneratorDlg dlg;
    std::vector<std::string> entries;
    std::string aboutCaption;
    driver.Expect(shell_ids::main_window::kTemplate, [&](Window& w) {
        // The entries are read before the menu is used. A separator has no useful text and is
        // noted as "-", which keeps its position in the comparison.
        for (QAction* a : w.Dialog()->SystemMenu()->actions())
            entries.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        w.SystemMenu("关于 Quenlar(&A)...");
        w.Close();
    });
    // Registered after the main window because it opens second. OK ends it here, while the F1 test
    // leaves it by Esc.
    driver.Expect(shell_ids::kAboutBox, [&](Window& w) {
        aboutCaption = w.Caption().toStdString();
        w.Ok();
    });
    dlg.DoModal();
    EXPECT_EQ(entries, (std::vector<std::string>{"关闭(&C)", "-", "关于 Quenlar(&A)..."}));
    EXPECT_EQ(aboutCaption, "关于 Quenlar");
}

TEST_F(MainWindow, AltSpaceOpensTheSystemMenu)
{
    CGeneratorDlg dlg;
    bool shown = false;
    RunMain(dlg, [&](Window& w) {
        w.Key(kOutput, Qt::Key_Space, Qt::AltModifier);
        QMenu* menu = w.Dialog()->SystemMenu();
        // Visibility is read before the menu is closed, and the menu is closed before the window,
        // so that no open pop-up is left over it.
        shown = menu->isVisible();
        menu->close();
        w.Close();
    }, driver);
    EXPECT_TRUE(shown);
}

// ---- clipboard ------------------------------------------------------------------------------

struct Copied {
    // hasGbk is kept apart from gbk because data() gives an empty array both for a missing format
    // and for an empty text; the test of the empty output needs the difference.
    std::string utf8;
    QByteArray gbk;
    bool hasGbk = false;
};

Copied ReadClipboard()
{
    Copied c;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Qt may give no data at all. The fields then keep their defaults, and a test that expects the
    // GBK format fails without reading a null pointer.
    if (!data)
        return c;
    c.utf8 = data->text().toStdString();
    c.hasGbk = data->hasFormat(fw::qt::kMimeTextGbk);
    c.gbk = data->data(fw::qt::kMimeTextGbk);
    return c;
}

TEST_F(Clipboard, CopiesTheGeneratedTextNotHandEditsInBothFormats)
{
    // Another text goes in first, so the result cannot come from an earlier test.
    QGuiApplication::clipboard()->setText("something else");
    CGeneratorDlg dlg;
    RunMain(dlg, [&](Window& w) {
        w.MenuCommand(cmd::kBackLink);
        // The hand edit changes only what the box shows. The copy has to take the text the command
        // generated, so none of these words may reach the clipboard.
        w.Type(kOutput, "edited by hand 手改");
        w.Click(kCopy);
        w.Close();
    }, driver);
    const Copied c = ReadClipboard();
    EXPECT_EQ(c.utf8, "<a href=\"javascript:history.back(-1)\">返回上一页</a>");
    ASSERT_TRUE(c.hasGbk);
    // "返回上一页" in GBK.
    EXPECT_EQ(c.gbk, QByteArray("<a href=\"javascript:history.back(-1)\">"
                                "\xB7\xB5\xBB\xD8\xC9\xCF\xD2\xBB\xD2\xB3"
                                "</a>"));
}

// Copying before any command has run still replaces the clipboard. The earlier text goes, and the
// GBK format is offered even though it holds no bytes.
TEST_F(Clipboard, EmptyOutputPutsAnEmptyText)
{
    QGuiApplication::clipboard()->setText("previous");
    CGeneratorDlg dlg;
    RunMain(dlg, [&](Window& w) {
        w.Click(kCopy);
        w.Close();
    }, driver);
    const Copied c = ReadClipboard();
    EXPECT_EQ(c.utf8, "");
    EXPECT_TRUE(c.hasGbk);
    EXPECT_TRUE(c.gbk.isEmpty());
}

TEST_F(Clipboard, KeepsLineBreaksAndMarksWhatGbkCannotHold)
{
    CGeneratorDlg dlg;
    RunMain(dlg, [&](Window& w) {
        w.MenuCommand(cmd::kFullScreen);
        w.Click(kCopy);
        w.Close();
    }, driver);
    Copied c = ReadClipboard();
    // The text mixes line ends: \r\n inside the tag and a single \n with six blanks after it. Both
    // must reach the clipboard unchanged, in the plain text and in the GBK bytes.
    EXPECT_EQ(c.utf8,
              "<input type=\"BUTTON\" name=\"FullScreen\" \r\n"
              "value=\"全屏显示\" onClick=\"window.open(document.location,\r\n"
              " 'dustrel', 'fullscreen')\">\n      ");
    EXPECT_EQ(c.gbk, QByteArray("<input type=\"BUTTON\" name=\"FullScreen\" \r\n"
                                "value=\"\xC8\xAB\xC6\xC1\xCF\xD4\xCA\xBE\" onClick=\"window.open(document.location,\r\n"
                                " 'dustrel', 'fullscreen')\">\n      "));
}

TEST_F(Clipboard, NoClipboardMeansNothingCopiedAndNothingReported)
{
    QGuiApplication::clipboard()->setText("kept");
    // The switch for the clipboard belongs to the Qt backend. The cast is to a reference, so it
    // throws if another backend is in use, and the test cannot go on without its switch.
    auto& backend = dynamic_cast<fw::qt::QtBackend&>(fw::GetBackend());
    backend.SetClipboardAvailable(false);
    CGeneratorDlg dlg;
    RunMain(dlg, [&](Window& w) {
        w.MenuCommand(cmd::kBackLink);
        w.Click(kCopy);
        w.Close();
    }, driver);
    // The backend outlives this test, so the clipboard must be made available again or later
    // copies would do nothing.
    backend.SetClipboardAvailable(true);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "kept");
}

// Another program may keep the clipboard when the copy is handed over: it is handed over once
// more, and when that fails too the user is told the text was not copied.
TEST_F(Clipboard, AKeptClipboardIsTriedAgainThenReported)
{
    // refusals is how many times in a row the clipboard turns the copy down, messages how many
    // boxes the user should then see.
    struct Case {
        int refusals;
        int messages;
    };
    auto& backend = dynamic_cast<fw::qt::QtBackend&>(fw::GetBackend());
    // With two attempts, one refusal is overcome by the second and stays silent, while two use up
    // both and bring one message.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}}) {
        QGuiApplication::clipboard()->setText("before");
        int messages = 0;
        QString shown;
        CGeneratorDlg dlg;
        RunMain(dlg, [&](Window& w) {
            w.MenuCommand(cmd::kBackLink);
            // Set only after the text has been generated and just before the click, so that the
            // refusals meet the copy itself.
            backend.SetClipboardRefusals(c.refusals);
            // The expectation must be in place before the click, because the message box opens
            // inside it and waits to be accepted. For the other cases none is registered, as no
            // box should come.
            if (c.messages)
                driver.ExpectMessageBox([&](Window& box) {
                    ++messages;
                    shown = box.MessageText();
                    box.Accept();
                });
            w.Click(kCopy);
            w.Close();
        }, driver);
        // Clears refusals that were not used up, so that they cannot reach the next case or a
        // later test.
        backend.SetClipboardRefusals(0);
        EXPECT_EQ(messages, c.messages) << c.refusals;
        // After a failed copy the message is what is checked; after a successful one, the text on
        // the clipboard.
        if (c.messages)
            EXPECT_EQ(shown.toStdString(), "没有拷贝到剪贴版：另一个程序占着剪贴版。请再拷贝一次。");
        else
            EXPECT_EQ(ReadClipboard().utf8, "<a href=\"javascript:history.back(-1)\">返回上一页</a>") << c.refusals;
    }
}

}  // namespace

namespace {

// The counterpart of the test in which Enter does nothing in the output box: with the focus on the
// button the same key has to press it.
TEST_F(MainWindow, EnterOnTheFocusedCopyButtonCopies)
{
    QGuiApplication::clipboard()->setText("before");
    CGeneratorDlg dlg;
    RunMain(dlg, [&](Window& w) {
        w.MenuCommand(cmd::kBackLink);
        // The focus is moved explicitly, because the window opens with it on the output box.
        w.Widget(kCopy)->setFocus();
        w.Key(kCopy, Qt::Key_Return);
        w.Close();
    }, driver);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "<a href=\"javascript:history.back(-1)\">返回上一页</a>");
}

}  // namespace
