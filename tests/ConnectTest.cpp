// Reading a database's schema through the main window: the connect dialog, the window naming
// the open database, the builders' statements checked by the engine on OK, and the faults,
// each with its message and every field as it was typed.
#include "app/Connection.h"
#include "app/GeneratorDlg.h"
#include "app/ShellIds.h"
#include "framework/Names.h"
#include "framework/qt/DialogWindow.h"
#include "serverpages/BoundExecuteDialogs.h"
#include "serverpages/ExecuteDialogs.h"
#include "serverpages/ServerPageIds.h"
#include "sql/Dialect.h"
#include "sql/SelectDlg.h"
#include "sql/SqlIds.h"
#include "sql/StatementCheck.h"
#include "schema/Session.h"
#include "tests/engines/Engines.h"
#include "tests/harness/Driver.h"
#include "tests/harness/DriverTest.h"
#include "tests/harness/Runs.h"
#include "tests/harness/Steps.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using harness::Window;
using Items = std::vector<QString>;
namespace cmd = shell_ids::cmd;
namespace con = shell_ids::connect_dialog;
namespace sel = sql_ids::select_builder;
// Steps queued under this id run when the main window opens. The connect dialog's steps are queued
// under its own template id, and they run nested inside a menu command of the main window's step.
constexpr int kMain = shell_ids::main_window::kTemplate;

// Presses the button of the message box that bears `label`.
void Press(Window& box, const QString& label)
{
    // A window that is no message box gives null here and drops through to the failure below, as
    // does a box without a button of that exact text.
    if (QMessageBox* b = box.MessageBox())
        for (QAbstractButton* button : b->buttons())
            if (button->text() == label) {
                // Clicks the first match and leaves at once. The click can end the box, so the
                // button list is not walked any further afterwards.
                button->click();
                return;
            }
    // A non-fatal failure: the test goes on, but the box has not been answered by this function.
    ADD_FAILURE() << "no button " << label.toStdString();
}

// Collects the labels of the box's buttons in sorted order, so that an expectation does not depend
// on how the message box arranges them. "使用 …" sorts before "返回修改" because 使 (U+4F7F) has the
// lower code. Gives an empty list for a window that is no message box.
std::vector<QString> Buttons(Window& box)
{
    std::vector<QString> labels;
    if (QMessageBox* b = box.MessageBox())
        for (QAbstractButton* button : b->buttons())
            labels.push_back(button->text());
    std::sort(labels.begin(), labels.end());
    return labels;
}

// The button that takes the schema cached for `where`, named with the time it was read.
QString UseCachedLabel(const schema::ConnectionParams& where)
{
    // Looks the schema up afresh at each call, so the label holds the time of the reading cached
    // at that moment. Call it before anything that may read the schema again, or while the box
    // that offers it is up. The parameters must name the same connection as the one typed in the
    // dialog.
    const auto cached = schema::CachedSchema(where);
    // The time is local and cut to the minute. With nothing cached the dashes stand in for it, and
    // Press then reports a failure unless a button really bears that label. The time begins at
    // character 3 and is 5 long: in "使用 14:05 读取的结构", mid(3, 5) gives "14:05", which
    // AFileGoneOffersTheSchemaReadBefore relies on.
    const QString at = cached ? QDateTime::fromSecsSinceEpoch(cached->readAt).toString("HH:mm") : QString("--:--");
    return "使用 " + at + " 读取的结构";
}

// The tables the builders are offered now.
std::vector<std::string> OfferedTables()
{
    // Keeps the order in which the name source makes its offers, so the expectations depend on
    // that order too. Stays empty while there is no current name source, which is one way a closed
    // schema can show itself here.
    std::vector<std::string> names;
    if (const auto source = fw::CurrentNameSource())
        for (const fw::NameOffer& offer : source->Match(fw::NameKind::Table, {}, "", 10).offers)
            names.push_back(offer.text);
    return names;
}

