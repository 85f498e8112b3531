// Names of a database offered in the builders' name fields: the matching over a small
// schema, then the list under a field as the keyboard drives it, the mark of a name the
// schema lacks, and the time each key takes at 5,000 tables of 40 columns.
#include "app/SchemaNames.h"
#include "framework/qt/NameList.h"
#include "serverpages/BoundExecuteDialogs.h"
#include "serverpages/ExecuteDialogs.h"
#include "serverpages/OpenTableDialogs.h"
#include "sql/CreateViewDlg.h"
#include "sql/DeleteDlg.h"
#include "sql/InsertDlg.h"
#include "sql/SelectDlg.h"
#include "sql/SqlIds.h"
#include "sql/UpdateDlg.h"
#include "tests/harness/Runs.h"
#include "tests/harness/Steps.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace sel = sql_ids::select_builder;
namespace del = sql_ids::delete_builder;
using fw::NameKind;
using harness::Window;

// The memory checkers slow every allocation several times; the bounds hold in a plain build.
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 kSlowdown = 5;
#else
// This factor multiplies the limits of both timing tests, so 1 leaves them as written: 50 ms for
// the slowest key after the big paste, 10 ms for the median key at scale. With the address checker
// on, the same limits become 250 ms and 50 ms.
constexpr qint64 kSlowdown = 1;
#endif

// The expected strings in the tests below depend on the names here and on their order. Two tables
// are called orders, in different schemas, and one table has the same name as its schema, so that
// qualified and bare names can be told apart. Adding a table or column changes counts such as the
// 5 tables and the 6 columns containing "i".
std::shared_ptr<const schema::Schema> Shop()
{
    auto s = std::make_shared<schema::Schema>();
    s->engine = schema::Engine::PostgreSql;
    s->database = "shop";
    // Tables of this schema are offered by their bare name, the others with their schema in front:
    // orders next to sales.orders.
    s->defaultSchema = "public";
    // The flag after a table's name is true for the one view, which is why recent_orders is listed
    // with 视图 behind it. Its own id and placed columns make the table scope matter: "pla" finds
    // placed twice when no table is chosen.
    s->tables = {
        {"public", "customers", false, {{"id", "integer", false}, {"name", "text"}, {"order_count", "integer"}}},
        {"public", "orders", false, {{"id", "integer", false}, {"customer_id", "integer"}, {"placed", "date"}}},
        {"public", "recent_orders", true, {{"id", "integer"}, {"placed", "date"}}},
        {"sales", "orders", false, {{"id", "bigint"}, {"total", "numeric(10,2)"}}},
        {"sales", "sales", false, {{"region", "varchar(20)"}}},
    };
    return s;
}

// The offers as "text|table|type", joined with "; ", then the full count.
std::string Shown(const fw::NameMatches& m)
{
    // With no offers this stays empty, so a search without a hit reads " (0)", with the leading
    // space.
    std::string out;
    for (const fw::NameOffer& o : m.offers)
        out += (out.empty() ? "" : "; ") + o.text + "|" + o.table + "|" + o.type;
    // The total counts the matches before the cap cuts the list, so it can exceed the offers
    // printed: a cap of 2 over all five tables gives two names and "(5)".
    return out + " (" + std::to_string(m.total) + ")";
}

// One search and its result in the format of Shown. The cap limits how many offers come back but
// not the total.
struct MatchCase {
    const char* what;
    NameKind kind;
    std::vector<fw::ChosenTable> chosen;
    const char* word;
    std::size_t cap;
    const char* expected;
};

