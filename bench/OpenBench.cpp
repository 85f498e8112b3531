// Opening a dialog: from the menu command to the dialog's first painted frame, for every
// command of the main window that opens one, against the floor: a plain QDialog of the same
// size with the same widgets (built from the same template with plain Qt widgets) opened from
// the menu of a plain main window of the main window's size. And nesting: SELECT builders
// opened one inside the other through the subquery button up to 50, against floor dialogs
// nested the same way; the time to open a level at that depth and the resident memory per level.
//   open_bench [--pairs N] [--opens N] [--only COMMAND]   (--only: that dialog alone; the
//   nesting only when it is the SELECT builder)
// It runs itself as two programs, ours and the floor (the floor without the program's toolkit
// start), taking turns N times; each opens every dialog --opens times after one unmeasured
// round, and the first five turns also nest. A program's opening times differ from one of its
// processes to the next by up to a fifth, whatever the time, the processor or the addresses, so
// the figures come from many short turns (25 of 4 opens) rather than a few long ones.
//   open_bench --instructions [COMMAND...]
// counts instead the instructions each side runs from the command to the first frame, under
// valgrind's callgrind (10 opens a dialog), which other work on the machine hardly moves;
// with no command, for every dialog (one process a side, each dialog counted apart).
// Needs a display (Xvfb) or QT_QPA_PLATFORM in the environment; run it from its folder (the
// skin file is beside it).
#include "app/Commands.h"
#include "app/GeneratorDlg.h"
#include "app/ProgramSettings.h"
#include "app/Resources.h"
#include "framework/Platform.h"
#include "framework/Template.h"
#include "framework/qt/Application.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/ListControls.h"
#include "sql/SqlIds.h"
#include "tests/harness/Driver.h"
#include "bench/BenchCommon.h"
#include "bench/RunEvents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QAbstractItemView>
#include <QTimer>
#include <QTreeWidget>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QUENLAR_COUNT_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#define QUENLAR_COUNT_DUMP(name) CALLGRIND_DUMP_STATS_AT(name)
#else
#define QUENLAR_COUNT_TOGGLE() ((void)0)
#define QUENLAR_COUNT_DUMP(name) ((void)(name))
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>


namespace {

using bench::Median;
using bench::ResidentKb;
using bench::RunEventsFor;

constexpr int kDepth = 50;
constexpr int kSettleMs = 30;       // between two opens, as between a user's clicks
constexpr int kQuietMs = 700;       // longer than a blocked window keeps its pixel buffer
constexpr int kDeepLevels = 10;     // the levels the time per level is taken over (41 to 50)
int g_only = 0;                     // --only: the one command whose dialog is opened
bool g_nest = true;                 // false (--no-nest): the dialogs only
bool g_counting = false;            // an open of a measured round: callgrind counts it
bool g_dumpEach = false;            // --dump-each: each dialog's opens in a row, counted apart
constexpr int kNestPairs = 5;       // the turns that also nest

// Calls `painted` with the window once a new top-level window has painted its first frame
// and the frame has gone to the screen (the queued call runs after the paint pass and its
// flush), as the start-up probe does.
class FirstFrame : public QObject {
public:
    // Returns false to go on waiting for another window.
    std::function<bool(QWidget*)> painted;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && painted) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow() && !m_seen.count(w)) {
                m_seen.insert(w);
                connect(w, &QObject::destroyed, this, [this, w] { m_seen.erase(w); });
                QPointer<QWidget> window(w);
                QTimer::singleShot(0, this, [this, window] {
                    if (!window || !painted)
                        return;
                    // Taken out first: the call may wait for windows of its own.
                    std::function<bool(QWidget*)> call = std::move(painted);
                    painted = nullptr;
                    if (!call(window) && !painted)
                        painted = std::move(call);
                });
            }
        }
        return false;
    }

private:
    std::set<QWidget*> m_seen;
};

