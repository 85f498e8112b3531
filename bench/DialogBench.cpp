// Cost per entry, composing and showing, copying, and nesting, measured through the real
// dialogs on Qt's offscreen platform: the harness types into the controls and clicks the
// buttons, and the event loop runs after every click, as it does between a user's clicks
// (layout, painting). Each figure is printed beside the floor it is measured against, and the
// ratio.
//
// QUENLAR_BENCH_LARGE sets the large number of entries (100000 by default); with
// QUENLAR_BENCH_NO_SKIN set the windows are not skinned.
#include "app/GeneratorDlg.h"
#include "app/ProgramSettings.h"
#include "app/Resources.h"
#include "app/ShellIds.h"
#include "framework/Platform.h"
#include "framework/qt/Application.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/Encoding.h"
#include "framework/qt/MimeTypes.h"
#include "sql/DeleteDlg.h"
#include "sql/InsertDlg.h"
#include "sql/SelectComposer.h"
#include "sql/SelectDlg.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "tests/harness/Steps.h"
#include "bench/BenchCommon.h"
#include "bench/RunEvents.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using harness::Window;

constexpr int kSmall = 1000;
constexpr int kDepth = 50;
constexpr std::size_t kOutputBytes = 10u * 1024 * 1024;

int Large()
{
    const int n = qEnvironmentVariableIntValue("QUENLAR_BENCH_LARGE");
    return n > kSmall ? n : 100000;
}

using bench::Median;
using bench::ResidentKb;

// The i-th of n entry names, in a scrambled order so that a sorted list inserts all over.
CString Name(const char* prefix, int i, int n)
{
    return CString(prefix + std::to_string(static_cast<long long>(i) * 7919 % n));
}

// ---- the bare operations -----------------------------------------------------------------

// The bare concatenation: the total size first, then one copy of each piece.
std::string Join(std::initializer_list<std::string_view> pieces)
{
    std::size_t size = 0;
    for (std::string_view p : pieces)
        size += p.size();
    std::string out;
    out.reserve(size);
    for (std::string_view p : pieces)
        out.append(p);
    return out;
}

// ---- adding entries ------------------------------------------------------------------------

// A builder whose composition the bench can time alone, on the entries it collected: what its
// OnOK writes into the statement.
template <class Dlg>
class Composer : public Dlg {
public:
    using Dlg::ComposeStatement;
};

template <class Dlg>
CString Compose(const CComposingDialog& d)
{
    return static_cast<const Composer<Dlg>&>(d).ComposeStatement();
}

// The running texts a builder keeps, kept by the bench as it types the same entries: the
// pieces the bare concatenation joins.
struct Typed {
    std::string table;
    std::string columns, tables, where;       // SELECT: the select list, FROM list, conditions
    std::vector<std::string> fields, values;  // INSERT: the pairs
    std::string conditions;                   // DELETE: the condition lines
};

void AppendSeparated(std::string& list, std::string_view separator, std::string_view piece)
{
    if (!list.empty())
        list.append(separator);
    list.append(piece);
}

struct EntryCase {
    const char* name;
    int templateId;
    std::function<std::unique_ptr<CComposingDialog>()> make;
    std::function<void(Window&, Typed&)> prepare;            // once, before the first entry
    std::function<void(Window&, int i, int n, Typed&)> add;  // one entry, as a user adds it
    int shownIn;                                             // the list that shows the entries
    // The statement OnOK composes, joined bare from the same pieces.
    std::string (*bare)(const Typed&);
    CString (*compose)(const CComposingDialog&);
};

// The SELECT statement's fixed pieces, cut once from the composer's text for lists of one
// marker byte each, so that the floor joins the same pieces without writing them out.
struct SelectFrame {
    std::string head, from, end;  // before the columns, between columns and tables, after the tables
    std::string where, whereEnd;  // with conditions: after the tables, after the conditions
};