// Each test has configuration and cache folders of its own and a SQLite file with two tables,
// and ends with the schema closed.
class Connect : public harness::DriverTest {
protected:
    // Prepares the folders before a test makes any connection, so the settings and cached schemas
    // of one test do not reach the next. A failed assertion here makes GoogleTest skip the test's
    // body.
    void SetUp() override
    {
        // Checked first, because the paths below are built from this folder.
        ASSERT_TRUE(m_home.isValid());
        // Environment variables belong to the whole process, so they are set again for each test,
        // to that test's own folder.
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toUtf8());
        qputenv("XDG_CACHE_HOME", m_home.filePath("cache").toUtf8());
        m_file = m_home.filePath("shop.db").toStdString();
        // Two tables are made, shop before orders, while the tests expect "orders", "shop": the
        // lists they compare come in name order, not in order of creation.
        ASSERT_TRUE(WriteFile("CREATE TABLE shop (id INTEGER PRIMARY KEY, name TEXT NOT NULL);"
                              "CREATE TABLE orders (id INTEGER, shop_id INTEGER, total REAL);"
                              "INSERT INTO shop VALUES (1, 'a');"));
    }
    void TearDown() override
    {
        // Comes before the base class's teardown and before m_home is destroyed with the fixture,
        // so that the connection is shut down before its database file is deleted.
        connection::Shutdown();
        harness::DriverTest::TearDown();
    }

    // Runs `sql` on the SQLite file, making it where there is none.
    bool WriteFile(const char* sql)
    {
        // Starts as null so that sqlite3_close has a defined argument in every case; closing a
        // null handle does nothing.
        sqlite3* db = nullptr;
        // sqlite3_open makes the file if it is absent, and the statements run only if the open
        // succeeded. On a file already there the statements add to its contents, so a CREATE TABLE
        // for an existing name fails and the result is false. A test that wants other tables under
        // the same names has to remove the file first.
        const bool done = sqlite3_open(m_file.c_str(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        // Runs after a failure as well: SQLite usually hands out a handle even when opening fails,
        // and it has to be released.
        sqlite3_close(db);
        return done;
    }

    // Connects to the SQLite file without a window; true when it did.
    bool OpenFile()
    {
        // Sets the file alone and leaves the other parameters at their defaults, the engine among
        // them. The tests that look up the cached schema build their parameters in the same way.
        schema::ConnectionParams p;
        p.file = m_file;
        return connection::Open(p).ok();
    }

    // Deleted with its contents when the fixture is destroyed. GoogleTest builds a new fixture
    // object for each test, so no test sees the files of another. m_file is a path inside it.
    QTemporaryDir m_home;
    std::string m_file;
};

// The steps are queued before DoModal, which does not return until the main window's step closes
// the window. MenuCommand(kOpenSchema) returns once the connect dialog has run its own step and
// ended, so the caption read on the next line is already that of the connected window. Values are
// gathered in the steps and compared after the run.
TEST_F(Connect, ASqliteFileIsNamedByTheWindowAndItsNamesReachTheBuildersUntilClosed)
{
    CGeneratorDlg dlg;
    std::string before, connected, described, closed, describedClosed;
    std::vector<std::string> tables;
    // These start at the opposite of what is expected, so that a step that does not run cannot
    // pass for a right result: dialect starts as Legacy and must become Sqlite, while
    // dialectClosed starts as Sqlite and must become Legacy. The two checker flags are set up
    // likewise.
    Dialect dialect = Dialect::Legacy, dialectClosed = Dialect::Sqlite;
    bool checker = false, checkerClosed = true;
    driver.Expect(kMain, [&](Window& w) {
        before = w.Caption().toStdString();
        w.MenuCommand(cmd::kOpenSchema);
        connected = w.Caption().toStdString();
        described = w.Dialog()->accessibleDescription().toStdString();
        // The session has no current schema if connecting failed; the table list then stays empty
        // and the comparison below fails, without a null pointer being followed.
        if (const auto schema = connection::Session().Current())
            for (const schema::Table& t : schema->tables)
                tables.push_back(t.name);
        dialect = ActiveDialect();
        checker = ActiveStatementChecker() != nullptr;
        // From here the same four things are read again, to show that closing undoes the caption,
        // the description, the dialect and the checker together.
        w.MenuCommand(cmd::kCloseSchema);
        closed = w.Caption().toStdString();
        describedClosed = w.Dialog()->accessibleDescription().toStdString();
        dialectClosed = ActiveDialect();
        checkerClosed = ActiveStatementChecker() != nullptr;
        w.Close();
    });
    // Queued after the main window's step because it is needed later, but it runs inside that
    // step, during kOpenSchema.
    driver.Expect(con::kTemplate, [&](Window& w) { w.Type(con::kFile, m_file); w.Ok(); });
    dlg.DoModal();
    EXPECT_EQ(before, "Quenlar");
    EXPECT_EQ(connected, "Quenlar - SQLite 文件 " + m_file);
    EXPECT_EQ(described, "已连接数据库：SQLite 文件 " + m_file);
    EXPECT_EQ(tables, (std::vector<std::string>{"orders", "shop"}));
    EXPECT_EQ(dialect, Dialect::Sqlite);
    EXPECT_TRUE(checker);
    EXPECT_EQ(closed, "Quenlar");
    EXPECT_EQ(describedClosed, "");
    EXPECT_EQ(dialectClosed, Dialect::Legacy);
    EXPECT_FALSE(checkerClosed);
}

// The kinds, SQLite first; the fields of the kind chosen are enabled, the others not; the last
// connection is offered again with its fields, never a password.
TEST_F(Connect, TheDialogEnablesTheKindsFieldsAndOffersTheRecentConnection)
{
    // Opening and closing once leaves an entry among the recent connections; without it the list
    // would have nothing to choose below.
    ASSERT_TRUE(OpenFile());
    connection::Close();
    std::vector<std::vector<bool>> enabled;
    Items kinds, recent;
    QString kind;
    std::string file, password;
    // The order here is the order of the columns in the expected table: file and browse first,
    // then the five fields of a server connection.
    const std::vector<int> fields = {con::kFile, con::kBrowse, con::kHost, con::kPort, con::kUser, con::kPassword,
                                     con::kDatabase};
    // Adds one row with the enabled state of each field, so three calls give the three rows
    // compared at the end.
    const auto states = [&](Window& w) {
        std::vector<bool> on;
        for (int id : fields)
            on.push_back(w.Enabled(id));
        enabled.push_back(on);
    };
    harness::RunSession({{cmd::kOpenSchema, con::kTemplate, [&](Window& w) {
                              kinds = w.Items(con::kKind);
                              kind = w.ComboSelection(con::kKind);
                              states(w);
                              w.Choose(con::kKind, "PostgreSQL");
                              states(w);
                              // Typed so that the field is not empty beforehand: finding it empty
                              // after the recent entry is chosen shows that the choice cleared it.
                              w.Type(con::kPassword, "typed");
                              recent = w.Items(con::kRecent);
                              // An empty list gives an empty choice in place of an index out of
                              // range, and the comparison of recent reports the fault afterwards.
                              w.Choose(con::kRecent, recent.empty() ? CString() : CString(recent[0].toStdString()));
                              states(w);
                              // Nothing was typed into this field in the session, so the path can
                              // only have come from the recent entry.
                              file = w.Text(con::kFile).str();
                              password = w.Text(con::kPassword).str();
                              w.Cancel();
                          }}});
    EXPECT_EQ(kinds, (Items{"SQLite 文件", "MariaDB/MySQL", "PostgreSQL"}));
    EXPECT_EQ(kind, "SQLite 文件");
    // The rows are the dialog as it opens, after PostgreSQL is chosen, and after the recent entry
    // is chosen. The third equals the first because the entry brings its own kind back, SQLite,
    // and not just its path.
    EXPECT_EQ(enabled, (std::vector<std::vector<bool>>{{true, true, false, false, false, false, false},
                                                       {false, false, true, true, true, true, true},
                                                       {true, true, false, false, false, false, false}}));
    EXPECT_EQ(recent, (Items{QString::fromStdString("SQLite 文件：" + m_file)}));
    EXPECT_EQ(file, m_file);
    EXPECT_EQ(password, "");
}

// A port that is no number is refused before anything is asked of the server: the field gets
// the focus with its text selected, and the dialog stays.
TEST_F(Connect, APortThatIsNoNumberIsRefusedInTheField)
{
    QString message, selected;
    bool portHasFocus = false;
    harness::RunSession({{cmd::kOpenSchema,
                          {{con::kTemplate,
                            [&](Window& w) {
                                w.Choose(con::kKind, "MariaDB/MySQL");
                                w.Type(con::kHost, "127.0.0.1");
                                // Has the letter o in place of the zero, so the text looks like a
                                // port and still is no number.
                                w.Type(con::kPort, "33o6");
                                // Returns after the message box has been accepted by the step
                                // below, so focus and selection are read in the dialog as the user
                                // finds it again.
                                w.Ok();
                                portHasFocus = w.HasFocus(con::kPort);
                                selected = static_cast<QLineEdit*>(w.Widget(con::kPort))->selectedText();
                                // The refused OK leaves the dialog open, so the step has to end it
                                // itself.
                                w.Cancel();
                            }},
                           {harness::kMessageBox, [&](Window& box) {
                                message = box.MessageText();
                                box.Accept();
                            }}}}});
    EXPECT_EQ(message.toStdString(), "端口是一个数，空着为默认端口。");
    EXPECT_TRUE(portHasFocus);
    EXPECT_EQ(selected.toStdString(), "33o6");
    EXPECT_EQ(connection::Session().Current(), nullptr);
}

// "浏览…" opens the file chooser at the typed file's folder; the file chosen fills the field, and
// a cancelled chooser leaves it.
TEST_F(Connect, BrowseChoosesTheFile)
{
    const QString other = m_home.filePath("other.db");
    // Creates an empty file so that the chooser is given a path that exists. The temporary QFile
    // closes it again at the end of the statement.
    QFile(other).open(QIODevice::WriteOnly);
    std::vector<std::string> shown, folders;
    // The chooser is driven by this timer and not by a queued step. Click(kBrowse) blocks while
    // the chooser is open, and the timer goes on firing in the chooser's own event loop.
    QTimer chooser;
    bool accept = true;
    int ticks = 0;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        // Null while the connect dialog or no dialog is the active modal one. The test below then
        // stops before the increment, so ticks counts only the time a chooser is up: the tenth
        // tick, about 200 ms at 20 ms each, is the first to act.
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Acted on once its folder has been read, which selects the starting file.
        if (!d || ++ticks < 10)
            return;
        // Set back so that the second chooser also waits for ten ticks of its own.
        ticks = 0;
        // Read before the name is filled in, so it is the folder in which the chooser started.
        folders.push_back(d->directory().absolutePath().toStdString());
        if (accept) {
            // Finds the file name field by the object name it has in Qt's own file dialog. A
            // native dialog of the platform would have no such child.
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(other);
            static_cast<QDialog*>(d)->accept();  // QFileDialog::accept, which is protected there
        } else {
            d->reject();
        }
    });
    chooser.start(20);
    harness::RunSession({{cmd::kOpenSchema, con::kTemplate, [&](Window& w) {
                              w.Type(con::kFile, m_file);
                              w.Click(con::kBrowse);
                              shown.push_back(w.Text(con::kFile).str());
                              // Changed between the two clicks. The first has returned with its
                              // chooser ended, so the timer sees the new value only for the
                              // second, which it rejects.
                              accept = false;
                              w.Click(con::kBrowse);
                              shown.push_back(w.Text(con::kFile).str());
                              w.Cancel();
                          }}});
    // The second value repeats the first: the cancelled chooser left the file chosen before, not
    // an empty field.
    EXPECT_EQ(shown, (std::vector<std::string>{other.toStdString(), other.toStdString()}));
    // The first chooser starts from the folder of shop.db and the second from that of other.db,
    // which is the same folder.
    EXPECT_EQ(folders, (std::vector<std::string>{m_home.path().toStdString(), m_home.path().toStdString()}));
}

