// Opening record sets: the ASP dialog and the JSP dialog driven from the main
// window's menu, with the SELECT builder run by their "生成" button.
#include "app/ShellIds.h"
#include "framework/qt/DialogWindow.h"
#include "serverpages/OpenTableComposer.h"
#include "serverpages/ServerPageIds.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/Runs.h"
#include "tests/harness/Steps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using harness::Script;
using harness::Window;

constexpr int kAspOpen = shell_ids::cmd::kAspOpenTable, kJspOpen = shell_ids::cmd::kJspOpenTable;

// A script is paired with the template of the window it drives; the shared scripts also compare
// TemplateId with these to tell the two dialogs apart.
constexpr int kAsp = server_page_ids::open_table::kAspTemplate, kJsp = server_page_ids::open_table::kJspTemplate,
              kBuilder = sql_ids::select_builder::kTemplate;

// The ASP and JSP record-set dialogs.
constexpr int kRecordset = server_page_ids::open_table::kRecordset, kConn = server_page_ids::open_table::kConn,
              kSql = server_page_ids::open_table::kSql, kGenerate = server_page_ids::open_table::kGenerate;
// The JSP dialog gets no clicks on these, so a script used for both dialogs must check which one
// it has before touching them.
constexpr int kRead = server_page_ids::open_table::kReadMode,
              kUpdate = server_page_ids::open_table::kWriteMode;  // the ASP open-mode radio buttons
using namespace sql_ids::select_builder;

using harness::Command;
using harness::RunOne;
using harness::RunSession;
using harness::Session;

// Open mode of the ASP dialog as the user leaves it.
enum class Mode { None, Read, Update, ReadThenUpdate };

// ReadThenUpdate passes both tests, and the read button must be clicked first: the update click is
// then the one that has to win. None clicks nothing and leaves the dialog as it opened.
void ChooseMode(Window& w, Mode mode)
{
    if (mode == Mode::Read || mode == Mode::ReadThenUpdate)
        w.Click(kRead);
    if (mode == Mode::Update || mode == Mode::ReadThenUpdate)
        w.Click(kUpdate);
}

// What the open-mode buttons show: "" none, "r" read, "u" update, "ru" both.
std::string ModeShown(const Window& w)
{
    // Each button is asked separately, so a group that failed to clear the other button would show
    // up as "ru" instead of being hidden.
    return std::string(w.Checked(kRead) ? "r" : "") + (w.Checked(kUpdate) ? "u" : "");
}

// Builder scripts.
Script BuildOneColumn(const char* column, const char* table)
{
    // The script runs after this function has returned, so it copies the two pointers. The texts
    // they point to must live until then, as string literals do.
    return [=](Window& w) {
        steps::AddColumn(w, column);
        steps::AddTable(w, table);
        w.Ok();
    };
}

// ---- typed statements ---------------------------------------------------------------------

// The text of what was collected, or "" when it is refused.
std::string Text(const fw::Composition<>& composition)
{
    const CString* text = std::get_if<CString>(&composition);
    EXPECT_NE(text, nullptr);
    return text ? text->str() : std::string();
}

struct AspCase {
    const char* name;
    AspOpenTableInput in;
    const char* expected;
};

const AspCase kAspCases[] = {
    {"no mode chosen", {"conn", "rs", "select * from news", -1}, "rs.open \"select * from news\",conn"},
    {"read", {"conn", "rs", "select * from news", 0}, "rs.open \"select * from news\",conn,1,1"},
    {"update", {"conn", "rs", "select * from news", 1}, "rs.open \"select * from news\",conn,1,3"},
    {"empty, no mode", {"", "", "", -1}, ".open \"\","},
    {"empty, read", {"", "", "", 0}, ".open \"\",,1,1"},
    {"empty, update", {"", "", "", 1}, ".open \"\",,1,3"},
    {"quotes and blanks kept", {"cn ", " 记录集 ", "select * from t where name=\"张 三\" ", 0},
     " 记录集 .open \"select * from t where name=\"张 三\" \",cn ,1,1"},
};

TEST(AspOpenTableComposer, Texts)
{
    for (const AspCase& c : kAspCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(ComposeAspOpenTable(c.in)), c.expected);
    }
}

