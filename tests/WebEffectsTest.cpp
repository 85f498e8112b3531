// The page snippets with a parameter dialog: favourites link, home-page link, automatic
// refresh with its delay field and arrows, and the reload link, driven through the real
// dialogs, mostly from the main window's menu.
#include "app/GeneratorDlg.h"
#include "app/ShellIds.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/Encoding.h"
#include "tests/harness/Driver.h"
#include "tests/harness/DriverTest.h"
#include "tests/harness/Runs.h"
#include "webeffects/SnippetComposer.h"
#include "webeffects/SnippetDialogs.h"
#include "webeffects/WebEffectIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using harness::Window;
namespace cmd = shell_ids::cmd;
namespace favorite = web_effect_ids::add_favorite;
namespace home = web_effect_ids::set_home_page;
namespace refresh = web_effect_ids::auto_refresh;
namespace reload = web_effect_ids::refresh_link;
constexpr int kDelay = refresh::kDelay;
constexpr int kSpin = refresh::kDelaySpin;

// What the main window shows after one of its commands.
struct Outcome {
    std::string output;  // m_strOutput
    std::string shown;   // the output pane's text
};

// Runs the main window, picks the command `command` from its menu and hands the dialog that
// opens (template `templateId`) to `script`.
Outcome RunCommand(int command, int templateId, harness::Script script)
{
    // The session holds a single step, so its result stands at index 0; at() throws instead of
    // reading past the end if the session recorded nothing.
    const harness::Session s = harness::RunSession({{command, templateId, std::move(script)}});
    return {s.output.at(0), s.shown.at(0)};
}

// Clicks one half of the spin control, found by its Qt object name, "up" or "down". The assertion
// guards the click against a null button; being fatal, it leaves this helper but not the script
// that called it.
void Arrow(Window& w, const char* which)
{
    auto* button = w.Widget(kSpin)->findChild<QToolButton*>(QString::fromLatin1(which));
    ASSERT_NE(button, nullptr) << which;
    QTest::mouseClick(button, Qt::LeftButton);
}

// ---- the four texts ------------------------------------------------------------------------

struct TextCase {
    const char* what;
    CString (*compose)();
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c)
{
    return os << c.what;
}

const TextCase kTextCases[] = {
    {"favourites: the address only",
     [] {
         return ComposeAddFavorite({.folder = "常用网站", .siteName = "示例站点", .siteUrl = "http://www.example.cn/"});
     },
     "<span style=\"CURSOR: hand\"\r\n onClick=\"window.external.addFavorite('"
     "http://www.example.cn/','网页特效集锦')\"\r\n"
     "title=\"网页特效集锦\">收藏本站</span>"},
    {"favourites: an empty address", [] { return ComposeAddFavorite({}); },
     "<span style=\"CURSOR: hand\"\r\n onClick=\"window.external.addFavorite('"
     "','网页特效集锦')\"\r\n"
     "title=\"网页特效集锦\">收藏本站</span>"},
    {"home page: the address unescaped",
     [] { return ComposeSetHomePage({.siteUrl = "http://www.example.cn/?a='1'&b=\"<2>\""}); },
     "<span onclick=\"var strHref=window.location.href;\r\n"
     "this.style.behavior='url(#default#homepage)';\r\n"
     "this.setHomePage('http://www.example.cn/?a='1'&b=\"<2>\"');\"\r\n"
     "style=\"CURSOR: hand\">设为首页</span>"},
    {"refresh: the delay and the page", [] { return ComposeAutoRefresh({.page = "news/今日.html", .delay = 15}); },
     "<meta http-equiv=\"refresh\" content=\"15;url=news/今日.html\">"},
    {"refresh: zero and an empty page", [] { return ComposeAutoRefresh({}); },
     "<meta http-equiv=\"refresh\" content=\"0;url=\">"},
    {"refresh: the largest delay", [] { return ComposeAutoRefresh({.page = "a.html", .delay = 4294967295u}); },
     "<meta http-equiv=\"refresh\" content=\"4294967295;url=a.html\">"},
    {"reload: the text unchanged", [] { return ComposeRefreshLink({.linkText = " 点击 这里 刷新 "}); },
     "<a href=\"javascript:location.reload()\" target=\"_self\"> 点击 这里 刷新 </a>"},
};

TEST(SnippetComposer, WritesEachText)
{
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        EXPECT_EQ(c.compose().str(), c.text);
    }
}

// ---- the dialogs' fields reach their composer -----------------------------------------------

using Entries = std::vector<std::pair<int, std::string>>;

