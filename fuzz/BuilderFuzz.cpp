// Random sequences of typing and clicking in the code dialogs, through the real windows
// (offscreen), nested builders included: the SQL builders (SELECT, INSERT, UPDATE, DELETE,
// CREATE TABLE, CREATE VIEW), the ASP lines that execute a statement, the ASP and JSP record
// sets, and the connection texts (Access for ASP and VB, SQL Server, Oracle, MySQL for PHP and
// JSP in their legacy and today's forms). After each OK the text is judged by property:
// - it consists of the fixed pieces of fuzz/Pieces.h, in their order, and the typed values,
//   nothing else;
// - each typed value comes back byte for byte: where it stands in a string literal (SQL,
//   VBScript, PHP, Java), un-escaping the literal gives the typed UTF-8;
// - an SQL statement prepares and runs in SQLite on a schema made for the names typed, when
//   every name is a plain identifier and every value in an unquoted place a number or a plain
//   identifier (fuzz/SqlRun.h);
// - it is byte for byte what the dialog's composer gives for what was typed and chosen: the
//   script fills each composer's input from its own record of the boxes (and composes a
//   builder's entries one by one, as its adds do), so a dialog that hands its composer a wrong
//   member, or writes a piece of its own, is caught.
//
// What "typed" means: the user types characters, not bytes. The input's bytes are read as
// UTF-8, each byte that is not part of a valid sequence becoming U+FFFD (what a keyboard or
// a paste can deliver is valid Unicode); NUL, control characters and a leading U+FEFF are
// characters like any other. The text typed goes into the edit box as that string, and what
// the program must keep of it is its UTF-8.
//
// Input format (fuzz/make_seeds.py writes the seed corpus): one byte d choosing the dialog:
// d % 9 the family (0 SELECT, 1 INSERT, 2 UPDATE, 3 DELETE, 4 CREATE TABLE, 5 CREATE VIEW,
// 6 execute, 7 record set, 8 connection), d / 9 the member of a family that has several
// (execute: INSERT, DELETE, UPDATE; record set: ASP, JSP; connection: the order of
// kConnections), then actions until the input ends. An action is one byte whose value picks
// what is done; typing actions are followed by a field byte and a text: a length byte (255: a
// 16-bit little-endian length follows) and that many bytes; a long typing also has a repeat
// byte r: the text is typed r + 1 times for r below 192, and 192·2^(r−192) times above, up to
// 1 MiB in all. Enter and Escape are followed by the byte of the field they are pressed in. A
// nested builder (subquery, query, "生成") takes the actions that follow until its own OK or
// Cancel. When the input ends, or the bytes typed before each action summed over the actions
// pass kMaxWork, every open window is confirmed with OK.
#include "app/Commands.h"
#include "app/ProgramSettings.h"
#include "app/Resources.h"
#include "app/ShellIds.h"
#include "framework/qt/Application.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/Pieces.h"
#include "fuzz/Shape.h"
#include "fuzz/SqlRun.h"
#include "serverpages/ConnectionComposer.h"
#include "serverpages/ConnectionDialogs.h"
#include "serverpages/ExecuteComposer.h"
#include "serverpages/ExecuteDialogs.h"
#include "serverpages/OpenTableComposer.h"
#include "serverpages/OpenTableDialogs.h"
#include "serverpages/ServerPageIds.h"
#include "sql/CreateTableComposer.h"
#include "sql/CreateTableDlg.h"
#include "sql/CreateViewComposer.h"
#include "sql/CreateViewDlg.h"
#include "sql/DeleteComposer.h"
#include "sql/DeleteDlg.h"
#include "sql/InsertComposer.h"
#include "sql/InsertDlg.h"
#include "sql/NestedBuilder.h"
#include "sql/SelectComposer.h"
#include "sql/SelectDlg.h"
#include "sql/SqlIds.h"
#include "sql/UpdateComposer.h"
#include "sql/UpdateDlg.h"
#include "sql/Values.h"
#include "tests/harness/Driver.h"

#include <QLineEdit>
#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace {

using harness::Window;
using namespace fuzz;

constexpr std::size_t kMaxText = 1 << 20;
// With a long text in a box, each action costs about its length (the dialog writes its boxes
// back, the box lays its text out again): about a second for a MiB in this build. Past the
// work budget, the bytes typed before each action summed over the actions, the input ends.
constexpr std::size_t kMaxWork = 4 * kMaxText;
constexpr int kMaxDepth = 3;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_p(data), m_end(data + size) {}
    bool Done() const { return m_p == m_end; }
    unsigned Byte() { return m_p == m_end ? 0 : *m_p++; }
    std::string Bytes(std::size_t n)
    {
        n = std::min<std::size_t>(n, static_cast<std::size_t>(m_end - m_p));
        std::string s(reinterpret_cast<const char*>(m_p), n);
        m_p += n;
        return s;
    }
    std::string Text()
    {
        std::size_t n = Byte();
        if (n == 255)
            n = Byte() | (Byte() << 8);
        std::string s = Bytes(n);
        m_typed += s.size();
        return s;
    }
    std::string LongText()
    {
        const std::size_t before = m_typed;
        const std::string chunk = Text();
        const unsigned r = Byte();
        if (chunk.empty())
            return chunk;
        // Up to 192 times, then doubling with each step of r: a whole MiB needs r near 255.
        const std::size_t most = kMaxText / chunk.size();
        const std::size_t times = r < 192 ? r + 1 : r - 192 >= 20 ? most : std::size_t(192) << (r - 192);
        std::string s = Repeat(chunk, std::min(times, most));
        m_typed = before + s.size();
        return s;
    }
    // The next action; OK (`end`) once the input is used up or the work budget is spent.
    unsigned Action(unsigned count, unsigned end)
    {
        if (Done() || m_work > kMaxWork)
            return end;
        m_work += m_typed;
        return Byte() % count;
    }
    template <std::size_t N>
    int Pick(const int (&ids)[N])
    {
        return ids[Byte() % N];
    }

private:
    static std::string Repeat(const std::string& chunk, std::size_t times)
    {
        std::string s;
        s.reserve(chunk.size() * times);
        for (std::size_t i = 0; i < times; ++i)
            s += chunk;
        return s;
    }

    const std::uint8_t* m_p;
    const std::uint8_t* m_end;
    std::size_t m_typed = 0;  // bytes typed so far
    std::size_t m_work = 0;   // the bytes typed before each action, summed over the actions
};

// Types the characters the bytes stand for into the edit box; returns what must be kept.
std::string Type(Window& w, int id, const std::string& bytes)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString typed = decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    auto* edit = qobject_cast<QLineEdit*>(w.Widget(id));
    if (!edit)
        std::abort();
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    edit->insert(typed);
    const QByteArray utf8 = typed.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// The box's whole text, as the dialog reads it (a long text's edit shows only a part of it).
std::string Shown(Window& w, int id)
{
    return w.Text(id).str();
}

std::string Utf8(const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

void CheckRows(const char* what, Window& w, int id, const std::vector<std::vector<std::string>>& expected)
{
    const auto rows = w.Rows(id);
    if (rows.size() != expected.size())
        fuzz::Fail(what, std::to_string(expected.size()) + " rows", std::to_string(rows.size()) + " rows");
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < expected[r].size(); ++c)
            fuzz::Equal(what, expected[r][c], c < rows[r].size() ? Utf8(rows[r][c]) : std::string());
}

void CheckBox(const char* what, Window& w, int id, bool expected)
{
    fuzz::Equal(what, expected ? "ticked" : "clear", w.Checked(id) ? "ticked" : "clear");
}

