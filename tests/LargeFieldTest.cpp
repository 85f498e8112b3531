// A single-line edit holding far more than it lays out at once, and a multi-line edit showing
// a long line in pieces: what is pasted, typed, selected, copied and read back is the whole
// text.
#include "framework/qt/DialogWindow.h"
#include "framework/qt/EditControls.h"
#include "sql/CreateDatabaseDlg.h"
#include "sql/SelectDlg.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/Runs.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fw::qt::FieldEdit;
using fw::qt::MultiLineEdit;

// The result is 10 * count characters, and the character at index i is the letter i % 10, so an
// expected string shows by its letters exactly where a cut or an insertion fell.
QString Tens(int count)
{
    return QStringLiteral("abcdefghij").repeated(count);
}

// The clipboard is shared by the whole application and outlives a test, so a test that depends on
// its content sets it or copies to it first.
QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// Shows a single-line field 180 pixels wide and gives it focus, so that the keys sent by Key act
// on it as a user's would.
class LargeField : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_top.resize(200, 40);
        m_edit->resize(180, 24);
        m_top.show();
        m_edit->setFocus();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(m_edit, key, modifiers); }

    // Must stay declared before m_edit, whose initializer passes it as parent. As the parent it
    // also deletes the edit, so the fixture has no teardown.
    QWidget m_top;
    FieldEdit* m_edit = new FieldEdit(&m_top);
};

TEST_F(LargeField, PasteInsertsAllOfItAndTheEditLaysOutOnlyAWindow)
{
    m_edit->SetWhole(QStringLiteral("名称"));
    // The caret stands between the two characters, so the paste has to keep text on both sides;
    // afterwards it is at 1 + 50000 = 50001.
    m_edit->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(Tens(5000));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_edit->Whole(), QStringLiteral("名") + Tens(5000) + QStringLiteral("称"));
    EXPECT_EQ(m_edit->Caret(), 50001);
    // text() is what the edit has laid out, here at most 4096 of the 50002 characters, while
    // Whole() gives the full content.
    EXPECT_LE(m_edit->text().size(), 4096);
    EXPECT_TRUE(m_edit->Modified());
    // A single undo has to take back the entire paste, not just the part that is laid out.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_edit->Whole(), QStringLiteral("名称"));
}

TEST_F(LargeField, ALargeTextInsertedByOtherMeansIsWindowedAfterwards)
{
    m_edit->insert(Tens(5000));
    // The limit on the laid-out text is expected only once pending events have run, not directly
    // after insert().
    QCoreApplication::processEvents();
    EXPECT_LE(m_edit->text().size(), 4096);
    EXPECT_EQ(m_edit->Whole(), Tens(5000));
    EXPECT_EQ(m_edit->Caret(), 50000);
}

TEST_F(LargeField, KeysTypeAtBothEndsAndPastTheWindowsEdge)
{
    m_edit->SetWhole(Tens(5000));
    EXPECT_FALSE(m_edit->Modified());
    Key(Qt::Key_End);
    QTest::keyClicks(m_edit, QStringLiteral("Z"));
    Key(Qt::Key_Home);
    QTest::keyClicks(m_edit, QStringLiteral("A"));
    // After Home and "A" the caret is at 1. 5000 steps to the right take it to 5001, beyond the
    // 4096 characters laid out at once, so "#" lands after "A" and 5000 letters and leaves the
    // caret at 5002.
    for (int i = 0; i < 5000; ++i)
        Key(Qt::Key_Right);
    QTest::keyClicks(m_edit, QStringLiteral("#"));
    EXPECT_EQ(m_edit->Whole(),
              QStringLiteral("A") + Tens(500) + QStringLiteral("#") + Tens(4500) + QStringLiteral("Z"));
    EXPECT_EQ(m_edit->Caret(), 5002);
    // Moved to a new window since: still modified.
    EXPECT_TRUE(m_edit->Modified());
    // The mark can still be cleared by hand after the window has moved, so a move must not set it
    // for good.
    m_edit->SetModified(false);
    EXPECT_FALSE(m_edit->Modified());
}

TEST_F(LargeField, SelectAllCopiesAndReplacesTheWholeText)
{
    m_edit->SetWhole(Tens(5000));
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), Tens(5000));
    // The typed character replaces the selection, which has to cover the 50000 characters and not
    // just those laid out.
    QTest::keyClicks(m_edit, QStringLiteral("q"));
    EXPECT_EQ(m_edit->Whole(), QStringLiteral("q"));
}

