// How every dialog is laid out when it is built from its template: the texts that still do
// not fit their controls after widening, and no control widened over another.
#include "app/Resources.h"
#include "app/ShellIds.h"
#include "framework/ControlNames.h"
#include "framework/Dialog.h"
#include "framework/qt/DialogWindow.h"
#include "tests/harness/Driver.h"
#include "tests/harness/DriverTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Language = harness::DriverTest;

using fw::ControlKind;

std::vector<const fw::DialogTemplate*> AllTemplates()
{
    std::vector<const fw::DialogTemplate*> all;
    for (const auto* list : resources::AllDialogs())
        for (const fw::DialogTemplate& t : *list)
            all.push_back(&t);
    return all;
}

// Each of these lacks room beside it: the next control, or the group box's frame, stands
// where the text would go on. A combo box is named by its widest item, which it shows
// ending in an ellipsis; a check box shows its text so ("值为字…") with the whole as its
// tool tip. "外键   参照" lacks one pixel of its last glyph's blank.
TEST(Looks, TextsThatStillDoNotFitAreTheKnownOnes)
{
    std::vector<std::string> cut;
    std::string lacking;
    std::size_t templates = 0;
    for (const fw::DialogTemplate* t : AllTemplates()) {
        ++templates;
        CDialog dialog(t->id);
        fw::qt::DialogWindow window(dialog, *t, nullptr);
        for (std::size_t i = 0; i < t->controls.size(); ++i) {
            QWidget* w = window.ControlAt(i);
            const int needed = fw::qt::DialogWindow::TextWidthNeeded(t->controls[i], w);
            if (needed <= w->width())
                continue;
            // A combo box is measured by its widest item.
            std::string_view text = t->controls[i].text;
            for (std::string_view item : t->controls[i].items)
                if (item.size() > text.size())
                    text = item;
            cut.push_back(std::to_string(t->id) + " " + std::string(t->caption) + ": " + std::string(text));
            lacking += cut.back() + " lacks " + std::to_string(needed - w->width()) + " px\n";
        }
    }
    EXPECT_EQ(templates, 29u);
    EXPECT_EQ(cut, (std::vector<std::string>{
                       "133 SQL数据更新: IS NOT NULL",
                       "133 SQL数据更新: 无（第一个条件）",
                       "136 创建表: 外键   参照",
                       "136 创建表: RESTRICT",
                       "145 删除纪录: IS NOT NULL",
                       "145 删除纪录: 无（第一个条件）",
                       "145 删除纪录: 值为字符串",
                   }))
        << lacking;
}

// A text's width and the dialog units are remembered for each font apart: a font twice the
// size is measured again, and the first font still gets what it had.
TEST(Looks, WidthsAndDialogUnitsAreKeptForEachFont)
{
    const fw::ControlTemplate label{.id = 1, .kind = ControlKind::Static, .text = "数据库名称"};
    QWidget small, large;
    QFont font = QApplication::font();
    font.setPointSize(9);
    small.setFont(font);
    font.setPointSize(18);
    large.setFont(font);
    const int smallWidth = fw::qt::DialogWindow::TextWidthNeeded(label, &small);
    const int largeWidth = fw::qt::DialogWindow::TextWidthNeeded(label, &large);
    EXPECT_GT(smallWidth, 0);
    EXPECT_GT(largeWidth, smallWidth * 3 / 2);
    EXPECT_EQ(fw::qt::DialogWindow::TextWidthNeeded(label, &small), smallWidth);

    const fw::qt::BaseUnits smallUnits = fw::qt::BaseUnitsOf(small.font());
    const fw::qt::BaseUnits largeUnits = fw::qt::BaseUnitsOf(large.font());
    EXPECT_GT(largeUnits.y, smallUnits.y * 3 / 2);
    EXPECT_GT(largeUnits.x, smallUnits.x);
    EXPECT_EQ(fw::qt::BaseUnitsOf(small.font()).x, smallUnits.x);
    EXPECT_EQ(fw::qt::BaseUnitsOf(small.font()).y, smallUnits.y);
}

// A widened control covers no other control and stays inside the group box it stands in.
TEST(Looks, WidenedControlsCoverNothing)
{
    for (const fw::DialogTemplate* t : AllTemplates()) {
        CDialog dialog(t->id);
        fw::qt::DialogWindow window(dialog, *t, nullptr);
        const int top = window.ControlAt(0)->y() - fw::qt::MapDialogRect(t->controls[0].rect, window.Units()).y();
        for (std::size_t i = 0; i < t->controls.size(); ++i) {
            const QRect placed = fw::qt::MapDialogRect(t->controls[i].rect, window.Units()).translated(0, top);
            const QRect now = window.ControlAt(i)->geometry();
            if (now.width() <= placed.width())
                continue;
            EXPECT_EQ(now.topLeft(), placed.topLeft()) << t->id << " " << t->controls[i].text;
            for (std::size_t j = 0; j < t->controls.size(); ++j) {
                if (j == i)
                    continue;
                const QRect other = window.ControlAt(j)->geometry();
                const QRect grown(placed.right() + 1, now.top(), now.right() - placed.right(), now.height());
                if (t->controls[j].kind == ControlKind::GroupBox) {
                    if (other.contains(placed)) {
                        EXPECT_TRUE(other.contains(now)) << t->id << " " << t->controls[i].text << " leaves its group box";
                    }
                    continue;
                }
                EXPECT_FALSE(grown.intersects(other))
                    << t->id << " " << t->controls[i].text << " grown over control " << t->controls[j].id << " "
                    << t->controls[j].text;
            }
        }
    }
}

}  // namespace