TEST(SchemaNames, MatchesPrefixFirstCaseBlindInTheirScope)
{
    // Within the prefix matches, columns follow the order of the chosen tables, not that of the
    // schema: with orders chosen before customers, "id" lists the id of orders first, then that of
    // customers, and customer_id last because it merely contains the word. With nothing chosen the
    // schema's order holds, so "i" starts with customers. The offered text keeps the qualifier as
    // typed: "C.na" yields C.name.
    const std::vector<MatchCase> cases = {
        {"tables: prefix, then containing; other schemas qualified",
         NameKind::Table,
         {},
         "ORD",
         200,
         "orders||; sales.orders||; recent_orders||视图 (3)"},
        {"a qualified table by its schema", NameKind::Table, {}, "sales.", 200, "sales.orders||; sales.sales|| (2)"},
        {"a table named like its schema", NameKind::Table, {}, "sal", 200, "sales.orders||; sales.sales|| (2)"},
        {"every table for no word", NameKind::Table, {}, "", 2, "customers||; orders|| (5)"},
        {"nothing matching", NameKind::Table, {}, "zz", 200, " (0)"},
        {"columns of every table with none chosen",
         NameKind::Column,
         {},
         "pla",
         200,
         "placed|orders|date; placed|recent_orders|date (2)"},
        {"columns of the chosen table only",
         NameKind::Column,
         {{"orders", ""}},
         "",
         200,
         "id|orders|integer; customer_id|orders|integer; placed|orders|date (3)"},
        {"prefix before containing among columns",
         NameKind::Column,
         {{"customers", ""}},
         "ID",
         200,
         "id|customers|integer (1)"},
        {"containing after prefix",
         NameKind::Column,
         {{"orders", ""}, {"customers", ""}},
         "id",
         200,
         "id|orders|integer; id|customers|integer; customer_id|orders|integer (3)"},
        {"alias. offers that table's columns",
         NameKind::Column,
         {{"orders", "o"}, {"customers", "c"}},
         "o.",
         200,
         "o.id|orders|integer; o.customer_id|orders|integer; o.placed|orders|date (3)"},
        {"alias case-blind, word after the dot",
         NameKind::Column,
         {{"customers", "c"}},
         "C.na",
         200,
         "C.name|customers|text (1)"},
        {"table. offers its columns without choosing it",
         NameKind::Column,
         {},
         "sales.orders.t",
         200,
         "sales.orders.total|sales.orders|numeric(10,2) (1)"},
        {"a chosen table of another schema",
         NameKind::Column,
         {{"sales.orders", "so"}},
         "so.",
         200,
         "so.id|sales.orders|bigint; so.total|sales.orders|numeric(10,2) (2)"},
        {"an unknown qualifier offers nothing", NameKind::Column, {}, "x.", 200, " (0)"},
        {"a chosen table the schema lacks: every table's columns",
         NameKind::Column,
         {{"nosuch", ""}},
         "tot",
         200,
         "total|sales.orders|numeric(10,2) (1)"},
        {"the cap keeps the count", NameKind::Column, {}, "i", 2, "id|customers|integer; id|orders|integer (6)"},
    };
    // A single source answers all the cases in turn, so a case would also fail if an earlier
    // search left something behind that changed the next one.
    const auto names = MakeSchemaNames(Shop());
    for (const MatchCase& c : cases)
        EXPECT_EQ(Shown(names->Match(c.kind, c.chosen, c.word, c.cap)), c.expected) << c.what;
}

// Unlike matching, knowing a name needs the whole name: "order" is a prefix of orders and still
// unknown. Case does not count, and the default schema may be written out, as in public.customers.
TEST(SchemaNames, KnowsNamesAsTyped)
{
    struct Case {
        NameKind kind;
        std::vector<fw::ChosenTable> chosen;
        const char* name;
        bool known;
    };
    // The chosen tables narrow what is known: region exists in sales.sales, so it is known with no
    // table chosen and unknown once orders is chosen.
    const std::vector<Case> cases = {
        {NameKind::Table, {}, "ORDERS", true},
        {NameKind::Table, {}, "sales.orders", true},
        {NameKind::Table, {}, "public.customers", true},
        {NameKind::Table, {}, "order", false},
        {NameKind::Column, {}, "region", true},
        {NameKind::Column, {{"orders", ""}}, "region", false},
        {NameKind::Column, {{"orders", "o"}}, "o.placed", true},
        {NameKind::Column, {{"orders", "o"}}, "o.name", false},
        {NameKind::Column, {}, "customers.name", true},
    };
    const auto names = MakeSchemaNames(Shop());
    for (const Case& c : cases)
        EXPECT_EQ(names->Knows(c.kind, c.chosen, c.name), c.known) << c.name;
}

