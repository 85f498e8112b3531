// Random sequences of typing and clicking in the SELECT and INSERT builders, through the real
// windows (offscreen), nested builders included. After each OK the statement must hold every
// typed value byte for byte where its rule puts it, and nothing else.
//
// What "typed" means: the user types characters, not bytes. The input's bytes are read as
// UTF-8, each byte that is not part of a valid sequence becoming U+FFFD (what a keyboard or
// a paste can deliver is valid Unicode); NUL, control characters and a leading U+FEFF are
// characters like any other. The text typed goes into the edit box as that string, and what
// the program must keep of it is its UTF-8.
//
// Input format (fuzz/make_seeds.py writes the seed corpus): one byte choosing the builder
// (even SELECT, odd INSERT), then actions until the input ends. An action is one byte whose
// value picks what is done; typing actions are followed by a field byte and a text: a length
// byte (255: a 16-bit little-endian length follows) and that many bytes; a long typing also
// has a repeat byte r: the text is typed r + 1 times for r below 192, and 192·2^(r−192)
// times above, up to 1 MiB in all. A nested builder
// (subquery, query) takes the actions that follow until its own OK or Cancel. When the input
// ends, every open builder is confirmed with OK.
#include "framework/qt/Application.h"
#include "fuzz/FuzzCheck.h"
#include "res/Resources.h"
#include "sql/InsertDlg.h"
#include "sql/SelectDlg.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"

#include <QLineEdit>
#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using harness::Window;

constexpr std::size_t kMaxText = 1 << 20;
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
        return Bytes(n);
    }
    std::string LongText()
    {
        const std::string chunk = Text();
        const unsigned r = Byte();
        if (chunk.empty())
            return chunk;
        // Up to 192 times, then doubling with each step of r: a whole MiB needs r near 255.
        const std::size_t most = kMaxText / chunk.size();
        const std::size_t times = r < 192 ? r + 1 : r - 192 >= 20 ? most : std::size_t(192) << (r - 192);
        return Repeat(chunk, std::min(times, most));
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

std::string Shown(Window& w, int id)
{
    const QByteArray utf8 = qobject_cast<QLineEdit*>(w.Widget(id))->text().toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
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

// A finished builder: its statement after OK, nothing after Cancel.
using Outcome = std::optional<std::string>;

void RunSelect(Window& w, Input& in, harness::Driver& driver, int depth, Outcome& outcome);

// Queues a nested SELECT builder for the click that follows; returns its outcome.
Outcome NestedSelect(Window& w, int button, Input& in, harness::Driver& driver, int depth)
{
    Outcome nested;
    driver.Expect(CSelectDlg::IDD,
                  [&in, &driver, depth, &nested](Window& inner) { RunSelect(inner, in, driver, depth + 1, nested); });
    w.Click(button);
    if (driver.Pending() != 0)
        fuzz::Fail("the nested builder opened", "0 pending", std::to_string(driver.Pending()) + " pending");
    return nested;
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
        const unsigned op = in.Done() ? 12 : in.Byte() % 16;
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

    static std::string Join(const std::vector<std::string>& parts)
    {
        std::string s;
        for (std::size_t i = 0; i < parts.size(); ++i)
            s += (i ? "," : "") + parts[i];
        return s;
    }

    std::string Statement() const { return "Insert into " + table + "(" + Join(fields) + ") values(" + Join(values) + ")"; }
};

void RunInsert(Window& w, Input& in, harness::Driver& driver, Outcome& outcome)
{
    InsertModel m;
    for (;;) {
        const unsigned op = in.Done() ? 7 : in.Byte() % 10;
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
            std::string v = m.value;
            if (m.isString && m.host) {
                v = "'\" & " + v + " & \"'";
            } else if (m.host) {
                v = "\" & " + v + " & \"";
            } else if (m.isString) {
                std::string quoted;
                for (char c : v)
                    quoted += c == '\'' ? std::string("''") : std::string(1, c);
                v = "'" + quoted + "'";
            }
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

template <class Dialog, class Script>
void Run(Script script)
{
    harness::Driver driver;
    Outcome expected;
    Dialog dlg;
    driver.Expect(Dialog::IDD, [&](Window& w) { script(w, driver, expected); });
    const int result = dlg.DoModal();
    if (const auto unmatched = driver.Unmatched(); !unmatched.empty())
        fuzz::Fail("the windows opened as expected", "", unmatched.front());
    fuzz::Equal("the builder's result", expected ? "IDOK" : "IDCANCEL", result == IDOK ? "IDOK" : "IDCANCEL");
    fuzz::Equal("the statement", expected.value_or(""), dlg.m_strStatement.str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    static int argc = 1;
    static char name[] = "fuzz_builders";
    static char* argv[] = {name, nullptr};
    static auto* toolkit = new fw::qt::Toolkit(argc, argv);  // lives as long as the process
    res::Register();
    (void)toolkit;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Input in(data + 1, size - 1);
    if (data[0] % 2 == 0)
        Run<CSelectDlg>([&](Window& w, harness::Driver& d, Outcome& o) { RunSelect(w, in, d, 0, o); });
    else
        Run<CSqlInsertDlg>([&](Window& w, harness::Driver& d, Outcome& o) { RunInsert(w, in, d, o); });
    return 0;
}