// Enter or Escape pressed in the edit box the next byte picks.
template <std::size_t N>
void PressIn(Window& w, Input& in, const int (&ids)[N], Qt::Key key)
{
    const int id = in.Pick(ids);
    w.Widget(id)->setFocus(Qt::TabFocusReason);
    w.Key(id, key);
}

// A finished dialog: the shape its text must have, what its composer gives for the same input,
// and, for an SQL text, what SQLite needs to run it. Nothing after Cancel.
struct Sql {
    Shape shape;
    Facts facts;
    CString composed;
    bool sql = true;
};
using Outcome = std::optional<Sql>;
using Runner = std::function<void(Window&, Outcome&)>;

// An edit box's content: typed, or a builder's statement (with what SQLite needs of it); `text`
// is what the box holds for its composer: the typed text, or the nested composer's statement put
// into it as the dialog puts it.
struct Field {
    Shape shape{T("")};
    std::string typed;
    std::shared_ptr<const Sql> nested;
    CString text;

    static Field Typed(std::string typed) { return {{T(typed)}, typed, nullptr, CString(typed)}; }
    static Field From(const Sql& statement, Shape shape, StatementShape put)
    {
        CString text;
        PutStatement(text, statement.composed, put);
        return {std::move(shape), {}, std::make_shared<Sql>(statement), std::move(text)};
    }
};

constexpr Dialect kDialect = Dialect::Legacy;

// A composer's text; a refusal fails, as the dialogs driven here never refuse.
template <class Text>
CString Accepted(const fw::Composition<Text>& composed)
{
    if (const auto* refusal = std::get_if<fw::Refusal>(&composed))
        fuzz::Fail("the composer takes the input", "a text", "refusal " + std::to_string(refusal->message));
    if constexpr (std::is_same_v<Text, BoundText>)
        return std::get<BoundText>(composed).text;
    else
        return std::get<Text>(composed);
}

// A value of an entry as the builders' adds write it, in the splice form.
CString EntryValue(const Field& v, bool isString, bool host, const CString& op = {})
{
    return Accepted(ComposeEntryValue({v.text, isString, host, {}, op, HostForm::Splice}, kDialect));
}

void CheckField(const char* what, Window& w, int id, const Field& f)
{
    Judge(what, f.shape, Shown(w, id));
}

// The edit boxes of a dialog and what each must show.
class Texts {
public:
    Texts(std::initializer_list<int> ids)
    {
        for (int id : ids)
            m_fields.emplace_back(id, Field{});
    }
    Field& operator[](int id)
    {
        for (auto& f : m_fields)
            if (f.first == id)
                return f.second;
        std::abort();
    }
    // Types a text, long or not as the action says, into the field the next byte picks.
    template <std::size_t N>
    void TypeInto(Window& w, Input& in, const int (&ids)[N], bool longText)
    {
        const int id = in.Pick(ids);
        const std::string text = longText ? in.LongText() : in.Text();
        (*this)[id] = Field::Typed(Type(w, id, text));
    }
    void Check(Window& w) const
    {
        for (const auto& [id, field] : m_fields)
            CheckField("a field keeps what was typed", w, id, field);
    }

private:
    std::vector<std::pair<int, Field>> m_fields;
};

// Queues the builder `templateId` for the click on `button` that follows; returns its outcome.
Outcome Nested(Window& w, int button, int templateId, harness::Driver& driver, const Runner& run)
{
    Outcome nested;
    driver.Expect(templateId, [&run, &nested](Window& inner) { run(inner, nested); });
    w.Click(button);
    if (driver.Pending() != 0)
        fuzz::Fail("the nested builder opened", "0 pending", std::to_string(driver.Pending()) + " pending");
    return nested;
}

void RunSelect(Window& w, Input& in, harness::Driver& driver, int depth, Outcome& outcome);

Outcome NestedSelect(Window& w, int button, Input& in, harness::Driver& driver, int depth)
{
    return Nested(w, button, CSelectDlg::IDD, driver,
                  [&](Window& inner, Outcome& o) { RunSelect(inner, in, driver, depth + 1, o); });
}

// Joins `entry` to a running text as the builders do: the first entry alone, a later one after
// the separator; a running text still empty takes the entry as it is.
void Chain(Shape& running, std::string_view separator, const Shape& entry)
{
    if (Flatten(running).empty())
        running = entry;
    else
        running += P(separator) + entry;
}

// A value in an unquoted place: a number, a plain name where columns are in scope (it names one),
// or a builder's statement where the place takes one.
void UnquotedValue(Facts& f, std::vector<std::string>& columns, const Field& v, bool columnsInScope, bool takesStatement)
{
    if (v.nested) {
        if (!takesStatement)
            f.No("a statement stands where a value belongs");
        f.Merge(v.nested->facts);
    } else if (columnsInScope && IsPlainName(v.typed)) {
        columns.push_back(v.typed);
    } else if (!IsNumber(v.typed)) {
        f.No("a value in an unquoted place is not a number or a plain name");
    }
}

// A value as the INSERT, UPDATE and DELETE builders write it: between quotes, spliced in as a
// variable of the page's script, or both.
Shape Render(const Field& v, bool isString, bool host)
{
    if (isString && host)
        return Shape{P(pieces::kQuotedHostOpen)} + v.shape + P(pieces::kQuotedHostClose);
    if (host)
        return Shape{P(pieces::kHostOpen)} + v.shape + P(pieces::kHostClose);
    if (isString)
        return Shape{P(pieces::kQuote), L(Place::Sql, v.shape), P(pieces::kQuote)};
    return v.shape;
}

void RenderedValue(Facts& f, std::vector<std::string>& columns, const Field& v, bool isString, bool host,
                   bool columnsInScope, bool takesStatement)
{
    if (host)
        f.No("a host-variable splice");
    else if (!isString)
        UnquotedValue(f, columns, v, columnsInScope, takesStatement);
}

bool IsNullTest(std::string_view op) { return op == pieces::kIsNull || op == pieces::kIsNotNull; }

// After IS NULL and IS NOT NULL the value must be empty for the statement to parse.
void NullTestValue(Facts& f, const Field& v, bool isString, bool host)
{
    if (isString || host || v.nested || !v.typed.empty())
        f.No("a value after IS NULL");
}

// ---- SELECT ---------------------------------------------------------------------------------

using namespace sql_ids::select_builder;
namespace sel = pieces::select;
// Radio buttons in the order of the condition kinds' values.
constexpr int kKindButtons[] = {kCompare, kIsNotNull, kIsNull, kBetween,   kNotBetween,
                                kLike,    kIn,        kExists, kNotExists, kNotIn};

struct InEntry {
    Field value;
    bool host;
};

struct SelectModel {
    Field column, columnAlias, table, tableAlias, condColumn, compare, low, high, like, subquery, inValue;
    std::string op;
    bool distinct = false, orWithOthers = false, host = false;
    int kind = -1;
    // Running texts, and the same as the composer's functions write them.
    Shape columns, tables, where, inList;
    CString composedColumns, composedTables, composedWhere, composedInList;
    std::vector<InEntry> inEntries;
    std::vector<std::vector<std::string>> columnRows;
    int columnCount = 0, conditionCount = 0;
    // For SQLite: the names the statement reads, its tables in order.
    Facts facts;
    std::vector<std::string> names, tableNames;
    std::set<std::string> fromNames;

    Field* FieldOf(int id)
    {
        switch (id) {
        case kColumn: return &column;
        case kColumnAlias: return &columnAlias;
        case kTable: return &table;
        case kTableAlias: return &tableAlias;
        case kCondColumn: return &condColumn;
        case kCompareValue: return &compare;
        case kBetweenLow: return &low;
        case kBetweenHigh: return &high;
        case kLikePattern: return &like;
        case kSubqueryText: return &subquery;
        default: return &inValue;
        }
    }