TEST(Names, FromListEntriesAndWordsAtTheCaret)
{
    struct Entry {
        const char* entry;
        const char* name;
        const char* alias;
    };
    // The alias may follow with AS in either case or after a space alone. Quotes, backticks and
    // brackets are taken off the name, a doubled backtick inside becomes one, and a space inside
    // them does not start an alias, so [order details] has none.
    for (const Entry& e : std::vector<Entry>{{"orders", "orders", ""},
                                             {"orders AS o", "orders", "o"},
                                             {"orders o", "orders", "o"},
                                             {"sales.orders as so", "sales.orders", "so"},
                                             {"\"my table\" AS t", "my table", "t"},
                                             {"`a``b` x", "a`b", "x"},
                                             {"[order details]", "order details", ""}}) {
        const fw::ChosenTable t = fw::ParseChosenTable(e.entry);
        EXPECT_EQ(t.name, e.name) << e.entry;
        EXPECT_EQ(t.alias, e.alias) << e.entry;
    }
    struct Word {
        const char* text;
        std::size_t caret;
        const char* word;
    };
    for (const Word& w : std::vector<Word>{{"o.na", 4, "o.na"},
                                           {"SELECT * FROM us", 16, "us"},
                                           {"count(cu", 8, "cu"},
                                           {"a, bc", 4, "bc"},
                                           {"表名x", 4, "表名x"},
                                           {"a ", 2, ""}}) {
        // The span is a pair of byte offsets, as substr uses it here. In 表名x, 7 bytes of UTF-8,
        // the caret at 4 falls inside the second character and the whole word is still found. A
        // dot belongs to the word; a space, a comma or an opening parenthesis ends it. After "a "
        // the span is empty.
        const fw::WordSpan span = fw::WordAt(w.text, w.caret);
        EXPECT_EQ(std::string(w.text).substr(span.begin, span.end - span.begin), w.word) << w.text;
    }
}

// ---- the list under a field -----------------------------------------------------------

class NameFields : public ::testing::Test {
protected:
    // The schema is offered before the test body builds its dialog, and to no dialog in
    // particular: the tests pass nothing about it to the dialogs they run.
    void SetUp() override { OfferSchemaNames(Shop()); }
    // The offer would otherwise outlast the test, and NoNameSource expects fields without a list.
    void TearDown() override { OfferSchemaNames(nullptr); }
};

// Looks through the direct children of the field's widget and returns null if none is a list,
// which NoNameSource checks for. The widget itself is used unchecked, so the id must belong to the
// dialog on screen.
fw::qt::NameList* ListOf(Window& w, int id)
{
    for (QObject* child : w.Widget(id)->children())
        if (auto* list = dynamic_cast<fw::qt::NameList*>(child))
            return list;
    return nullptr;
}

// A closed list and a field without one both give an empty vector, so a test that expects entries
// fails on the comparison instead of reading through a null pointer.
std::vector<QString> Entries(fw::qt::NameList* names)
{
    std::vector<QString> entries;
    if (names && names->IsOpen())
        for (int i = 0; i < names->List()->count(); ++i)
            entries.push_back(names->List()->item(i)->text());
    return entries;
}

// Sends the text as key events, which is what drives the list. An empty string sends no key and
// just moves the focus. The tab reason makes a QLineEdit select its content as it gains the focus,
// so the keys then replace what was there.
void TypeKeys(Window& w, int id, const char* keys)
{
    w.Widget(id)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.Widget(id), QString::fromUtf8(keys));
}

// The script runs inside RunDialog, so a lambda may capture the caller's locals by reference. The
// dialog object outlives the run, which lets the statement be read after it has closed. Scripts
// that end in Cancel ignore the result.
CString RunSelect(harness::Script script)
{
    CSelectDlg dlg;
    harness::RunDialog(dlg, {{CSelectDlg::IDD, std::move(script)}});
    return dlg.Composed();
}