const SelectFrame& Frame()
{
    static const SelectFrame frame = [] {
        const BoundVariables none;
        const auto cut = [&](const char* where) {
            const std::string text = ComposeSelect({"\x01", "\x02", where, none}, Dialect::Legacy).text.str();
            std::vector<std::string> pieces(1);
            for (char c : text) {
                if (c >= '\x01' && c <= '\x03')
                    pieces.emplace_back();
                else
                    pieces.back() += c;
            }
            return pieces;
        };
        const std::vector<std::string> plain = cut(""), conditioned = cut("\x03");
        return SelectFrame{plain.at(0), plain.at(1), plain.at(2), conditioned.at(2), conditioned.at(3)};
    }();
    return frame;
}

std::string SelectBare(const Typed& t)
{
    const SelectFrame& f = Frame();
    if (t.where.empty())
        return Join({f.head, t.columns, f.from, t.tables, f.end});
    return Join({f.head, t.columns, f.from, t.tables, f.where, t.where, f.whereEnd});
}

std::string InsertBare(const Typed& t)
{
    const std::size_t n = t.fields.size();
    std::size_t size = 12 + t.table.size() + 1 + 9 + 1;
    for (std::size_t i = 0; i < n; ++i)
        size += t.fields[i].size() + t.values[i].size() + 2;
    std::string out;
    out.reserve(size);
    out.append("Insert into ").append(t.table).append("(");
    for (std::size_t i = 0; i < n; ++i) {
        out.append(t.fields[i]);
        if (i + 1 < n)
            out.append(",");
    }
    out.append(") values(");
    for (std::size_t i = 0; i < n; ++i) {
        out.append(t.values[i]);
        if (i + 1 < n)
            out.append(",");
    }
    out.append(")");
    return out;
}

std::string DeleteBare(const Typed& t)
{
    return Join({"DELETE FROM ", t.table, " WHERE ", t.conditions});
}

template <class Dlg>
std::unique_ptr<CComposingDialog> Make()
{
    return std::make_unique<Composer<Dlg>>();
}

// An entry named `prefix` and a number, added by `step` and kept after a comma in the running
// list `List`, as the SELECT builder keeps its columns and tables.
template <std::string Typed::*List>
std::function<void(Window&, int, int, Typed&)> Listed(const char* prefix, void (*step)(Window&, const CString&))
{
    return [prefix, step](Window& w, int i, int n, Typed& t) {
        const CString name = Name(prefix, i, n);
        step(w, name);
        AppendSeparated(t.*List, ",", name.str());
    };
}

// Types the table the INSERT and DELETE cases name into the box `id`.
std::function<void(Window&, Typed&)> TypeTable(int id)
{
    return [id](Window& w, Typed& t) {
        t.table = "emp";
        w.Type(id, CString(t.table));
    };
}

const std::vector<EntryCase>& EntryCases()
{
    namespace sel = sql_ids::select_builder;
    static const std::vector<EntryCase> cases = {
        {"select_columns", CSelectDlg::IDD, Make<CSelectDlg>, nullptr, Listed<&Typed::columns>("c", steps::AddColumn),
         sel::kColumnList, SelectBare, Compose<CSelectDlg>},
        {"select_tables", CSelectDlg::IDD, Make<CSelectDlg>, nullptr, Listed<&Typed::tables>("t", steps::AddTable),
         sel::kTableList, SelectBare, Compose<CSelectDlg>},
        {"select_conditions", CSelectDlg::IDD, Make<CSelectDlg>,
         [](Window& w, Typed&) {
             w.Click(sel::kCompare);  // comparison
             w.Choose(sel::kOperator, ">=");
         },
         [](Window& w, int i, int n, Typed& t) {
             const CString column = Name("k", i, n), value(std::to_string(i));
             steps::AddComparison(w, column, value);
             AppendSeparated(t.where, " and ", column.str() + " >=" + value.str());
         },
         sel::kConditionList, SelectBare, Compose<CSelectDlg>},
        // The values wait for an IN condition: the statement has none of them.
        {"select_in_values", CSelectDlg::IDD, Make<CSelectDlg>, nullptr,
         [](Window& w, int i, int n, Typed&) { steps::AddInValue(w, Name("v", i, n)); }, sel::kInValueList, SelectBare,
         Compose<CSelectDlg>},
        {"insert_pairs", CSqlInsertDlg::IDD, Make<CSqlInsertDlg>, TypeTable(sql_ids::insert_builder::kTable),
         [](Window& w, int i, int n, Typed& t) {
             const CString field = Name("f", i, n), value(std::to_string(i));
             steps::AddPair(w, field, value);
             t.fields.push_back(field.str());
             t.values.push_back(value.str());
         },
         sql_ids::insert_builder::kList, InsertBare, Compose<CSqlInsertDlg>},
        {"delete_conditions", CSqlDeleteDlg::IDD, Make<CSqlDeleteDlg>, TypeTable(sql_ids::delete_builder::kTable),
         [](Window& w, int i, int n, Typed& t) {
             const CString field = Name("f", i, n), value(std::to_string(i));
             steps::AddDeleteCondition(w, field, value);
             // The connector box still shows "none": every later condition is joined with AND.
             AppendSeparated(t.conditions, " AND ", field.str() + "=" + value.str() + "\r\n");
         },
         sql_ids::delete_builder::kList, DeleteBare, Compose<CSqlDeleteDlg>},
    };
    return cases;
}

