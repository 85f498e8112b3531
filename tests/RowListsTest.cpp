// Value rendering and the row lists shared by the INSERT, UPDATE, DELETE and CREATE TABLE
// builders.
#include "sql/RowLists.h"

#include "framework/Dialog.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/DriverTest.h"

#include <gtest/gtest.h>

namespace {

using RowList = harness::DriverTest;

// Expected output of RenderValue for one value and its two flags. isString adds single quotes and
// hostVariable adds the " & ... & " frame; with both set the quotes go outside the frame.
struct RenderCase {
    const char* value;
    BOOL isString;
    BOOL hostVariable;
    const char* rendered;
};

// Single quotes are doubled just for a string that is not a host variable: O'Brien gives
// 'O''Brien', and two quotes give six, four doubled and two enclosing. With hostVariable set, it's
// passes through unchanged inside the frame, and double quotes are left alone in both cases.
const RenderCase kRenderCases[] = {
    {"abc", FALSE, FALSE, "abc"},
    {"abc", TRUE, FALSE, "'abc'"},
    {"abc", FALSE, TRUE, "\" & abc & \""},
    {"abc", TRUE, TRUE, "'\" & abc & \"'"},
    {"", FALSE, FALSE, ""},
    {"", TRUE, FALSE, "''"},
    {"", FALSE, TRUE, "\" &  & \""},
    {"", TRUE, TRUE, "'\" &  & \"'"},
    {"O'Brien", TRUE, FALSE, "'O''Brien'"},
    {"''", TRUE, FALSE, "''''''"},
    {"it's", FALSE, FALSE, "it's"},
    {"it's", FALSE, TRUE, "\" & it's & \""},
    {"it's", TRUE, TRUE, "'\" & it's & \"'"},
    {"say \"hi\"", TRUE, FALSE, "'say \"hi\"'"},
    {" a b ", FALSE, FALSE, " a b "},
    {" a b ", TRUE, FALSE, "' a b '"},
    {"x & y", FALSE, TRUE, "\" & x & y & \""},
    {"a&b", TRUE, TRUE, "'\" & a&b & \"'"},
    {"1,2,3", TRUE, FALSE, "'1,2,3'"},
    {"行\r\n二", TRUE, FALSE, "'行\r\n二'"},
};

TEST(RenderValue, WritesEachFlagCombinationPieceByPiece)
{
    // The message names the value and both flags, because a failed expectation does not stop the
    // loop and the rows share one line of code.
    for (const RenderCase& c : kRenderCases)
        EXPECT_EQ(RenderValue(c.value, c.isString, c.hostVariable).str(), c.rendered)
            << '"' << c.value << "\" string=" << c.isString << " host=" << c.hostVariable;
}

struct ConditionCase {
    const char* field;
    const char* op;
    const char* value;  // already rendered
    const char* left;
    const char* text;
};

// The left part and the full text are separate expectations because IN and NOT IN differ between
// them: the left is idIN, the full text id IN(1,2,3) with a blank and parentheses. IS NULL has its
// blank in both. The match is case sensitive, so a lower-case in is joined like a plain operator
// and gives idin1.
const ConditionCase kConditionCases[] = {
    {"id", ">=", "5", "id>=", "id>=5"},
    {"id", "=", "'x'", "id=", "id='x'"},
    {"name", "IS NULL", "", "name IS NULL", "name IS NULL"},
    {"name", "IS NOT NULL", "", "name IS NOT NULL", "name IS NOT NULL"},
    {"name", "IS NULL", "v", "name IS NULL", "name IS NULLv"},
    {"id", "IN", "1,2,3", "idIN", "id IN(1,2,3)"},
    {"id", "NOT IN", "1,2", "idNOT IN", "id NOT IN(1,2)"},
    {"id", "in", "1", "idin", "idin1"},
    {"id", "IN", "", "idIN", "id IN()"},
    {"", "=", "", "=", "="},
};

TEST(ConditionText, JoinsFieldOperatorAndValueWithTheBlanksOfEachOperator)
{
    for (const ConditionCase& c : kConditionCases) {
        EXPECT_EQ(ConditionLeft(c.field, c.op).str(), c.left) << c.field << ' ' << c.op;
        EXPECT_EQ(ConditionText(c.field, c.op, c.value).str(), c.text) << c.field << ' ' << c.op;
    }
}

// Smallest dialog that can host a row list; it borrows the DELETE builder's template for its list
// control.
class ListDlg : public CDialog {
public:
    ListDlg() : CDialog(sql_ids::delete_builder::kTemplate) {}
    CListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, sql_ids::delete_builder::kList, m_list); }
    BOOL OnInitDialog() override
    {
        // The base call comes first: m_list is bound to its control in DoDataExchange, and the
        // list calls below need that binding.
        CDialog::OnInitDialog();
        SetUpRowList(m_list, {"字段名", "条件", "值"});
        AppendRow(m_list, {"id", "IN", "1,2"});
        AppendRow(m_list, {"name", "IS NULL", ""});
        // A row of empty strings still counts as a row, so the test expects three rows back.
        AppendRow(m_list, {"", "", ""});
        return TRUE;
    }
};

TEST_F(RowList, SetUpGivesGridFullRowAndHundredPixelColumnsAndRowsAppendAtTheEnd)
{
    ListDlg dlg;
    std::vector<QString> headings;
    std::vector<std::vector<QString>> rows;
    unsigned style = 0;
    std::vector<int> widths;
    // The script is registered before DoModal, which plays it while the dialog is open. It copies
    // what it reads into locals, so the expectations can run after the window has closed.
    driver.Expect(sql_ids::delete_builder::kTemplate, [&](harness::Window& w) {
        headings = w.Headings(sql_ids::delete_builder::kList);
        rows = w.Rows(sql_ids::delete_builder::kList);
        style = dlg.m_list.GetExtendedStyle();
        for (int i = 0; i < 3; ++i)
            widths.push_back(dlg.m_list.GetColumnWidth(i));
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_EQ(headings, (std::vector<QString>{"字段名", "条件", "值"}));
    EXPECT_EQ(rows, (std::vector<std::vector<QString>>{{"id", "IN", "1,2"}, {"name", "IS NULL", ""}, {"", "", ""}}));
    EXPECT_EQ(style, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    EXPECT_EQ(widths, (std::vector<int>{100, 100, 100}));
}

}  // namespace