    // The right-hand part of the condition the chosen kind writes.
    Shape Right()
    {
        switch (kind) {
        case 0:
            if (host)
                facts.No("a host-variable splice");
            if (op.empty())
                facts.No("no operator chosen");
            UnquotedValue(facts, names, compare, true, true);
            return host ? Shape{P(op), P(sel::kCompareHostOpen)} + compare.shape + P(sel::kCompareHostClose)
                        : Shape{P(op)} + compare.shape;
        case 1: return {P(sel::kIsNotNull)};
        case 2: return {P(sel::kIsNull)};
        case 3:
        case 4:
            if (host)
                facts.No("a host-variable splice");
            UnquotedValue(facts, names, low, true, false);
            UnquotedValue(facts, names, high, true, false);
            if (host)
                return Shape{P(kind == 3 ? sel::kBetweenHost : sel::kNotBetweenHost)} + low.shape +
                       P(sel::kBetweenHostAnd) + high.shape + P(sel::kBetweenHostClose);
            return Shape{P(kind == 3 ? sel::kBetween : sel::kNotBetween)} + low.shape + P(sel::kBetweenAnd) +
                   high.shape;
        case 5: UnquotedValue(facts, names, like, true, true); return Shape{P(sel::kLike)} + like.shape;
        case 6:
        case 9:
            for (const InEntry& e : inEntries) {
                if (e.host)
                    facts.No("a host-variable splice");
                else if (e.value.nested && inEntries.size() > 1)
                    facts.No("a statement among other IN values");
                else
                    UnquotedValue(facts, names, e.value, true, true);
            }
            return Shape{P(kind == 6 ? sel::kIn : sel::kNotIn)} + inList + P(pieces::kClose);
        case 7:
        case 8:
            if (host)
                facts.No("a host-variable splice");
            if (subquery.nested)
                facts.Merge(subquery.nested->facts);
            else
                facts.No("EXISTS holds a typed text");
            if (host)
                return Shape{P(kind == 7 ? sel::kExistsHost : sel::kNotExistsHost)} + subquery.shape +
                       P(sel::kExistsHostClose);
            return Shape{P(kind == 7 ? sel::kExists : sel::kNotExists)} + subquery.shape + P(pieces::kClose);
        default: return {};
        }
    }

    // The condition the composer writes for the boxes as they stand.
    CString ComposedCondition() const
    {
        const ConditionInput c{kind,      condColumn.text, CString(op),   compare.text, low.text,        high.text,
                               like.text, composedInList,  subquery.text, host,         HostForm::Splice};
        return Accepted(ComposeCondition(c, kDialect));
    }

    Sql Statement() const
    {
        const BoundVariables none;
        CString composed = ComposeSelect({composedColumns, composedTables, composedWhere, none}, kDialect).text;
        Shape s = Shape{P(sel::kHead)} + columns + P(sel::kFrom) + tables + P(sel::kLineEnd);
        if (conditionCount > 0)
            s += Shape{P(sel::kWhere)} + where + P(sel::kLineEnd);
        Facts f = facts;
        if (columnCount == 0 || tableNames.empty())
            f.No("no column or no table");
        for (std::size_t i = 0; i < tableNames.size(); ++i) {
            if (i == 0) {
                f.Table(tableNames[0]);
                for (const std::string& n : names)
                    f.Column(tableNames[0], n);
            } else {
                f.others.insert(Lower(tableNames[i]));
            }
        }
        return {s, f, std::move(composed)};
    }
};

constexpr int kSelectFields[] = {kColumn,     kColumnAlias, kTable,       kTableAlias, kCondColumn, kCompareValue,
                                 kBetweenLow, kBetweenHigh, kLikePattern, kSubqueryText, kInValue};

void RunSelect(Window& w, Input& in, harness::Driver& driver, int depth, Outcome& outcome)
{
    SelectModel m;
    for (;;) {
        const unsigned op = in.Action(16, 12);
        switch (op) {
        case 0:
        case 1:
        case 14:
        case 15: {
            const int id = kSelectFields[in.Byte() % std::size(kSelectFields)];
            *m.FieldOf(id) = Field::Typed(Type(w, id, op == 1 ? in.LongText() : in.Text()));
            break;
        }
        case 2:
            w.Click(kDistinct);
            m.distinct = !m.distinct;
            break;
        case 3: {
            w.Click(kAddColumn);
            const bool aliased = !m.columnAlias.typed.empty();
            m.columnRows.push_back(
                {m.column.typed, m.distinct ? std::string(pieces::kYes) : std::string(), m.columnAlias.typed});
            Shape entry = m.distinct ? Shape{P(sel::kDistinct)} : Shape{};
            entry += m.column.shape;
            if (aliased)
                entry += Shape{P(sel::kAs)} + m.columnAlias.shape;
            Chain(m.columns, pieces::kComma, entry);
            AppendToList(m.composedColumns, ComposeColumn({m.column.text, m.distinct, m.columnAlias.text}, kDialect),
                         kDialect);
            m.facts.Name(m.column.typed, "a column");
            if (aliased)
                m.facts.Name(m.columnAlias.typed, "a column alias");
            if (m.distinct && m.columnCount > 0)
                m.facts.No("DISTINCT on a later column");
            m.names.push_back(m.column.typed);
            ++m.columnCount;
            m.column = m.columnAlias = Field{};
            m.distinct = false;
            break;
        }
        case 4: {
            w.Click(kAddTable);
            const bool aliased = !m.tableAlias.typed.empty();
            Shape entry = m.table.shape;
            if (aliased)
                entry += Shape{P(sel::kAs)} + m.tableAlias.shape;
            Chain(m.tables, pieces::kComma, entry);
            AppendToList(m.composedTables, ComposeTable({m.table.text, m.tableAlias.text}, kDialect), kDialect);
            m.facts.Name(m.table.typed, "a table");
            if (aliased)
                m.facts.Name(m.tableAlias.typed, "a table alias");
            for (const std::string& name : {m.table.typed, aliased ? m.tableAlias.typed : std::string()})
                if (!name.empty() && !m.fromNames.insert(Lower(name)).second)
                    m.facts.No("a name twice in FROM");
            m.tableNames.push_back(m.table.typed);
            m.table = m.tableAlias = Field{};
            break;
        }
        case 5: {
            const unsigned kind = in.Byte() % 10;
            w.Click(kKindButtons[kind]);
            m.kind = static_cast<int>(kind);
            break;
        }
        case 6: {
            const std::string_view chosen = sel::kOperators[in.Byte() % std::size(sel::kOperators)];
            w.Choose(kOperator, CString(std::string(chosen).c_str()));
            m.op = chosen;
            break;
        }
        case 7:
            w.Click(kOrWithOthers);
            m.orWithOthers = !m.orWithOthers;
            break;
        case 8:
            w.Click(kHostVariable);
            m.host = !m.host;
            break;
        case 9: {
            w.Click(kAddInValue);
            Chain(m.inList, pieces::kComma,
                  m.host ? Shape{P(sel::kInValueHostOpen)} + m.inValue.shape + P(sel::kInValueHostClose)
                         : m.inValue.shape);
            m.inEntries.push_back({m.inValue, m.host});
            AppendToList(m.composedInList,
                         Accepted(ComposeInValue({m.inValue.text, m.host, HostForm::Splice, {}}, kDialect)), kDialect);
            break;
        }
        case 10: {
            w.Click(kAddCondition);
            // EXISTS takes no column before it; the other kinds test one.
            if (m.kind == 7 || m.kind == 8) {
                if (!m.condColumn.typed.empty())
                    m.facts.No("a column before EXISTS");
            } else {
                m.facts.Name(m.condColumn.typed, "a condition's column");
                m.names.push_back(m.condColumn.typed);
            }
            const Shape c = m.condColumn.shape + P(pieces::kBlank) + m.Right();
            Chain(m.where, m.orWithOthers ? sel::kOr : sel::kAndWith, c);
            AppendCondition(m.composedWhere, m.ComposedCondition(), m.orWithOthers, kDialect);
            ++m.conditionCount;
            m.condColumn = Field{};
            break;
        }
        case 11: {
            if (depth >= kMaxDepth)
                break;
            const Outcome nested = NestedSelect(w, kSubquery, in, driver, depth);
            if (!nested)
                break;
            int field = 0;
            Shape framed;
            StatementShape put = StatementShape::AsIs;
            switch (m.kind) {
            case 0:
            case 5:
                field = m.kind == 0 ? kCompareValue : kLikePattern;
                framed = Shape{P(pieces::kOpen)} + nested->shape + P(pieces::kClose);
                put = StatementShape::InParentheses;
                break;
            case 6:
            case 9: field = kInValue; framed = nested->shape; break;
            case 7:
            case 8: field = kSubqueryText; framed = nested->shape; break;
            default: break;
            }
            if (field) {
                *m.FieldOf(field) = Field::From(*nested, framed, put);
                CheckField("the subquery's field", w, field, *m.FieldOf(field));
            }
            break;
        }
        case 12:
            CheckRows("the column list", w, kColumnList, m.columnRows);
            for (int id : kSelectFields)
                CheckField("a field keeps what was typed", w, id, *m.FieldOf(id));
            outcome = m.Statement();
            w.Ok();
            return;
        default:
            w.Cancel();
            outcome.reset();
            return;
        }
    }
}