struct EntryRun {
    double perEntryNs = 0;
    double composeNs = 0;
    double bareNs = 0;
    bool ok = false;
};

// Each timed composition starts with the free memory handed back to the system, as the first
// composition of a session finds it: new buffers are new pages.
template <class F>
double ColdNs(F&& f)
{
    malloc_trim(0);
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed());
}

// Opens the case's dialog, adds n entries through it and confirms it; with `compose`, then
// times the composition of its OnOK on what was collected against the bare concatenation of
// the same pieces.
EntryRun RunEntries(const EntryCase& c, int n, bool compose, std::string& error)
{
    EntryRun run;
    auto dlg = c.make();
    Typed typed;
    harness::Driver driver;
    int shown = -1;
    driver.Expect(c.templateId, [&](Window& w) {
        if (c.prepare)
            c.prepare(w, typed);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i) {
            c.add(w, i, n, typed);
            QCoreApplication::processEvents();
        }
        run.perEntryNs = static_cast<double>(t.nsecsElapsed()) / n;
        fw::ControlPeer* list = w.Dialog()->Control(c.shownIn);
        shown = list ? std::max(list->GetCount(), list->GetItemCount()) : -1;
        w.Ok();
    });
    dlg->DoModal();
    if (const auto unmatched = driver.Unmatched(); !unmatched.empty())
        error = unmatched.front();
    else if (shown != n)
        error = "the list shows " + std::to_string(shown) + " entries, not " + std::to_string(n);
    else if (dlg->Composed().str() != c.bare(typed))
        error = "OK composed another text than the bare concatenation";
    if (compose && error.empty()) {
        std::vector<double> ours, bare;
        // Each writes a fresh text, as the first OK does; the two take turns at going first.
        for (int i = 0; i < 8; ++i) {
            std::string joined;
            CString composed;
            auto composeBare = [&] { bare.push_back(ColdNs([&] { joined = c.bare(typed); })); };
            if (i % 2)
                composeBare();
            ours.push_back(ColdNs([&] { composed = c.compose(*dlg); }));
            if (i % 2 == 0)
                composeBare();
            if (joined != composed.str())
                error = "the bare concatenation gives another text than OnOK";
        }
        // The fastest of each: what the work costs with the least interference.
        run.composeNs = *std::min_element(ours.begin(), ours.end());
        run.bareNs = *std::min_element(bare.begin(), bare.end());
    }
    run.ok = error.empty();
    return run;
}

void BM_Entries(benchmark::State& state, const EntryCase& c, int n)
{
    const bool large = n > kSmall;
    std::vector<double> perEntry, composeTimes, bareTimes;
    for (auto _ : state) {
        std::string error;
        const EntryRun run = RunEntries(c, n, large, error);
        if (!run.ok) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(run.perEntryNs * n / 1e9);
        perEntry.push_back(run.perEntryNs);
        composeTimes.push_back(run.composeNs);
        bareTimes.push_back(run.bareNs);
    }
    state.counters["us_per_entry"] = Median(perEntry) / 1e3;
    if (large) {
        state.counters["onok_ms"] = Median(composeTimes) / 1e6;
        state.counters["bare_ms"] = Median(bareTimes) / 1e6;
    }
}

