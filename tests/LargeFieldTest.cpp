// A single-line edit holding far more than it lays out at once: what is pasted, typed,
// selected, copied and read back is the whole text.
#include "framework/qt/DialogWindow.h"
#include "framework/qt/EditControls.h"
#include "sql/CreateDatabaseDlg.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/Runs.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using fw::qt::FieldEdit;

QString Tens(int count)
{
    return QStringLiteral("abcdefghij").repeated(count);
}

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
    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }

    QWidget m_top;
    FieldEdit* m_edit = new FieldEdit(&m_top);
};

TEST_F(LargeField, PasteInsertsAllOfItAndTheEditLaysOutOnlyAWindow)
{
    m_edit->SetWhole(QStringLiteral("名称"));
    m_edit->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(Tens(5000));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_edit->Whole(), QStringLiteral("名") + Tens(5000) + QStringLiteral("称"));
    EXPECT_EQ(m_edit->Caret(), 50001);
    EXPECT_LE(m_edit->text().size(), 4096);
    EXPECT_TRUE(m_edit->Modified());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_edit->Whole(), QStringLiteral("名称"));
}

TEST_F(LargeField, ALargeTextInsertedByOtherMeansIsWindowedAfterwards)
{
    m_edit->insert(Tens(5000));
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
    for (int i = 0; i < 5000; ++i)
        Key(Qt::Key_Right);
    QTest::keyClicks(m_edit, QStringLiteral("#"));
    EXPECT_EQ(m_edit->Whole(),
              QStringLiteral("A") + Tens(500) + QStringLiteral("#") + Tens(4500) + QStringLiteral("Z"));
    EXPECT_EQ(m_edit->Caret(), 5002);
    // Moved to a new window since: still modified.
    EXPECT_TRUE(m_edit->Modified());
    m_edit->SetModified(false);
    EXPECT_FALSE(m_edit->Modified());
}

TEST_F(LargeField, SelectAllCopiesAndReplacesTheWholeText)
{
    m_edit->SetWhole(Tens(5000));
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), Tens(5000));
    QTest::keyClicks(m_edit, QStringLiteral("q"));
    EXPECT_EQ(m_edit->Whole(), QStringLiteral("q"));
}

TEST_F(LargeField, UndoWithAllSelectedTakesBackTheTypingOnly)
{
    m_edit->SetWhole(Tens(5000));
    Key(Qt::Key_End);
    QTest::keyClicks(m_edit, QStringLiteral("Z"));
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_edit->Whole(), Tens(5000));
}

TEST_F(LargeField, ShiftEndAndShiftHomeSelectPastTheWindow)
{
    m_edit->SetWhole(Tens(5000));
    m_edit->setCursorPosition(10);
    Key(Qt::Key_End, Qt::ShiftModifier);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(m_edit->Whole(), Tens(1));

    m_edit->SetWhole(Tens(5000));
    Key(Qt::Key_End);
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
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("kept"));
    EXPECT_EQ(m_edit->Whole(), Tens(5000));
}

// ---- through the CREATE DATABASE builder -------------------------------------------------

constexpr int kDatabaseName = sql_ids::create_database::kDatabaseName;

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
                                  w.Widget(IDOK)->setFocus();
                                  w.Type(kDatabaseName, "shop");
                                  w.Ok();
                              }}});
    EXPECT_EQ(dlg.Composed().str(), "CREATE DATABASE shop;");
}

}  // namespace