// ---- INSERT ---------------------------------------------------------------------------------

namespace ins = sql_ids::insert_builder;
constexpr int kInsertFields[] = {ins::kField, ins::kValue, ins::kTable};

void RunInsert(Window& w, Input& in, harness::Driver& driver, Outcome& outcome)
{
    Field field, value, table;
    bool isString = false, host = false;
    Shape fields, values;
    CStringArray composedFields, composedValues;
    std::size_t count = 0;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> names, unused;
    Facts facts;
    const auto fieldOf = [&](int id) -> Field& { return id == ins::kField ? field : id == ins::kValue ? value : table; };
    for (;;) {
        const unsigned op = in.Action(10, 7);
        switch (op) {
        case 0:
        case 1:
        case 2:
        case 9: {
            const int id = kInsertFields[in.Byte() % std::size(kInsertFields)];
            fieldOf(id) = Field::Typed(Type(w, id, op == 2 ? in.LongText() : in.Text()));
            break;
        }
        case 3:
            w.Click(ins::kIsString);
            isString = !isString;
            break;
        case 4:
            w.Click(ins::kHostVariable);
            host = !host;
            break;
        case 5: {
            w.Click(ins::kAdd);
            const Shape v = Render(value, isString, host);
            fields += count ? Shape{P(pieces::kComma)} + field.shape : field.shape;
            values += count ? Shape{P(pieces::kComma)} + v : v;
            ++count;
            rows.push_back({field.typed, Flatten(v)});
            composedFields.Add(field.text);
            composedValues.Add(EntryValue(value, isString, host));
            facts.Name(field.typed, "a field");
            names.push_back(field.typed);
            RenderedValue(facts, unused, value, isString, host, false, true);
            field = value = Field{};
            isString = host = false;
            break;
        }
        case 6: {
            if (const Outcome nested = NestedSelect(w, ins::kQuery, in, driver, 0)) {
                value = Field::From(*nested, Shape{P(pieces::kOpen)} + nested->shape + P(pieces::kClose),
                                    StatementShape::InParentheses);
                CheckField("the queried value", w, ins::kValue, value);
            }
            break;
        }
        case 7: {
            CheckRows("the field list", w, ins::kList, rows);
            for (int id : kInsertFields)
                CheckField("a field keeps what was typed", w, id, fieldOf(id));
            facts.Name(table.typed, "the table");
            if (count == 0)
                facts.No("no field");
            facts.Table(table.typed);
            for (const std::string& n : names)
                facts.Column(table.typed, n);
            const BoundVariables none;
            outcome = Sql{Shape{P(pieces::insert::kHead)} + table.shape + P(pieces::kOpen) + fields +
                              P(pieces::insert::kValues) + values + P(pieces::kClose),
                          facts, ComposeInsert({table.text, composedFields, composedValues, none}, kDialect).text};
            w.Ok();
            return;
        }
        default:
            w.Cancel();
            outcome.reset();
            return;
        }
    }
}

// ---- UPDATE ---------------------------------------------------------------------------------

namespace upd = sql_ids::update_builder;
constexpr int kUpdateFields[] = {upd::kCondField, upd::kCondValue, upd::kSetField, upd::kSetValue, upd::kTable};

// Adds keep every entry and box as it is; the connector changes nothing (conditions are
// joined with "and").
void RunUpdate(Window& w, Input& in, harness::Driver& driver, Outcome& outcome)
{
    Texts t{upd::kCondField, upd::kCondValue, upd::kSetField, upd::kSetValue, upd::kTable};
    bool condString = false, condHost = false, setString = false, setHost = false;
    std::string op(pieces::kValueOperators[0]);
    Shape sets, conditions;
    CStringArray setLefts, setValues, condLefts, condValues;
    std::size_t setCount = 0, condCount = 0;
    std::vector<std::vector<std::string>> setRows, condRows;
    std::vector<std::string> names;
    Facts facts;
    for (;;) {
        switch (const unsigned action = in.Action(16, 12)) {
        case 0:
        case 1:
        case 14:
        case 15: t.TypeInto(w, in, kUpdateFields, action == 1); break;
        case 2: w.Click(upd::kCondIsString); condString = !condString; break;
        case 3: w.Click(upd::kCondHostVariable); condHost = !condHost; break;
        case 4: w.Click(upd::kSetIsString); setString = !setString; break;
        case 5: w.Click(upd::kSetHostVariable); setHost = !setHost; break;
        case 6:
            op = pieces::kValueOperators[in.Byte() % pieces::kUpdateOperatorCount];
            w.Choose(upd::kOperator, CString(op.c_str()));
            break;
        case 7:
            w.Choose(upd::kConnector,
                     CString(std::string(pieces::kConnectors[in.Byte() % std::size(pieces::kConnectors)]).c_str()));
            break;
        case 8: {
            w.Click(upd::kAddCondition);
            const Field& field = t[upd::kCondField];
            const Shape v = Render(t[upd::kCondValue], condString, condHost);
            const Shape left = IsNullTest(op) ? field.shape + P(pieces::kBlank) + P(op) : field.shape + P(op);
            conditions += condCount++ ? Shape{P(pieces::update::kAndWith)} + left + v : left + v;
            condRows.push_back({field.typed, Flatten(v)});
            condLefts.Add(ConditionLeft(field.text, CString(op)));
            condValues.Add(EntryValue(t[upd::kCondValue], condString, condHost, CString(op)));
            facts.Name(field.typed, "a condition's field");
            names.push_back(field.typed);
            if (IsNullTest(op))
                NullTestValue(facts, t[upd::kCondValue], condString, condHost);
            else
                RenderedValue(facts, names, t[upd::kCondValue], condString, condHost, true, true);
            break;
        }
        case 9: {
            w.Click(upd::kAddSet);
            const Field& field = t[upd::kSetField];
            const Shape v = Render(t[upd::kSetValue], setString, setHost);
            const Shape set = field.shape + P(pieces::kEquals) + v;
            sets += setCount++ ? Shape{P(pieces::kComma)} + set : set;
            setRows.push_back({field.typed, Flatten(v)});
            setLefts.Add(ComposeSetLeft(field.text, kDialect));
            setValues.Add(EntryValue(t[upd::kSetValue], setString, setHost));
            facts.Name(field.typed, "an assigned field");
            names.push_back(field.typed);
            RenderedValue(facts, names, t[upd::kSetValue], setString, setHost, true, true);
            break;
        }
        case 10:
        case 11: {
            const int button = action == 10 ? upd::kQueryCondition : upd::kQuerySet;
            if (const Outcome nested = NestedSelect(w, button, in, driver, 0))
                t[action == 10 ? upd::kCondValue : upd::kSetValue] =
                    Field::From(*nested, Shape{P(pieces::kOpen)} + nested->shape + P(pieces::kClose),
                                StatementShape::InParentheses);
            t.Check(w);
            fuzz::Equal("the operator after a query", op, Utf8(w.ComboSelection(upd::kOperator)));
            break;
        }
        case 12: {
            CheckRows("the assignment list", w, upd::kSetList, setRows);
            CheckRows("the condition list", w, upd::kCondList, condRows);
            t.Check(w);
            CheckBox("a box keeps its tick", w, upd::kCondIsString, condString);
            CheckBox("a box keeps its tick", w, upd::kCondHostVariable, condHost);
            CheckBox("a box keeps its tick", w, upd::kSetIsString, setString);
            CheckBox("a box keeps its tick", w, upd::kSetHostVariable, setHost);
            const Field& table = t[upd::kTable];
            facts.Name(table.typed, "the table");
            if (setCount == 0)
                facts.No("no assignment");
            facts.Table(table.typed);
            for (const std::string& n : names)
                facts.Column(table.typed, n);
            Shape s = Shape{P(pieces::update::kHead)} + table.shape + P(pieces::update::kSet) + sets;
            if (condCount)
                s += Shape{P(pieces::update::kWhere)} + conditions;
            const BoundVariables none;
            outcome =
                Sql{s, facts,
                    ComposeUpdate({table.text, setLefts, setValues, condLefts, condValues, none, none}, kDialect).text};
            w.Ok();
            return;
        }
        default:
            w.Cancel();
            outcome.reset();
            return;
        }
    }
}

