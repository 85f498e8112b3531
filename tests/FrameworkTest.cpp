// The dialog framework driven through real windows: nesting, data exchange and the
// control semantics dialogs rely on.
#include "framework/Dialog.h"
#include "framework/qt/DialogWindow.h"
#include "tests/FrameworkTemplates.h"
#include "tests/harness/DriverTest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBackingStore>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using harness::Window;

// A dialog on any template whose exchange, initialisation and handlers a test supplies.
class ProbeDlg : public CDialog {
public:
    using Exchange = std::function<void(CDataExchange*)>;

    // The exchange may be null: tests that look only at what the template itself sets up pass
    // nullptr, and DoDataExchange then does nothing.
    ProbeDlg(int templateId, Exchange exchange) : CDialog(templateId), m_exchange(std::move(exchange)) {}

    // The handler is copied into this object's own map under the control's id, and the dialog
    // reference the framework passes is dropped. Handlers therefore capture the dialog and the
    // members they need by reference, and those locals must outlive DoModal.
    void On(int id, std::function<void()> handler)
    {
        m_map.Add({id, [handler](CDialog&) { handler(); }});
    }
    // Runs once the base class has initialised the dialog, so a CListBox, CListCtrl or spin
    // control bound through DDX_Control in the exchange can be filled or configured here.
    std::function<void()> onInit;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Calling an empty std::function throws std::bad_function_call, hence the test before the
        // call. The same exchange serves both directions: writing members to controls and reading
        // them back.
        if (m_exchange)
            m_exchange(pDX);
    }
    BOOL OnInitDialog() override
    {
        // The base class goes first: the tests' onInit functions use controls that the exchange
        // must have attached by then, such as tables.AddString on a list box.
        CDialog::OnInitDialog();
        if (onInit)
            onInit();
        // As in MFC, TRUE leaves the initial focus to the framework, which
        // FirstTabStopHasFocusWithItsTextSelected depends on.
        return TRUE;
    }
    // The map belongs to the object, not to the class, so each ProbeDlg answers with its own
    // handlers, even when several are open at once.
    const fw::MessageMap& GetMessageMap() const override { return m_map; }

private:
    Exchange m_exchange;
    fw::MessageMap m_map;
};

// The framework tests' own templates (tests/FrameworkTemplates.h).
using namespace probe;

// Every test that drives windows checks at its end that each was expected and no script
// was left over.
using Nesting = harness::DriverTest;
using DataExchange = harness::DriverTest;
using Controls = harness::DriverTest;

// Control passes back and forth between handlers and scripts: a script clicks a button, the
// handler runs a nested DoModal, and the next script drives that window. The click comes back only
// after the nested window has closed, so the text read right after it already holds the nested
// result.
TEST_F(Nesting, ThreeDeepReadsBackWhatWasTyped)
{
    CString name, sql, conn, object;
    CString level2Sql;
    ProbeDlg outer(view::kTemplate, [&](CDataExchange* pDX) {
        DDX_Text(pDX, view::kViewName, name);
        DDX_Text(pDX, view::kViewSql, sql);
    });
    outer.On(view::kGenerateSql, [&] {
        // Reads the typed name before anything is written back. UpdateData(FALSE) below writes
        // both members, so a name still empty here would wipe out the text in the window.
        outer.UpdateData(TRUE);
        ProbeDlg middle(execute::kInsertTemplate, [&](CDataExchange* pDX) {
            DDX_Text(pDX, execute::kConn, conn);
            DDX_Text(pDX, execute::kSql, level2Sql);
        });
        middle.On(execute::kGenerate, [&] {
            // Reads conn for the same reason, and because the outer handler builds its text from
            // conn once the middle window is confirmed.
            middle.UpdateData(TRUE);
            ProbeDlg inner(obj::kTemplate, [&](CDataExchange* pDX) { DDX_Text(pDX, obj::kObject, object); });
            // Only a confirmed inner window changes the middle one. After the cancelled run object
            // is still empty and level2Sql is untouched; after the second, object holds a'b"c & 中
            // and level2Sql becomes the same text in brackets.
            if (inner.DoModal() == IDOK) {
                level2Sql = "[" + object + "]";
                middle.UpdateData(FALSE);
            }
        });
        if (middle.DoModal() == IDOK) {
            sql = conn + ":" + level2Sql;
            outer.UpdateData(FALSE);
        }
    });

    CString shownInOuter, shownInMiddle;
    // The scripts are handed over before DoModal, which does not return until its window has
    // closed, so nothing could be added from here while it runs.
    driver.Expect(view::kTemplate, [&](Window& w) {
        w.Type(view::kViewName, "视图一");
        w.Click(view::kGenerateSql);
        shownInOuter = w.Text(view::kViewSql);
        w.Ok();
    });
    driver.Expect(execute::kInsertTemplate, [&](Window& w) {
        w.Type(execute::kConn, "conn");
        w.Click(execute::kGenerate);  // first inner run: cancelled
        w.Click(execute::kGenerate);  // second: confirmed
        shownInMiddle = w.Text(execute::kSql);
        w.Ok();
    });
    // Two scripts for one template are used in the order they were given: this one answers the
    // first click on kGenerate, the next one the second.
    driver.Expect(obj::kTemplate, [&](Window& w) {
        w.Type(obj::kObject, "not taken");
        w.Cancel();
    });
    driver.Expect(obj::kTemplate, [&](Window& w) {
        w.Type(obj::kObject, "a'b\"c & 中");
        w.Ok();
    });

    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(shownInMiddle.str(), "[a'b\"c & 中]");
    EXPECT_EQ(shownInOuter.str(), "conn:[a'b\"c & 中]");
    EXPECT_EQ(name.str(), "视图一");
    EXPECT_EQ(sql.str(), "conn:[a'b\"c & 中]");
}

