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
constexpr int kDelay = web_effect_ids::auto_refresh::kDelay;
constexpr int kSpin = web_effect_ids::auto_refresh::kDelaySpin;

// What the main window shows after one of its commands.
struct Outcome {
    std::string output;  // m_strOutput
    std::string shown;   // the output pane's text
};

// Runs the main window, picks the command `command` from its menu and hands the dialog that
// opens (template `templateId`) to `script`.
Outcome RunCommand(int command, int templateId, harness::Script script)
{
    const harness::Session s = harness::RunSession({{command, templateId, std::move(script)}});
    return {s.output.at(0), s.shown.at(0)};
}

void Arrow(Window& w, const char* which)
{
    auto* button = w.Widget(kSpin)->findChild<QToolButton*>(QString::fromLatin1(which));
    ASSERT_NE(button, nullptr) << which;
    QTest::mouseClick(button, Qt::LeftButton);
}

// ---- the four texts -----------------------------------------------------------------------

TEST(PageSnippets, FavouritesLinkTakesTheAddressOnly)
{
    const Outcome o = RunCommand(cmd::kAddFavorite, web_effect_ids::add_favorite::kTemplate, [](Window& w) {
        EXPECT_EQ(w.Caption(), "添加到收藏夹");
        w.Type(web_effect_ids::add_favorite::kFolder, "常用网站");
        w.Type(web_effect_ids::add_favorite::kSiteName, "示例站点");
        w.Type(web_effect_ids::add_favorite::kSiteUrl, "http://www.example.cn/");
        w.Ok();
    });
    EXPECT_EQ(o.output,
              "<span style=\"CURSOR: hand\"\r\n onClick=\"window.external.addFavorite('"
              "http://www.example.cn/','网页特效集锦')\"\r\n"
              "title=\"网页特效集锦\">收藏本站</span>");
    EXPECT_EQ(o.shown, o.output);
}