TEST_F(NameFields, TypingListsDownMovesEnterChoosesTheFieldKeepsTheFocus)
{
    RunSelect([](Window& w) {
        fw::qt::NameList* names = ListOf(w, sel::kTable);
        ASSERT_NE(names, nullptr);
        TypeKeys(w, sel::kTable, "ord");
        EXPECT_EQ(Entries(names), (std::vector<QString>{"orders", "sales.orders", "recent_orders  (视图)"}));
        // Typing opens the list with no row current. The first Down therefore reaches row 0 and
        // the second row 1, which is sales.orders.
        EXPECT_EQ(names->List()->currentRow(), -1);
        w.Key(sel::kTable, Qt::Key_Down);
        w.Key(sel::kTable, Qt::Key_Down);
        EXPECT_EQ(names->List()->currentRow(), 1);
        // The keys go to the field throughout and the list's row moves without taking the focus,
        // so typing can go on while the list is open.
        EXPECT_TRUE(w.HasFocus(sel::kTable));
        w.Key(sel::kTable, Qt::Key_Return);
        EXPECT_FALSE(names->IsOpen());
        EXPECT_EQ(w.Text(sel::kTable), "sales.orders");
        EXPECT_TRUE(w.Widget(sel::kTable)->isVisible());  // Enter went to the list, not to OK
        w.Cancel();
    });
}

TEST_F(NameFields, DownOpensTheListOfEveryNameEscClosesItAndTheDialogStays)
{
    const CString statement = RunSelect([](Window& w) {
        fw::qt::NameList* names = ListOf(w, sel::kTable);
        w.Widget(sel::kTable)->setFocus(Qt::TabFocusReason);
        w.Key(sel::kTable, Qt::Key_Down);
        ASSERT_TRUE(names->IsOpen());
        // The four tables and the view of Shop: an empty field matches every name.
        EXPECT_EQ(names->List()->count(), 5);
        // A Down that opens the list also makes the first row current, whereas a list opened by
        // typing starts without one.
        EXPECT_EQ(names->List()->currentRow(), 0);
        w.Key(sel::kTable, Qt::Key_Escape);
        EXPECT_FALSE(names->IsOpen());
        EXPECT_TRUE(w.Widget(sel::kTable)->isVisible());
        // The first Down chose nothing; a name chosen replaces only the word typed.
        TypeKeys(w, sel::kTable, "rec");
        // This list was opened by typing, so one Down lands on row 0, recent_orders, the sole name
        // that starts with or contains "rec".
        w.Key(sel::kTable, Qt::Key_Down);
        w.Key(sel::kTable, Qt::Key_Return);
        steps::AddColumn(w, "id");
        w.Click(sel::kAddTable);
        w.Ok();
    });
    // The name arrives without the 视图 shown behind it in the list, and in place of the "rec"
    // typed.
    EXPECT_EQ(statement.str(), "SELECT \r\nid\r\n FROM recent_orders\r\n");
}

TEST_F(NameFields, ColumnsOfTheTablesAddedByTheirAliases)
{
    RunSelect([](Window& w) {
        steps::AddTable(w, steps::Table{"orders", "o"});
        steps::AddTable(w, steps::Table{"customers", "c"});
        TypeKeys(w, sel::kColumn, "o.");
        EXPECT_EQ(Entries(ListOf(w, sel::kColumn)),
                  (std::vector<QString>{"o.id  (orders integer)", "o.customer_id  (orders integer)",
                                        "o.placed  (orders date)"}));
        // No qualifier here, so the columns of both added tables are in scope, and name of
        // customers is the one that contains "na". Choosing it puts in the bare name, without the
        // alias c or the note in parentheses.
        TypeKeys(w, sel::kCondColumn, "na");
        EXPECT_EQ(Entries(ListOf(w, sel::kCondColumn)), (std::vector<QString>{"name  (customers text)"}));
        w.Key(sel::kCondColumn, Qt::Key_Down);
        w.Key(sel::kCondColumn, Qt::Key_Return);
        EXPECT_EQ(w.Text(sel::kCondColumn), "name");
        w.Cancel();
    });
}

