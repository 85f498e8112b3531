// Random sequences of typing and clicking in the code dialogs, through the real windows
// (offscreen), nested builders included: the SQL builders (SELECT, INSERT, UPDATE, DELETE,
// CREATE TABLE, CREATE VIEW), the ASP lines that execute a statement, the ASP and JSP record
// sets, and the connection texts (Access for ASP and VB, SQL Server, Oracle, MySQL for PHP and
// JSP in their legacy and today's forms). After each OK the text must hold every typed value
// byte for byte where its rule puts it, written as its place needs, and nothing else.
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
#include "serverpages/ConnectionDialogs.h"
#include "serverpages/ExecuteDialogs.h"
#include "serverpages/OpenTableDialogs.h"
#include "serverpages/ServerPageIds.h"
#include "sql/CreateTableDlg.h"
#include "sql/CreateViewDlg.h"
#include "sql/DeleteDlg.h"
#include "sql/InsertDlg.h"
#include "sql/SelectDlg.h"
#include "sql/SqlIds.h"
#include "sql/UpdateDlg.h"
#include "tests/harness/Driver.h"

#include <QLineEdit>
#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using harness::Window;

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

// The edit boxes of a dialog and what each must show.
class Texts {
public:
    Texts(std::initializer_list<std::pair<int, std::string>> fields) : m_fields(fields) {}
    std::string& operator[](int id)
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
        (*this)[id] = Type(w, id, text);
    }
    void Check(Window& w) const
    {
        for (const auto& [id, text] : m_fields)
            fuzz::Equal("a field keeps what was typed", text, Shown(w, id));
    }

private:
    std::vector<std::pair<int, std::string>> m_fields;
};

// Enter or Escape pressed in the edit box the next byte picks.
template <std::size_t N>
void PressIn(Window& w, Input& in, const int (&ids)[N], Qt::Key key)
{
    const int id = in.Pick(ids);
    w.Widget(id)->setFocus(Qt::TabFocusReason);
    w.Key(id, key);
}

// The form's text with each {x} whose letter `values` names replaced by its value.
std::string Fill(std::string_view form, std::initializer_list<std::pair<char, std::string_view>> values)
{
    std::string s;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] == '{' && i + 2 < form.size() && form[i + 2] == '}') {
            bool done = false;
            for (const auto& [letter, value] : values)
                if (letter == form[i + 1]) {
                    s += value;
                    done = true;
                }
            if (done) {
                i += 2;
                continue;
            }
        }
        s += form[i];
    }
    return s;
}

// String literals, as each language needs them: VBScript and VB double a double quote; PHP
// puts a backslash before \ " $, Java before \ ".
enum class Lang { Vb, Php, Java };

std::string Literal(Lang lang, std::string_view v)
{
    std::string s;
    for (char c : v) {
        if (lang == Lang::Vb && c == '"')
            s += '"';
        else if (lang != Lang::Vb && (c == '\\' || c == '"' || (lang == Lang::Php && c == '$')))
            s += '\\';
        s += c;
    }
    return s;
}

// The statement with every CR LF taken out.
std::string OneLine(const std::string& s)
{
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
            ++i;
        else
            r += s[i];
    }
    return r;
}

// A finished dialog: its text after OK, nothing after Cancel.
using Outcome = std::optional<std::string>;
using Runner = std::function<void(Window&, Outcome&)>;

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

// A value as the INSERT, UPDATE and DELETE builders write it: quoted as an SQL string (each
// quote doubled), spliced in as a variable of the page's script, or both.
std::string Render(const std::string& v, bool isString, bool host)
{
    if (isString && host)
        return "'\" & " + v + " & \"'";
    if (host)
        return "\" & " + v + " & \"";
    if (!isString)
        return v;
    std::string quoted = "'";
    for (char c : v)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// A condition of UPDATE and DELETE on a rendered value.
std::string Condition(const std::string& field, const std::string& op, const std::string& value)
{
    if (op == "IS NULL" || op == "IS NOT NULL")
        return field + " " + op + value;
    if (op == "IN" || op == "NOT IN")
        return field + " " + op + "(" + value + ")";
    return field + op + value;
}

std::string Join(const std::vector<std::string>& parts, const char* separator)
{
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i)
        s += (i ? separator : "") + parts[i];
    return s;
}