// ---- DELETE ---------------------------------------------------------------------------------

namespace del = sql_ids::delete_builder;
constexpr int kDeleteFields[] = {del::kField, del::kValue, del::kTable};

// One line a condition; after the first, the connector chosen before it. Adds clear nothing;
// "查询" puts the statement into the value box as it is.
void RunDelete(Window& w, Input& in, harness::Driver& driver, Outcome& outcome)
{
    Texts t{del::kField, del::kValue, del::kTable};
    bool isString = false, host = false;
    std::string op(pieces::kValueOperators[0]), connector(pieces::kNoConnector);
    Shape lines;
    CString composedLines;
    std::size_t count = 0;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> names;
    Facts facts;
    for (;;) {
        switch (const unsigned action = in.Action(12, 8)) {
        case 0:
        case 1:
        case 10:
        case 11: t.TypeInto(w, in, kDeleteFields, action == 1); break;
        case 2: w.Click(del::kIsString); isString = !isString; break;
        case 3: w.Click(del::kHostVariable); host = !host; break;
        case 4:
            op = pieces::kValueOperators[in.Byte() % std::size(pieces::kValueOperators)];
            w.Choose(del::kOperator, CString(op.c_str()));
            break;
        case 5:
            connector = pieces::kConnectors[in.Byte() % std::size(pieces::kConnectors)];
            w.Choose(del::kConnector, CString(connector.c_str()));
            break;
        case 6: {
            w.Click(del::kAdd);
            const Field& field = t[del::kField];
            const Shape v = Render(t[del::kValue], isString, host);
            const bool list = op == pieces::kIn || op == pieces::kNotIn;
            const Shape c = list ? field.shape + P(pieces::kBlank) + P(op) + P(pieces::kOpen) + v + P(pieces::kClose)
                            : IsNullTest(op) ? field.shape + P(pieces::kBlank) + P(op) + v
                                             : field.shape + P(op) + v;
            if (count++)
                lines += Shape{P(pieces::kBlank),
                               P(connector == pieces::kNoConnector ? pieces::del::kNoneWrites : connector),
                               P(pieces::kBlank)};
            lines += c + P(pieces::del::kLineEnd);
            rows.push_back({field.typed, op, Flatten(v)});
            AppendDeleteCondition(
                composedLines,
                {field.text, CString(op), EntryValue(t[del::kValue], isString, host, CString(op)), CString(connector)},
                kDialect);
            facts.Name(field.typed, "a condition's field");
            names.push_back(field.typed);
            if (IsNullTest(op))
                NullTestValue(facts, t[del::kValue], isString, host);
            else
                RenderedValue(facts, names, t[del::kValue], isString, host, true, list);
            break;
        }
        case 7:
            if (const Outcome nested = NestedSelect(w, del::kQuery, in, driver, 0))
                t[del::kValue] = Field::From(*nested, nested->shape, StatementShape::AsIs);
            t.Check(w);
            fuzz::Equal("the operator after a query", op, Utf8(w.ComboSelection(del::kOperator)));
            fuzz::Equal("the connector after a query", connector, Utf8(w.ComboSelection(del::kConnector)));
            break;
        case 8: {
            CheckRows("the condition list", w, del::kList, rows);
            t.Check(w);
            CheckBox("a box keeps its tick", w, del::kIsString, isString);
            CheckBox("a box keeps its tick", w, del::kHostVariable, host);
            const Field& table = t[del::kTable];
            facts.Name(table.typed, "the table");
            if (count == 0)
                facts.No("no condition");
            facts.Table(table.typed);
            for (const std::string& n : names)
                facts.Column(table.typed, n);
            const BoundVariables none;
            outcome = Sql{Shape{P(pieces::del::kHead)} + table.shape + P(pieces::del::kWhere) + lines, facts,
                          ComposeDelete({table.text, composedLines, none}, kDialect).text};
            w.Ok();
            return;
        }
        default:
            w.Cancel();
            outcome.reset();
            return;
        }
    }
}

// ---- CREATE TABLE ---------------------------------------------------------------------------

namespace tbl = sql_ids::create_table;
namespace ct = pieces::table;
constexpr int kTableFields[] = {tbl::kTable, tbl::kField, tbl::kType, tbl::kRefTable, tbl::kRefField,
                                tbl::kDefault, tbl::kCheck};