// ---- showing a large output ----------------------------------------------------------------

class OutputWindow : public CGeneratorDlg {
public:
    using CGeneratorDlg::OnCopyOutput;
    using CGeneratorDlg::ShowOutput;
};

CString LargeOutput()
{
    const std::string line = "Insert into 客户(编号,名称,地址) values(12345,'某某公司','北京市海淀区')\r\n";
    std::string text;
    text.reserve(kOutputBytes + line.size());
    while (text.size() < kOutputBytes)
        text += line;
    return CString(std::move(text));
}

// Until the posted work (layout, painting) is done.
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Ours: the output-pane contract on the main window (assign, UpdateData(FALSE)), until the
// pane has painted. The floor: a plain text widget of the pane's size, shown, given the same
// text. The two take turns.
void BM_ShowOutput(benchmark::State& state)
{
    const CString text = LargeOutput();
    std::vector<double> ours, bare;
    for (auto _ : state) {
        OutputWindow main;
        harness::Driver driver;
        QSize pane;
        driver.Expect(shell_ids::main_window::kTemplate, [&](Window& w) {
            Settle();
            pane = w.Widget(shell_ids::main_window::kOutput)->size();
            QElapsedTimer t;
            t.start();
            main.ShowOutput(text);
            Settle();
            ours.push_back(static_cast<double>(t.nsecsElapsed()));
            w.Close();
        });
        main.DoModal();
        if (!driver.Unmatched().empty() || main.Output().GetLength() != text.GetLength()) {
            state.SkipWithError("the output pane did not show the text");
            return;
        }

        QPlainTextEdit plain;
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        plain.resize(pane);
        plain.show();
        Settle();
        QElapsedTimer t;
        t.start();
        plain.setPlainText(QString::fromUtf8(text.GetString(), text.GetLength()));
        Settle();
        bare.push_back(static_cast<double>(t.nsecsElapsed()));
        state.SetIterationTime((ours.back() + bare.back()) / 1e9);
    }
    state.counters["ours_ms"] = Median(ours) / 1e6;
    state.counters["bare_ms"] = Median(bare) / 1e6;
}

// ---- copying a large output ---------------------------------------------------------------

// 10 MB of a 20-byte line.
CString Repeated(std::string_view piece)
{
    std::string text;
    text.reserve(kOutputBytes);
    while (text.size() < kOutputBytes)
        text += piece;
    return CString(std::move(text));
}

std::size_t ClipboardGbkBytes()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? static_cast<std::size_t>(data->data(QString::fromLatin1(fw::qt::kMimeTextGbk)).size()) : 0;
}

// Ours: the copy button's work (the clipboard's UTF-8 and GBK copies) on 10 MB with an emoji,
// which GBK cannot hold, every 20 bytes, until the event loop is idle. The floor: the same on
// 10 MB of ASCII in lines of the same length. Also the GBK conversion alone of each. The two
// texts take turns.
void BM_CopyOutput(benchmark::State& state)
{
    const CString emoji = Repeated("SELECT \xF0\x9F\x98\x80 FROM t\r\n");
    const CString ascii = Repeated("SELECT abcd FROM t\r\n");
    const std::size_t emojiGbk = kOutputBytes / 20 * 17;  // each emoji one '?'
    std::vector<double> ours, bare, oursConvert, bareConvert;
    bool copied = true;
    int turn = 0;
    for (auto _ : state) {
        OutputWindow main;
        harness::Driver driver;
        driver.Expect(shell_ids::main_window::kTemplate, [&](Window& w) {
            for (int k = 0; k < 2; ++k) {
                const bool withEmoji = (k + turn) % 2 == 0;
                main.ShowOutput(withEmoji ? emoji : ascii);
                Settle();
                QElapsedTimer t;
                t.start();
                main.OnCopyOutput();
                Settle();
                (withEmoji ? ours : bare).push_back(static_cast<double>(t.nsecsElapsed()));
                copied = copied && ClipboardGbkBytes() == (withEmoji ? emojiGbk : kOutputBytes);

                t.restart();
                const std::string gbk = fw::qt::Utf8ToGbk((withEmoji ? emoji : ascii).str());
                (withEmoji ? oursConvert : bareConvert).push_back(static_cast<double>(t.nsecsElapsed()));
                copied = copied && gbk.size() == (withEmoji ? emojiGbk : kOutputBytes);
            }
            w.Close();
        });
        main.DoModal();
        ++turn;
        if (!driver.Unmatched().empty() || !copied) {
            state.SkipWithError("the copy did not reach the clipboard");
            return;
        }
        state.SetIterationTime((ours.back() + bare.back()) / 1e9);
    }
    // The fastest of each, as for OnOK: a few milliseconds, which other work on the machine
    // easily doubles.
    const auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()) / 1e6; };
    state.counters["ours_ms"] = fastest(ours);
    state.counters["bare_ms"] = fastest(bare);
    state.counters["ours_gbk_ms"] = fastest(oursConvert);
    state.counters["bare_gbk_ms"] = fastest(bareConvert);
}