struct Opener {
    int command;   // the menu command
    int tmpl;      // the dialog's template
    QSize size;    // the dialog's size in our program
    QAction* action = nullptr;
    // The columns its report lists show once it has opened, in the template's order: each
    // list's "width=heading" entries joined by ",", the lists by "|". The floor's lists get
    // the same, so a list wider than its view has its scroll bar on both sides.
    std::string columns = {};
};

std::string ColumnsOf(QWidget* dialog)
{
    std::string lists;
    bool first = true;
    for (auto* widget : dialog->findChildren<QAbstractItemView*>(Qt::FindDirectChildrenOnly)) {
        auto* view = dynamic_cast<fw::qt::ReportView*>(widget);
        if (!view)
            continue;  // a list box
        if (!first)
            lists += "|";
        first = false;
        QHeaderView* header = view->Header();
        for (int i = 0; i < header->count(); ++i) {
            if (i)
                lists += ",";
            lists += std::to_string(header->sectionSize(i)) + "=" +
                     view->model()->headerData(i, Qt::Horizontal).toString().toStdString();
        }
    }
    return lists;
}

// The side under measurement: how it finds a SELECT dialog's subquery button.
struct Side {
    std::function<QAbstractButton*(QWidget*)> subquery;
};

// Runs one open from `trigger` to the first frame of the window it opens; closes it.
// Returns the milliseconds, or a negative number if no window opened.
double OpenOnce(FirstFrame& probe, QWidget* main, const std::function<void()>& trigger, QWidget** opened = nullptr,
                const std::function<void(QWidget*)>& inside = {})
{
    QElapsedTimer t;
    double ms = -1;
    probe.painted = [&](QWidget* w) {
        if (w == main)
            return false;
        ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (g_counting)
            QUENLAR_COUNT_TOGGLE();
        if (opened)
            *opened = w;
        if (inside)
            inside(w);
        // Closed from the window's own loop, once this call has returned to it.
        QTimer::singleShot(0, w, &QWidget::close);
        return true;
    };
    if (g_counting)
        QUENLAR_COUNT_TOGGLE();  // on; off at the first frame (a no-op outside callgrind)
    t.start();
    trigger();
    probe.painted = nullptr;
    return ms;
}

// Nests SELECT builders to kDepth from `first`; prints each level's open time and the memory.
void Nest(FirstFrame& probe, QWidget* main, const std::function<void()>& first, const Side& side)
{
    long kbFirst = 0, kbDeep = 0;
    std::function<void(QWidget*, int)> inside = [&](QWidget* w, int level) {
        if (level == 1 || level == kDepth) {
            RunEventsFor(kQuietMs);
            (level == 1 ? kbFirst : kbDeep) = ResidentKb();
        }
        if (level == kDepth)
            return;
        RunEventsFor(kSettleMs);
        QAbstractButton* button = side.subquery(w);
        if (!button)
            return;
        const double ms = OpenOnce(probe, main, [button] { button->click(); }, nullptr,
                                   [&, level](QWidget* next) { inside(next, level + 1); });
        std::printf("level %d %.3f\n", level + 1, ms);
    };
    OpenOnce(probe, main, first, nullptr, [&](QWidget* w) { inside(w, 1); });
    std::printf("memory %ld %ld\n", kbFirst, kbDeep);
}