TEST_F(LargeField, UndoWithAllSelectedTakesBackTheTypingOnly)
{
    m_edit->SetWhole(Tens(5000));
    Key(Qt::Key_End);
    QTest::keyClicks(m_edit, QStringLiteral("Z"));
    // Selecting everything comes between the typing and the undo. It must neither count as an undo
    // step itself nor make the undo touch more than the "Z".
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_edit->Whole(), Tens(5000));
}

TEST_F(LargeField, ShiftEndAndShiftHomeSelectPastTheWindow)
{
    m_edit->SetWhole(Tens(5000));
    m_edit->setCursorPosition(10);
    // Selects from 10 to the end at 50000, so Backspace leaves the first ten characters.
    Key(Qt::Key_End, Qt::ShiftModifier);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(m_edit->Whole(), Tens(1));

    m_edit->SetWhole(Tens(5000));
    Key(Qt::Key_End);
    // Puts the caret at 49999, before the last "j". Shift+Home then selects backwards over 49999
    // characters, that is Tens(4999) and nine letters more, and the cut leaves the "j".
    Key(Qt::Key_Left);
    Key(Qt::Key_Home, Qt::ShiftModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), Tens(4999) + QStringLiteral("abcdefghi"));
    EXPECT_EQ(m_edit->Whole(), QStringLiteral("j"));
}

TEST_F(LargeField, AMaskedFieldGivesNothingToTheClipboard)
{
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->SetWhole(Tens(5000));
    // A marker that any copy or cut would overwrite. The text is compared as well, because a
    // refused cut must not delete what it did not copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("kept"));
    EXPECT_EQ(m_edit->Whole(), Tens(5000));
}

// ---- a long line in the multi-line edit ----------------------------------------------------

class LongLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_top.resize(300, 200);
        m_box->resize(280, 180);
        m_top.show();
        m_box->setFocus();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(m_box, key, modifiers); }
    // The position counts in the document, where a break between two pieces takes one place like a
    // real line break. With pieces of 1024, the second one starts at 1025. textCursor() returns a
    // copy, so the moved cursor has to be set back.
    void Caret(int position)
    {
        QTextCursor c = m_box->textCursor();
        c.setPosition(position);
        m_box->setTextCursor(c);
    }
    std::vector<int> BlockLengths() const
    {
        std::vector<int> lengths;
        // QTextBlock::length() counts the block's separator too, hence the 1 taken off.
        for (QTextBlock b = m_box->document()->begin(); b.isValid(); b = b.next())
            lengths.push_back(b.length() - 1);
        return lengths;
    }

    QWidget m_top;
    MultiLineEdit* m_box = new MultiLineEdit(false, &m_top);
};

TEST_F(LongLine, ALineLongerThanAPieceIsShownInPiecesAndReadBackWhole)
{
    // A piece takes 1024 UTF-16 units: 1024 characters stay in one block, 1030 become 1024 + 6,
    // and 2500 become 1024 + 1024 + 452. In the last case the emoji fills units 1023 and 1024, so
    // a cut at 1024 would split it; the piece grows to 1025 and "x" is left alone.
    const struct {
        QString text;
        std::vector<int> blocks;
    } cases[] = {
        {Tens(102) + QStringLiteral("1234"), {1024}},
        {Tens(103), {1024, 6}},
        {Tens(250) + QStringLiteral("\nshort"), {1024, 1024, 452, 5}},
        {QStringLiteral("short\r\n") + Tens(205), {5, 1024, 1024, 2}},
        // A surrogate pair stays whole.
        {Tens(102) + QStringLiteral("123😀x"), {1025, 1}},
    };
    for (const auto& c : cases) {
        m_box->SetText(c.text);
        EXPECT_EQ(BlockLengths(), c.blocks) << c.text.size();
        QString back = c.text;
        // A CR LF in the text given is read back as a plain LF; the breaks between pieces do not
        // appear at all.
        back.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(m_box->Text(), back);
        // Splitting a line into pieces while setting the text must not look like an edit by the
        // user, neither as a change nor as something to undo.
        EXPECT_FALSE(m_box->document()->isModified());
        EXPECT_FALSE(m_box->document()->isUndoAvailable());
    }
}