// A misspelt column: the engine's message, 返回修改 keeps every entry, 仍然使用 gives the text as
// it is written unconnected; a statement the engine takes closes the builder at once.
TEST_F(Connect, AStatementTheEngineRefusesIsToldAndTheUserChooses)
{
    // The builder's statement is checked by the engine because a connection is open; it needs no
    // window for that.
    ASSERT_TRUE(OpenFile());
    CSelectDlg misspelt;
    QString message;
    std::vector<std::vector<QString>> columnsAfter;
    Items tablesAfter;
    // Two OKs meet two message boxes, answered in the order in which they are listed. The first
    // answer returns to the builder, where the entries are read; the second OK sends the same
    // statement again, and its answer ends the dialog with IDOK.
    const int result = harness::RunDialog(
        misspelt, {{sel::kTemplate,
                    [&](Window& w) {
                        steps::AddColumn(w, "nmae");
                        steps::AddTable(w, "shop");
                        w.Ok();
                        // Has to be read between the two OKs, while the builder is still open
                        // after 返回修改.
                        columnsAfter = w.Rows(sel::kColumnList);
                        tablesAfter = w.Items(sel::kTableList);
                        w.Ok();
                    }},
                   {harness::kMessageBox,
                    [&](Window& box) {
                        message = box.MessageText();
                        Press(box, "返回修改");
                    }},
                   {harness::kMessageBox, [&](Window& box) { Press(box, "仍然使用"); }}});
    EXPECT_EQ(result, IDOK);
    // The text after the blank line is SQLite's own message, passed on unchanged.
    EXPECT_EQ(message.toStdString(), "数据库不接受这条语句：\n\nno such column: nmae");
    EXPECT_EQ(columnsAfter, (std::vector<std::vector<QString>>{{"nmae", "", ""}}));
    EXPECT_EQ(tablesAfter, (Items{"shop"}));
    // The refused statement comes out with its misspelt name and its line breaks, just as the
    // accepted one does below.
    EXPECT_EQ(misspelt.Composed().str(), "SELECT \r\nnmae\r\n FROM shop\r\n");

    CSelectDlg right;
    // No message box is queued here, since a statement the engine takes should bring up none.
    harness::RunDialog(right, {{sel::kTemplate, [&](Window& w) {
                                    steps::AddColumn(w, "name");
                                    steps::AddTable(w, "shop");
                                    w.Ok();
                                }}});
    EXPECT_EQ(right.Composed().str(), "SELECT \r\nname\r\n FROM shop\r\n");
}