TEST_F(NameFields, ANameTheSchemaLacksIsMarkedAndStillTaken)
{
    CSqlDeleteDlg dlg;
    harness::RunDialog(dlg, {{CSqlDeleteDlg::IDD, [](Window& w) {
                                  TypeKeys(w, del::kTable, "ordres");
                                  // The name is judged when the focus leaves the field, so the
                                  // note is read after this move.
                                  w.Widget(del::kField)->setFocus(Qt::TabFocusReason);
                                  fw::qt::NameList* table = ListOf(w, del::kTable);
                                  EXPECT_EQ(table->Note(), "数据库中没有表 ordres");
                                  auto* edit = static_cast<QLineEdit*>(w.Widget(del::kTable));
                                  EXPECT_TRUE(edit->accessibleDescription().endsWith("数据库中没有表 ordres"));
                                  // Stops the test before the first action is indexed if there is
                                  // none. The mark is an action of the line edit that is shown and
                                  // hidden: further down it is still indexed after the name has
                                  // been corrected, and expected to be invisible.
                                  ASSERT_EQ(edit->actions().size(), 1);
                                  EXPECT_TRUE(edit->actions()[0]->isVisible());
                                  EXPECT_EQ(edit->actions()[0]->toolTip(), "数据库中没有表 ordres");
                                  // The columns of the table typed.
                                  w.Type(del::kTable, "sales.sales");
                                  // Moves the focus without typing, so that the Down after it
                                  // opens the full list. With sales.sales as the table that is one
                                  // row, region, already current for Enter.
                                  TypeKeys(w, del::kField, "");
                                  w.Key(del::kField, Qt::Key_Down);
                                  EXPECT_EQ(Entries(ListOf(w, del::kField)),
                                            (std::vector<QString>{"region  (sales.sales varchar(20))"}));
                                  w.Key(del::kField, Qt::Key_Return);
                                  // Leaving the column field has region judged in its turn; it is
                                  // a column of sales.sales, so the note stays empty.
                                  w.Widget(del::kTable)->setFocus(Qt::TabFocusReason);
                                  EXPECT_EQ(ListOf(w, del::kField)->Note(), "");
                                  EXPECT_FALSE(edit->actions()[0]->isVisible());
                                  w.Click(del::kAdd);
                                  w.Ok();
                              }}});
    // No value was typed for the condition, so the statement ends right after the equals sign.
    EXPECT_EQ(dlg.Composed().str(), "DELETE FROM sales.sales WHERE region=\r\n");
}

// An add empties its field: the mark of the name it judged goes with the name.
TEST_F(NameFields, TheMarkGoesWhenTheDialogEmptiesTheField)
{
    const CString statement = RunSelect([](Window& w) {
        // No table has been added yet, so the columns of the whole schema are in scope, and totl
        // is in none of them.
        TypeKeys(w, sel::kColumn, "totl");
        w.Widget(sel::kColumnAlias)->setFocus(Qt::TabFocusReason);
        auto* edit = static_cast<QLineEdit*>(w.Widget(sel::kColumn));
        ASSERT_EQ(edit->actions().size(), 1);
        EXPECT_TRUE(edit->actions()[0]->isVisible());
        w.Click(sel::kAddColumn);
        EXPECT_EQ(w.Text(sel::kColumn), "");
        EXPECT_FALSE(edit->actions()[0]->isVisible());
        EXPECT_EQ(ListOf(w, sel::kColumn)->Note(), "");
        w.Type(sel::kTable, "orders");
        w.Click(sel::kAddTable);
        w.Ok();
    });
    // The unknown column went into the statement as typed: the mark informs and does not block the
    // add.
    EXPECT_EQ(statement.str(), "SELECT \r\ntotl\r\n FROM orders\r\n");
}