// ---- nesting -----------------------------------------------------------------------------

// SELECT builders opened one inside the other through the subquery button; the resident
// memory with one open and with kDepth open, each once the windows below have settled.
void BM_Nesting(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<long> rss;
        std::vector<std::size_t> heap;
        QSize window;
        harness::Driver driver;
        for (int level = 1; level <= kDepth; ++level)
            driver.Expect(CSelectDlg::IDD, [&, level](Window& w) {
                Settle();
                if (level == 1 || level == kDepth)
                    bench::RunEventsFor(700);  // a blocked window gives its buffer back on a timer
                rss.push_back(ResidentKb());
                heap.push_back(mallinfo2().uordblks);
                window = w.Dialog()->size();
                if (level < kDepth)
                    w.Click(sql_ids::select_builder::kSubquery);
                w.Cancel();
            });
        CSelectDlg outer;
        outer.DoModal();
        if (!driver.Unmatched().empty() || rss.size() != static_cast<std::size_t>(kDepth)) {
            state.SkipWithError("the builders did not all open");
            return;
        }
        state.counters["kb_first"] = static_cast<double>(rss.front());
        state.counters["kb_per_level"] = static_cast<double>(rss.back() - rss.front()) / (kDepth - 1);
        state.counters["heap_kb_per_level"] = static_cast<double>(heap.back() - heap.front()) / 1024 / (kDepth - 1);
        // Every shown window keeps a pixel buffer of its size, four bytes a pixel.
        state.counters["window_buffer_kb"] = window.width() * window.height() * 4 / 1024.0;
    }
}

// ---- the table of ratios -------------------------------------------------------------------

class Collector : public benchmark::ConsoleReporter {
public:
    Collector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred) {
                m_failed = true;
                continue;
            }
            Result& out = m_results[r.run_name.function_name];
            out.seconds = r.GetAdjustedRealTime() / 1e9;  // reported in ns per iteration
            for (const auto& [name, counter] : r.counters)
                out.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    struct Result {
        double seconds = 0;
        std::map<std::string, double> counters;
    };
    const Result* Find(const std::string& name) const
    {
        auto it = m_results.find(name);
        return it == m_results.end() ? nullptr : &it->second;
    }
    bool Failed() const { return m_failed; }

private:
    std::map<std::string, Result> m_results;
    bool m_failed = false;
};

void Row(const char* figure, double measured, double floor, const char* unit, double target, bool below)
{
    const double ratio = floor > 0 ? measured / floor : 0;
    const bool met = below ? measured < target : ratio <= target;
    if (below) {
        // An absolute target: no floor, no ratio.
        std::printf("%-44s %12.3f %12s %-5s %8s   < %.2f %s%s\n", figure, measured, "-", unit, "-", target, unit,
                    met ? "" : "  MISSED");
        return;
    }
    std::printf("%-44s %12.3f %12.3f %-5s %8.2f   <= %.2f%s\n", figure, measured, floor, unit, ratio, target,
                met ? "" : "  MISSED");
}