struct WindowCase {
    const char* what;
    int command;
    int templateId;
    const char* caption;
    Entries shown;  // what the dialog opens with
    Entries typed;
    CString (*compose)();  // the composer given what was typed
};

std::ostream& operator<<(std::ostream& os, const WindowCase& c)
{
    return os << c.what;
}

const WindowCase kWindowCases[] = {
    {"favourites: three edits",
     cmd::kAddFavorite,
     favorite::kTemplate,
     "添加到收藏夹",
     {},
     {{favorite::kFolder, "常用网站"},
      {favorite::kSiteName, "示例站点"},
      {favorite::kSiteUrl, "http://www.example.cn/"}},
     [] {
         return ComposeAddFavorite({.folder = "常用网站", .siteName = "示例站点", .siteUrl = "http://www.example.cn/"});
     }},
    {"home page: an edit, and the label seeded by the menu",
     cmd::kSetHomePage,
     home::kTemplate,
     "设为首页",
     {{-1, "首页地址"}},
     {{home::kSiteUrl, "http://www.example.cn/?a='1'&b=\"<2>\""}},
     [] { return ComposeSetHomePage({.siteUrl = "http://www.example.cn/?a='1'&b=\"<2>\""}); }},
    {"refresh: an edit and the number field",
     cmd::kAutoRefresh,
     refresh::kTemplate,
     "自动刷新",
     {},
     {{refresh::kPage, "news/今日.html"}, {kDelay, "15"}},
     [] { return ComposeAutoRefresh({.page = "news/今日.html", .delay = 15}); }},
    {"refresh: opens with an empty page and zero",
     cmd::kAutoRefresh,
     refresh::kTemplate,
     "自动刷新",
     {{refresh::kPage, ""}, {kDelay, "0"}},
     {},
     [] { return ComposeAutoRefresh({}); }},
    {"reload: an edit",
     cmd::kRefreshLink,
     reload::kTemplate,
     "刷新网页",
     {},
     {{reload::kLinkText, " 点击 这里 刷新 "}},
     [] { return ComposeRefreshLink({.linkText = " 点击 这里 刷新 "}); }},
};

TEST(PageSnippets, FieldsReachTheComposerFromTheMenu)
{
    for (const WindowCase& c : kWindowCases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        QString caption;
        Entries shown;
        const Outcome o = RunCommand(c.command, c.templateId, [&](Window& w) {
            caption = w.Caption();
            for (const auto& [id, text] : c.shown)
                shown.emplace_back(id, w.Text(id).str());
            for (const auto& [id, text] : c.typed)
                w.Type(id, text);
            w.Ok();
        });
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(o.output, c.compose().str());
        EXPECT_EQ(o.shown, o.output);
    }
}