// A builder run from another dialog's button is not checked: its piece is, within the whole,
// when that dialog ends.
TEST_F(Connect, ANestedBuilderIsCheckedWithItsDialogNotAlone)
{
    ASSERT_TRUE(OpenFile());
    CAspInsertDlg dlg;
    QString message;
    // The list follows the order in which the windows open: the insert dialog, then the builder's
    // windows that AppendInsert adds, and last the message box. Click(kGenerate) returns once the
    // builder has ended, and the OK after it sets off the check.
    harness::Windows windows = {{server_page_ids::execute::kInsertTemplate, [&](Window& w) {
                                     w.Click(server_page_ids::execute::kGenerate);
                                     w.Ok();
                                 }}};
    steps::AppendInsert("shop", {{"nmae", "1"}}, windows);
    // Queued after the builder's steps, so the one refusal is expected at the outer dialog's OK
    // and not while the builder closes.
    windows.push_back({harness::kMessageBox, [&](Window& box) {
                           message = box.MessageText();
                           Press(box, "仍然使用");
                       }});
    EXPECT_EQ(harness::RunDialog(dlg, std::move(windows)), IDOK);
    // SQLite names both the table and the column, which shows that the piece was checked as an
    // insert into shop.
    EXPECT_EQ(message.toStdString(), "数据库不接受这条语句：\n\ntable shop has no column named nmae");
}