// Opens every dialog `opens` times (after one unmeasured round), then nests.
void Measure(FirstFrame& probe, QWidget* main, std::vector<Opener>& openers, int opens, const Side& side,
             const std::function<void()>& select)
{
    // The pointer out of the way, in a corner of the screen: the toolkit centres the floor's
    // dialogs a little higher than the program centres its own, and a dialog that opens under
    // the pointer handles enter and hover events that one beside it does not.
    QCursor::setPos(0, 0);
    RunEventsFor(kSettleMs);
    std::printf("main %d %d %d %d\n", main->width(), main->height(), main->x(), main->y());
    const auto open = [&](Opener& o, int round) {
        RunEventsFor(kSettleMs);
        g_counting = round >= 0;
        const double ms = OpenOnce(probe, main, [&o] { o.action->trigger(); });
        g_counting = false;
        if (round >= 0 && ms >= 0)
            std::printf("open %d %.3f\n", o.command, ms);
    };
    for (int round = -1; round < opens && !g_dumpEach; ++round)
        for (Opener& o : openers)
            if (!g_only || o.command == g_only)
                open(o, round);
    // Under callgrind, one dialog after the other, each one's count written apart.
    for (Opener& o : openers) {
        if (!g_dumpEach || (g_only && o.command != g_only))
            continue;
        for (int round = -1; round < opens; ++round)
            open(o, round);
        QUENLAR_COUNT_DUMP(("cmd " + std::to_string(o.command)).c_str());
    }
    RunEventsFor(kSettleMs);
    // With --only, the nesting too when the one dialog is the SELECT builder.
    const bool selectOnly = std::any_of(openers.begin(), openers.end(), [](const Opener& o) {
        return o.command == g_only && o.tmpl == sql_ids::select_builder::kTemplate;
    });
    if (g_nest && (!g_only || selectOnly))
        Nest(probe, main, select, side);
    std::fflush(stdout);
}

// The menu's commands, in menu order.
void Commands(const std::vector<fw::MenuItem>& items, std::vector<int>& out)
{
    for (const fw::MenuItem& item : items) {
        if (item.children.empty() && !item.IsSeparator())
            out.push_back(item.id);
        Commands(item.children, out);
    }
}

void Actions(QMenu* menu, std::vector<QAction*>& out)
{
    for (QAction* a : menu->actions()) {
        if (a->menu())
            Actions(a->menu(), out);
        else if (!a->isSeparator())
            out.push_back(a);
    }
}

std::vector<QAction*> MenuActions(QWidget* window)
{
    std::vector<QAction*> out;
    if (auto* bar = window->findChild<QMenuBar*>())
        for (QAction* a : bar->actions())
            if (a->menu())
                Actions(a->menu(), out);
    return out;
}

// ---- ours ----------------------------------------------------------------------------------

int RunOurs(int argc, char** argv, int opens)
{
    fw::qt::Toolkit toolkit(argc, argv, ProgramToolkitSettings());
    resources::Register();
    if (!qEnvironmentVariableIsSet("QUENLAR_BENCH_NO_SKIN"))
        fw::SkinStart(0, 0, "corona.uskn");
    FirstFrame probe;
    qApp->installEventFilter(&probe);
    Side side;
    side.subquery = [](QWidget* w) {
        return qobject_cast<QAbstractButton*>(harness::Window(w).Widget(sql_ids::select_builder::kSubquery));
    };

    CGeneratorDlg dlg;
    QTimer::singleShot(300, [&] {
        QWidget* main = QApplication::activeWindow();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!main && w->isVisible() && dynamic_cast<fw::qt::DialogWindow*>(w))
                main = w;
        std::vector<int> ids;
        Commands(fw::FindMenuTemplate(fw::FindDialogTemplate(CGeneratorDlg::IDD)->menuId)->items, ids);
        const std::vector<QAction*> actions = MenuActions(main);
        // Which commands open a dialog, its template and size.
        std::vector<Opener> openers;
        QAction* select = nullptr;
        std::set<int> table;
        for (const CommandRecord& c : ::Commands())
            table.insert(c.id);
        for (std::size_t i = 0; i < ids.size() && i < actions.size(); ++i) {
            if (!table.count(ids[i]) || (g_only && ids[i] != g_only))
                continue;  // not a generator (the exit command), or not the one asked for
            QWidget* opened = nullptr;
            QAction* a = actions[i];
            Opener o{ids[i], 0, {}, a};
            OpenOnce(probe, main, [a] { a->trigger(); }, &opened, [&o](QWidget* w) {
                if (auto* d = dynamic_cast<fw::qt::DialogWindow*>(w)) {
                    o.tmpl = d->Template().id;
                    o.size = w->size();
                    o.columns = ColumnsOf(w);
                }
            });
            if (!opened || !o.tmpl)
                continue;
            if (o.tmpl == sql_ids::select_builder::kTemplate && !select)
                select = a;
            openers.push_back(o);
            const fw::DialogTemplate* t = fw::FindDialogTemplate(o.tmpl);
            std::printf("columns %d %s\n", o.command, o.columns.c_str());
            std::printf("dialog %d %d %d %d %.*s\n", o.command, o.tmpl, o.size.width(), o.size.height(),
                        static_cast<int>(t->caption.size()), t->caption.data());
        }
        if (select || g_only || !g_nest)  // the nesting starts from the SELECT builder
            Measure(probe, main, openers, opens, side, [select] { select->trigger(); });
        main->close();
    });
    dlg.DoModal();
    fw::SkinStop();
    return 0;
}