TEST(PageSnippets, FavouritesDialogOpensOnOkAndEnterGivesAnEmptyAddress)
{
    bool okFocused = false;
    const Outcome o = RunCommand(cmd::kAddFavorite, favorite::kTemplate, [&](Window& w) {
        okFocused = w.HasFocus(IDOK);
        QTest::keyClick(w.Dialog()->focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(okFocused);
    EXPECT_EQ(o.output, ComposeAddFavorite({}).str());
}

TEST(PageSnippets, HomePageLabelIsReadBackOnOk)
{
    CSetHomePageDlg dlg;
    dlg.m_strAddressLabel = "主页地址";
    QString shown;
    EXPECT_EQ(harness::RunDialog(dlg, {{home::kTemplate,
                                        [&](Window& w) {
                                            shown = fw::qt::ToQString(w.Text(-1));
                                            qobject_cast<QLabel*>(w.Widget(-1))->setText("新标签");
                                            w.Ok();
                                        }}}),
              IDOK);
    EXPECT_EQ(shown, "主页地址");
    EXPECT_EQ(dlg.m_strAddressLabel.str(), "新标签");
}

// ---- the delay field ----------------------------------------------------------------------

struct DelayCase {
    std::string typed;
    bool refused;
    UINT delay;  // what OK composes with; for a refused value, after "30" has been typed
};

// Lets PrintToString name the case in a failure trace. The quotes make the empty and all-blank
// inputs visible.
std::ostream& operator<<(std::ostream& os, const DelayCase& c)
{
    return os << '"' << c.typed << '"';
}

const DelayCase kDelayCases[] = {
    {"0", false, 0},
    {" 12 ", false, 12},
    {"\t5\t", false, 5},
    {"+7", false, 7},
    {"007", false, 7},
    {"5000", false, 5000},
    {"4294967295", false, 4294967295u},
    {"99999999999", false, 4294967295u},
    // 40 characters: only the first 31 are read.
    {"7" + std::string(30, ' ') + "abcdefghi", false, 7},
    {std::string(39, '0') + "5", false, 0},
    {"", true, 30},
    {"   ", true, 30},
    {"abc", true, 30},
    {"-3", true, 30},
    {"+0", true, 30},
    {"1,000", true, 30},
    {"12a", true, 30},
    {"1 2", true, 30},
    {"7" + std::string(29, ' ') + "x" + std::string(9, ' '), true, 30},
};

using DelayField = harness::DriverTest;

TEST_F(DelayField, IsReadOrRefusedThroughTheDialog)
{
    for (const DelayCase& c : kDelayCases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        CAutoRefreshDlg dlg;
        const int seenBefore = driver.WindowsSeen();
        QString message, title;
        int icon = -1;
        bool open = false, focused = false, selected = false, composed = true;
        driver.Expect(refresh::kTemplate, [&](Window& w) {
            w.Type(refresh::kPage, "a.html");
            w.Type(kDelay, c.typed);
            w.Ok();
            if (!c.refused)
                return;
            open = w.Dialog()->isVisible();
            focused = w.HasFocus(kDelay);
            auto* edit = qobject_cast<QLineEdit*>(w.Widget(kDelay));
            selected = edit && edit->selectedText() == edit->text() && edit->text() == fw::qt::ToQString(c.typed);
            composed = !dlg.Composed().IsEmpty();
            w.Type(kDelay, "30");
            w.Ok();
        });
        if (c.refused)
            driver.ExpectMessageBox([&](Window& box) {
                message = box.MessageText();
                title = box.Caption();
                icon = box.MessageIcon();
                box.Accept();
            });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(driver.Pending(), 0u);
        EXPECT_EQ(driver.WindowsSeen() - seenBefore, c.refused ? 2 : 1);
        EXPECT_EQ(dlg.Composed(), ComposeAutoRefresh({.page = "a.html", .delay = c.delay}));
        if (c.refused) {
            EXPECT_EQ(message, "“请填入一个正整数。”");
            EXPECT_EQ(title, "Quenlar");
            EXPECT_EQ(icon, static_cast<int>(QMessageBox::Warning));
            EXPECT_TRUE(open);
            EXPECT_TRUE(focused);
            EXPECT_TRUE(selected);
            EXPECT_FALSE(composed);
        }
    }
}

TEST_F(DelayField, RefusedFromTheMenuThenCancelledLeavesTheOutputAlone)
{
    CGeneratorDlg dlg;
    bool openAfterRefusal = false;
    driver.Expect(shell_ids::main_window::kTemplate, [](Window& w) {
        w.MenuCommand(cmd::kRefreshLink);
        w.MenuCommand(cmd::kAutoRefresh);
        w.Close();
    });
    driver.Expect(reload::kTemplate, [](Window& w) {
        w.Type(reload::kLinkText, "旧");
        w.Ok();
    });
    driver.Expect(refresh::kTemplate, [&](Window& w) {
        w.Type(refresh::kPage, "a.html");
        w.Type(kDelay, "1,000");
        w.Ok();
        openAfterRefusal = w.Dialog()->isVisible();
        w.Cancel();
    });
    driver.ExpectMessageBox([](Window& box) { box.Accept(); });
    dlg.DoModal();
    EXPECT_EQ(driver.WindowsSeen(), 4);  // main window, reload link, automatic refresh, one message box
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(dlg.Output(), ComposeRefreshLink({.linkText = "旧"}));
}

// ---- the arrows ---------------------------------------------------------------------------

TEST(DelayArrows, ButtonsAndKeysStopAtZeroAndAThousand)
{
    std::vector<std::string> seen;
    const Outcome o = RunCommand(cmd::kAutoRefresh, refresh::kTemplate, [&](Window& w) {
        auto note = [&] { seen.push_back(w.Text(kDelay).str()); };
        w.Key(kDelay, Qt::Key_Down);
        note();
        Arrow(w, "down");
        note();
        Arrow(w, "up");
        note();
        w.Key(kDelay, Qt::Key_Up);
        note();
        w.Type(kDelay, "998");
        Arrow(w, "up");
        w.Key(kDelay, Qt::Key_Up);
        note();
        Arrow(w, "up");
        note();
        w.Key(kDelay, Qt::Key_Up);
        note();
        Arrow(w, "down");
        note();
        w.Key(kDelay, Qt::Key_Up);
        note();
        w.Ok();  // "1000", as the arrows wrote it, is read back without a message
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "0", "1", "2", "1000", "1000", "1000", "999", "1000"}));
    EXPECT_EQ(o.output, ComposeAutoRefresh({.page = "", .delay = 1000}).str());
}

}  // namespace
