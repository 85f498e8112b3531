// Every page snippet, the nine fixed ones and the four with a dialog, in a page that headless
// Chromium loads. The page (snippet-page.html) collects every script error, compiles the
// handler attributes and javascript: links, does what the test asks (a click), then writes
// what it finds into the page, which Chromium prints. Snippets that work in a current browser
// must raise no error and show their result; those written for browsers of their time (IE's
// document.all, window.external, style.behavior, the global event, form fields reached by
// name) are checked for their syntax, and that their scripts ran.
#include "app/ShellIds.h"
#include "tests/engines/Engines.h"
#include "tests/harness/Commands.h"
#include "webeffects/WebEffectIds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using steps::FromMenu;
using harness::Window;
namespace cmd = shell_ids::cmd;

// ---- loading a page -------------------------------------------------------------------------

struct Page {
    std::string problem;  // why nothing could be read, if so
    QString name;         // "snippet", or "target" after a redirection
    QStringList errors;
    QJsonObject probes;
};

std::string Replaced(std::string text, const std::string& marker, const std::string& by)
{
    const std::size_t at = text.find(marker);
    if (at != std::string::npos)
        text.replace(at, marker.size(), by);
    return text;
}

QString Unescaped(QString html)
{
    return html.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&nbsp;", QChar(0xA0))
        .replace("&amp;", "&");
}