void PrintTable(const Collector& c, int large)
{
    std::printf("\n%-44s %12s %12s %-5s %8s   %s\n", "figure", "ours", "floor", "unit", "ratio", "target");
    for (const EntryCase& e : EntryCases()) {
        const auto* small = c.Find(std::string("entries/") + e.name + "/" + std::to_string(kSmall));
        const auto* big = c.Find(std::string("entries/") + e.name + "/" + std::to_string(large));
        if (!small || !big)
            continue;
        const std::string figure = std::string("per entry at ") + std::to_string(large) + " vs " +
                                   std::to_string(kSmall) + ": " + e.name;
        Row(figure.c_str(), big->counters.at("us_per_entry"), small->counters.at("us_per_entry"), "us", 1.5, false);
    }
    for (const EntryCase& e : EntryCases()) {
        const auto* big = c.Find(std::string("entries/") + e.name + "/" + std::to_string(large));
        // IN values reach the statement only through a condition: OnOK has nothing of them to join.
        if (!big || std::string(e.name) == "select_in_values")
            continue;
        const std::string figure = std::string("OnOK with ") + std::to_string(large) + ": " + e.name;
        Row(figure.c_str(), big->counters.at("onok_ms"), big->counters.at("bare_ms"), "ms", 1.2, false);
    }
    if (const auto* show = c.Find("show_output_10MB"))
        Row("show 10 MB in the output pane", show->counters.at("ours_ms"), show->counters.at("bare_ms"), "ms", 1.2,
            false);
    if (const auto* copy = c.Find("copy_output_10MB")) {
        Row("copy 10 MB, an emoji every 20 bytes", copy->counters.at("ours_ms"), copy->counters.at("bare_ms"), "ms", 2.0,
            false);
        const double gbk = copy->counters.at("ours_gbk_ms"), gbkAscii = copy->counters.at("bare_gbk_ms");
        std::printf("  the GBK conversion alone %.3f ms, of the ASCII text %.3f ms (%.2f)\n", gbk, gbkAscii,
                    gbkAscii > 0 ? gbk / gbkAscii : 0);
    }
    if (const auto* nest = c.Find("nesting")) {
        Row("memory per nested SELECT builder (50 open)", nest->counters.at("kb_per_level") / 1024.0, 0, "MB", 1.0,
            true);
        // A blocked builder gives its pixel buffer back; the top one alone keeps one.
        std::printf("  of which heap %.2f MB (a pixel buffer, kept only by the top window, is %.2f MB)\n",
                    nest->counters.at("heap_kb_per_level") / 1024.0, nest->counters.at("window_buffer_kb") / 1024.0);
    }
    std::printf("(%ld cores)\n", sysconf(_SC_NPROCESSORS_ONLN));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    fw::qt::Toolkit toolkit(argc, argv, ProgramToolkitSettings());
    resources::Register();
    // Skinned, as the program's windows are, unless asked to measure without the skin.
    const bool skinned = !qEnvironmentVariableIsSet("QUENLAR_BENCH_NO_SKIN");
    if (skinned)
        fw::SkinStart(0, 0, "corona.uskn");

    const int large = Large();
    // First, while the heap is fresh: what each nested builder keeps.
    benchmark::RegisterBenchmark("nesting", BM_Nesting)->Iterations(1);
    for (const EntryCase& c : EntryCases())
        for (int n : {kSmall, large})
            benchmark::RegisterBenchmark((std::string("entries/") + c.name + "/" + std::to_string(n)).c_str(),
                                         [&c, n](benchmark::State& s) { BM_Entries(s, c, n); })
                ->Iterations(n > kSmall ? 1 : 5)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("show_output_10MB", BM_ShowOutput)
        ->Iterations(7)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("copy_output_10MB", BM_CopyOutput)
        ->Iterations(11)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::printf("\n%s", skinned ? "(skinned as the program is)" : "(without the skin)");
    PrintTable(collector, large);
    fw::SkinStop();
    return collector.Failed() ? 1 : 0;
}