// ---- SELECT ---------------------------------------------------------------------------------

using namespace sql_ids::select_builder;
// Radio buttons in the order of the condition kinds' values.
constexpr int kKindButtons[] = {kCompare, kIsNotNull, kIsNull, kBetween,   kNotBetween,
                                kLike,    kIn,        kExists, kNotExists, kNotIn};
constexpr const char* kOperators[] = {"=", "<>", ">", ">=", "<", "<="};

struct SelectModel {
    // Field texts, as typed.
    std::string column, columnAlias, table, tableAlias, condColumn, compare, low, high, like, subquery, inValue;
    std::string op;
    bool distinct = false, orWithOthers = false, host = false;
    int kind = -1;
    // Running texts.
    std::string columns, tables, where, inList;
    std::vector<std::vector<std::string>> columnRows;

    std::string* Field(int id)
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

    std::string Condition() const
    {
        std::string r;
        switch (kind) {
        case 0: r = host ? op + "\" & " + compare + " & \"" : op + compare; break;
        case 1: r = "IS NOT NULL"; break;
        case 2: r = "IS NULL"; break;
        case 3:
            r = host ? "BETWEEN \" & " + low + " & \" AND  \" & " + high + " & \"" : "BETWEEN " + low + " AND " + high;
            break;
        case 4:
            r = host ? "NOT BETWEEN \" & " + low + " & \" AND  \" & " + high + " & \""
                     : "NOT BETWEEN " + low + " AND " + high;
            break;
        case 5: r = "LIKE " + like; break;
        case 6: r = "IN (" + inList + ")"; break;
        case 7: r = host ? "EXISTS (\" +" + subquery + "+ \")" : "EXISTS (" + subquery + ")"; break;
        case 8: r = host ? "NOT EXISTS (\" +" + subquery + "+ \")" : "NOT EXISTS (" + subquery + ")"; break;
        case 9: r = "NOT IN (" + inList + ")"; break;
        default: break;
        }
        return condColumn + " " + r;
    }

    std::string Statement() const
    {
        std::string s = "SELECT \r\n" + columns + "\r\n FROM " + tables + "\r\n";
        if (!where.empty())
            s += " where " + where + "\r\n";
        return s;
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
            *m.Field(id) = Type(w, id, op == 1 ? in.LongText() : in.Text());
            break;
        }
        case 2:
            w.Click(kDistinct);
            m.distinct = !m.distinct;
            break;
        case 3: {
            w.Click(kAddColumn);
            m.columnRows.push_back({m.column, m.distinct ? "是" : "", m.columnAlias});
            std::string entry = (m.distinct ? "DISTINCT " : "") + m.column;
            if (!m.columnAlias.empty())
                entry += " AS " + m.columnAlias;
            m.columns = m.columns.empty() ? entry : m.columns + "," + entry;
            m.column.clear();
            m.columnAlias.clear();
            m.distinct = false;
            break;
        }
        case 4: {
            w.Click(kAddTable);
            std::string entry = m.table;
            if (!m.tableAlias.empty())
                entry += " AS " + m.tableAlias;
            m.tables = m.tables.empty() ? entry : m.tables + "," + entry;
            m.table.clear();
            m.tableAlias.clear();
            break;
        }
        case 5: {
            const unsigned kind = in.Byte() % 10;
            w.Click(kKindButtons[kind]);
            m.kind = static_cast<int>(kind);
            break;
        }
        case 6: {
            const char* chosen = kOperators[in.Byte() % std::size(kOperators)];
            w.Choose(kOperator, chosen);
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
            const std::string v = m.host ? "'\" & " + m.inValue + " & \"'" : m.inValue;
            m.inList = m.inList.empty() ? v : m.inList + "," + v;
            break;
        }
        case 10: {
            w.Click(kAddCondition);
            const std::string c = m.Condition();
            m.where = m.where.empty() ? c : m.where + (m.orWithOthers ? " or " : " and ") + c;
            m.condColumn.clear();
            break;
        }
        case 11: {
            if (depth >= kMaxDepth)
                break;
            const Outcome nested = NestedSelect(w, kSubquery, in, driver, depth);
            if (!nested)
                break;
            int field = 0;
            std::string framed;
            switch (m.kind) {
            case 0: field = kCompareValue; framed = "(" + *nested + ")"; break;
            case 5: field = kLikePattern; framed = "(" + *nested + ")"; break;
            case 6:
            case 9: field = kInValue; framed = *nested; break;
            case 7:
            case 8: field = kSubqueryText; framed = *nested; break;
            default: break;
            }
            if (field) {
                *m.Field(field) = framed;
                fuzz::Equal("the subquery's field", framed, Shown(w, field));
            }
            break;
        }
        case 12:
            CheckRows("the column list", w, kColumnList, m.columnRows);
            for (int id : kSelectFields)
                fuzz::Equal("a field keeps what was typed", *m.Field(id), Shown(w, id));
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

struct InsertModel {
    std::string field, value, table;
    bool isString = false, host = false;
    std::vector<std::string> fields, values;
    std::vector<std::vector<std::string>> rows;