// Each add writes a column definition and clears the entry (the table name stays, ON DELETE
// goes back to RESTRICT); the reference controls are enabled by ticking the FOREIGN KEY box
// and disabled by clearing it, and only a ticked box writes a constraint.
void RunCreateTable(Window& w, Input& in, Outcome& outcome)
{
    Texts t{tbl::kTable, tbl::kField, tbl::kType, tbl::kRefTable, tbl::kRefField, tbl::kDefault, tbl::kCheck};
    bool notNull = false, unique = false, primary = false, foreign = false, refEnabled = false;
    std::string onDelete(ct::kRestrict);
    Shape columns, primaryKeys, uniqueKeys, foreignKeys;
    CString definitions, primaryList, uniqueList, foreignList;
    const TableLists lists{definitions, primaryList, uniqueList, foreignList};
    std::size_t columnCount = 0;
    std::vector<std::vector<std::string>> rows;
    Facts facts;
    std::set<std::string> columnNames, checked;
    const auto checkEnabled = [&] {
        for (int id : {tbl::kRefTable, tbl::kRefField, tbl::kOnDelete})
            fuzz::Equal("the reference controls follow the FOREIGN KEY box", refEnabled ? "enabled" : "disabled",
                        w.Enabled(id) ? "enabled" : "disabled");
    };
    for (;;) {
        switch (const unsigned action = in.Action(12, 8)) {
        case 0:
        case 1:
        case 10:
        case 11: {
            const int id = in.Pick(kTableFields);
            const std::string text = action == 1 ? in.LongText() : in.Text();
            if (refEnabled || (id != tbl::kRefTable && id != tbl::kRefField))
                t[id] = Field::Typed(Type(w, id, text));
            break;
        }
        case 2: w.Click(tbl::kNotNull); notNull = !notNull; break;
        case 3: w.Click(tbl::kUnique); unique = !unique; break;
        case 4: w.Click(tbl::kPrimaryKey); primary = !primary; break;
        case 5:
            w.Click(tbl::kForeignKey);
            foreign = !foreign;
            refEnabled = foreign;
            checkEnabled();
            break;
        case 6: {
            const std::string_view choice = ct::kOnDeleteItems[in.Byte() % std::size(ct::kOnDeleteItems)];
            if (refEnabled) {
                w.Choose(tbl::kOnDelete, CString(std::string(choice).c_str()));
                onDelete = choice;
            }
            break;
        }
        case 7: {
            w.Click(tbl::kAdd);
            const Field& field = t[tbl::kField];
            const Field& type = t[tbl::kType];
            const Field& byDefault = t[tbl::kDefault];
            const Field& check = t[tbl::kCheck];
            Shape column = field.shape + P(pieces::kBlank) + type.shape;
            if (notNull)
                column += P(ct::kNotNull);
            if (!byDefault.typed.empty())
                column += Shape{P(ct::kDefault)} + byDefault.shape;
            if (!check.typed.empty())
                column += Shape{P(ct::kCheck)} + check.shape + P(pieces::kClose);
            columns += columnCount++ ? Shape{P(pieces::kComma)} + column + P(ct::kLineEnd) : column + P(ct::kLineEnd);
            if (primary)
                Chain(primaryKeys, pieces::kComma, field.shape);
            if (unique)
                Chain(uniqueKeys, pieces::kComma, field.shape);
            facts.Name(field.typed, "a column");
            if (!columnNames.insert(Lower(field.typed)).second)
                facts.No("a column twice");
            if (!type.typed.empty())
                facts.Name(type.typed, "a type");
            if (!byDefault.typed.empty() && !IsNumber(byDefault.typed))
                facts.Name(byDefault.typed, "a default");
            if (!check.typed.empty() && !IsNumber(check.typed)) {
                facts.Name(check.typed, "a check");
                checked.insert(Lower(check.typed));
            }
            if (foreign) {
                Shape key = Shape{P(ct::kForeignKey)} + field.shape + P(ct::kReferences) + t[tbl::kRefTable].shape +
                            P(pieces::kOpen) + t[tbl::kRefField].shape + P(pieces::kClose);
                if (!onDelete.empty() && onDelete != ct::kRestrict)
                    key += Shape{P(ct::kOnDelete), P(onDelete)};
                Chain(foreignKeys, ct::kForeignKeysApart, key);
                facts.Name(t[tbl::kRefTable].typed, "a referenced table");
                facts.Name(t[tbl::kRefField].typed, "a referenced field");
            }
            AddTableColumn(lists,
                           {field.text, type.text, byDefault.text, check.text, notNull, unique, primary, foreign,
                            t[tbl::kRefTable].text, t[tbl::kRefField].text, CString(onDelete)},
                           kDialect);
            const auto yes = [](bool b) { return b ? std::string(pieces::kYes) : std::string(); };
            rows.push_back({field.typed, type.typed, yes(notNull), yes(unique), yes(primary), yes(foreign),
                            byDefault.typed, check.typed});
            for (int id : kTableFields)
                if (id != tbl::kTable)
                    t[id] = Field{};
            notNull = unique = primary = foreign = false;
            onDelete = ct::kRestrict;
            checkEnabled();
            break;
        }
        case 8: {
            CheckRows("the column list", w, tbl::kColumnList, rows);
            t.Check(w);
            checkEnabled();
            CheckBox("a box keeps its tick", w, tbl::kNotNull, notNull);
            CheckBox("a box keeps its tick", w, tbl::kUnique, unique);
            CheckBox("a box keeps its tick", w, tbl::kPrimaryKey, primary);
            CheckBox("a box keeps its tick", w, tbl::kForeignKey, foreign);
            fuzz::Equal("the ON DELETE choice", onDelete, Utf8(w.ComboSelection(tbl::kOnDelete)));
            Shape s = Shape{P(ct::kHead)} + t[tbl::kTable].shape + P(pieces::kOpen) + columns + P(ct::kColumnsEnd);
            if (!Flatten(primaryKeys).empty())
                s += Shape{P(ct::kPrimaryKey)} + primaryKeys + P(pieces::kClose);
            if (!Flatten(foreignKeys).empty())
                s += Shape{P(pieces::kComma)} + foreignKeys;
            if (!Flatten(uniqueKeys).empty())
                s += Shape{P(ct::kUnique)} + uniqueKeys + P(pieces::kClose);
            s += P(ct::kEnd);
            facts.Name(t[tbl::kTable].typed, "the table");
            if (columnCount == 0)
                facts.No("no column");
            for (const std::string& c : checked)
                if (!columnNames.count(c))
                    facts.No("a check names no column");
            facts.created.insert(Lower(t[tbl::kTable].typed));
            outcome = Sql{
                s, facts,
                ComposeCreateTable({t[tbl::kTable].text, definitions, primaryList, uniqueList, foreignList}, kDialect)};
            w.Ok();
            return;
        }
        default:
            w.Cancel();
            outcome.reset();
            return;
        }
    }
}

// ---- CREATE VIEW ----------------------------------------------------------------------------

namespace view = sql_ids::create_view;
constexpr int kViewFields[] = {view::kViewName, view::kViewSql};

// "生成SQL语句" puts the SELECT builder's statement into the SQL field as it is.
void RunCreateView(Window& w, Input& in, harness::Driver& driver, Outcome& outcome)
{
    Texts t{view::kViewName, view::kViewSql};
    bool checkOption = false;
    for (;;) {
        switch (const unsigned action = in.Action(9, 3)) {
        case 0:
        case 1:
        case 7: t.TypeInto(w, in, kViewFields, action == 1); break;
        case 2:
            if (const Outcome nested = NestedSelect(w, view::kGenerateSql, in, driver, 0))
                t[view::kViewSql] = Field::From(*nested, nested->shape, StatementShape::AsIs);
            t.Check(w);
            CheckBox("the box after the builder", w, view::kCheckOption, checkOption);
            break;
        case 8: w.Click(view::kCheckOption); checkOption = !checkOption; break;
        case 3:
        case 5: {
            t.Check(w);
            const Field& sql = t[view::kViewSql];
            Facts facts;
            facts.Name(t[view::kViewName].typed, "the view");
            if (sql.nested)
                facts.Merge(sql.nested->facts);
            else
                facts.No("the view's statement was typed");
            if (checkOption)
                facts.No("SQLite has no WITH CHECK OPTION");
            facts.created.insert(Lower(t[view::kViewName].typed));
            Shape s = Shape{P(pieces::view::kHead)} + t[view::kViewName].shape + P(pieces::view::kAs) + sql.shape;
            if (checkOption)
                s += P(pieces::view::kCheckOption);
            outcome = Sql{s, facts, ComposeCreateView({t[view::kViewName].text, sql.text, checkOption}, kDialect)};
            action == 3 ? w.Ok() : PressIn(w, in, kViewFields, Qt::Key_Return);
            return;
        }
        default:
            action == 4 ? w.Cancel() : PressIn(w, in, kViewFields, Qt::Key_Escape);
            outcome.reset();
            return;
        }
    }
}

// A text that is no statement: its shape, and what its composer gives.
Sql Code(Shape shape, const fw::Composition<>& composed)
{
    return {std::move(shape), {}, Accepted(composed), false};
}