// ---- the floor -----------------------------------------------------------------------------

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A plain QDialog of `size` with the template's controls as plain Qt widgets, placed at their
// template rectangles scaled to the size. `subquery`, if set, is the SELECT builder's button.
QDialog* FloorDialog(const fw::DialogTemplate& t, QSize size, const std::string& columns, QWidget* parent,
                     QPushButton** subquery)
{
    std::vector<std::string> lists;
    for (const QString& l : QString::fromStdString(columns).split(QLatin1Char('|')))
        lists.push_back(l.toStdString());
    auto* d = new QDialog(parent);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(Text(t.caption));
    d->setFixedSize(size);
    const double sx = static_cast<double>(size.width()) / std::max(1, t.cx);
    const double sy = static_cast<double>(size.height()) / std::max(1, t.cy);
    for (const fw::ControlTemplate& c : t.controls) {
        QWidget* w = nullptr;
        switch (c.kind) {
        case fw::ControlKind::Edit:
            if (c.style & fw::kMultiLine)
                w = new QPlainTextEdit(Text(c.text), d);
            else
                w = new QLineEdit(Text(c.text), d);
            break;
        case fw::ControlKind::PushButton: {
            auto* b = new QPushButton(Text(c.text), d);
            b->setDefault(c.style & fw::kDefault);
            if (c.id == IDCANCEL)
                QObject::connect(b, &QPushButton::clicked, d, &QDialog::reject);
            if (c.id == sql_ids::select_builder::kSubquery && subquery)
                *subquery = b;
            w = b;
            break;
        }
        case fw::ControlKind::CheckBox:
            w = new QCheckBox(Text(c.text), d);
            break;
        case fw::ControlKind::RadioButton:
            w = new QRadioButton(Text(c.text), d);
            break;
        case fw::ControlKind::Static:
        case fw::ControlKind::Icon:
            w = new QLabel(Text(c.text), d);
            break;
        case fw::ControlKind::GroupBox:
            w = new QGroupBox(Text(c.text), d);
            break;
        case fw::ControlKind::ListBox: {
            auto* l = new QListWidget(d);
            l->setSortingEnabled(c.style & fw::kSorted);
            w = l;
            break;
        }
        case fw::ControlKind::ComboBox: {
            auto* b = new QComboBox(d);
            b->setEditable(!(c.style & fw::kDropDownList));
            for (std::string_view item : c.items)
                b->addItem(Text(item));
            w = b;
            break;
        }
        case fw::ControlKind::ListView: {
            auto* v = new QTreeWidget(d);
            v->setRootIsDecorated(false);
            // The columns the program's list shows: "width=heading" entries.
            const std::string list = lists.empty() ? std::string() : lists.front();
            if (!lists.empty())
                lists.erase(lists.begin());
            QStringList headings;
            std::vector<int> widths;
            for (const QString& entry : QString::fromStdString(list).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                widths.push_back(entry.section(QLatin1Char('='), 0, 0).toInt());
                headings << entry.section(QLatin1Char('='), 1);
            }
            if (!headings.isEmpty())
                v->setHeaderLabels(headings);
            for (std::size_t i = 0; i < widths.size(); ++i)
                v->setColumnWidth(static_cast<int>(i), widths[i]);
            w = v;
            break;
        }
        case fw::ControlKind::UpDown:
            w = new QSpinBox(d);
            break;
        }
        w->setEnabled(!(c.style & fw::kDisabled));
        w->setGeometry(static_cast<int>(c.rect.x * sx), static_cast<int>(c.rect.y * sy),
                       static_cast<int>(c.rect.cx * sx), static_cast<int>(c.rect.cy * sy));
    }
    return d;
}