TEST_F(LongLine, KeysMoveAndDeleteOverAPiecesBreakAsOverACharacter)
{
    // Tens(103): the first piece ends at 1024 ("...abcd"), the second starts at 1025 ("efghij").
    const struct {
        // A document position that counts the break, so 1024 and 1025 are the two sides of it and
        // 1027 lies after "ef".
        int caret;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Shows where the key left the caret or what it selected. Right from 1024 passes the break
        // and "e" together, so "#" follows "e"; with Shift the "e" is selected and "#" replaces
        // it. It is empty where the key itself edits the text.
        QString typed;
        QString text;
    } cases[] = {
        {1024, Qt::Key_Right, Qt::NoModifier, QStringLiteral("#"), Tens(102) + QStringLiteral("abcde#fghij")},
        {1025, Qt::Key_Left, Qt::NoModifier, QStringLiteral("#"), Tens(102) + QStringLiteral("abc#defghij")},
        {1024, Qt::Key_Delete, Qt::NoModifier, {}, Tens(102) + QStringLiteral("abcdfghij")},
        {1025, Qt::Key_Backspace, Qt::NoModifier, {}, Tens(102) + QStringLiteral("abcefghij")},
        {1024, Qt::Key_Right, Qt::ShiftModifier, QStringLiteral("#"), Tens(102) + QStringLiteral("abcd#fghij")},
        {1027, Qt::Key_Return, Qt::ControlModifier, {}, Tens(102) + QStringLiteral("abcdef\nghij")},
    };
    for (const auto& c : cases) {
        m_box->SetText(Tens(103));
        Caret(c.caret);
        Key(c.key, c.modifiers);
        QTest::keyClicks(m_box, c.typed);
        EXPECT_EQ(m_box->Text(), c.text) << c.caret << " " << c.key;
    }
}

TEST_F(LongLine, CopyGivesTheSelectionOfTheLineAsItIs)
{
    m_box->SetText(QStringLiteral("名") + Tens(103));
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("名") + Tens(103));
    QTextCursor c = m_box->textCursor();
    // With "名" in front, the first piece ends in "jabc" from position 1020, the break is at 1024,
    // and "defgh" fills 1025 to 1030. The ten positions selected therefore give nine characters,
    // with no line break among them.
    c.setPosition(1020);
    c.setPosition(1030, QTextCursor::KeepAnchor);
    m_box->setTextCursor(c);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("jabcdefgh"));
    // Cut takes the same, and the rest joins up.
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("jabcdefgh"));
    // The cut removed "jabcdefgh", so the "i" before it now meets the "ij" that ended the line.
    EXPECT_EQ(m_box->Text(), QStringLiteral("名") + Tens(101) + QStringLiteral("abcdefghiij"));
}

TEST_F(LongLine, APastedLongLineGoesInInPiecesAndUndoTakesItBack)
{
    m_box->SetText(QStringLiteral("名称"));
    Caret(1);
    QGuiApplication::clipboard()->setText(Tens(300) + QStringLiteral("\n") + Tens(110));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_box->Text(), QStringLiteral("名") + Tens(300) + QStringLiteral("\n") + Tens(110) + QStringLiteral("称"));
    // The pasted lines are split on their own: 3000 into 1024 + 1024 + 952 and 1100 into 1024 +
    // 76. The "名" already there makes the first block 1025, and the "称" pushed to the end makes
    // the last one 77.
    EXPECT_EQ(BlockLengths(), (std::vector<int>{1025, 1024, 952, 1024, 77}));
    // One undo must remove the text together with the breaks put in for the pieces, which the
    // block lengths below confirm.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_box->Text(), QStringLiteral("名称"));
    EXPECT_EQ(BlockLengths(), std::vector<int>{2});
}

TEST_F(LongLine, AScreenReaderGetsThePieceAtTheCaret)
{
    m_box->SetText(Tens(250));
    Caret(1030);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(m_box)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->cursorPosition(), 1030);
    int start = 0, end = 0;
    // Offsets are document positions, break included. The second piece starts at 1025 with the
    // character of index 1024, an "e", and ends at 1025 + 1024 = 2049, before the next break.
    const QString line = text->textAtOffset(1030, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(line, QStringLiteral("efghij") + Tens(101) + QStringLiteral("abcdefgh"));
    EXPECT_EQ(start, 1025);
    EXPECT_EQ(end, 2049);
}

// ---- through the CREATE DATABASE builder -------------------------------------------------

constexpr int kDatabaseName = sql_ids::create_database::kDatabaseName;

// 20000 repeats of a three-byte character and CR LF make 100000 bytes of UTF-8, or 60000 UTF-16
// units, with line breaks that a single-line field must not drop or change.
std::string Name()
{
    std::string name;
    for (int i = 0; i < 20000; ++i)
        name += "库\r\n";
    return name;
}