    std::string* Field(int id) { return id == ins::kField ? &field : id == ins::kValue ? &value : &table; }

    std::string Statement() const
    {
        return "Insert into " + table + "(" + Join(fields, ",") + ") values(" + Join(values, ",") + ")";
    }
};

void RunInsert(Window& w, Input& in, harness::Driver& driver, Outcome& outcome)
{
    InsertModel m;
    for (;;) {
        const unsigned op = in.Action(10, 7);
        switch (op) {
        case 0:
        case 1:
        case 2:
        case 9: {
            const int id = kInsertFields[in.Byte() % std::size(kInsertFields)];
            *m.Field(id) = Type(w, id, op == 2 ? in.LongText() : in.Text());
            break;
        }
        case 3:
            w.Click(ins::kIsString);
            m.isString = !m.isString;
            break;
        case 4:
            w.Click(ins::kHostVariable);
            m.host = !m.host;
            break;
        case 5: {
            w.Click(ins::kAdd);
            const std::string v = Render(m.value, m.isString, m.host);
            m.fields.push_back(m.field);
            m.values.push_back(v);
            m.rows.push_back({m.field, v});
            m.field.clear();
            m.value.clear();
            m.isString = m.host = false;
            break;
        }
        case 6: {
            const Outcome nested = NestedSelect(w, ins::kQuery, in, driver, 0);
            if (nested) {
                m.value = "(" + *nested + ")";
                fuzz::Equal("the queried value", m.value, Shown(w, ins::kValue));
            }
            break;
        }
        case 7:
            CheckRows("the field list", w, ins::kList, m.rows);
            for (int id : kInsertFields)
                fuzz::Equal("a field keeps what was typed", *m.Field(id), Shown(w, id));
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

// ---- UPDATE ---------------------------------------------------------------------------------

namespace upd = sql_ids::update_builder;
constexpr int kUpdateFields[] = {upd::kCondField, upd::kCondValue, upd::kSetField, upd::kSetValue, upd::kTable};
constexpr const char* kUpdateOperators[] = {"=", ">", "<", ">=", "<=", "IS NULL", "IS NOT NULL"};
constexpr const char* kConnectors[] = {"无（第一个条件）", "AND", "OR"};

// Adds keep every entry and box as it is; the connector changes nothing (conditions are
// joined with "and").
void RunUpdate(Window& w, Input& in, harness::Driver& driver, Outcome& outcome)
{
    Texts t{{upd::kCondField, ""}, {upd::kCondValue, ""}, {upd::kSetField, ""}, {upd::kSetValue, ""}, {upd::kTable, ""}};
    bool condString = false, condHost = false, setString = false, setHost = false;
    std::string op = "=";
    std::vector<std::string> sets, conditions;
    std::vector<std::vector<std::string>> setRows, condRows;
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
            op = kUpdateOperators[in.Byte() % std::size(kUpdateOperators)];
            w.Choose(upd::kOperator, op);
            break;
        case 7: w.Choose(upd::kConnector, kConnectors[in.Byte() % std::size(kConnectors)]); break;
        case 8: {
            w.Click(upd::kAddCondition);
            const std::string v = Render(t[upd::kCondValue], condString, condHost);
            conditions.push_back(Condition(t[upd::kCondField], op, v));
            condRows.push_back({t[upd::kCondField], v});
            break;
        }
        case 9: {
            w.Click(upd::kAddSet);
            const std::string v = Render(t[upd::kSetValue], setString, setHost);
            sets.push_back(t[upd::kSetField] + "=" + v);
            setRows.push_back({t[upd::kSetField], v});
            break;
        }
        case 10:
        case 11: {
            const int button = action == 10 ? upd::kQueryCondition : upd::kQuerySet;
            if (const Outcome nested = NestedSelect(w, button, in, driver, 0))
                t[action == 10 ? upd::kCondValue : upd::kSetValue] = "(" + *nested + ")";
            t.Check(w);
            fuzz::Equal("the operator after a query", op, Utf8(w.ComboSelection(upd::kOperator)));
            break;
        }
        case 12:
            CheckRows("the assignment list", w, upd::kSetList, setRows);
            CheckRows("the condition list", w, upd::kCondList, condRows);
            t.Check(w);
            CheckBox("a box keeps its tick", w, upd::kCondIsString, condString);
            CheckBox("a box keeps its tick", w, upd::kCondHostVariable, condHost);
            CheckBox("a box keeps its tick", w, upd::kSetIsString, setString);
            CheckBox("a box keeps its tick", w, upd::kSetHostVariable, setHost);
            outcome = "Update " + t[upd::kTable] + " Set " + Join(sets, ",") +
                      (conditions.empty() ? "" : " where " + Join(conditions, " and "));
            w.Ok();
            return;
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
constexpr const char* kDeleteOperators[] = {"=", ">", "<", ">=", "<=", "IS NULL", "IS NOT NULL", "IN", "NOT IN"};

// One line a condition; after the first, the connector chosen before it (none: AND). Adds
// clear nothing; "查询" puts the statement into the value box as it is.
void RunDelete(Window& w, Input& in, harness::Driver& driver, Outcome& outcome)
{
    Texts t{{del::kField, ""}, {del::kValue, ""}, {del::kTable, ""}};
    bool isString = false, host = false;
    std::string op = "=", connector = kConnectors[0], lines;
    std::vector<std::vector<std::string>> rows;
    for (;;) {
        switch (const unsigned action = in.Action(12, 8)) {
        case 0:
        case 1:
        case 10:
        case 11: t.TypeInto(w, in, kDeleteFields, action == 1); break;
        case 2: w.Click(del::kIsString); isString = !isString; break;
        case 3: w.Click(del::kHostVariable); host = !host; break;
        case 4:
            op = kDeleteOperators[in.Byte() % std::size(kDeleteOperators)];
            w.Choose(del::kOperator, op);
            break;
        case 5:
            connector = kConnectors[in.Byte() % std::size(kConnectors)];
            w.Choose(del::kConnector, connector);
            break;
        case 6: {
            w.Click(del::kAdd);
            const std::string v = Render(t[del::kValue], isString, host);
            if (!lines.empty())
                lines += " " + (connector == kConnectors[0] ? std::string("AND") : connector) + " ";
            lines += Condition(t[del::kField], op, v) + "\r\n";
            rows.push_back({t[del::kField], op, v});
            break;
        }
        case 7:
            if (const Outcome nested = NestedSelect(w, del::kQuery, in, driver, 0))
                t[del::kValue] = *nested;
            t.Check(w);
            fuzz::Equal("the operator after a query", op, Utf8(w.ComboSelection(del::kOperator)));
            fuzz::Equal("the connector after a query", connector, Utf8(w.ComboSelection(del::kConnector)));
            break;
        case 8:
            CheckRows("the condition list", w, del::kList, rows);
            t.Check(w);
            CheckBox("a box keeps its tick", w, del::kIsString, isString);
            CheckBox("a box keeps its tick", w, del::kHostVariable, host);
            outcome = "DELETE FROM " + t[del::kTable] + " WHERE " + lines;
            w.Ok();
            return;
        default:
            w.Cancel();
            outcome.reset();
            return;
        }
    }
}

// ---- CREATE TABLE ---------------------------------------------------------------------------

namespace tbl = sql_ids::create_table;
constexpr int kTableFields[] = {tbl::kTable, tbl::kField, tbl::kType, tbl::kRefTable, tbl::kRefField,
                                tbl::kDefault, tbl::kCheck};
constexpr const char* kOnDelete[] = {"", "CASCADE", "RESTRICT", "SET NULL"};

// Each add writes a column definition and clears the entry (the table name stays, ON DELETE
// goes back to RESTRICT); the reference controls are enabled by ticking the FOREIGN KEY box
// and disabled by clearing it, and only a ticked box writes a constraint.
void RunCreateTable(Window& w, Input& in, Outcome& outcome)
{
    Texts t{{tbl::kTable, ""},    {tbl::kField, ""},   {tbl::kType, ""}, {tbl::kRefTable, ""},
            {tbl::kRefField, ""}, {tbl::kDefault, ""}, {tbl::kCheck, ""}};
    bool notNull = false, unique = false, primary = false, foreign = false, refEnabled = false;
    std::string onDelete = "RESTRICT", columns, primaryKeys, uniqueKeys;
    std::vector<std::string> foreignKeys;
    std::vector<std::vector<std::string>> rows;
    const auto append = [](std::string& list, const std::string& piece) { list += (list.empty() ? "" : ",") + piece; };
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
                t[id] = Type(w, id, text);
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
            const char* choice = kOnDelete[in.Byte() % std::size(kOnDelete)];
            if (refEnabled) {
                w.Choose(tbl::kOnDelete, choice);
                onDelete = choice;
            }
            break;
        }
        case 7: {
            w.Click(tbl::kAdd);
            const std::string& field = t[tbl::kField];
            std::string column = field + " " + t[tbl::kType];
            if (notNull)
                column += " NOT NULL";
            if (!t[tbl::kDefault].empty())
                column += " DEFAULT " + t[tbl::kDefault];
            if (!t[tbl::kCheck].empty())
                column += " CHECK(" + t[tbl::kCheck] + ")";
            append(columns, column + "\r\n");
            if (primary)
                append(primaryKeys, field);
            if (unique)
                append(uniqueKeys, field);
            if (foreign)
                foreignKeys.push_back("FOREIGN KEY(" + field + ") REFERENCES " + t[tbl::kRefTable] + "(" +
                                      t[tbl::kRefField] + ")" +
                                      (onDelete == "CASCADE" || onDelete == "SET NULL" ? " ON DELETE " + onDelete : ""));
            const auto yes = [](bool b) { return std::string(b ? "是" : ""); };
            rows.push_back({field, t[tbl::kType], yes(notNull), yes(unique), yes(primary), yes(foreign),
                            t[tbl::kDefault], t[tbl::kCheck]});
            for (int id : kTableFields)
                if (id != tbl::kTable)
                    t[id].clear();
            notNull = unique = primary = foreign = false;
            onDelete = "RESTRICT";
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
            std::string s = "CREATE TABLE " + t[tbl::kTable] + "(" + columns + "\t\n";
            if (!primaryKeys.empty())
                s += ",PRIMARY KEY(" + primaryKeys + ")";
            if (!foreignKeys.empty())
                s += "," + Join(foreignKeys, "\r\n,");
            if (!uniqueKeys.empty())
                s += ",UNIQUE(" + uniqueKeys + ")";
            outcome = s + ");";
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
    Texts t{{view::kViewName, ""}, {view::kViewSql, ""}};
    bool checkOption = false;
    for (;;) {
        switch (const unsigned action = in.Action(9, 3)) {
        case 0:
        case 1:
        case 7: t.TypeInto(w, in, kViewFields, action == 1); break;
        case 2:
            if (const Outcome nested = NestedSelect(w, view::kGenerateSql, in, driver, 0))
                t[view::kViewSql] = *nested;
            t.Check(w);
            CheckBox("the box after the builder", w, view::kCheckOption, checkOption);
            break;
        case 8: w.Click(view::kCheckOption); checkOption = !checkOption; break;
        case 3:
        case 5:
            t.Check(w);
            outcome = "CREATE VIEW " + t[view::kViewName] + " AS " + t[view::kViewSql] +
                      (checkOption ? " WITH CHECK OPTION" : "");
            action == 3 ? w.Ok() : PressIn(w, in, kViewFields, Qt::Key_Return);
            return;
        default:
            action == 4 ? w.Cancel() : PressIn(w, in, kViewFields, Qt::Key_Escape);
            outcome.reset();
            return;
        }
    }
}

// ---- the ASP lines executing a statement ------------------------------------------------------

namespace exe = server_page_ids::execute;
constexpr int kExecuteFields[] = {exe::kConn, exe::kSql};

// "生成" runs the dialog's builder and puts its statement into the SQL field on one line; OK
// writes both fields as they stand.
void RunExecute(Window& w, Input& in, harness::Driver& driver, int builder, Outcome& outcome)
{
    Texts t{{exe::kConn, ""}, {exe::kSql, ""}};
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
                t[exe::kSql] = OneLine(*nested);
            t.Check(w);
            break;
        case 3:
        case 5:
            t.Check(w);
            outcome = Fill("{c}.execute(\"{q}\")", {{'c', t[exe::kConn]}, {'q', t[exe::kSql]}});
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
constexpr int kOpenFields[] = {rec::kRecordset, rec::kConn, rec::kSql};

constexpr const char* kAspOpen = "{r}.open \"{q}\",{c}";
constexpr const char* kJspOpen = "Statement {r}={c}.createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n"
                                 ",ResultSet.CONCUR_UPDATABLE);\r\n"
                                 "String sql=\"{q}\";\r\n"
                                 "ResultSet rs={r}.executeQuery(sql);\r\n";

// The names and the statement as they stand; "生成" puts the SELECT builder's statement on one
// line. ASP: the open mode last chosen adds its cursor and lock types.
void RunOpenTable(Window& w, Input& in, harness::Driver& driver, bool asp, Outcome& outcome)
{
    Texts t{{rec::kRecordset, ""}, {rec::kConn, ""}, {rec::kSql, ""}};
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
                t[rec::kSql] = OneLine(*nested);
            t.Check(w);
            break;
        case 8: w.Click(rec::kReadMode); mode = 0; break;
        case 9: w.Click(rec::kWriteMode); mode = 1; break;
        case 3:
        case 5:
            t.Check(w);
            if (asp) {
                CheckBox("the open mode", w, rec::kReadMode, mode == 0);
                CheckBox("the open mode", w, rec::kWriteMode, mode == 1);
            }
            outcome = Fill(asp ? kAspOpen : kJspOpen,
                           {{'r', t[rec::kRecordset]}, {'c', t[rec::kConn]}, {'q', t[rec::kSql]}}) +
                      (!asp || mode < 0 ? "" : mode == 0 ? ",1,1" : ",1,3");
            action == 3 ? w.Ok() : PressIn(w, in, kOpenFields, Qt::Key_Return);
            return;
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

// {c} the connection variable and {k} the connection-string variable, as typed; the database
// {d}, server {s}, user {u} and password {p} as literals of the form's language.
struct ConnectionForm {
    int command;  // shell_ids::cmd
    Lang lang;
    const char* text;
    const char* relative = nullptr;  // Access for ASP with "相对路经" ticked
};

const ConnectionForm kConnections[] = {
    {cmd::kAccessAsp, Lang::Vb,
     "Set {c}=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "{k}=\"DBQ={d}\"+\";DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "{c}.Open {k}",
     "Set {c}=Server.CreateObject(\"ADODB.Connection\")\r\n"
     "{k}=\"DBQ=\"+server.mappath(\"{d}\")+\";DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\"\r\n"
     "{c}.Open {k}"},
    {cmd::kAccessVb, Lang::Vb,
     "dim {c} As ADODB.Connection\r\n"
     "Set {c}= New ADODB.Connection\r\n"
     "{c}.Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = {d};\""},
    {cmd::kSqlServerAsp, Lang::Vb,
     "set cnn = server.createobject(\"ADODB.Connection\")\r\n"
     "cnn.open \"PROVIDER=SQLOLEDB;DATA SOURCE={s};UID={u};PWD={p};DATABASE={d}\""},
    {cmd::kOracleAsp, Lang::Vb,
     "set adocon=Server.Createobject(\"adodb.connection\")\r\n"
     "adocon.open\"Driver={microsoft odbc for oracle};server={s}.{d};uid={u};pwd={p};\""},
    {cmd::kPhpMySql, Lang::Php,
     "${c}=mysql_connect (\"{s}\", \"{u}\",\"{p}\");\r\n"
     "mysql_select_db(\"{d}\");\r\n"},
    {cmd::kJspMySql, Lang::Java,
     "<%@ page import=\"java.sql.*\"%>\r\n"
     "<%\r\n"
     "try{\r\n"
     "Class.forName(\"com.mysql.jdbc.Driver\").newInstance();\r\n"
     "}catch (Exception ex){\r\n"
     "\tout.println(ex.toString());\r\n"
     "}String xDb_Conn_Str = \"jdbc:mysql://{s}:3306/{d}\";\r\n"
     "Connection {c} = null;\r\n"
     "try{\r\n"
     "{c}= DriverManager.getConnection(xDb_Conn_Str,\"{u}\",\"{p}\");\r\n"
     "}catch (SQLException ex){\r\n"
     "out.println(ex.toString());\r\n"
     "}\r\n"
     "%>\r\n"},
    {cmd::kPhpPdo, Lang::Php,
     "${c} = new PDO(\"mysql:host={s};port=3306;dbname={d};charset=utf8mb4\",\r\n"
     "\t\"{u}\", \"{p}\",\r\n"
     "\t[PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);\r\n"},
    {cmd::kPhpMysqli, Lang::Php,
     "${c} = mysqli_init();\r\n"
     "${c}->options(MYSQLI_SET_CHARSET_NAME, \"utf8mb4\");\r\n"
     "${c}->real_connect(\"{s}\", \"{u}\", \"{p}\", \"{d}\");\r\n"
     "if (${c}->connect_errno) {\r\n"
     "\tdie(\"Connect failed: \" . ${c}->connect_error);\r\n"
     "}\r\n"},
    {cmd::kJspJdbc4, Lang::Java,
     "<%@ page import=\"java.sql.*\" pageEncoding=\"UTF-8\"%>\r\n"
     "<%\r\n"
     "String xDb_Conn_Str = \"jdbc:mysql://{s}:3306/{d}\";\r\n"
     "try (Connection {c} = DriverManager.getConnection(xDb_Conn_Str, \"{u}\", \"{p}\")) {\r\n"
     "\t// statements on {c}\r\n"
     "} catch (SQLException ex) {\r\n"
     "\tout.println(ex.toString());\r\n"
     "}\r\n"
     "%>\r\n"},
};

constexpr int kAccessFields[] = {acc::kDatabase, acc::kConn, acc::kConnStr};
constexpr int kLoginFields[] = {login::kServer, login::kUser, login::kPassword, login::kDatabase};
constexpr int kMySqlFields[] = {login::kConnName, login::kServer, login::kUser, login::kPassword, login::kDatabase};

// The Access dialog opens with its seeds (conn, connstr); the logins open empty.
void RunConnection(Window& w, Input& in, const ConnectionForm& form, int templateId, Outcome& outcome)
{
    const bool access = templateId == acc::kTemplate;
    const bool mysql = templateId == login::kPhpMySqlTemplate || templateId == login::kJspMySqlTemplate;
    Texts t = access ? Texts{{acc::kDatabase, ""}, {acc::kConn, "conn"}, {acc::kConnStr, "connstr"}}
              : mysql ? Texts{{login::kConnName, ""}, {login::kServer, ""}, {login::kUser, ""}, {login::kPassword, ""},
                              {login::kDatabase, ""}}
                      : Texts{{login::kServer, ""}, {login::kUser, ""}, {login::kPassword, ""}, {login::kDatabase, ""}};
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
            const auto lit = [&](int id) { return Literal(form.lang, t[id]); };
            if (access) {
                CheckBox("the relative-path box", w, acc::kRelativePath, relative);
                outcome = Fill(relative && form.relative ? form.relative : form.text,
                               {{'c', t[acc::kConn]}, {'k', t[acc::kConnStr]}, {'d', lit(acc::kDatabase)}});
            } else {
                outcome = Fill(form.text, {{'c', mysql ? t[login::kConnName] : ""},
                                           {'s', lit(login::kServer)},
                                           {'u', lit(login::kUser)},
                                           {'p', lit(login::kPassword)},
                                           {'d', lit(login::kDatabase)}});
            }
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

// Runs the dialog with the script; after OK its composed text must be the expected text, after
// Cancel empty.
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
    fuzz::Equal("the composed text", expected.value_or(""), dlg.Composed().str());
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