int RunFloor(int argc, char** argv, int opens, QRect mainGeometry, const std::vector<Opener>& list)
{
    QApplication app(argc, argv);
    resources::Register();  // the templates' data only
    FirstFrame probe;
    app.installEventFilter(&probe);

    // The plain main window: a menu bar, the output text box and the copy button.
    QDialog main;
    main.setWindowTitle(QStringLiteral("Quenlar"));
    // Where the program's main window is, so the pointer stands in the same place over the
    // dialogs of both (over a dialog, its opening brings enter and hover events).
    main.setFixedSize(mainGeometry.size());
    main.move(mainGeometry.topLeft());
    auto* bar = new QMenuBar(&main);
    QMenu* menu = bar->addMenu(QStringLiteral("SQL代码"));
    bar->setGeometry(0, 0, main.width(), bar->sizeHint().height());
    auto* text = new QPlainTextEdit(&main);
    text->setGeometry(10, bar->height() + 10, main.width() - 20, main.height() - bar->height() - 60);
    auto* copy = new QPushButton(QStringLiteral("拷贝到剪贴版"), &main);
    copy->setGeometry(main.width() / 2 - 80, main.height() - 40, 160, 28);

    std::vector<Opener> openers = list;
    std::map<QWidget*, QPushButton*> subqueries;
    QAction* select = nullptr;
    using Open = std::function<void(const fw::DialogTemplate&, QSize, const std::string&, QWidget*)>;
    Open open = [&](const fw::DialogTemplate& t, QSize size, const std::string& columns, QWidget* parent) {
        QPushButton* sub = nullptr;
        QDialog* d = FloorDialog(t, size, columns, parent, &sub);
        if (sub) {
            subqueries[d] = sub;
            QObject::connect(sub, &QPushButton::clicked, d,
                             [&open, &t, size, columns, d] { open(t, size, columns, d); });
            QObject::connect(d, &QObject::destroyed, &main, [&subqueries, d] { subqueries.erase(d); });
        }
        d->exec();
        // The window below takes the keyboard again, as a desktop gives it back (the program
        // does so itself where no window manager would): the next command comes from the
        // menu of a window that has the focus, and opening a dialog takes it from there.
        if (parent->isVisible())
            parent->activateWindow();
    };
    for (Opener& o : openers) {
        const fw::DialogTemplate* t = fw::FindDialogTemplate(o.tmpl);
        o.action = menu->addAction(Text(t->caption));
        const QSize size = o.size;
        const std::string columns = o.columns;
        QObject::connect(o.action, &QAction::triggered, &main,
                         [&open, t, size, columns, &main] { open(*t, size, columns, &main); });
        if (o.tmpl == sql_ids::select_builder::kTemplate && !select)
            select = o.action;
    }
    Side side;
    side.subquery = [&subqueries](QWidget* w) -> QAbstractButton* {
        auto it = subqueries.find(w);
        return it == subqueries.end() ? nullptr : it->second;
    };
    main.show();
    QTimer::singleShot(300, &main, [&] {
        if (select || g_only || !g_nest)  // the nesting starts from the SELECT builder
            Measure(probe, &main, openers, opens, side, [select] { select->trigger(); });
        main.close();
    });
    return app.exec();
}

// ---- the two programs, taking turns --------------------------------------------------------