TEST(PageSnippets, FavouritesDialogOpensOnOkAndEnterGivesAnEmptyAddress)
{
    bool okFocused = false;
    const Outcome o = RunCommand(cmd::kAddFavorite, web_effect_ids::add_favorite::kTemplate, [&](Window& w) {
        okFocused = w.HasFocus(IDOK);
        QTest::keyClick(w.Dialog()->focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(okFocused);
    EXPECT_EQ(o.output,
              "<span style=\"CURSOR: hand\"\r\n onClick=\"window.external.addFavorite('"
              "','网页特效集锦')\"\r\n"
              "title=\"网页特效集锦\">收藏本站</span>");
}

TEST(PageSnippets, HomePageLinkIsLabelledAndTakesTheAddressUnescaped)
{
    QString label;
    const Outcome o = RunCommand(cmd::kSetHomePage, web_effect_ids::set_home_page::kTemplate, [&](Window& w) {
        EXPECT_EQ(w.Caption(), "设为首页");
        label = fw::qt::ToQString(w.Text(-1));
        w.Type(web_effect_ids::set_home_page::kSiteUrl, "http://www.example.cn/?a='1'&b=\"<2>\"");
        w.Ok();
    });
    EXPECT_EQ(label, "首页地址");
    EXPECT_EQ(o.output,
              "<span onclick=\"var strHref=window.location.href;\r\n"
              "this.style.behavior='url(#default#homepage)';\r\n"
              "this.setHomePage('http://www.example.cn/?a='1'&b=\"<2>\"');\"\r\n"
              "style=\"CURSOR: hand\">设为首页</span>");
    EXPECT_EQ(o.shown, o.output);
}

TEST(PageSnippets, HomePageLabelIsReadBackOnOk)
{
    CSetHomePageDlg dlg;
    dlg.m_strAddressLabel = "主页地址";
    QString shown;
    EXPECT_EQ(harness::RunDialog(dlg, {{web_effect_ids::set_home_page::kTemplate,
                                        [&](Window& w) {
                                            shown = fw::qt::ToQString(w.Text(-1));
                                            qobject_cast<QLabel*>(w.Widget(-1))->setText("新标签");
                                            w.Ok();
                                        }}}),
              IDOK);
    EXPECT_EQ(shown, "主页地址");
    EXPECT_EQ(dlg.m_strAddressLabel.str(), "新标签");
}

TEST(PageSnippets, AutoRefreshWritesTheDelayAndThePage)
{
    const Outcome o = RunCommand(cmd::kAutoRefresh, web_effect_ids::auto_refresh::kTemplate, [](Window& w) {
        EXPECT_EQ(w.Caption(), "自动刷新");
        w.Type(web_effect_ids::auto_refresh::kPage, "news/今日.html");
        w.Type(kDelay, "15");
        w.Ok();
    });
    EXPECT_EQ(o.output, "<meta http-equiv=\"refresh\" content=\"15;url=news/今日.html\">");
    EXPECT_EQ(o.shown, o.output);
}

TEST(PageSnippets, AutoRefreshOpensWithZeroAndAnEmptyPageGivesAnEmptyUrl)
{
    std::string page, delay;
    const Outcome o = RunCommand(cmd::kAutoRefresh, web_effect_ids::auto_refresh::kTemplate, [&](Window& w) {
        page = w.Text(web_effect_ids::auto_refresh::kPage).str();
        delay = w.Text(kDelay).str();
        w.Ok();
    });
    EXPECT_EQ(page, "");
    EXPECT_EQ(delay, "0");
    EXPECT_EQ(o.output, "<meta http-equiv=\"refresh\" content=\"0;url=\">");
}

TEST(PageSnippets, ReloadLinkTakesTheTextUnchanged)
{
    const Outcome o = RunCommand(cmd::kRefreshLink, web_effect_ids::refresh_link::kTemplate, [](Window& w) {
        EXPECT_EQ(w.Caption(), "刷新网页");
        w.Type(web_effect_ids::refresh_link::kLinkText, " 点击 这里 刷新 ");
        w.Ok();
    });
    EXPECT_EQ(o.output, "<a href=\"javascript:location.reload()\" target=\"_self\"> 点击 这里 刷新 </a>");
    EXPECT_EQ(o.shown, o.output);
}

// ---- the delay field ----------------------------------------------------------------------

struct DelayCase {
    std::string typed;
    bool refused;
    const char* code;  // what OK composes; for a refused value, after "30" has been typed
};

std::ostream& operator<<(std::ostream& os, const DelayCase& c)
{
    return os << '"' << c.typed << '"';
}

const DelayCase kDelayCases[] = {
    {"0", false, "<meta http-equiv=\"refresh\" content=\"0;url=a.html\">"},
    {" 12 ", false, "<meta http-equiv=\"refresh\" content=\"12;url=a.html\">"},
    {"\t5\t", false, "<meta http-equiv=\"refresh\" content=\"5;url=a.html\">"},
    {"+7", false, "<meta http-equiv=\"refresh\" content=\"7;url=a.html\">"},
    {"007", false, "<meta http-equiv=\"refresh\" content=\"7;url=a.html\">"},
    {"5000", false, "<meta http-equiv=\"refresh\" content=\"5000;url=a.html\">"},
    {"4294967295", false, "<meta http-equiv=\"refresh\" content=\"4294967295;url=a.html\">"},
    {"99999999999", false, "<meta http-equiv=\"refresh\" content=\"4294967295;url=a.html\">"},
    // 40 characters: only the first 31 are read.
    {"7" + std::string(30, ' ') + "abcdefghi", false, "<meta http-equiv=\"refresh\" content=\"7;url=a.html\">"},
    {std::string(39, '0') + "5", false, "<meta http-equiv=\"refresh\" content=\"0;url=a.html\">"},
    {"", true, "<meta http-equiv=\"refresh\" content=\"30;url=a.html\">"},
    {"   ", true, "<meta http-equiv=\"refresh\" content=\"30;url=a.html\">"},
    {"abc", true, "<meta http-equiv=\"refresh\" content=\"30;url=a.html\">"},
    {"-3", true, "<meta http-equiv=\"refresh\" content=\"30;url=a.html\">"},
    {"+0", true, "<meta http-equiv=\"refresh\" content=\"30;url=a.html\">"},
    {"1,000", true, "<meta http-equiv=\"refresh\" content=\"30;url=a.html\">"},
    {"12a", true, "<meta http-equiv=\"refresh\" content=\"30;url=a.html\">"},
    {"1 2", true, "<meta http-equiv=\"refresh\" content=\"30;url=a.html\">"},
    {"7" + std::string(29, ' ') + "x" + std::string(9, ' '), true,
     "<meta http-equiv=\"refresh\" content=\"30;url=a.html\">"},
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
        driver.Expect(web_effect_ids::auto_refresh::kTemplate, [&](Window& w) {
            w.Type(web_effect_ids::auto_refresh::kPage, "a.html");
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
        EXPECT_EQ(dlg.Composed().str(), c.code);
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
    driver.Expect(web_effect_ids::refresh_link::kTemplate, [](Window& w) {
        w.Type(web_effect_ids::refresh_link::kLinkText, "旧");
        w.Ok();
    });
    driver.Expect(web_effect_ids::auto_refresh::kTemplate, [&](Window& w) {
        w.Type(web_effect_ids::auto_refresh::kPage, "a.html");
        w.Type(kDelay, "1,000");
        w.Ok();
        openAfterRefusal = w.Dialog()->isVisible();
        w.Cancel();
    });
    driver.ExpectMessageBox([](Window& box) { box.Accept(); });
    dlg.DoModal();
    EXPECT_EQ(driver.WindowsSeen(), 4);  // main window, reload link, automatic refresh, one message box
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(dlg.Output().str(), "<a href=\"javascript:location.reload()\" target=\"_self\">旧</a>");
}

// ---- the arrows ---------------------------------------------------------------------------

TEST(DelayArrows, ButtonsAndKeysStopAtZeroAndAThousand)
{
    std::vector<std::string> seen;
    const Outcome o = RunCommand(cmd::kAutoRefresh, web_effect_ids::auto_refresh::kTemplate, [&](Window& w) {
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
    EXPECT_EQ(o.output, "<meta http-equiv=\"refresh\" content=\"1000;url=\">");
}

}  // namespace