// A builder's statement on one line in the SQL field; it still runs.
void OneLineStatement(Window& w, int id, Field& sql, const Sql& nested)
{
    sql = Field::From(nested, {OneLineOf(nested.shape)}, StatementShape::OnOneLine);
    CheckField("the statement on one line", w, id, sql);
    RunInSqlite("the statement on one line", nested.facts, Shown(w, id));
}

// ---- the ASP lines executing a statement ------------------------------------------------------

namespace exe = server_page_ids::execute;
constexpr int kExecuteFields[] = {exe::kConn, exe::kSql};

// "生成" runs the dialog's builder and puts its statement into the SQL field on one line; OK
// writes both fields as they stand.
void RunExecute(Window& w, Input& in, harness::Driver& driver, int builder, Outcome& outcome)
{
    Texts t{exe::kConn, exe::kSql};
    const Runner run = [&](Window& inner, Outcome& o) {
        if (builder == CSqlInsertDlg::IDD)
            RunInsert(inner, in, driver, o);
        else if (builder == CSqlDeleteDlg::IDD)
            RunDelete(inner, in, driver, o);
        else
            RunUpdate(inner, in, driver, o);
    };
    for (;;) {
        switch (const unsigned action = in.Action(8, 3)) {
        case 0:
        case 1:
        case 7: t.TypeInto(w, in, kExecuteFields, action == 1); break;
        case 2:
            if (const Outcome nested = Nested(w, exe::kGenerate, builder, driver, run))
                OneLineStatement(w, exe::kSql, t[exe::kSql], *nested);
            t.Check(w);
            break;
        case 3:
        case 5:
            t.Check(w);
            outcome =
                Code(t[exe::kConn].shape + P(pieces::execute::kOpen) + t[exe::kSql].shape + P(pieces::execute::kClose),
                     ComposeAspExecute({t[exe::kConn].text, t[exe::kSql].text}));
            action == 3 ? w.Ok() : PressIn(w, in, kExecuteFields, Qt::Key_Return);
            return;
        default:
            action == 4 ? w.Cancel() : PressIn(w, in, kExecuteFields, Qt::Key_Escape);
            outcome.reset();
            return;
        }
    }
}

// ---- record sets ------------------------------------------------------------------------------

namespace rec = server_page_ids::open_table;
namespace open = pieces::open_table;
constexpr int kOpenFields[] = {rec::kRecordset, rec::kConn, rec::kSql};

// The names and the statement as they stand; "生成" puts the SELECT builder's statement on one
// line. ASP: the open mode last chosen adds its cursor and lock types.
void RunOpenTable(Window& w, Input& in, harness::Driver& driver, bool asp, Outcome& outcome)
{
    Texts t{rec::kRecordset, rec::kConn, rec::kSql};
    int mode = -1;  // none, read, update
    for (;;) {
        unsigned action = in.Action(10, 3);
        if (!asp && action >= 8)
            action = 0;
        switch (action) {
        case 0:
        case 1:
        case 7: t.TypeInto(w, in, kOpenFields, action == 1); break;
        case 2:
            if (const Outcome nested = NestedSelect(w, rec::kGenerate, in, driver, 0))
                OneLineStatement(w, rec::kSql, t[rec::kSql], *nested);
            t.Check(w);
            break;
        case 8: w.Click(rec::kReadMode); mode = 0; break;
        case 9: w.Click(rec::kWriteMode); mode = 1; break;
        case 3:
        case 5: {
            t.Check(w);
            const Shape& r = t[rec::kRecordset].shape;
            const Shape& c = t[rec::kConn].shape;
            const Shape& q = t[rec::kSql].shape;
            Shape s;
            fw::Composition<> composed;
            if (asp) {
                CheckBox("the open mode", w, rec::kReadMode, mode == 0);
                CheckBox("the open mode", w, rec::kWriteMode, mode == 1);
                s = r + P(open::kAspOpen) + q + P(open::kAspConn) + c;
                if (mode >= 0)
                    s += P(mode == 0 ? open::kReadMode : open::kWriteMode);
                composed = ComposeAspOpenTable({t[rec::kConn].text, t[rec::kRecordset].text, t[rec::kSql].text, mode});
            } else {
                s = Shape{P(open::kJspStatement)} + r + P(pieces::kEquals) + c + P(open::kJspCreate) +
                    P(open::kJspSql) + q + P(open::kJspSqlEnd) + P(open::kJspQuery) + r + P(open::kJspQueryEnd);
                composed = ComposeJspOpenTable({t[rec::kConn].text, t[rec::kRecordset].text, t[rec::kSql].text});
            }
            outcome = Code(s, composed);
            action == 3 ? w.Ok() : PressIn(w, in, kOpenFields, Qt::Key_Return);
            return;
        }
        default:
            action == 4 ? w.Cancel() : PressIn(w, in, kOpenFields, Qt::Key_Escape);
            outcome.reset();
            return;
        }
    }
}

// ---- connections ------------------------------------------------------------------------------

namespace acc = server_page_ids::access;
namespace cmd = shell_ids::cmd;
namespace login = server_page_ids::login;

using AccessComposer = fw::Composition<> (*)(const AccessConnectionInput&);
using LoginComposer = fw::Composition<> (*)(const ServerLoginInput&);

// The text's pieces and holes (fuzz/Pieces.h), the language of its string literals, and the
// composer of the command's dialog.
struct ConnectionForm {
    int command;  // shell_ids::cmd
    Place place;
    std::span<const pieces::Part> text;
    std::span<const pieces::Part> relative = {};  // Access for ASP with "相对路经" ticked
    AccessComposer access = nullptr;
    LoginComposer login = nullptr;
};

const ConnectionForm kConnections[] = {
    {cmd::kAccessAsp, Place::Vb, pieces::kAccessAsp, pieces::kAccessAspRelative, &ComposeAccessAspConnection},
    {cmd::kAccessVb, Place::Vb, pieces::kAccessVb, {}, &ComposeAccessVbConnection},
    {cmd::kSqlServerAsp, Place::Vb, pieces::kSqlServer, {}, nullptr, &ComposeSqlServerConnection},
    {cmd::kOracleAsp, Place::Vb, pieces::kOracle, {}, nullptr, &ComposeOracleConnection},
    {cmd::kPhpMySql, Place::Php, pieces::kPhpMySql, {}, nullptr, &ComposePhpMySqlConnection},
    {cmd::kJspMySql, Place::Java, pieces::kJspMySql, {}, nullptr, &ComposeJspMySqlConnection},
    {cmd::kPhpPdo, Place::Php, pieces::kPhpPdo, {}, nullptr, &ComposePdoConnection},
    {cmd::kPhpMysqli, Place::Php, pieces::kPhpMysqli, {}, nullptr, &ComposeMysqliConnection},
    {cmd::kJspJdbc4, Place::Java, pieces::kJspJdbc4, {}, nullptr, &ComposeJdbc4Connection},
};

constexpr int kAccessFields[] = {acc::kDatabase, acc::kConn, acc::kConnStr};
constexpr int kLoginFields[] = {login::kServer, login::kUser, login::kPassword, login::kDatabase};
constexpr int kMySqlFields[] = {login::kConnName, login::kServer, login::kUser, login::kPassword, login::kDatabase};

// The text with each hole filled: the variables as typed, the other fields as literals.
Shape Connection(std::span<const pieces::Part> parts, Place place, const std::function<const Field&(char)>& hole)
{
    Shape s;
    for (const pieces::Part& part : parts) {
        if (!part.hole)
            s += P(part.piece);
        else if (part.hole == 'c' || part.hole == 'k')
            s += hole(part.hole).shape;
        else
            s += L(place, hole(part.hole).shape);
    }
    return s;
}