// This bench again, as one of the two programs.
std::string Run(const std::vector<std::string>& args)
{
    return bench::RunForOutput("/proc/self/exe", args).value_or(std::string());
}

struct Samples {
    std::map<int, std::vector<double>> open;  // per command
    std::vector<double> deep;                 // open times of the deep levels
    std::vector<double> kbPerLevel;
};

void Parse(const std::string& text, Samples& s, std::vector<std::pair<Opener, std::string>>* dialogs, QRect* main)
{
    std::map<int, std::string> columns;  // each dialog's, met before its line
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        int a = 0, b = 0, w = 0, h = 0, n = 0;
        double ms = 0;
        long k1 = 0, k2 = 0;
        if (std::sscanf(line.c_str(), "open %d %lf", &a, &ms) == 2)
            s.open[a].push_back(ms);
        else if (std::sscanf(line.c_str(), "level %d %lf", &a, &ms) == 2 && a > kDepth - kDeepLevels)
            s.deep.push_back(ms);
        else if (std::sscanf(line.c_str(), "memory %ld %ld", &k1, &k2) == 2)
            s.kbPerLevel.push_back(static_cast<double>(k2 - k1) / (kDepth - 1));
        else if (dialogs && std::sscanf(line.c_str(), "columns %d %n", &a, &n) == 1)
            columns[a] = line.substr(static_cast<std::size_t>(n));
        else if (dialogs && std::sscanf(line.c_str(), "dialog %d %d %d %d %n", &a, &b, &w, &h, &n) == 4)
            dialogs->push_back({Opener{a, b, QSize(w, h), nullptr, columns[a]}, line.substr(static_cast<std::size_t>(n))});
        else if (main) {
            int mw = 0, mh = 0, mx = 0, my = 0;
            if (std::sscanf(line.c_str(), "main %d %d %d %d", &mw, &mh, &mx, &my) == 4)
                *main = QRect(mx, my, mw, mh);
        }
    }
}

// The floor's arguments (without the program) for the dialogs ours opened, its main window
// where ours is.
std::vector<std::string> FloorArgs(int opens, const std::string& nest, QRect main,
                                   const std::vector<std::pair<Opener, std::string>>& dialogs)
{
    std::vector<std::string> args = {"--floor", "--opens", std::to_string(opens), "--only", std::to_string(g_only), nest,
                                      "--main",
                                      std::to_string(main.width()) + "x" + std::to_string(main.height()) + "+" +
                                          std::to_string(main.x()) + "+" + std::to_string(main.y())};
    for (const auto& [o, caption] : dialogs)
        args.push_back(std::to_string(o.command) + ":" + std::to_string(o.tmpl) + ":" + std::to_string(o.size.width()) +
                       "x" + std::to_string(o.size.height()) + ":" + o.columns);
    return args;
}

// The blanks that bring a caption to 28 columns: a Chinese character is two wide.
int Padding(const std::string& caption)
{
    int columns = 0;
    for (unsigned char ch : caption)
        columns += ch < 0x80 ? 1 : (ch & 0xC0) != 0x80 ? 2 : 0;
    return std::max(0, 28 - columns);
}