// A statement with bound parameters is checked with the count of its "?": taken, the dialog
// ends; refused, 返回修改 leaves every entry as it was.
TEST_F(Connect, AStatementWithParametersIsCheckedWithTheirCount)
{
    namespace bound = server_page_ids::bound_execute;
    ASSERT_TRUE(OpenFile());
    // Adds one variable for the one "?" in each statement, so the count agrees in both runs and
    // the misspelt column is the only difference between them.
    const auto fill = [](Window& w, const char* sql) {
        w.Type(bound::kConn, "db");
        w.Type(bound::kResult, "rs");
        w.Type(bound::kSql, sql);
        w.Type(bound::kVariable, "id");
        w.Click(bound::kAddVariable);
    };
    // The accepted run queues no message box and has to end with IDOK by its first OK.
    CPdoExecuteDlg taken;
    EXPECT_EQ(harness::RunDialog(taken, {{bound::kPdoTemplate,
                                          [&](Window& w) {
                                              fill(w, "SELECT name FROM shop WHERE id = ?");
                                              w.Ok();
                                          }}}),
              IDOK);
    CPdoExecuteDlg refused;
    QString message;
    std::string sqlAfter;
    std::vector<std::vector<QString>> variablesAfter;
    EXPECT_EQ(harness::RunDialog(refused, {{bound::kPdoTemplate,
                                            [&](Window& w) {
                                                fill(w, "SELECT nmae FROM shop WHERE id = ?");
                                                w.Ok();
                                                // The OK has returned with the dialog still open, so
                                                // the statement and the variable list can be read
                                                // before Cancel ends it with IDCANCEL.
                                                sqlAfter = w.Text(bound::kSql).str();
                                                variablesAfter = w.Rows(bound::kVariables);
                                                w.Cancel();
                                            }},
                                           {harness::kMessageBox,
                                            [&](Window& box) {
                                                message = box.MessageText();
                                                Press(box, "返回修改");
                                            }}}),
              IDCANCEL);
    EXPECT_EQ(message.toStdString(), "数据库不接受这条语句：\n\nno such column: nmae");
    EXPECT_EQ(sqlAfter, "SELECT nmae FROM shop WHERE id = ?");
    // The variable's row is still there with its type, 整数, which fill did not set itself.
    EXPECT_EQ(variablesAfter, (std::vector<std::vector<QString>>{{"id", "整数"}}));
}

// While a connection is waited for, before the progress box shows, a second OK, an Esc or the
// window's close run nothing of the dialog's: one wait, one progress box, the dialog open.
TEST_F(Connect, TheDialogTakesNoInputWhileItsConnectionIsWaitedFor)
{
    // Kept alive for the whole session, since its port is the one the dialog connects to.
    engines::SilentPort silent;
    connection::Session().SetTimeout(3000);
    int boxes = 0;
    bool openAfter = false;
    harness::RunSession({{cmd::kOpenSchema,
                          {{con::kTemplate,
                            [&](Window& w) {
                                w.Choose(con::kKind, "PostgreSQL");
                                w.Type(con::kHost, "127.0.0.1");
                                w.Type(con::kPort, std::to_string(silent.Port()));
                                // Started before the OK because Ok() does not return until the
                                // wait is over; the timer fires inside that wait. Its 100 ms fall
                                // before the 300 ms after which the progress box appears, so the
                                // input meets the dialog and not the box. The captured w stays
                                // valid, as this step is still running then.
                                QTimer::singleShot(100, [&w] {
                                    w.Click(IDOK);
                                    w.Key(con::kHost, Qt::Key_Escape);
                                    w.Widget(con::kHost)->window()->close();
                                });
                                w.Ok();
                                // Had the Esc or the close got through, the dialog would be hidden
                                // by now. The Cancel that follows is the one that should end it.
                                openAfter = w.Widget(con::kHost)->isVisible();
                                w.Cancel();
                            }},
                           {harness::kMessageBox, [&](Window& box) {
                                ++boxes;
                                Press(box, "取消");
                            }}}}});
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(connection::Session().Current(), nullptr);
}

// A server that never answers: the progress box comes after 300 ms, its 取消 ends the wait at
// once, and the dialog is as it was typed.
TEST_F(Connect, AServerThatNeverAnswersShowsProgressAndCancelAnswersAtOnce)
{
    engines::SilentPort silent;
    connection::Session().SetTimeout(3000);
    // sinceOk runs from just before the OK to the progress box. sinceCancel runs from just before
    // 取消 is pressed to the return of that same OK. They are shared by the two steps because the
    // box's step runs inside the dialog's.
    QElapsedTimer sinceOk, sinceCancel;
    // Below zero until measured, so a step that did not run fails the lower bounds at the end.
    qint64 progressAfter = -1, cancelTook = -1;
    QString progress;
    std::vector<std::string> kept;
    harness::RunSession({{cmd::kOpenSchema,
                          {{con::kTemplate,
                            [&](Window& w) {
                                w.Choose(con::kKind, "PostgreSQL");
                                w.Type(con::kHost, "127.0.0.1");
                                w.Type(con::kPort, std::to_string(silent.Port()));
                                w.Type(con::kUser, "u");
                                w.Type(con::kPassword, "p");
                                w.Type(con::kDatabase, "d");
                                sinceOk.start();
                                w.Ok();
                                // Ok() has returned only because the wait ended, so this is how
                                // long the cancelling took.
                                cancelTook = sinceCancel.elapsed();
                                for (int id : {con::kHost, con::kPort, con::kUser, con::kPassword, con::kDatabase})
                                    kept.push_back(w.Text(id).str());
                                w.Cancel();
                            }},
                           {harness::kMessageBox, [&](Window& box) {
                                progressAfter = sinceOk.elapsed();
                                progress = box.MessageText();
                                // Started before the press, so that the work the click does is
                                // counted too.
                                sinceCancel.start();
                                Press(box, "取消");
                            }}}}});
    EXPECT_EQ(progress.toStdString(), "正在连接…");
    // The lower bound holds the box to its delay, so that a quick connection does not flash it;
    // the upper one leaves room for a slow machine.
    EXPECT_GE(progressAfter, 300);
    EXPECT_LT(progressAfter, 2000);
    EXPECT_GE(cancelTook, 0);
    EXPECT_LT(cancelTook, 200);
    EXPECT_EQ(kept, (std::vector<std::string>{"127.0.0.1", std::to_string(silent.Port()), "u", "p", "d"}));
    EXPECT_EQ(connection::Session().Current(), nullptr);
}