// The Access dialog opens with its seeds (conn, connstr); the logins open empty.
void RunConnection(Window& w, Input& in, const ConnectionForm& form, int templateId, Outcome& outcome)
{
    const bool access = templateId == acc::kTemplate;
    const bool mysql = templateId == login::kPhpMySqlTemplate || templateId == login::kJspMySqlTemplate;
    Texts t = access  ? Texts{acc::kDatabase, acc::kConn, acc::kConnStr}
              : mysql ? Texts{login::kConnName, login::kServer, login::kUser, login::kPassword, login::kDatabase}
                      : Texts{login::kServer, login::kUser, login::kPassword, login::kDatabase};
    if (access) {
        t[acc::kConn] = Field::Typed(std::string(pieces::kAccessConnSeed));
        t[acc::kConnStr] = Field::Typed(std::string(pieces::kAccessConnStrSeed));
    }
    t.Check(w);
    bool relative = false;
    const auto typeInto = [&](bool longText) {
        access ? t.TypeInto(w, in, kAccessFields, longText)
        : mysql ? t.TypeInto(w, in, kMySqlFields, longText)
                : t.TypeInto(w, in, kLoginFields, longText);
    };
    const auto press = [&](Qt::Key key) {
        access ? PressIn(w, in, kAccessFields, key) : mysql ? PressIn(w, in, kMySqlFields, key)
                                                            : PressIn(w, in, kLoginFields, key);
    };
    for (;;) {
        unsigned action = in.Action(8, 3);
        if (!access && action == 2)
            action = 0;
        switch (action) {
        case 0:
        case 1:
        case 7: typeInto(action == 1); break;
        case 2: w.Click(acc::kRelativePath); relative = !relative; break;
        case 3:
        case 5: {
            t.Check(w);
            const Field none;
            const auto hole = [&](char h) -> const Field& {
                if (access)
                    return h == 'c' ? t[acc::kConn] : h == 'k' ? t[acc::kConnStr] : t[acc::kDatabase];
                switch (h) {
                case 'c': return mysql ? t[login::kConnName] : none;
                case 's': return t[login::kServer];
                case 'u': return t[login::kUser];
                case 'p': return t[login::kPassword];
                default: return t[login::kDatabase];
                }
            };
            if (access)
                CheckBox("the relative-path box", w, acc::kRelativePath, relative);
            const fw::Composition<> composed =
                access ? form.access({t[acc::kDatabase].text, t[acc::kConnStr].text, t[acc::kConn].text, relative})
                       : form.login({hole('s').text, hole('u').text, hole('p').text, hole('d').text, hole('c').text});
            outcome = Code(Connection(relative && !form.relative.empty() ? form.relative : form.text, form.place, hole),
                           composed);
            action == 3 ? w.Ok() : press(Qt::Key_Return);
            return;
        }
        default:
            action == 4 ? w.Cancel() : press(Qt::Key_Escape);
            outcome.reset();
            return;
        }
    }
}

// ---- running one dialog -----------------------------------------------------------------------

using Script = std::function<void(Window&, harness::Driver&, Outcome&)>;

// Runs the dialog with the script; after OK its composed text must be what the composer gives for
// the script's input and have the expected shape (and an SQL statement run), after Cancel be
// empty.
template <class Dialog>
void Run(const Script& script)
{
    harness::Driver driver;
    Outcome expected;
    Dialog dlg;
    driver.Expect(Dialog::IDD, [&](Window& w) { script(w, driver, expected); });
    const int result = dlg.DoModal();
    if (const auto unmatched = driver.Unmatched(); !unmatched.empty())
        fuzz::Fail("the windows opened as expected", "", unmatched.front());
    fuzz::Equal("the dialog's result", expected ? "IDOK" : "IDCANCEL", result == IDOK ? "IDOK" : "IDCANCEL");
    const std::string composed = dlg.Composed().str();
    if (!expected) {
        fuzz::Equal("the composed text after Cancel", "", composed);
        return;
    }
    fuzz::Equal("the composer's text is the window's", expected->composed.str(), composed);
    Judge("the composed text", expected->shape, composed);
    if (expected->sql)
        RunInSqlite("the composed statement", expected->facts, composed);
}

template <class Dialog>
void RunConnectionDialog(std::size_t form, Input& in)
{
    Run<Dialog>([&](Window& w, harness::Driver&, Outcome& o) {
        RunConnection(w, in, kConnections[form], TemplateOf(kConnections[form].command), o);
    });
}

template <class Dialog>
void RunExecuteDialog(int builder, Input& in)
{
    Run<Dialog>([&](Window& w, harness::Driver& d, Outcome& o) { RunExecute(w, in, d, builder, o); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    static int argc = 1;
    static char name[] = "fuzz_builders";
    static char* argv[] = {name, nullptr};
    static auto* toolkit = new fw::qt::Toolkit(argc, argv, ProgramToolkitSettings());  // lives as long as the process
    resources::Register();
    (void)toolkit;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Input in(data + 1, size - 1);
    const unsigned member = data[0] / 9;
    switch (data[0] % 9) {
    case 0:
        Run<CSelectDlg>([&](Window& w, harness::Driver& d, Outcome& o) { RunSelect(w, in, d, 0, o); });
        break;
    case 1:
        Run<CSqlInsertDlg>([&](Window& w, harness::Driver& d, Outcome& o) { RunInsert(w, in, d, o); });
        break;
    case 2:
        Run<CSqlUpdateDlg>([&](Window& w, harness::Driver& d, Outcome& o) { RunUpdate(w, in, d, o); });
        break;
    case 3:
        Run<CSqlDeleteDlg>([&](Window& w, harness::Driver& d, Outcome& o) { RunDelete(w, in, d, o); });
        break;
    case 4:
        Run<CCreateTableDlg>([&](Window& w, harness::Driver&, Outcome& o) { RunCreateTable(w, in, o); });
        break;
    case 5:
        Run<CCreateViewDlg>([&](Window& w, harness::Driver& d, Outcome& o) { RunCreateView(w, in, d, o); });
        break;
    case 6:
        switch (member % 3) {
        case 0: RunExecuteDialog<CAspInsertDlg>(CSqlInsertDlg::IDD, in); break;
        case 1: RunExecuteDialog<CAspDeleteDlg>(CSqlDeleteDlg::IDD, in); break;
        default: RunExecuteDialog<CAspUpdateDlg>(CSqlUpdateDlg::IDD, in); break;
        }
        break;
    case 7:
        if (member % 2 == 0)
            Run<CAspOpenTableDlg>([&](Window& w, harness::Driver& d, Outcome& o) {
                RunOpenTable(w, in, d, true, o);
            });
        else
            Run<CJspOpenTableDlg>([&](Window& w, harness::Driver& d, Outcome& o) {
                RunOpenTable(w, in, d, false, o);
            });
        break;
    default:
        switch (const std::size_t form = member % std::size(kConnections)) {
        case 0: RunConnectionDialog<CAccessAspConnDlg>(form, in); break;
        case 1: RunConnectionDialog<CAccessVbConnDlg>(form, in); break;
        case 2: RunConnectionDialog<CSqlServerConnDlg>(form, in); break;
        case 3: RunConnectionDialog<COracleConnDlg>(form, in); break;
        case 4: RunConnectionDialog<CPhpMySqlConnDlg>(form, in); break;
        case 5: RunConnectionDialog<CJspMySqlConnDlg>(form, in); break;
        case 6: RunConnectionDialog<CPhpPdoConnDlg>(form, in); break;
        case 7: RunConnectionDialog<CPhpMysqliConnDlg>(form, in); break;
        default: RunConnectionDialog<CJspJdbc4ConnDlg>(form, in); break;
        }
        break;
    }
    return 0;
}