int Compare(const char* self, int pairs, int opens)
{
    Samples ours, floor;
    std::vector<std::pair<Opener, std::string>> dialogs;
    QRect mainSize;
    for (int p = 0; p < pairs; ++p) {
        // The nesting, which takes longer, in the first turns only.
        const std::string nest = p < kNestPairs ? "--nest" : "--no-nest";
        const std::string text =
            Run({self, "--ours", "--opens", std::to_string(opens), "--only", std::to_string(g_only), nest});
        Parse(text, ours, p == 0 ? &dialogs : nullptr, &mainSize);
        if (dialogs.empty()) {
            std::fprintf(stderr, "no dialog opened in the program\n");
            return 1;
        }
        std::vector<std::string> args = FloorArgs(opens, nest, mainSize, dialogs);
        args.insert(args.begin(), self);
        Parse(Run(args), floor, nullptr, nullptr);
    }

    std::printf("%-6s %-28s %9s %8s %8s %6s\n", "cmd", "dialog", "size", "ours ms", "floor ms", "ratio");
    std::vector<double> ratios;
    for (const auto& [o, caption] : dialogs) {
        const double a = Median(ours.open[o.command]), b = Median(floor.open[o.command]);
        if (b <= 0 || (g_only && o.command != g_only))
            continue;
        ratios.push_back(a / b);
        const std::string size = std::to_string(o.size.width()) + "x" + std::to_string(o.size.height());
        std::printf("%-6d %s%*s %9s %8.2f %8.2f %6.2f%s\n", o.command, caption.c_str(), Padding(caption), "", size.c_str(), a,
                    b, a / b, a / b <= 1.1 ? "" : "  over 1.10");
    }
    const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%zu dialogs: median ratio %.2f (%.2f to %.2f); target <= 1.10 each\n", ratios.size(), Median(ratios),
                ratios.empty() ? 0 : *lo, ratios.empty() ? 0 : *hi);
    const double a = Median(ours.deep), b = Median(floor.deep);
    std::printf("nested SELECT builders, a level at depth %d-%d: %.2f ms, floor %.2f ms, ratio %.2f; target <= 1.00\n",
                kDepth - kDeepLevels + 1, kDepth, a, b, b > 0 ? a / b : 0);
    std::printf("memory per nested level (%d open, %d ms quiet): %.3f MB, floor %.3f MB\n", kDepth, kQuietMs,
                Median(ours.kbPerLevel) / 1024, Median(floor.kbPerLevel) / 1024);
    std::printf("(%d runs of each program, taking turns, %d opens of each dialog a run, the first %d also nesting; medians)\n",
                pairs, opens, std::min(pairs, kNestPairs));
    return ratios.empty() ? 1 : 0;
}

// The instructions counted in one of callgrind's files (removed once read), 0 if none, and
// the dialog the dump was written for (--dump-each).
double CountedInstructions(const std::string& file, int* command)
{
    std::FILE* f = std::fopen(file.c_str(), "r");
    if (!f)
        return 0;
    char line[512];
    double total = 0;
    while (std::fgets(line, sizeof line, f)) {
        std::sscanf(line, "desc: Trigger: Client Request: cmd %d", command);
        if (std::sscanf(line, "totals: %lf", &total) == 1 || std::sscanf(line, "summary: %lf", &total) == 1)
            break;
    }
    std::fclose(f);
    std::remove(file.c_str());
    return total;
}

// The dumps of one --dump-each run (`out`.1, `out`.2, ...): instructions per dialog.
std::map<int, double> CountedPerDialog(const std::string& out)
{
    std::map<int, double> counts;
    for (int i = 1;; ++i) {
        const std::string file = out + "." + std::to_string(i);
        if (!std::filesystem::exists(file))
            break;
        int command = 0;
        const double total = CountedInstructions(file, &command);
        if (command)
            counts[command] = total;
    }
    int after = 0;
    CountedInstructions(out, &after);  // what ran after the last dialog
    return counts;
}