// Faults at connecting: the message, and the dialog still open with what was typed.
TEST_F(Connect, AFileThatIsNotSqliteIsToldAndTheFieldsStay)
{
    // Both faults are met in one run of the dialog: the second path is typed over the first in the
    // dialog that stayed open.
    const std::string text = m_home.filePath("notes.db").toStdString();
    QFile notes(QString::fromStdString(text));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // An SQLite database begins with a fixed header that these bytes do not have. An empty file
    // would not do, as SQLite takes one for an empty database.
    notes.write(QByteArray(4096, 'x'));
    // Closed before the dialog runs, so that the bytes have been written out by the time the file
    // is opened.
    notes.close();
    // Only a path; nothing makes the file. SQLite would create it on an ordinary open, so the
    // message expected below shows that connecting does not.
    const std::string missing = m_home.filePath("none.db").toStdString();
    QString notSqlite, none;
    std::string kept;
    harness::RunSession({{cmd::kOpenSchema,
                          {{con::kTemplate,
                            [&](Window& w) {
                                w.Type(con::kFile, text);
                                w.Ok();
                                w.Type(con::kFile, missing);
                                w.Ok();
                                kept = w.Text(con::kFile).str();
                                w.Cancel();
                            }},
                           {harness::kMessageBox,
                            [&](Window& box) {
                                notSqlite = box.MessageText();
                                box.Accept();
                            }},
                           {harness::kMessageBox, [&](Window& box) {
                                none = box.MessageText();
                                box.Accept();
                            }}}}});
    // Only the beginning is fixed, and the full text is printed on failure.
    EXPECT_TRUE(notSqlite.startsWith("这个文件不是 SQLite 数据库。")) << notSqlite.toStdString();
    EXPECT_EQ(none.toStdString(), "没有这个 SQLite 文件：" + missing);
    EXPECT_EQ(kept, missing);
    EXPECT_EQ(connection::Session().Current(), nullptr);
}

// Qt looks for its SQL drivers as plugins under the library paths. With an empty folder as the
// only path, the SQLite driver is not found there, which stands in for a machine without the
// package.
TEST_F(Connect, AMissingDriverNamesThePackageAndTheFieldsStay)
{
    QTemporaryDir empty;
    // Kept so that the paths can be put back: they belong to the application, and later tests in
    // the same process need their drivers.
    const QStringList paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({empty.path()});
    QString message;
    std::string kept;
    harness::RunSession({{cmd::kOpenSchema,
                          {{con::kTemplate,
                            [&](Window& w) {
                                w.Type(con::kFile, m_file);
                                w.Ok();
                                kept = w.Text(con::kFile).str();
                                w.Cancel();
                            }},
                           {harness::kMessageBox, [&](Window& box) {
                                message = box.MessageText();
                                box.Accept();
                            }}}}});
    QCoreApplication::setLibraryPaths(paths);
    EXPECT_EQ(message.toStdString(), "没有 Qt 的 SQLite 驱动（QSQLITE）：请安装 Debian 软件包 libqt6sql6-sqlite。");
    EXPECT_EQ(kept, m_file);
}