// Loads the snippet into the test page in headless Chromium, with a new profile that is
// removed afterwards, and reads back what the page found. Timers run on virtual time.
Page Load(const std::string& snippet, const QJsonObject& probes, const std::string& action)
{
    Page page;
    QTemporaryDir dir;
    std::string html = engines::ReadFile(engines::SourceFile("tests/engines/snippet-page.html"));
    html = Replaced(html, "@ACTION@", action);
    html = Replaced(html, "@PROBES@", QJsonDocument(probes).toJson(QJsonDocument::Compact).toStdString());
    html = Replaced(html, "@SNIPPET@", snippet);
    engines::WriteFile(dir.filePath("snippet.html"), html);
    engines::WriteFile(dir.filePath("target.html"),
                       "<html><body><pre id=\"quenlar-result\">{\"page\":\"target\"}</pre></body></html>\n");

    QStringList args = {"--headless",
                        "--disable-gpu",
                        "--no-first-run",
                        "--disable-background-networking",
                        "--disable-component-update",
                        "--disable-sync",
                        "--user-data-dir=" + dir.filePath("profile"),
                        "--virtual-time-budget=5000",
                        "--dump-dom",
                        QUrl::fromLocalFile(dir.filePath("snippet.html")).toString()};
    if (engines::RunningAsRoot())
        args.insert(0, "--no-sandbox");
    // The browser's own files (crash database, caches) go into the temporary folder too.
    const QString home = dir.filePath("home");
    const engines::Run run = engines::RunProgram(
        "chromium", args, {},
        {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config", "XDG_CACHE_HOME=" + home + "/.cache"});
    const QString dom = QString::fromStdString(run.out);
    static const QRegularExpression result(
        "<pre id=\"quenlar-result\">(.*)</pre>",
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::InvertedGreedinessOption);
    const QRegularExpressionMatch m = result.match(dom);
    if (!m.hasMatch()) {
        page.problem = "no result in the page; chromium said:\n" + run.err + "\npage:\n" + run.out;
        return page;
    }
    QJsonParseError error;
    const QJsonObject found = QJsonDocument::fromJson(Unescaped(m.captured(1)).toUtf8(), &error).object();
    if (error.error != QJsonParseError::NoError) {
        page.problem = "unreadable result: " + m.captured(1).toStdString();
        return page;
    }
    page.name = found["page"].toString();
    for (const QJsonValue& e : found["errors"].toArray())
        page.errors << e.toString();
    page.probes = found["probes"].toObject();
    return page;
}

// ---- the snippets ---------------------------------------------------------------------------

// A JavaScript expression evaluated in the page once loaded, and the text it must give,
// exactly (`equals`) or as a whole match of a regular expression (`matches`).
struct Probe {
    const char* expression = nullptr;
    const char* equals = nullptr;
    const char* matches = nullptr;
};

struct Snippet {
    const char* name = nullptr;
    std::function<std::string()> generate = {};
    bool current = true;  // works in a current browser; else syntax only
    std::vector<Probe> probes = {};
    const char* action = "";                     // JavaScript run once after the first load
    const char* endsOn = "snippet";              // the page shown at the end
    std::vector<const char*> syntaxErrors = {};  // known syntax errors of the text, each a part
};

std::string Fixed(int command)
{
    return FromMenu(command, {});
}

std::string WithDialog(int command, int templateId, harness::Script script)
{
    return FromMenu(command, {{templateId, std::move(script)}});
}

constexpr const char* kSnippetText = "document.getElementById('snippet').innerText.trim()";

const std::vector<Snippet>& Snippets()
{
    static const std::vector<Snippet> snippets = {
        // Draws only where document.layers or document.all is truthy; in current browsers neither is.
        {.name = "digital clock",
         .generate = [] { return Fixed(cmd::kDigitalClock); },
         .current = false,
         .probes = {{"typeof quorvex", "function"}, {"document.querySelectorAll('#liveclock').length", "1"}}},
        {.name = "six-style time",
         .generate = [] { return Fixed(cmd::kSixStyleTime); },
         .probes = {{"document.querySelectorAll('#snippet tr').length", "6"},
                    {"Array.from(document.querySelectorAll('#snippet tr td:first-child'), td => td.textContent)"
                     ".join('|')",
                     "风格一:|风格二:|风格三:|风格四:|风格五:|风格六:"},
                    {.expression = "document.querySelectorAll('#snippet tr')[3].cells[1].textContent",
                     .matches = "[0-9]{1,2}/[0-9]{1,2}/[0-9]{2}"},
                    {.expression = "document.querySelectorAll('#snippet tr')[4].cells[1].textContent",
                     .matches = "[0-9]{1,2}:[0-9]{2}:[0-9]{2}"}}},
        // Counts in a field it reaches by its name alone, as a global; current browsers have no
        // such global ("bralvin is not defined" once the first second is up).
        {.name = "stay time",
         .generate = [] { return Fixed(cmd::kStayTime); },
         .current = false,
         .probes = {{"typeof quorvex", "function"}, {"document.getElementsByName('bralvin').length", "1"}}},
        {.name = "Chinese date",
         .generate = [] { return Fixed(cmd::kChineseDate); },
         .probes = {{.expression = kSnippetText,
                     .matches = "公元二零零三年[一二三四五六七八九十]+月[一二三四五六七八九十]+日"}}},
        {.name = "no link underline",
         .generate = [] { return Fixed(cmd::kNoLinkUnderline); },
         .probes = {{"getComputedStyle(document.getElementById('quenlar-link')).textDecorationLine", "none"}}},
        // Goes back from a second history entry to the first.
        {.name = "back link",
         .generate = [] { return Fixed(cmd::kBackLink); },
         .probes = {{kSnippetText, "返回上一页"}, {"location.hash", ""}},
         .action = "history.pushState({}, '', '#later'); document.querySelector('#snippet a').click();"},
        // Defines a right-button check on the global event object, attached to nothing.
        {.name = "page protection",
         .generate = [] { return Fixed(cmd::kProtectPage); },
         .current = false,
         .probes = {{"typeof bralvin", "function"}}},
        {.name = "fixed font size",
         .generate = [] { return Fixed(cmd::kFixedFontSize); },
         .probes = {{"getComputedStyle(document.body).fontSize", "12px"},
                    {"getComputedStyle(document.getElementById('quenlar-cell')).fontSize", "12px"}}},
        // A click would open a window, which a page may not do on its own: the button is checked.
        {.name = "full screen",
         .generate = [] { return Fixed(cmd::kFullScreen); },
         .probes = {{"document.querySelector('#snippet input').type", "button"},
                    {"document.querySelector('#snippet input').value", "全屏显示"}}},
        // window.external.addFavorite was IE's: a stand-in takes the click's arguments.
        {.name = "favourites link",
         .generate =
             [] {
                 return WithDialog(cmd::kAddFavorite, web_effect_ids::add_favorite::kTemplate, [](Window& w) {
                     w.Type(web_effect_ids::add_favorite::kSiteName, "示例站点");
                     w.Type(web_effect_ids::add_favorite::kSiteUrl, "http://www.example.cn/");
                     w.Type(web_effect_ids::add_favorite::kFolder, "常用网站");
                     w.Ok();
                 });
             },
         .current = false,
         .probes = {{kSnippetText, "收藏本站"},
                    {"document.querySelector('#snippet span').title", "网页特效集锦"},
                    {"window.quenlarFavourite", "http://www.example.cn/|网页特效集锦"}},
         .action = "window.external.addFavorite = function (url, title) { window.quenlarFavourite = url + '|' + "
                   "title; }; document.querySelector('#snippet span').click();"},
        // style.behavior and setHomePage were IE's.
        {.name = "home-page link",
         .generate =
             [] {
                 return WithDialog(cmd::kSetHomePage, web_effect_ids::set_home_page::kTemplate, [](Window& w) {
                     w.Type(web_effect_ids::set_home_page::kSiteUrl, "http://www.example.cn/");
                     w.Ok();
                 });
             },
         .current = false,
         .probes = {{kSnippetText, "设为首页"}}},
        {.name = "automatic refresh",
         .generate =
             [] {
                 return WithDialog(cmd::kAutoRefresh, web_effect_ids::auto_refresh::kTemplate, [](Window& w) {
                     w.Type(web_effect_ids::auto_refresh::kPage, "target.html");
                     w.Type(web_effect_ids::auto_refresh::kDelay, "1");
                     w.Ok();
                 });
             },
         .endsOn = "target"},
        {.name = "reload link",
         .generate =
             [] {
                 return WithDialog(cmd::kRefreshLink, web_effect_ids::refresh_link::kTemplate, [](Window& w) {
                     w.Type(web_effect_ids::refresh_link::kLinkText, "再看一遍");
                     w.Ok();
                 });
             },
         .probes = {{kSnippetText, "再看一遍"}, {"quenlarLoads", "2"}},
         .action = "document.querySelector('#snippet a').click();"},
    };
    return snippets;
}

void PrintTo(const Snippet& s, std::ostream* os)
{
    *os << s.name;
}

class InChromium : public ::testing::TestWithParam<Snippet> {};

TEST_P(InChromium, RunsWithoutSyntaxErrorsAndShowsItsResult)
{
    const Snippet& s = GetParam();
    const std::string text = s.generate();
    ASSERT_FALSE(text.empty());
    QJsonObject probes;
    for (const Probe& p : s.probes)
        probes[p.expression] = p.expression;
    const Page page = Load(text, probes, s.action);
    ASSERT_EQ(page.problem, "");
    EXPECT_EQ(page.name.toStdString(), s.endsOn);

    QStringList unexpected;
    for (const QString& e : page.errors) {
        bool known = false;
        for (const char* k : s.syntaxErrors)
            known = known || e.contains(QString::fromUtf8(k));
        if (!known && (s.current || e.contains("SyntaxError")))
            unexpected << e;
    }
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join("\n").toStdString();
    for (const char* k : s.syntaxErrors) {
        bool seen = false;
        for (const QString& e : page.errors)
            seen = seen || e.contains(QString::fromUtf8(k));
        EXPECT_TRUE(seen) << "expected the error: " << k;
    }

    if (s.endsOn != std::string("snippet"))
        return;
    for (const Probe& p : s.probes) {
        const QString got = page.probes[p.expression].toString();
        if (p.equals) {
            EXPECT_EQ(got.toStdString(), p.equals) << p.expression;
        } else {
            const QRegularExpression re(QRegularExpression::anchoredPattern(QString::fromUtf8(p.matches)));
            EXPECT_TRUE(re.match(got).hasMatch()) << p.expression << " gave " << got.toStdString();
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<Snippet>& info)
{
    std::string name;
    bool upper = true;
    for (const char* c = info.param.name; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Snippets, InChromium, ::testing::ValuesIn(Snippets()), CaseName);

}  // namespace