// The dialogs of `commands` (with none, every dialog) under callgrind, ours then the floor, in
// one process a side: each dialog's `opens` counted opens in a row, written to a dump of its
// own.
int Instructions(const std::vector<int>& commands, int opens)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string out = (std::filesystem::temp_directory_path() / ("open-bench-" + std::to_string(getpid()))).string();
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"valgrind", "--tool=callgrind", "--collect-atstart=no", "--callgrind-out-file=" + out, self});
        args.push_back("--dump-each");
        return bench::RunForOutput("/usr/bin/valgrind", args).value_or(std::string());
    };
    const auto wanted = [&](int command) {
        return commands.empty() || std::find(commands.begin(), commands.end(), command) != commands.end();
    };
    g_only = commands.size() == 1 ? commands.front() : 0;  // a single dialog opened alone
    Samples unused;
    std::vector<std::pair<Opener, std::string>> dialogs;
    QRect mainSize;
    Parse(run({"--ours", "--no-nest", "--opens", std::to_string(opens), "--only", std::to_string(g_only)}), unused, &dialogs,
          &mainSize);
    const std::map<int, double> ours = CountedPerDialog(out);
    std::erase_if(dialogs, [&](const auto& d) { return !wanted(d.first.command); });
    run(FloorArgs(opens, "--no-nest", mainSize, dialogs));
    const std::map<int, double> floor = CountedPerDialog(out);

    std::printf("%-6s %-28s %12s %12s %6s\n", "cmd", "dialog", "ours", "floor", "ratio");
    int failed = dialogs.empty() ? 1 : 0;
    std::vector<double> ratios;
    for (const auto& [o, caption] : dialogs) {
        const auto a = ours.find(o.command), b = floor.find(o.command);
        if (a == ours.end() || b == floor.end() || a->second <= 0 || b->second <= 0) {
            std::fprintf(stderr, "command %d: not counted on both sides (is valgrind installed?)\n", o.command);
            ++failed;
            continue;
        }
        std::printf("%-6d %s%*s %12.0f %12.0f %6.2f\n", o.command, caption.c_str(), Padding(caption), "",
                    a->second / opens, b->second / opens, a->second / b->second);
        ratios.push_back(a->second / b->second);
    }
    if (ratios.size() > 1) {
        const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("%zu dialogs: median ratio %.2f (%.2f to %.2f)\n", ratios.size(), Median(ratios), *lo, *hi);
    }
    std::printf("(instructions from the menu command to the first frame, per open: %d counted opens a side under "
                "callgrind, after one not counted)\n",
                opens);
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    int pairs = 25, opens = 4;
    bool ours = false, floorSide = false;
    QRect mainSize;
    std::vector<Opener> list;
    bool instructions = false;
    std::vector<int> counts;  // --instructions
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--instructions") {
            instructions = true;
            for (++i; i < argc; ++i)
                counts.push_back(std::atoi(argv[i]));
            break;
        }
        if (a == "--pairs" && i + 1 < argc)
            pairs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--opens" && i + 1 < argc)
            opens = std::max(1, std::atoi(argv[++i]));
        else if (a == "--ours")
            ours = true;
        else if (a == "--floor")
            floorSide = true;
        else if (a == "--nest" || a == "--no-nest")
            g_nest = a == "--nest";
        else if (a == "--dump-each")
            g_dumpEach = true;
        else if (a == "--only" && i + 1 < argc)
            g_only = std::atoi(argv[++i]);
        else if (a == "--main" && i + 1 < argc) {
            int mw = 0, mh = 0, mx = 0, my = 0;
            std::sscanf(argv[++i], "%dx%d+%d+%d", &mw, &mh, &mx, &my);
            mainSize = QRect(mx, my, mw, mh);
        } else {
            Opener o{};
            int w = 0, h = 0;
            int n = 0;
            if (std::sscanf(a.c_str(), "%d:%d:%dx%d%n", &o.command, &o.tmpl, &w, &h, &n) != 4) {
                std::fprintf(stderr, "usage: %s [--pairs N] [--opens N] [--only COMMAND] | --instructions [COMMAND...]\n", argv[0]);
                return 2;
            }
            o.size = QSize(w, h);
            if (a.size() > static_cast<std::size_t>(n) && a[static_cast<std::size_t>(n)] == ':')
                o.columns = a.substr(static_cast<std::size_t>(n) + 1);
            list.push_back(o);
        }
    }
    if (instructions)
        return Instructions(counts, 10);
    if (ours)
        return RunOurs(argc, argv, opens);
    if (floorSide)
        return RunFloor(argc, argv, opens, mainSize, list);
    return Compare(argv[0], pairs, opens);
}