// A file read before and gone since: connecting to it offers the schema read then. 返回修改
// leaves the dialog as typed; taken, the builders offer its names for SQLite, the window tells
// when it was read, and nothing is checked. 刷新结构 connects again: the file still gone, that is
// told and the cached names stay; the file back, its live schema replaces them.
TEST_F(Connect, AFileGoneOffersTheSchemaReadBefore)
{
    // This one connection is what puts the schema into the cache; closing it leaves the cached
    // copy.
    ASSERT_TRUE(OpenFile());
    connection::Close();
    schema::ConnectionParams where;
    where.file = m_file;
    // Taken while the cache still holds this first reading, since the refresh further down reads
    // the schema again.
    const QString use = UseCachedLabel(where);
    // Removed after the connection is closed. The name is then free for WriteFile to make a new
    // database with a table shop of its own.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(m_file)));
    QString offered, stillGone;
    Items buttons;
    std::string kept, declined, cached, stale, live, closed;
    std::vector<std::string> cachedTables, liveTables, closedTables;
    Dialect dialect = Dialect::Legacy;
    bool cachedChecker = true, liveChecker = false;
    CGeneratorDlg dlg;
    // This step sets the order for the others. The two opens run one connect dialog and one
    // message box each, the first refresh runs the third box, and the second refresh succeeds
    // without any.
    driver.Expect(kMain, [&](Window& w) {
        w.MenuCommand(cmd::kOpenSchema);
        declined = w.Caption().toStdString();
        w.MenuCommand(cmd::kOpenSchema);
        cached = w.Caption().toStdString();
        cachedTables = OfferedTables();
        dialect = ActiveDialect();
        cachedChecker = ActiveStatementChecker() != nullptr;
        w.MenuCommand(cmd::kRefreshSchema);
        stale = w.Caption().toStdString();
        // Makes the file anew with a different set of tables, so the names offered afterwards tell
        // the live schema from the cached one: "lines", "shop" in place of "orders", "shop".
        ASSERT_TRUE(WriteFile("CREATE TABLE shop (id INTEGER); CREATE TABLE lines (shop_id INTEGER);"));
        w.MenuCommand(cmd::kRefreshSchema);
        live = w.Caption().toStdString();
        liveTables = OfferedTables();
        liveChecker = ActiveStatementChecker() != nullptr;
        w.MenuCommand(cmd::kCloseSchema);
        closed = w.Caption().toStdString();
        closedTables = OfferedTables();
        w.Close();
    });
    // The first visit declines the cached schema. The dialog is still open after its OK, so the
    // step reads the field and cancels.
    driver.Expect(con::kTemplate, [&](Window& w) {
        w.Type(con::kFile, m_file);
        w.Ok();
        kept = w.Text(con::kFile).str();
        w.Cancel();
    });
    driver.ExpectMessageBox([&](Window& box) {
        offered = box.MessageText();
        buttons = Buttons(box);
        Press(box, "返回修改");
    });
    // The second visit takes the cached schema, which ends the dialog at its OK, so no Cancel
    // follows.
    driver.Expect(con::kTemplate, [&](Window& w) {
        w.Type(con::kFile, m_file);
        w.Ok();
    });
    driver.ExpectMessageBox([&](Window& box) { Press(box, use); });
    driver.ExpectMessageBox([&](Window& box) {
        stillGone = box.MessageText();
        box.Accept();
    });
    dlg.DoModal();
    // Cuts the time out of the label, five characters from the fourth on, for use in the message
    // and the caption below.
    const std::string at = use.mid(3, 5).toStdString();
    EXPECT_EQ(offered.toStdString(), "没有这个 SQLite 文件：" + m_file + "\n\n" + at +
                                         " 读到的结构还在，可以先用它的名称（不能检查语句）。");
    EXPECT_EQ(buttons, (Items{use, "返回修改"}));
    EXPECT_EQ(kept, m_file);
    EXPECT_EQ(declined, "Quenlar");
    EXPECT_EQ(cached, "Quenlar - SQLite 文件 " + m_file + "，结构读于 " + at);
    EXPECT_EQ(cachedTables, (std::vector<std::string>{"orders", "shop"}));
    EXPECT_EQ(dialect, Dialect::Sqlite);
    EXPECT_FALSE(cachedChecker);
    // With the cached names already in use, the failed refresh tells the fault alone and does not
    // offer them again.
    EXPECT_EQ(stillGone.toStdString(), "没有这个 SQLite 文件：" + m_file);
    // The whole caption is equal, time included: a refresh that fails does not pass the old schema
    // off as newly read.
    EXPECT_EQ(stale, cached);
    EXPECT_EQ(live, "Quenlar - SQLite 文件 " + m_file);
    EXPECT_EQ(liveTables, (std::vector<std::string>{"lines", "shop"}));
    EXPECT_TRUE(liveChecker);
    EXPECT_EQ(closed, "Quenlar");
    // After closing, neither the live names nor the cached ones are offered any longer.
    EXPECT_EQ(closedTables, (std::vector<std::string>{}));
}