// A 10 MB line pasted into a name field: each key after it is answered at once, the list
// offers the word at the caret, and the statement keeps the whole line.
TEST_F(NameFields, ATenMegabyteLineInANameFieldAnswersEachKey)
{
    // The repeated piece is 20 bytes, four Chinese characters of 3 bytes each and 8 of ASCII, so
    // 524,288 of them make 10,485,760 bytes.
    const std::string line = QString(QStringLiteral("客户数据_custo, ")).repeated(524288).toStdString();  // 10 MB
    qint64 slowest = 0;
    const CString statement = RunSelect([&](Window& w) {
        w.Widget(sel::kColumn)->setFocus(Qt::TabFocusReason);
        QGuiApplication::clipboard()->setText(QString::fromStdString(line));
        // The line goes in through the clipboard as one paste, outside the timing; sending it key
        // by key would fire millions of events.
        w.Key(sel::kColumn, Qt::Key_V, Qt::ControlModifier);
        // The space keeps "cu" apart from what was pasted, so the word at the caret is "cu" and
        // customer_id is the one column containing it. The space is timed like the letters.
        for (const char key : std::string(" cu")) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(w.Widget(sel::kColumn), key);
            slowest = std::max(slowest, timer.elapsed());
        }
        EXPECT_EQ(Entries(ListOf(w, sel::kColumn)), (std::vector<QString>{"customer_id  (orders integer)"}));
        w.Key(sel::kColumn, Qt::Key_Escape);
        w.Click(sel::kAddColumn);
        w.Type(sel::kTable, "orders");
        w.Click(sel::kAddTable);
        w.Ok();
    });
    EXPECT_LT(slowest, kSlowdown * 50) << "ms";
    // Compared inside EXPECT_TRUE so that a failure prints the length; EXPECT_EQ would print both
    // 10 MB strings.
    EXPECT_TRUE(statement.str() == "SELECT \r\n" + line + " cu\r\n FROM orders\r\n")
        << statement.GetLength() << " bytes";
}

// Gives each dialog class a maker of the same signature, so that the case table can hold them as
// plain function pointers.
template <class Dialog>
std::unique_ptr<CDialog> Make()
{
    return std::make_unique<Dialog>();
}

// Every field that takes a table or a column, with the table field's text as the scope.
TEST_F(NameFields, EachNameFieldOffersItsKind)
{
    namespace ins = sql_ids::insert_builder;
    namespace upd = sql_ids::update_builder;
    namespace sp = server_page_ids;
    // If tableField is set, "orders" is put there before the keys are sent, which limits the
    // columns offered to that table.
    struct Case {
        const char* what;
        std::unique_ptr<CDialog> (*make)();
        int field;
        int tableField;  // 0: none
        const char* typed;
        std::vector<QString> listed;
    };
    const std::vector<QString> orders = {"orders", "sales.orders", "recent_orders  (视图)"};
    // Holds for "pl" with orders as the scope. Over the whole schema, recent_orders would add a
    // second placed.
    const std::vector<QString> placed = {"placed  (orders date)"};
    const std::vector<Case> cases = {
        {"SELECT's condition column",
         &Make<CSelectDlg>,
         sel::kCondColumn,
         0,
         "customer",
         {"customer_id  (orders integer)"}},
        {"INSERT's table", &Make<CSqlInsertDlg>, ins::kTable, 0, "ord", orders},
        {"INSERT's field", &Make<CSqlInsertDlg>, ins::kField, ins::kTable, "pl", placed},
        {"UPDATE's table", &Make<CSqlUpdateDlg>, upd::kTable, 0, "ord", orders},
        {"UPDATE's set field", &Make<CSqlUpdateDlg>, upd::kSetField, upd::kTable, "pl", placed},
        {"UPDATE's condition field", &Make<CSqlUpdateDlg>, upd::kCondField, upd::kTable, "pl", placed},
        {"DELETE's table", &Make<CSqlDeleteDlg>, del::kTable, 0, "ord", orders},
        {"CREATE VIEW's statement", &Make<CCreateViewDlg>, sql_ids::create_view::kViewSql, 0, "SELECT * FROM ord",
         orders},
        {"ASP open table", &Make<CAspOpenTableDlg>, sp::open_table::kSql, 0, "ord", orders},
        {"JSP open table", &Make<CJspOpenTableDlg>, sp::open_table::kSql, 0, "ord", orders},
        {"ASP execute", &Make<CAspInsertDlg>, sp::execute::kSql, 0, "DELETE FROM ord", orders},
        {"bound parameters", &Make<CPdoExecuteDlg>, sp::bound_execute::kSql, 0, "ord", orders},
    };
    // Each case gets a dialog of its own, so no text or list carries over. The script refers to
    // the case by reference, which works because RunDialog has run it before the loop moves on.
    for (const Case& c : cases) {
        std::unique_ptr<CDialog> dlg = c.make();
        harness::RunDialog(*dlg, {{dlg->TemplateId(), [&c](Window& w) {
                                       if (c.tableField)
                                           w.Type(c.tableField, "orders");
                                       TypeKeys(w, c.field, c.typed);
                                       EXPECT_EQ(Entries(ListOf(w, c.field)), c.listed) << c.what;
                                       w.Cancel();
                                   }}});
    }
}