// Leaving without OK must return IDCANCEL and skip the read from the controls, so the typed text
// never replaces "seed". Way 0 presses the Cancel button, way 1 sends Escape to the edit, and way
// 2 closes the window; the number is printed with a failure.
TEST_F(Nesting, CancelAndCloseReturnIdCancelAndKeepMembers)
{
    for (int way = 0; way < 3; ++way) {
        CString object = "seed";
        ProbeDlg dlg(obj::kTemplate, [&](CDataExchange* pDX) { DDX_Text(pDX, obj::kObject, object); });
        driver.Expect(obj::kTemplate, [&](Window& w) {
            w.Type(obj::kObject, "typed");
            if (way == 0)
                w.Cancel();
            else if (way == 1)
                w.Key(obj::kObject, Qt::Key_Escape);
            else
                w.Dialog()->close();
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << way;
        EXPECT_EQ(object.str(), "seed") << way;
    }
}

// A step on a control the window does not have fails the test instead of doing nothing.
TEST(Harness, StepsOnAMissingControlAreProblems)
{
    CString object;
    ProbeDlg dlg(obj::kTemplate, [&](CDataExchange* pDX) { DDX_Text(pDX, obj::kObject, object); });
    // A driver local to the test instead of the fixture's: the problems recorded here are the
    // expected result and are compared below.
    harness::Driver driver;
    driver.Expect(obj::kTemplate, [&](Window& w) {
        w.Type(4242, "typed");
        w.Click(4243);
        w.SetCheck(4244, true);
        w.Choose(4245, "=");
        // Reading from a missing control gives an empty text and the script carries on, so all
        // five steps are recorded and the OK that follows still closes the window.
        EXPECT_EQ(w.Text(4246).str(), "");
        w.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // One entry for each failed step, in the order of the steps. 901 is obj::kTemplate, the window
    // the script was driving.
    EXPECT_EQ(driver.Problems(), (std::vector<std::string>{
                                     "Type: window 901 has no control 4242",
                                     "Click: window 901 has no control 4243",
                                     "SetCheck: window 901 has no control 4244",
                                     "Choose: window 901 has no control 4245",
                                     "Text: window 901 has no control 4246",
                                 }));
}

// What the window shows on the screen, as the platform has it.
QImage OnScreen(QWidget* window)
{
    // Handling one event can post others, a repaint for example, so the queue is worked through
    // several times before the picture is taken.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // The picture comes from the screen and not from QWidget::grab, which would render the widget
    // afresh and so hide a window that had not been repainted.
    return window->screen()->grabWindow(window->winId()).toImage();
}

// The outer window is photographed before and after a nested window blocks it. In between, the
// inner script samples the size of the outer window's backing store: on blocking, after its
// release, after a repaint while blocked, and after the second release. Both pictures must match
// to the pixel.
TEST_F(Nesting, ABlockedWindowGivesBackItsPixelsAndIsPaintedWholeAgain)
{
    ProbeDlg outer(view::kTemplate, [](CDataExchange*) {});
    ProbeDlg inner(obj::kTemplate, [](CDataExchange*) {});
    outer.On(view::kGenerateSql, [&] { inner.DoModal(); });

    // Set by the outer script before its click opens the inner window, because the inner script
    // inspects the outer window through this pointer.
    fw::qt::DialogWindow* outerWindow = nullptr;
    QImage before, after;
    QSize windowSize, storeOnBlocking, storeWhileBlocked, storeRepainted, storeAfterRepaintWhileBlocked;
    bool releasedWhileBlocked = false;
    driver.Expect(view::kTemplate, [&](Window& w) {
        outerWindow = w.Dialog();
        w.Type(view::kViewName, "shown before");
        outerWindow->ControlWidget(view::kGenerateSql)->setFocus();  // no caret in the pictures
        before = OnScreen(outerWindow);
        w.Click(view::kGenerateSql);
        // The focus back where it was, as a window manager gives it back (offscreen has none):
        // the focused button shows its focus frame in both pictures.
        outerWindow->activateWindow();
        outerWindow->ControlWidget(view::kGenerateSql)->setFocus();
        // Asks for a repaint of the whole window; OnScreen then processes it before taking the
        // second picture.
        outerWindow->update();
        after = OnScreen(outerWindow);
        w.Ok();
    });
    driver.Expect(obj::kTemplate, [&](Window& w) {
        QBackingStore* store = outerWindow->backingStore();
        windowSize = outerWindow->size();
        // A store of one pixel by one is how a released buffer shows itself here; a painted one
        // has the size of the window.
        const auto given = [store] { return store->size() == QSize(1, 1); };
        // Blocking and the focus loss repaint the window into the buffer it has; the buffer
        // is given back afterwards, on a timer.
        OnScreen(w.Dialog());
        storeOnBlocking = store->size();
        // Waiting this way keeps the event loop running, which the release timer needs, and stops
        // as soon as the buffer is given back. The result can be dropped: after a timeout the
        // sizes sampled next fail their own checks.
        static_cast<void>(QTest::qWaitFor(given, 5000));
        releasedWhileBlocked = outerWindow->PixelsReleased();
        storeWhileBlocked = store->size();
        // Painted while blocked: into a new buffer, given back again afterwards.
        outerWindow->ControlWidget(view::kViewName)->update();
        OnScreen(w.Dialog());
        storeRepainted = store->size();
        static_cast<void>(QTest::qWaitFor(given, 5000));
        storeAfterRepaintWhileBlocked = store->size();
        w.Ok();
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(storeOnBlocking, windowSize);
    EXPECT_TRUE(releasedWhileBlocked);
    EXPECT_EQ(storeWhileBlocked, QSize(1, 1));
    EXPECT_EQ(storeRepainted, windowSize);
    EXPECT_EQ(storeAfterRepaintWhileBlocked, QSize(1, 1));
    // Two null images compare equal, so without this check a screen grab that failed both times
    // would pass the comparison below.
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before) << "the unblocked window does not show what it showed before";
}

// The script never calls Ok: the Return key alone has to close the window with IDOK and let the
// exchange read "rs".
TEST_F(DataExchange, EnterInAnEditPressesTheDefaultButton)
{
    CString object;
    ProbeDlg dlg(obj::kTemplate, [&](CDataExchange* pDX) { DDX_Text(pDX, obj::kObject, object); });
    driver.Expect(obj::kTemplate, [&](Window& w) {
        w.Type(obj::kObject, "rs");
        w.Key(obj::kObject, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(object.str(), "rs");
}

// Nobody types here. The value is written to the edit when the window opens and read back on OK,
// so equality shows that both directions keep the CR LF pairs, the last one included, and the
// space before "sql".
TEST_F(DataExchange, SingleLineEditKeepsLineBreaksThroughWriteAndRead)
{
    CString value = "Set rs\r\nrs.Open\r\n sql\r\n";
    ProbeDlg dlg(obj::kTemplate, [&](CDataExchange* pDX) { DDX_Text(pDX, obj::kObject, value); });
    driver.Expect(obj::kTemplate, [&](Window& w) { w.Ok(); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(value.str(), "Set rs\r\nrs.Open\r\n sql\r\n");
}

TEST_F(DataExchange, FirstTabStopHasFocusWithItsTextSelected)
{
    // A non-empty start value makes the selection visible: with all of "localhost" selected the
    // key leaves just "x", while without a selection the letter would be added to the old text.
    CString server = "localhost";
    ProbeDlg dlg(login::kSqlServerTemplate, [&](CDataExchange* pDX) { DDX_Text(pDX, login::kServer, server); });
    bool focused = false;
    driver.Expect(login::kSqlServerTemplate, [&](Window& w) {
        focused = w.HasFocus(login::kServer);
        w.Key(login::kServer, Qt::Key_X);  // typing replaces the selected text
        w.Ok();
    });
    dlg.DoModal();
    EXPECT_TRUE(focused);
    EXPECT_EQ(server.str(), "x");
}

// DDX_Radio is given the first button of the group and exchanges a position, not an id: -1 for
// none, 0 for kReadMode, 1 for kWriteMode. The ids 1001 and 3 are not consecutive, so the position
// must come from the order in the group. Three reads, taken before any choice and after each
// click, give -1, 1, 0.
TEST_F(DataExchange, RadioGroupStartsUncheckedAndReadsTheCheckedIndex)
{
    int mode = -1;
    std::vector<int> read;
    ProbeDlg dlg(open_table::kAspTemplate, [&](CDataExchange* pDX) { DDX_Radio(pDX, open_table::kReadMode, mode); });
    dlg.On(open_table::kGenerate, [&] {
        dlg.UpdateData(TRUE);
        read.push_back(mode);
    });
    bool noneChecked = false;
    driver.Expect(open_table::kAspTemplate, [&](Window& w) {
        noneChecked = !w.Checked(open_table::kReadMode) && !w.Checked(open_table::kWriteMode);
        w.Click(open_table::kGenerate);
        w.Click(open_table::kWriteMode);
        w.Click(open_table::kGenerate);
        w.Click(open_table::kReadMode);
        w.Click(open_table::kGenerate);
        w.Ok();
    });
    dlg.DoModal();
    EXPECT_TRUE(noneChecked);
    EXPECT_EQ(read, (std::vector<int>{-1, 1, 0}));
}

// The opposite direction: mode 1 checks the second button when the window opens, and writing -1
// from the handler must clear both buttons, which no click by a user could do.
TEST_F(DataExchange, RadioWriteChecksOneOrNone)
{
    int mode = 1;
    ProbeDlg dlg(open_table::kAspTemplate, [&](CDataExchange* pDX) { DDX_Radio(pDX, open_table::kReadMode, mode); });
    dlg.On(open_table::kGenerate, [&] {
        mode = -1;
        dlg.UpdateData(FALSE);
    });
    bool second = false, cleared = false;
    driver.Expect(open_table::kAspTemplate, [&](Window& w) {
        second = w.Checked(open_table::kWriteMode) && !w.Checked(open_table::kReadMode);
        w.Click(open_table::kGenerate);
        cleared = !w.Checked(open_table::kWriteMode) && !w.Checked(open_table::kReadMode);
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_TRUE(second);
    EXPECT_TRUE(cleared);
}

// Clicks the first, a middle and the last button in turn. If the group broke at "Not In", the
// earlier kCompare would stay checked beside a later button; in one group only kNotExists is left.
TEST_F(DataExchange, TenRadioButtonsAreOneGroupAndTheLabelAfterThemStartsAnother)
{
    // Ten radio buttons, then a label that starts a group.
    ProbeDlg dlg(sel::kTemplate, nullptr);
    std::vector<bool> after;
    driver.Expect(sel::kTemplate, [&](Window& w) {
        w.Click(sel::kCompare);
        w.Click(sel::kNotIn);  // "Not In": no tab stop, still in the group
        w.Click(sel::kNotExists);
        for (int id : {sel::kCompare, sel::kNotIn, sel::kNotExists})
            after.push_back(w.Checked(id));
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_EQ(after, (std::vector<bool>{false, false, true}));
}

TEST_F(DataExchange, ComboStringSelectsByTextAndReadsTheSelection)
{
    // Two unsorted combo boxes.
    CString op = "IS NOT NULL", connector = "OR";
    // Text and index are bound to the same combo box, so their start values have to agree: counted
    // from 0, "IS NOT NULL" is item 6 of the list expected below. After "IN" is chosen the index
    // reads 7.
    int index = 6;
    std::vector<CString> read;
    ProbeDlg dlg(del::kTemplate, [&](CDataExchange* pDX) {
        DDX_CBString(pDX, del::kOperator, op);
        DDX_CBString(pDX, del::kConnector, connector);
        DDX_CBIndex(pDX, del::kOperator, index);
    });
    dlg.On(del::kAdd, [&] {
        dlg.UpdateData(TRUE);
        // The index is turned into text so that all three values fit one vector; the handler
        // stores them because Cancel closes the window afterwards without a read.
        read = {op, connector, CString(std::to_string(index))};
    });
    QString shownOp;
    std::vector<QString> items;
    driver.Expect(del::kTemplate, [&](Window& w) {
        shownOp = w.ComboSelection(del::kOperator);
        items = w.Items(del::kOperator);
        w.Choose(del::kOperator, "IN");
        w.Click(del::kAdd);
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_EQ(shownOp, "IS NOT NULL");
    EXPECT_EQ(items, (std::vector<QString>{"=", ">", "<", ">=", "<=", "IS NULL", "IS NOT NULL", "IN", "NOT IN"}));
    // Stops here if the handler never ran, since the lines below index into the vector.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].str(), "IN");
    EXPECT_EQ(read[1].str(), "OR");
    EXPECT_EQ(read[2].str(), "7");
}

TEST_F(DataExchange, ComboWithNothingSelectedReadsEmptyAndIndexMinusOne)
{
    // A combo box with no selection at start.
    CString op = "unchanged";
    int index = 5;
    ProbeDlg dlg(sel::kTemplate, [&](CDataExchange* pDX) {
        DDX_CBIndex(pDX, sel::kOperator, index);
        DDX_Text(pDX, sel::kOperator, op);
    });
    dlg.On(sel::kAddCondition, [&] { dlg.UpdateData(TRUE); });
    // The write at the opening of the window already uses this value, so it has to be -1 before
    // DoModal; any valid index would select an item and defeat the test.
    index = -1;
    driver.Expect(sel::kTemplate, [&](Window& w) {
        w.Click(sel::kAddCondition);
        w.Cancel();
    });
    dlg.DoModal();
    // op began as "unchanged", so the empty text shows that a read with nothing selected stores an
    // empty string and does not leave the member as it was.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(op.str(), "");
}

// With no exchange, the items and the selection are the template's own. Signs come before letters,
// a shorter text before one it begins ("<" before "<="), and "IS NOT NULL" before "IS NULL"
// because O precedes U.
TEST_F(DataExchange, SortedComboOrdersItsTemplateItems)
{
    // Two sorted combo boxes.
    ProbeDlg dlg(upd::kTemplate, nullptr);
    std::vector<QString> ops, connectors;
    QString selected = "?";
    driver.Expect(upd::kTemplate, [&](Window& w) {
        ops = w.Items(upd::kOperator);
        connectors = w.Items(upd::kConnector);
        selected = w.ComboSelection(upd::kConnector);
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_EQ(ops, (std::vector<QString>{"<", "<=", "=", ">", ">=", "IS NOT NULL", "IS NULL"}));
    EXPECT_EQ(connectors.size(), 3u);
    EXPECT_EQ(connectors[0], "AND");
    EXPECT_EQ(connectors[1], "OR");
    EXPECT_EQ(selected, "");  // nothing selected at start
}

// The order ignores case, so "a" precedes "B". Each of the first four texts sorts before those
// already there and lands at 0. "t10" then follows "a", "B" and "t1 AS u", as a space sorts before
// a digit, but precedes "t2": position 3.
TEST_F(Controls, SortedListBoxInsertsInOrderAndReturnsThePosition)
{
    // Declared outside the dialog, so that it is still there to be asked about its attachment
    // after the window has gone.
    CListBox tables;
    std::vector<int> positions;
    ProbeDlg dlg(sel::kTemplate, [&](CDataExchange* pDX) { DDX_Control(pDX, sel::kTableList, tables); });
    dlg.onInit = [&] {
        for (const char* t : {"t2", "t1 AS u", "B", "a", "t10"})
            positions.push_back(tables.AddString(t));
    };
    std::vector<QString> shown;
    driver.Expect(sel::kTemplate, [&](Window& w) {
        shown = w.Items(sel::kTableList);
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_EQ(shown, (std::vector<QString>{"a", "B", "t1 AS u", "t10", "t2"}));
    EXPECT_EQ(positions, (std::vector<int>{0, 0, 0, 0, 3}));
    EXPECT_FALSE(tables.IsAttached());  // detached once the window has gone
}

TEST(Text, AppendingKeepsEveryPieceThroughGrowth)
{
    // Growth moves the text to a new buffer; what is appended may be the text itself.
    CString s = "ab";
    s += s;
    EXPECT_EQ(s.str(), "abab");
    CString big(std::string(100, 'x'));
    // Source and target are one object: the 100 characters must be copied before the old buffer is
    // let go, or the second half would be lost.
    big += big;
    EXPECT_EQ(big.str(), std::string(200, 'x'));
    CString joined = "(" + big + ")";
    EXPECT_EQ(joined.str(), "(" + std::string(200, 'x') + ")");
    // A thousand appends of one character cross several sizes of buffer. Even steps add "a" and
    // odd ones "b", so the text starts with "abab", and so do the four characters from 996, an
    // even position.
    CString grown;
    for (int i = 0; i < 1000; ++i)
        grown += i % 2 ? "b" : "a";
    EXPECT_EQ(grown.GetLength(), 1000);
    EXPECT_EQ(grown.str().substr(0, 4), "abab");
    EXPECT_EQ(grown.str().substr(996), "abab");
}

TEST_F(Controls, SortedListBoxStaysInOrderThroughThousandsOfItems)
{
    // Added in a scrambled order, each twice: k0000 ... k2999 in order, each name twice.
    constexpr int kCount = 3000;
    auto name = [](int k) {
        char text[8];
        // Padding with zeros makes the order of the texts that of the numbers: unpadded, k10 would
        // sort before k9. Five characters and the terminator fit the eight bytes.
        std::snprintf(text, sizeof text, "k%04d", k);
        return std::string(text);
    };
    CListBox tables;
    bool positionsRight = true;
    std::vector<std::string> read;
    ProbeDlg dlg(sel::kTemplate, [&](CDataExchange* pDX) { DDX_Control(pDX, sel::kTableList, tables); });
    dlg.onInit = [&] {
        for (int i = 0; i < 2 * kCount; ++i) {
            // 7 and 3000 share no factor, so any 3000 successive values of i reach each number
            // once, and 6000 reach each twice. The sequence runs 0, 7, 14 up to 2996 at i = 428,
            // then goes on with 3.
            const std::string item = name(i * 7 % kCount);
            const int at = tables.AddString(CString(item));
            // Compares the text at the returned position and not the position itself, since a
            // second copy may go before or after its equal. One mismatch keeps the flag false for
            // good.
            positionsRight = positionsRight && tables.GetText(at).str() == item;
        }
        for (int i = 0; i < tables.GetCount(); ++i)
            read.push_back(tables.GetText(i).str());
    };
    std::vector<QString> shown;
    driver.Expect(sel::kTemplate, [&](Window& w) {
        shown = w.Items(sel::kTableList);
        w.Cancel();
    });
    dlg.DoModal();
    std::vector<std::string> expected;
    for (int k = 0; k < kCount; ++k)
        expected.insert(expected.end(), 2, name(k));
    EXPECT_TRUE(positionsRight);
    EXPECT_EQ(read, expected);
    // Equal sizes make the shared index below valid, and the ASSERT within the loop stops at the
    // first difference instead of reporting thousands.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        ASSERT_EQ(shown[i].toStdString(), expected[i]) << "at " << i;
}

TEST_F(Controls, ReportListViewColumnsAndRows)
{
    CListCtrl list;
    ProbeDlg dlg(ins::kTemplate, [&](CDataExchange* pDX) { DDX_Control(pDX, ins::kList, list); });
    dlg.onInit = [&] {
        list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        list.InsertColumn(0, "字段名", LVCFMT_LEFT);
        list.SetColumnWidth(0, 100);
        list.InsertColumn(1, "值", LVCFMT_LEFT);
        list.SetColumnWidth(1, 100);
        for (int i = 0; i < 2; ++i) {
            // The count before the insertion is the index after the last row, so each row is
            // appended; InsertItem fills column 0 and SetItemText then fills column 1 of that same
            // row.
            const int n = list.GetItemCount();
            list.InsertItem(n, i ? "b" : "a");
            list.SetItemText(n, 1, i ? "'x'" : "5");
        }
    };
    std::vector<QString> headings;
    std::vector<std::vector<QString>> rows;
    int width = 0;
    // The grid: a line under each row and at the right of each cell, none in the cell.
    QRgb underRow = 0, cellRight = 0, inCell = 0, withoutGrid = 0;
    int rowHeight = 0, textHeight = 0, fitted = 0, wide = 0;
    driver.Expect(ins::kTemplate, [&](Window& w) {
        headings = w.Headings(ins::kList);
        rows = w.Rows(ins::kList);
        width = list.GetColumnWidth(1);
        auto* view = qobject_cast<QAbstractItemView*>(w.Widget(ins::kList));
        // Row 1, not the current one: its top, and the distance from one row to the next.
        const int top = view->visualRect(view->model()->index(1, 0)).top();
        // Measured from one row's top to the next, so the grid line counts as part of the row.
        const int pitch = top - view->visualRect(view->model()->index(0, 0)).top();
        // Renders the viewport anew at each call, so a change of style made between two calls
        // shows in the second.
        auto pixel = [&](QPoint at) { return view->viewport()->grab().toImage().pixel(at); };
        // Column 0 covers x from 0 to 99. The three samples are the row's last line at x 50, the
        // column's last pixel at half the row's height, and the pixel just above the bottom line,
        // which is plain cell background.
        underRow = pixel({50, top + pitch - 1});
        cellRight = pixel({99, top + pitch / 2});
        inCell = pixel({50, top + pitch - 2});
        // The call sets the whole style, so leaving out LVS_EX_GRIDLINES removes the lines; the
        // pixel that was line before must now match the cell.
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        withoutGrid = pixel({50, top + pitch - 1});
        rowHeight = pitch;
        textHeight = view->fontMetrics().height();
        // A double click on a heading's right edge fits the column to its widest cell.
        list.SetItemText(1, 1, "a value much wider than its column");
        // Hides the outer vector of the same name for the rest of the script; that one was filled
        // at the script's start.
        auto* headings = view->findChild<QHeaderView*>();
        // The last pixel of column 1, where the header takes the mouse for resizing: with two
        // columns of 100 and no scrolling, 100 + 100 - 1 = 199.
        const int edge = headings->sectionViewportPosition(1) + headings->sectionSize(1) - 1;
        QTest::mouseDClick(headings->viewport(), Qt::LeftButton, {}, {edge, headings->height() / 2});
        fitted = list.GetColumnWidth(1);
        wide = view->fontMetrics().horizontalAdvance("a value much wider than its column");
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_EQ(headings, (std::vector<QString>{"字段名", "值"}));
    EXPECT_EQ(rows, (std::vector<std::vector<QString>>{{"a", "5"}, {"b", "'x'"}}));
    EXPECT_EQ(width, 100);
    EXPECT_NE(underRow, inCell);
    EXPECT_EQ(cellRight, underRow);
    EXPECT_EQ(withoutGrid, inCell);
    EXPECT_EQ(rowHeight, textHeight + 4);
    EXPECT_GT(fitted, wide);
}

// The lists' own view: the mouse and the keys move the current row, which stays in view, and
// the header follows the cells when the view scrolls across.
TEST_F(Controls, ListsFollowTheMouseAndTheKeys)
{
    struct Step {
        int mark;
        bool inView;
    };
    // The whole rectangle of the current cell has to lie within the viewport; a row that is cut
    // off counts as out of view.
    auto inView = [](QAbstractItemView* v) { return v->viewport()->rect().contains(v->visualRect(v->currentIndex())); };
    auto rowCentre = [](QAbstractItemView* v, int row) { return v->visualRect(v->model()->index(row, 0)).center(); };
    // Each key's mark, negative for a row out of view.
    auto press = [&](QAbstractItemView* view, std::vector<Qt::Key> keys, const std::function<int()>& mark) {
        std::vector<int> marks;
        for (Qt::Key key : keys) {
            QTest::keyClick(view, key);
            // The offset keeps the two cases apart: row 39 in view gives 39, out of view -139, so
            // a wrong scroll position fails the comparison and still tells which row was reached.
            marks.push_back(inView(view) ? mark() : -100 - mark());
        }
        return marks;
    };

    CListCtrl list;
    ProbeDlg report(ins::kTemplate, [&](CDataExchange* pDX) { DDX_Control(pDX, ins::kList, list); });
    report.onInit = [&] {
        list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        list.InsertColumn(0, "字段", LVCFMT_LEFT);
        // Two columns of 400 are meant to be wider than the control, so that moving to the second
        // one has to scroll across.
        list.SetColumnWidth(0, 400);
        list.InsertColumn(1, "表", LVCFMT_LEFT);
        list.SetColumnWidth(1, 400);
        for (int i = 0; i < 40; ++i) {
            list.InsertItem(i, CString("c" + std::to_string(i)));
            list.SetItemText(i, 1, CString("t" + std::to_string(i)));
        }
    };
    std::vector<int> reportMarks;
    int clicked = -1, page = 0, scrolledAcross = -1, headerOffset = -1, columnUnderCell = -1, emptied = 0;
    QString headingUnderCell;
    driver.Expect(ins::kTemplate, [&](Window& w) {
        auto* view = qobject_cast<QAbstractItemView*>(w.Widget(ins::kList));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view, 2));
        clicked = list.GetSelectionMark();
        // Each key starts from where the last one ended: from the clicked row 2, Down gives 3, End
        // 39, Home 0, Page Down one page further, and Up one row back from there.
        reportMarks = press(view, {Qt::Key_Down, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Up},
                            [&] { return list.GetSelectionMark(); });
        // Rows that fit the viewport completely, worked out from the real row distance because it
        // depends on the font: a height of 200 with rows 18 apart would give 11.
        page = view->viewport()->height() / (rowCentre(view, 1).y() - rowCentre(view, 0).y());

        // Right moves to the second column, which scrolls into view; the header goes with it.
        QTest::keyClick(view, Qt::Key_Right);
        auto* header = view->findChild<QHeaderView*>();
        scrolledAcross = view->horizontalScrollBar()->value();
        headerOffset = header->offset();
        const QPoint cell = view->visualRect(view->currentIndex()).center();
        columnUnderCell = view->indexAt(cell).column();
        // Asks the header which column lies above the middle of the current cell. A header left
        // behind by the scrolling would name another column or none.
        headingUnderCell = view->model()->headerData(header->logicalIndexAt(cell.x()), Qt::Horizontal).toString();

        // With no rows left, a key must not produce a current row: the mark has to be -1.
        list.DeleteAllItems();
        QTest::keyClick(view, Qt::Key_Down);
        emptied = list.GetSelectionMark();
        w.Cancel();
    });
    report.DoModal();
    // With a page of one row, Page Down and Up would end on row 0 again and prove nothing.
    ASSERT_GT(page, 1);
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(reportMarks, (std::vector<int>{3, 39, 0, page, page - 1}));
    EXPECT_GT(scrolledAcross, 0);
    EXPECT_EQ(headerOffset, scrolledAcross);
    EXPECT_EQ(columnUnderCell, 1);
    EXPECT_EQ(headingUnderCell, "表");
    EXPECT_EQ(emptied, -1);

    CListBox tables;
    ProbeDlg box(sel::kTemplate, [&](CDataExchange* pDX) { DDX_Control(pDX, sel::kTableList, tables); });
    box.onInit = [&] {
        // The names t100 to t139 are of equal length, so sorting keeps them in the order of
        // insertion and row numbers can be foretold.
        for (int i = 0; i < 40; ++i)
            tables.AddString(CString("t" + std::to_string(100 + i)));
    };
    std::vector<int> boxMarks;
    driver.Expect(sel::kTemplate, [&](Window& w) {
        auto* view = qobject_cast<QAbstractItemView*>(w.Widget(sel::kTableList));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view, 1));
        clicked = view->currentIndex().row();
        boxMarks = press(view, {Qt::Key_Down, Qt::Key_End, Qt::Key_Home}, [&] { return view->currentIndex().row(); });
        w.Cancel();
    });
    box.DoModal();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(boxMarks, (std::vector<int>{2, 39, 0}));
}

TEST_F(Controls, EnableWindowAndChecks)
{
    CEdit refTable;
    BOOL foreignKey = FALSE;
    ProbeDlg dlg(tbl::kTemplate, [&](CDataExchange* pDX) {
        DDX_Control(pDX, tbl::kRefTable, refTable);
        DDX_Check(pDX, tbl::kForeignKey, foreignKey);
    });
    dlg.onInit = [&] { refTable.EnableWindow(FALSE); };
    // The check box has already changed when its handler runs, so the read returns the new state,
    // and the edit follows it: disabled by onInit, enabled after the first click, disabled after
    // the second.
    dlg.On(tbl::kForeignKey, [&] {
        dlg.UpdateData(TRUE);
        refTable.EnableWindow(foreignKey);
    });
    std::vector<bool> enabled;
    driver.Expect(tbl::kTemplate, [&](Window& w) {
        enabled.push_back(w.Enabled(tbl::kRefTable));
        w.Click(tbl::kForeignKey);
        enabled.push_back(w.Enabled(tbl::kRefTable));
        w.Click(tbl::kForeignKey);
        enabled.push_back(w.Enabled(tbl::kRefTable));
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false}));
}

// An id of -1 still finds the label, which works here because the template has just one control
// with that id. The text goes to the label at the opening and comes back unchanged on OK.
TEST_F(Controls, LabelWithIdMinusOneIsBoundBothWays)
{
    CString url, label = "首页地址";
    ProbeDlg dlg(home::kTemplate, [&](CDataExchange* pDX) {
        DDX_Text(pDX, home::kSiteUrl, url);
        DDX_Text(pDX, -1, label);
    });
    CString shown;
    driver.Expect(home::kTemplate, [&](Window& w) {
        shown = w.Text(-1);
        w.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown.str(), "首页地址");
    EXPECT_EQ(label.str(), "首页地址");
}

TEST_F(Controls, GroupBoxFrameRunsThroughItsTitleAndLaterBoxesLieAbove)
{
    // Group "选择表" has an edit just below its top; "以添加条件" starts on the line where
    // "添加条件" ends.
    ProbeDlg dlg(sel::kTemplate, nullptr);
    int lineRow = -1, titleHeight = 0;
    std::vector<int> stacking;  // positions among the window's children, bottom first
    driver.Expect(sel::kTemplate, [&](Window& w) {
        QGroupBox* tables = nullptr;
        // Qt keeps a widget's children in stacking order, later ones above earlier ones, so an
        // index in this list serves as a height.
        QObjectList kids = w.Dialog()->children();
        auto position = [&](const QObject* o) { return static_cast<int>(kids.indexOf(o)); };
        for (QGroupBox* box : w.Dialog()->findChildren<QGroupBox*>()) {
            if (box->title() == "选择表")
                tables = box;
            if (box->title() == "添加条件")
                stacking.insert(stacking.begin(), position(box));
            if (box->title() == "以添加条件")
                stacking.push_back(position(box));
        }
        // Inserting one box at the front and appending the other gives a fixed order whichever is
        // found first. The radio button comes third and must lie above both boxes, or a frame
        // could cover it.
        stacking.push_back(position(w.Widget(sel::kCompare)));
        ASSERT_TRUE(tables);
        const QImage image = tables->grab().toImage();
        const int x = image.width() / 2;
        // The topmost pixel of the middle column serves as background; the first different one
        // below it is the frame's top line. That line has to be found, and within the height of
        // the title's text.
        const QColor above = image.pixelColor(x, 0);  // the title does not reach the middle
        for (int y = 1; y < image.height() && lineRow < 0; ++y)
            if (image.pixelColor(x, y) != above)
                lineRow = y;
        titleHeight = tables->fontMetrics().height();
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_GE(lineRow, 0);
    EXPECT_LT(lineRow, titleHeight) << lineRow;
    ASSERT_EQ(stacking.size(), 3u);
    EXPECT_LT(stacking[0], stacking[1]);
    EXPECT_LT(stacking[1], stacking[2]);
}

// The keys go to the edit, which the up-down control serves. Down at 0 stays at 0; from 999 three
// presses of Up reach 1000 and stop there. The text must be "1000" without a thousands separator,
// and it is read back as the number 1000.
TEST_F(Controls, UpDownArrowsStopAtTheRangeAndWritePlainDigits)
{
    CSpinButtonCtrl spin;
    UINT delay = 0;
    ProbeDlg dlg(refresh::kTemplate, [&](CDataExchange* pDX) {
        DDX_Control(pDX, refresh::kDelaySpin, spin);
        DDX_Text(pDX, refresh::kDelay, delay);
    });
    dlg.onInit = [&] { spin.SetRange32(0, 1000); };
    std::vector<std::string> seen;
    driver.Expect(refresh::kTemplate, [&](Window& w) {
        w.Key(refresh::kDelay, Qt::Key_Down);
        seen.push_back(w.Text(refresh::kDelay).str());
        w.Type(refresh::kDelay, "999");
        w.Key(refresh::kDelay, Qt::Key_Up);
        w.Key(refresh::kDelay, Qt::Key_Up);
        w.Key(refresh::kDelay, Qt::Key_Up);
        seen.push_back(w.Text(refresh::kDelay).str());
        w.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "1000"}));
    EXPECT_EQ(delay, 1000u);
}

TEST_F(DataExchange, RefusedNumberShowsOneMessageSelectsTheFieldAndKeepsTheDialogOpen)
{
    CString page;
    UINT delay = 7;
    std::vector<BOOL> results;
    ProbeDlg dlg(refresh::kTemplate, [&](CDataExchange* pDX) {
        DDX_Text(pDX, refresh::kPage, page);
        DDX_Text(pDX, refresh::kDelay, delay);
    });
    // This handler takes over the OK button to record each result, so it must end the dialog
    // itself, and does so only after a successful read. "1,000" is refused and the window stays; "
    // 30 " is accepted with its spaces and gives 30.
    dlg.On(IDOK, [&] {
        const BOOL ok = dlg.UpdateData(TRUE);
        results.push_back(ok);
        if (ok)
            dlg.EndDialog(IDOK);
    });
    QString message, title;
    int icon = -1;
    bool focused = false, selected = false, open = false;
    driver.Expect(refresh::kTemplate, [&](Window& w) {
        w.Type(refresh::kPage, "index.html");
        w.Type(refresh::kDelay, "1,000");
        w.Ok();
        // The OK above returned only after the message box was answered by its own script, so
        // focus, selection and visibility are what the user finds afterwards. The cast gives null
        // for another kind of widget, which the next lines allow for.
        auto* edit = qobject_cast<QLineEdit*>(w.Widget(refresh::kDelay));
        focused = w.HasFocus(refresh::kDelay);
        selected = edit && edit->selectedText() == "1,000";
        open = w.Dialog()->isVisible();
        w.Type(refresh::kDelay, " 30 ");
        w.Ok();
    });
    driver.ExpectMessageBox([&](Window& box) {
        message = box.MessageText();
        title = box.Caption();
        icon = box.MessageIcon();
        box.Accept();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(driver.WindowsSeen(), 2);  // the dialog and one message box
    EXPECT_EQ(message, "“请填入一个正整数。”");
    EXPECT_EQ(title, "framework_tests");
    EXPECT_EQ(icon, static_cast<int>(QMessageBox::Warning));
    EXPECT_TRUE(focused);
    EXPECT_TRUE(selected);
    EXPECT_TRUE(open);
    EXPECT_EQ(results, (std::vector<BOOL>{FALSE, TRUE}));
    EXPECT_EQ(page.str(), "index.html");
    EXPECT_EQ(delay, 30u);
}

// An exchange with an id its template lacks ends the program, whatever the kind of exchange,
// naming the id and the template.
TEST(DataExchangeDeathTest, AnIdTheTemplateLacksAbortsNamingTheIdAndTheTemplate)
{
    // In this style GoogleTest starts the test program again for the child instead of only
    // forking, which matters in a process where Qt may have started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Being constexpr, it can be used in the lambdas below without a capture. The same number
    // stands in the expected message.
    constexpr int kAbsent = 1002;
    const std::vector<ProbeDlg::Exchange> exchanges = {
        [](CDataExchange* pDX) {
            CString text;
            DDX_Text(pDX, kAbsent, text);
        },
        [](CDataExchange* pDX) {
            BOOL check = FALSE;
            DDX_Check(pDX, kAbsent, check);
        },
        [](CDataExchange* pDX) {
            int choice = 0;
            DDX_Radio(pDX, kAbsent, choice);
        },
        [](CDataExchange* pDX) {
            CListBox list;
            DDX_Control(pDX, kAbsent, list);
        },
    };
    for (const ProbeDlg::Exchange& exchange : exchanges) {
        ProbeDlg dlg(obj::kTemplate, exchange);
        // DoModal runs in a child process, so the abort ends only that child and the loop goes on
        // to the next kind of exchange. The pattern is matched against what the child wrote to
        // stderr.
        EXPECT_DEATH(dlg.DoModal(), "DDX: control 1002 is not in dialog template 901 \"对象\"");
    }
}

}  // namespace