TEST(LargeFieldDialog, APastedNameReachesTheStatementWithItsLineBreaks)
{
    const std::string name = Name();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    CCreateDatabaseDlg dlg;
    CString shown;
    const int result = harness::RunDialog(dlg, {{CCreateDatabaseDlg::IDD, [&](harness::Window& w) {
                                                     QWidget* field = w.Widget(kDatabaseName);
                                                     field->setFocus();
                                                     QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                                                     w.Ok();
                                                     // Read after OK, when the field shows the composed
                                                     // statement in place of the name.
                                                     shown = w.Text(kDatabaseName);
                                                 }}});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.Composed().str(), "CREATE DATABASE " + name + ";");
    EXPECT_EQ(shown.str(), "CREATE DATABASE " + name + ";");
}

TEST(LargeFieldDialog, TheControlReadsBackWhatWasWrittenAndWhatWasTypedAfter)
{
    const std::string name = Name();
    CCreateDatabaseDlg dlg;
    CString written, typed;
    harness::RunDialog(dlg, {{CCreateDatabaseDlg::IDD, [&](harness::Window& w) {
                                  fw::ControlPeer* control = w.Dialog()->Control(kDatabaseName);
                                  control->SetText(CString(name));
                                  written = control->GetText();
                                  QWidget* field = w.Widget(kDatabaseName);
                                  field->setFocus();
                                  // End has to go past the 20000 line breaks to the end of the
                                  // whole text, or the "x" would land inside the name.
                                  QTest::keyClick(field, Qt::Key_End);
                                  QTest::keyClicks(field, QStringLiteral("x"));
                                  typed = control->GetText();
                                  w.Cancel();
                              }}});
    EXPECT_EQ(written.str(), name);
    EXPECT_EQ(typed.str(), name + "x");
}

TEST(LargeFieldDialog, TypingIntoTheFieldAfterTabbingInReplacesALargeName)
{
    const std::string name = Name();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    CCreateDatabaseDlg dlg;
    harness::RunDialog(dlg, {{CCreateDatabaseDlg::IDD, [&](harness::Window& w) {
                                  QWidget* field = w.Widget(kDatabaseName);
                                  field->setFocus();
                                  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                                  // Focus goes to another control first so that the field is
                                  // entered afresh. The statement expected below holds "shop"
                                  // alone, so none of the pasted name may remain.
                                  w.Widget(IDOK)->setFocus();
                                  w.Type(kDatabaseName, "shop");
                                  w.Ok();
                              }}});
    EXPECT_EQ(dlg.Composed().str(), "CREATE DATABASE shop;");
}

// A 10 MB name pasted and added as a column and as a table: its grid row and list entry are
// painted at once, and the statement holds the whole name.
TEST(LargeFieldDialog, ATenMegabyteNameInAListAndAGridPaintsAtOnce)
{
    namespace sel = sql_ids::select_builder;
    // Each repeat is 18 bytes of UTF-8 but 10 UTF-16 units, which makes 10,785,348 bytes.
    const std::string name = QString(QStringLiteral("客户数据_custo")).repeated(599186).toStdString();  // 10 MB
    qint64 slowest = 0;
    CSelectDlg dlg;
    harness::RunDialog(dlg, {{CSelectDlg::IDD, [&](harness::Window& w) {
                                  for (const auto& [field, add] : {std::pair{sel::kColumn, sel::kAddColumn},
                                                                   std::pair{sel::kTable, sel::kAddTable}}) {
                                      // Started anew for the column and for the table, so that the
                                      // limit applies to the slower of the two and not to their
                                      // sum.
                                      QElapsedTimer timer;
                                      timer.start();
                                      QGuiApplication::clipboard()->setText(QString::fromStdString(name));
                                      w.Widget(field)->setFocus();
                                      QTest::keyClick(w.Widget(field), Qt::Key_V, Qt::ControlModifier);
                                      w.Click(add);
                                      QCoreApplication::processEvents();
                                      // repaint() paints before it returns, which keeps the cost
                                      // of drawing the new row or entry inside the measured time.
                                      w.Widget(IDOK)->window()->repaint();
                                      slowest = std::max(slowest, timer.elapsed());
                                  }
                                  w.Ok();
                              }}});
    EXPECT_LT(slowest, 3000) << "ms to add and paint (273 in a plain build; 9,400 when a cell shaped it all)";
    // Compared inside EXPECT_TRUE so that a failure prints the length and not two statements that
    // each hold the name twice.
    EXPECT_TRUE(dlg.Composed().str() == "SELECT \r\n" + name + "\r\n FROM " + name + "\r\n")
        << dlg.Composed().GetLength() << " bytes";
}

}  // namespace