// A plain TEST rather than one of the fixture, so no schema is offered. It depends on the other
// tests having withdrawn theirs.
TEST(NoNameSource, FieldsOfferNothing)
{
    RunSelect([](Window& w) {
        for (int id : {sel::kTable, sel::kColumn, sel::kCondColumn})
            EXPECT_EQ(ListOf(w, id), nullptr) << id;
        auto* edit = static_cast<QLineEdit*>(w.Widget(sel::kTable));
        TypeKeys(w, sel::kTable, "ord");
        // Down must be harmless in a field that has no list to open.
        w.Key(sel::kTable, Qt::Key_Down);
        EXPECT_TRUE(edit->actions().isEmpty());
        w.Cancel();
    });
}

// Each key in a column field, every table's columns in scope: 200,000 names.
TEST(NamesAtScale, EachKeyAnsweredWithin10Ms)
{
    auto big = std::make_shared<schema::Schema>();
    big->defaultSchema = "main";
    for (int t = 0; t < 5000; ++t) {
        schema::Table table{"main", "table_" + std::to_string(t), false, {}};
        // Names follow the pattern column_C_of_T, so each of the 200,000 is different and the
        // number of matches for a typed word can be worked out.
        for (int c = 0; c < 40; ++c)
            table.columns.push_back({"column_" + std::to_string(c) + "_of_" + std::to_string(t), "integer"});
        big->tables.push_back(std::move(table));
    }
    QElapsedTimer prepared;
    prepared.start();
    OfferSchemaNames(big);
    // The time to prepare the names is recorded but has no limit; the limits below apply to the
    // keys.
    RecordProperty("prepared_ms", static_cast<int>(prepared.elapsed()));
    std::vector<qint64> times;
    RunSelect([&times](Window& w) {
        QWidget* field = w.Widget(sel::kColumn);
        field->setFocus(Qt::TabFocusReason);
        // Fourteen keys, each timed by itself. The early ones match the most: up to "column_" all
        // 200,000 names fit.
        for (const char key : std::string("column_3_of_12")) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(field, key);
            times.push_back(timer.nsecsElapsed());
        }
        // column_3_of_12, of_120 to of_129, of_1200 to of_1299
        EXPECT_EQ(Entries(ListOf(w, sel::kColumn)).size(), 111u);
        w.Cancel();
    });
    // Outside the fixture nothing else withdraws the schema, so it is done here, before the
    // checks.
    OfferSchemaNames(nullptr);
    std::sort(times.begin(), times.end());
    // The times must be sorted for this and for back() to be the slowest. With 14 of them, index 7
    // is the upper of the two middle values.
    const qint64 median = times[times.size() / 2];
    RecordProperty("median_key_us", static_cast<int>(median / 1000));
    RecordProperty("slowest_key_us", static_cast<int>(times.back() / 1000));
    // Times are in nanoseconds, so the limits are 10 ms for the median and 50 ms for the slowest
    // key, each times the slowdown.
    EXPECT_LT(median, kSlowdown * 10'000'000) << "median per key, ns";
    EXPECT_LT(times.back(), kSlowdown * 50'000'000) << "slowest key, ns";
}

}  // namespace