// The fields and the open mode as the user leaves it reach the text.
TEST(AspOpenTable, FieldsAndModeReachTheText)
{
    const std::pair<Mode, const char*> cases[] = {
        {Mode::None, "rs.open \"select * from news\",conn"},
        {Mode::Read, "rs.open \"select * from news\",conn,1,1"},
        {Mode::Update, "rs.open \"select * from news\",conn,1,3"},
        {Mode::ReadThenUpdate, "rs.open \"select * from news\",conn,1,3"},
    };
    for (const auto& [chosen, expected] : cases) {
        SCOPED_TRACE(expected);
        std::string mode = "?";
        const std::string text = RunOne({kAspOpen, {{kAsp, [&, chosen](Window& w) {
                                                         EXPECT_EQ(w.Caption(), "ASP打开数据表");
                                                         w.Type(kRecordset, "rs");
                                                         w.Type(kConn, "conn");
                                                         w.Type(kSql, "select * from news");
                                                         ChooseMode(w, chosen);
                                                         mode = ModeShown(w);
                                                         w.Ok();
                                                     }}}});
        EXPECT_EQ(text, expected);
        // The two buttons are one group: choosing one clears the other.
        EXPECT_EQ(mode, chosen == Mode::None ? "" : chosen == Mode::Read ? "r" : "u");
    }
}

struct JspCase {
    const char* name;
    JspOpenTableInput in;
    const char* expected;
};

const JspCase kJspCases[] = {
    {"named", {"conn", "stmt", "select * from news"},
     "Statement stmt=conn.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
     ",ResultSet.CONCUR_UPDATABLE);\r\n"
     "String sql=\"select * from news\";\r\n"
     "ResultSet rs=stmt.executeQuery(sql);\r\n"},
    {"empty", {"", "", ""},
     "Statement =.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
     ",ResultSet.CONCUR_UPDATABLE);\r\n"
     "String sql=\"\";\r\n"
     "ResultSet rs=.executeQuery(sql);\r\n"},
    {"quotes and blanks kept", {"数据库", " st ", "select * from t where name=\"张 三\" "},
     "Statement  st =数据库.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
     ",ResultSet.CONCUR_UPDATABLE);\r\n"
     "String sql=\"select * from t where name=\"张 三\" \";\r\n"
     "ResultSet rs= st .executeQuery(sql);\r\n"},
};

TEST(JspOpenTableComposer, Texts)
{
    for (const JspCase& c : kJspCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(ComposeJspOpenTable(c.in)), c.expected);
    }
}

// The record-set field names the statement object.
TEST(JspOpenTable, FieldsReachTheText)
{
    const std::string text = RunOne({kJspOpen, {{kJsp, [&](Window& w) {
                                                     EXPECT_EQ(w.Caption(), "JSP打开表");
                                                     w.Type(kRecordset, "stmt");
                                                     w.Type(kConn, "conn");
                                                     w.Type(kSql, "select * from news");
                                                     w.Ok();
                                                 }}}});
    EXPECT_EQ(text,
              "Statement stmt=conn.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
              ",ResultSet.CONCUR_UPDATABLE);\r\n"
              "String sql=\"select * from news\";\r\n"
              "ResultSet rs=stmt.executeQuery(sql);\r\n");
}