namespace {

// ---- the toolkit's own texts --------------------------------------------------------------

TEST_F(Language, MessageBoxButtonsAndEditMenusAreChinese)
{
    std::vector<std::string> buttons;
    bool anyIcon = false;
    std::vector<std::string> menu;
    CDialog dialog(shell_ids::main_window::kTemplate);
    driver.Expect(shell_ids::main_window::kTemplate, [&](harness::Window& w) {
        auto* edit = qobject_cast<QPlainTextEdit*>(w.Widget(shell_ids::main_window::kOutput));
        std::unique_ptr<QMenu> context(edit->createStandardContextMenu());
        for (QAction* a : context->actions())
            if (!a->isSeparator())
                menu.push_back(a->text().toStdString());
        AfxMessageBox("“请填入一个正整数。”", MB_OK | MB_ICONEXCLAMATION);
        w.Close();
    });
    driver.ExpectMessageBox([&](harness::Window& box) {
        for (QAbstractButton* b : box.MessageBox()->buttons()) {
            buttons.push_back(b->text().toStdString());
            anyIcon = anyIcon || !b->icon().isNull();
        }
        box.Accept();
    });
    dialog.DoModal();
    EXPECT_EQ(buttons, (std::vector<std::string>{"确定"}));
    EXPECT_FALSE(anyIcon);
    EXPECT_EQ(menu, (std::vector<std::string>{"撤消(&U)\tCtrl+Z", "重做(&R)\tCtrl+Y", "剪切(&T)\tCtrl+X",
                                              "复制(&C)\tCtrl+C", "粘贴(&P)\tCtrl+V", "删除", "全选\tCtrl+A"}));
}

}  // namespace

// What a screen reader calls each field (edit, combo box, list) tells it apart from every
// other field of its dialog, and no list is called only after the dialog that holds it.
TEST(Looks, EveryFieldHasANameOfItsOwn)
{
    std::string problems;
    for (const fw::DialogTemplate* t : AllTemplates()) {
        const std::vector<fw::ControlNaming> naming = fw::NameControls(*t);
        std::map<std::string, int> seen;
        for (std::size_t i = 0; i < t->controls.size(); ++i) {
            const ControlKind kind = t->controls[i].kind;
            const bool field = kind == ControlKind::Edit || kind == ControlKind::ComboBox ||
                               kind == ControlKind::ListBox || kind == ControlKind::ListView;
            if (!field || t->appWindow)
                continue;
            const std::string& name = naming[i].name;
            const std::string where = std::to_string(t->id) + " " + std::string(t->caption) + ": control " +
                                      std::to_string(t->controls[i].id);
            if (name.empty())
                problems += where + " has no name\n";
            else if (++seen[name] == 2)
                problems += where + " shares the name " + name + "\n";
            if ((kind == ControlKind::ListBox || kind == ControlKind::ListView) && name == fw::ReadableText(t->caption))
                problems += where + " is called after its dialog\n";
        }
    }
    EXPECT_EQ(problems, "");
}

// A grid is one stop of Tab and Shift+Tab, rows or not: the keys leave it for the controls
// beside it in the dialog's order, in every dialog.
TEST(Looks, TabLeavesEveryGrid)
{
    std::size_t grids = 0;
    for (const fw::DialogTemplate* t : AllTemplates()) {
        CDialog dialog(t->id);
        fw::qt::DialogWindow window(dialog, *t, nullptr);
        for (std::size_t i = 0; i < t->controls.size(); ++i) {
            if (t->controls[i].kind != ControlKind::ListView)
                continue;
            ++grids;
            fw::ControlPeer* grid = window.Control(t->controls[i].id);
            grid->InsertColumn(0, "a");
            grid->InsertColumn(1, "b");
            grid->InsertItem(0, "x");
            grid->InsertItem(1, "y");
            QWidget* view = window.ControlAt(i);
            for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
                view->setFocus(Qt::TabFocusReason);
                ASSERT_EQ(window.focusWidget(), view) << t->id;
                QTest::keyClick(view, modifiers == Qt::NoModifier ? Qt::Key_Tab : Qt::Key_Backtab, modifiers);
                EXPECT_NE(window.focusWidget(), view)
                    << t->id << " " << t->caption << ": control " << t->controls[i].id
                    << (modifiers == Qt::NoModifier ? " kept Tab" : " kept Shift+Tab");
            }
        }
    }
    EXPECT_EQ(grids, 11u);
}