// Against the tests' MariaDB server: a user with a password, a wrong password refused with
// every field kept (the password too), then the right one; the server stopped while connected
// leaves the last schema, marked with the time it was read, and a check that cannot be made is
// told and the text used. Closed and connected to again, the stopped server's schema is offered
// from the cache.
TEST_F(Connect, AWrongPasswordThenAServerThatGoesAway)
{
    engines::MariaDbServer server;
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    {
        // The braces end this connection before the dialogs start, so the administrator's link is
        // not open while the server is stopped.
        engines::MariaDb root(server);
        const engines::Outcome made = root.Script(
            "CREATE DATABASE shop; CREATE TABLE shop.items (id INT, name VARCHAR(20));"
            "CREATE USER 'clerk'@'%' IDENTIFIED BY 'Right-Pass-42'; GRANT ALL ON shop.* TO 'clerk'@'%';");
        ASSERT_TRUE(made.ok) << made.error;
    }
    // Fills every field of the server kinds; the two visits to the dialog differ in the password
    // alone.
    const auto fill = [&](Window& w, const char* password) {
        w.Choose(con::kKind, "MariaDB/MySQL");
        w.Type(con::kHost, server.Address());
        w.Type(con::kPort, "3306");
        w.Type(con::kUser, "clerk");
        w.Type(con::kPassword, password);
        w.Type(con::kDatabase, "shop");
    };
    QString refused, stale, lost, notChecked, offered, offline;
    std::vector<std::string> kept, offlineTables;
    // Describes the connection as fill types it, but without a password. It serves to find the
    // cached schema again, so host, port, user and database must agree with the typed ones.
    schema::ConnectionParams where;
    where.engine = schema::Engine::MariaDb;
    where.host = server.Address();
    where.port = 3306;
    where.user = "clerk";
    where.database = "shop";
    CGeneratorDlg dlg;
    // Opens with a refused and then an accepted password, loses the server, refreshes, runs the
    // select builder, closes, and opens again from the cache. The message boxes below are queued
    // in that order: refused, lost, not checked, offered.
    driver.Expect(kMain, [&](Window& w) {
        w.MenuCommand(cmd::kOpenSchema);
        // Stopped while the schema is still open, so the refresh that follows is the first to meet
        // the dead connection.
        server.Stop();
        w.MenuCommand(cmd::kRefreshSchema);
        stale = w.Caption();
        // The table names still come from the last schema, while the check needs the server. The
        // builder's OK therefore brings up the third box, and accepting it lets the text through.
        w.MenuCommand(cmd::kSqlSelect);
        w.MenuCommand(cmd::kCloseSchema);
        w.MenuCommand(cmd::kOpenSchema);
        offline = w.Caption();
        offlineTables = OfferedTables();
        w.Close();
    });
    driver.Expect(con::kTemplate, [&](Window& w) {
        fill(w, "wrong");
        w.Ok();
        // Read after the refusal and before the retyping, so the wrong password itself is expected
        // among the kept values.
        for (int id : {con::kHost, con::kPort, con::kUser, con::kPassword, con::kDatabase})
            kept.push_back(w.Text(id).str());
        // Just this field is typed again; the accepted connection relies on the others having
        // stayed.
        w.Type(con::kPassword, "Right-Pass-42");
        w.Ok();
    });
    driver.ExpectMessageBox([&](Window& box) {
        refused = box.MessageText();
        box.Accept();
    });
    driver.ExpectMessageBox([&](Window& box) {
        lost = box.MessageText();
        box.Accept();
    });
    driver.Expect(sel::kTemplate, [&](Window& w) {
        steps::AddColumn(w, "name");
        steps::AddTable(w, "items");
        w.Ok();
    });
    driver.ExpectMessageBox([&](Window& box) {
        notChecked = box.MessageText();
        box.Accept();
    });
    driver.Expect(con::kTemplate, [&](Window& w) {
        fill(w, "Right-Pass-42");
        w.Ok();
    });
    driver.ExpectMessageBox([&](Window& box) {
        offered = box.MessageText();
        // The label is worked out here and not before the run, because the schema is read from the
        // server only in the course of it.
        Press(box, UseCachedLabel(where));
    });
    dlg.DoModal();
    EXPECT_TRUE(refused.startsWith("用户名或密码不对")) << refused.toStdString();
    EXPECT_EQ(kept, (std::vector<std::string>{server.Address(), "3306", "clerk", "wrong", "shop"}));
    // The expected captions stop short of the time, which is not known beforehand; the offer has
    // its time in the middle, so its beginning and its end are compared separately.
    EXPECT_TRUE(lost.startsWith("与数据库的连接断了，名称取自上次读到的结构。")) << lost.toStdString();
    EXPECT_TRUE(stale.startsWith(QString::fromStdString("Quenlar - MariaDB/MySQL 数据库 shop，服务器 " +
                                                        server.Address() + ":3306，结构读于 ")))
        << stale.toStdString();
    EXPECT_TRUE(notChecked.startsWith("数据库没有检查这条语句：")) << notChecked.toStdString();
    EXPECT_TRUE(notChecked.endsWith("语句照原样使用。")) << notChecked.toStdString();
    EXPECT_TRUE(offered.startsWith("连不上服务器：端口拒绝连接，或服务器没有运行。")) << offered.toStdString();
    EXPECT_TRUE(offered.endsWith(" 读到的结构还在，可以先用它的名称（不能检查语句）。")) << offered.toStdString();
    EXPECT_TRUE(offline.startsWith(QString::fromStdString("Quenlar - MariaDB/MySQL 数据库 shop，服务器 " +
                                                          server.Address() + ":3306，结构读于 ")))
        << offline.toStdString();
    // The one table made by the script at the start, now offered with the server stopped and so
    // out of the cache.
    EXPECT_EQ(offlineTables, (std::vector<std::string>{"items"}));
}

}  // namespace