// Each run is a fresh dialog: empty fields and no open mode, whatever the run before left.
TEST(OpenTable, OpensEmptyEveryTime)
{
    // One entry for each dialog run, in the order of the session, so a run that did not happen
    // also makes the comparison fail.
    std::vector<std::vector<std::string>> seen;
    auto note = [&](Window& w) {
        std::vector<std::string> fields = {w.Text(kRecordset).str(), w.Text(kConn).str(), w.Text(kSql).str()};
        // Only the ASP dialog has a mode to report, so its entries have four strings and the JSP
        // ones three.
        if (w.TemplateId() == kAsp)
            fields.push_back(ModeShown(w));
        seen.push_back(fields);
    };
    // Makes a script that looks at the dialog first and then fills it. The flag is copied because
    // the parameter is gone when the script runs; what is captured by reference lives in the test
    // body.
    auto fillAndEnd = [&](bool ok) {
        return [&, ok](Window& w) {
            // Must come before any typing: it records what the dialog opened with, not what this
            // run puts in.
            note(w);
            w.Type(kRecordset, "rs");
            w.Type(kConn, "conn");
            w.Type(kSql, "select 1");
            // Leaves a mode chosen as well, so that one carried over would show as "u" in the next
            // ASP run.
            if (w.TemplateId() == kAsp)
                w.Click(kUpdate);
            ok ? w.Ok() : w.Cancel();
        };
    };
    // The order covers both ways of ending: the second ASP run follows one closed with Ok, and the
    // third follows one closed with Cancel. The three JSP runs repeat this. All six share one
    // session, where leftovers could survive.
    RunSession({
        {kAspOpen, {{kAsp, fillAndEnd(true)}}},
        {kAspOpen, {{kAsp, fillAndEnd(false)}}},
        {kJspOpen, {{kJsp, fillAndEnd(true)}}},
        {kJspOpen, {{kJsp, fillAndEnd(false)}}},
        {kAspOpen, {{kAsp, fillAndEnd(true)}}},
        {kJspOpen, {{kJsp, fillAndEnd(true)}}},
    });
    const std::vector<std::vector<std::string>> expected = {
        {"", "", "", ""}, {"", "", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", "", ""}, {"", "", ""},
    };
    EXPECT_EQ(seen, expected);
}

// ---- the statement from the SELECT builder ------------------------------------------------

struct BuilderCase {
    const char* name;
    // Listed in the order in which the windows open, a nested builder after the one that opens it.
    std::vector<Script> builder;  // the builder window, then any nested ones
    const char* field;            // what the SQL field shows afterwards
    const char* asp;              // ASP text with the names left empty, no mode
    const char* jsp;              // JSP text with the names left empty
};

// With nothing added the fixed words remain, "SELECT " and " FROM ", which is why that statement
// has two blanks in the middle and one at the end. In each case the field, the ASP text and the
// JSP text must hold the same statement.
std::vector<BuilderCase> BuilderCases()
{
    return {
        {"one column, one table",
         {BuildOneColumn("a", "t")},
         "SELECT a FROM t",
         ".open \"SELECT a FROM t\",",
         "Statement =.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
         ",ResultSet.CONCUR_UPDATABLE);\r\n"
         "String sql=\"SELECT a FROM t\";\r\n"
         "ResultSet rs=.executeQuery(sql);\r\n"},
        {"nothing added",
         {[](Window& w) { w.Ok(); }},
         "SELECT  FROM ",
         ".open \"SELECT  FROM \",",
         "Statement =.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
         ",ResultSet.CONCUR_UPDATABLE);\r\n"
         "String sql=\"SELECT  FROM \";\r\n"
         "ResultSet rs=.executeQuery(sql);\r\n"},
        {"columns, tables and conditions",
         {[](Window& w) {
             // Columns and tables come out in the order they are added, joined by commas without
             // blanks: "id,title" and "news,users".
             steps::AddColumn(w, "id");
             steps::AddColumn(w, "title");
             steps::AddTable(w, "news");
             steps::AddTable(w, "users");
             // The first condition brings in "where" and the next is joined to it with "and".
             steps::AddCondition(w, steps::IsNotNull("title"));
             steps::AddCondition(w, steps::Like("title", "'新%'"));
             w.Ok();
         }},
         "SELECT id,title FROM news,users where title IS NOT NULL and title LIKE '新%'",
         ".open \"SELECT id,title FROM news,users where title IS NOT NULL and title LIKE '新%'\",",
         "Statement =.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
         ",ResultSet.CONCUR_UPDATABLE);\r\n"
         "String sql=\"SELECT id,title FROM news,users where title IS NOT NULL and title LIKE '新%'\";\r\n"
         "ResultSet rs=.executeQuery(sql);\r\n"},
        {"subquery: its line breaks go too",
         {[](Window& w) {
              steps::AddColumn(w, "a");
              steps::AddTable(w, "t");
              // The subquery click runs the second script of this case, so "SELECT b FROM u" is
              // complete before the condition is added, and it ends up inside the parentheses of
              // EXISTS.
              w.Click(kExists);
              w.Click(kSubquery);  // the nested builder below
              w.Click(kAddCondition);
              w.Ok();
          },
          BuildOneColumn("b", "u")},
         "SELECT a FROM t where  EXISTS (SELECT b FROM u)",
         ".open \"SELECT a FROM t where  EXISTS (SELECT b FROM u)\",",
         "Statement =.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
         ",ResultSet.CONCUR_UPDATABLE);\r\n"
         "String sql=\"SELECT a FROM t where  EXISTS (SELECT b FROM u)\";\r\n"
         "ResultSet rs=.executeQuery(sql);\r\n"},
        {"host variable: double quotes inserted unchanged",
         {[](Window& w) {
             steps::AddColumn(w, "*");
             steps::AddTable(w, "users");
             // Host turns the right side id into " & id & " with its double quotes. In the ASP
             // text these close and reopen the string literal, so VBScript joins the variable id
             // to the statement, and an empty literal "" is left at the end.
             steps::AddCondition(w, steps::Host(steps::Compare("uid", "=", "id")));
             w.Ok();
         }},
         "SELECT * FROM users where uid =\" & id & \"",
         ".open \"SELECT * FROM users where uid =\" & id & \"\",",
         "Statement =.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
         ",ResultSet.CONCUR_UPDATABLE);\r\n"
         "String sql=\"SELECT * FROM users where uid =\" & id & \"\";\r\n"
         "ResultSet rs=.executeQuery(sql);\r\n"},
    };
}

// Presses "生成" and runs the builder windows; returns what the SQL field shows
// afterwards.
Command Generate(int command, int dialog, std::vector<Script> builder, std::string& field)
{
    // The script keeps a reference to the caller's string, which must therefore outlive the run of
    // the returned command.
    Command c{command, {{dialog, [&field](Window& w) {
                             // The builder windows run inside this click, so the next line already
                             // sees the field as the builder left it.
                             w.Click(kGenerate);
                             field = w.Text(kSql).str();
                             w.Ok();
                         }}}};
    // A nested builder uses the same template as the outer one, so only the position in the list
    // tells their scripts apart. The vector is this function's own copy, so moving out of it
    // leaves the caller's case usable for a second command.
    for (Script& s : builder)
        c.windows.emplace_back(kBuilder, std::move(s));
    return c;
}

TEST(OpenTable, GenerateGivesTheStatementOnOneLine)
{
    // The range-for keeps the returned vector alive for the whole loop, so the reference to each
    // case stays valid.
    for (const BuilderCase& c : BuilderCases()) {
        SCOPED_TRACE(c.name);
        std::string field;
        EXPECT_EQ(RunOne(Generate(kAspOpen, kAsp, c.builder, field)), c.asp);
        EXPECT_EQ(field, c.field);
        // Without this, a JSP run that never wrote the field would pass on the text left by the
        // ASP run.
        field.clear();
        EXPECT_EQ(RunOne(Generate(kJspOpen, kJsp, c.builder, field)), c.jsp);
        EXPECT_EQ(field, c.field);
    }
}

// What was typed before "生成" survives it, and so does the chosen open mode.
TEST(OpenTable, GenerateKeepsTheNamesAndTheOpenMode)
{
    struct Case {
        Mode mode;
        // What ModeShown must return after the builder has closed, compared with the last string
        // of the entry taken there.
        const char* shown;
        const char* expected;
    };
    const Case cases[] = {
        {Mode::None, "", "rs.open \"SELECT a FROM t\",conn"},
        {Mode::Read, "r", "rs.open \"SELECT a FROM t\",conn,1,1"},
        {Mode::Update, "u", "rs.open \"SELECT a FROM t\",conn,1,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<std::string> after;
        const std::string text = RunOne({kAspOpen,
                                         {{kAsp,
                                           [&](Window& w) {
                                               w.Type(kRecordset, "rs");
                                               w.Type(kConn, "conn");
                                               // Has to disappear: the generated statement replaces
                                               // the whole field, while the two names typed above
                                               // stay.
                                               w.Type(kSql, "typed before");
                                               ChooseMode(w, c.mode);
                                               w.Click(kGenerate);
                                               // Taken between the return from the builder and Ok,
                                               // so it shows the dialog's own state and not just
                                               // the text made from it.
                                               after = {w.Text(kRecordset).str(), w.Text(kConn).str(),
                                                        w.Text(kSql).str(), ModeShown(w)};
                                               w.Ok();
                                           }},
                                          {kBuilder, BuildOneColumn("a", "t")}}});
        EXPECT_EQ(text, c.expected);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces.
        EXPECT_EQ(after, (std::vector<std::string>{"rs", "conn", "SELECT a FROM t", c.shown}));
    }

    // The same check for the JSP dialog, which has no open mode, so three strings are compared.
    std::vector<std::string> after;
    const std::string text = RunOne({kJspOpen,
                                     {{kJsp,
                                       [&](Window& w) {
                                           w.Type(kRecordset, "stmt");
                                           w.Type(kConn, "conn");
                                           w.Click(kGenerate);
                                           after = {w.Text(kRecordset).str(), w.Text(kConn).str(), w.Text(kSql).str()};
                                           w.Ok();
                                       }},
                                      {kBuilder, BuildOneColumn("a", "t")}}});
    EXPECT_EQ(text,
              "Statement stmt=conn.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
              ",ResultSet.CONCUR_UPDATABLE);\r\n"
              "String sql=\"SELECT a FROM t\";\r\n"
              "ResultSet rs=stmt.executeQuery(sql);\r\n");
    EXPECT_EQ(after, (std::vector<std::string>{"stmt", "conn", "SELECT a FROM t"}));
}

// Each "生成" replaces the field with the newest statement; a cancelled builder changes
// nothing, also after an earlier statement and also what was typed over it.
TEST(OpenTable, GenerateTwiceAndCancelledBuilder)
{
    for (int dialog : {kAsp, kJsp}) {
        SCOPED_TRACE(dialog);
        // Collects the SQL field after each of the four builder runs, then the record set and the
        // connection: six strings in all.
        std::vector<std::string> fields;
        std::string mode;
        // The four clicks on the generate button use up the four builder scripts in list order, so
        // adding or removing a click means changing the list too.
        const Command command{
            dialog == kAsp ? kAspOpen : kJspOpen,
            {{dialog,
              [&](Window& w) {
                  w.Type(kRecordset, "rs");
                  w.Type(kConn, "cn");
                  if (dialog == kAsp)
                      w.Click(kRead);
                  w.Click(kGenerate);  // SELECT a FROM t
                  fields.push_back(w.Text(kSql).str());
                  w.Click(kGenerate);  // SELECT b FROM u
                  fields.push_back(w.Text(kSql).str());
                  w.Click(kGenerate);  // cancelled
                  fields.push_back(w.Text(kSql).str());
                  // Makes the field differ from the last generated statement, so the next cancel
                  // can tell "left alone" from "set back to the earlier statement".
                  w.Type(kSql, "select * from v");
                  w.Click(kGenerate);  // closed with Escape
                  fields.push_back(w.Text(kSql).str());
                  fields.push_back(w.Text(kRecordset).str());
                  fields.push_back(w.Text(kConn).str());
                  if (dialog == kAsp)
                      mode = ModeShown(w);
                  w.Ok();
              }},
             {kBuilder, BuildOneColumn("a", "t")},
             {kBuilder, BuildOneColumn("b", "u")},
             {kBuilder,
              [](Window& w) {
                  // The builder is filled in before it is cancelled, so a statement that slipped
                  // through would show as "SELECT c FROM x" instead of passing unnoticed.
                  steps::AddColumn(w, "c");
                  steps::AddTable(w, "x");
                  w.Cancel();
              }},
             {kBuilder,
              [](Window& w) {
                  steps::AddColumn(w, "d");
                  // The key goes to the column field, not to the window, and must still close the
                  // builder without handing over a statement.
                  w.Key(kColumn, Qt::Key_Escape);
              }}}};
        const std::string text = RunOne(command);
        // The second and third strings are equal because the cancelled builder left the field as
        // it was; the fourth is the typed text that survived Escape.
        EXPECT_EQ(fields, (std::vector<std::string>{"SELECT a FROM t", "SELECT b FROM u", "SELECT b FROM u",
                                                    "select * from v", "rs", "cn"}));
        if (dialog == kAsp) {
            // The ",1,1" shows that the read mode chosen before the first builder outlasted all
            // four. The mode is checked only here, since it stays empty for the JSP dialog.
            EXPECT_EQ(text, "rs.open \"select * from v\",cn,1,1");
            EXPECT_EQ(mode, "r");
        } else {
            EXPECT_EQ(text,
                      "Statement rs=cn.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
                      ",ResultSet.CONCUR_UPDATABLE);\r\n"
                      "String sql=\"select * from v\";\r\n"
                      "ResultSet rs=rs.executeQuery(sql);\r\n");
        }
    }
}

}  // namespace
