// Drives modal dialogs as a user would: each window that opens is handed to the next
// script in the queue, which types, ticks and clicks by control id. A script that opens a
// nested dialog (by clicking) simply continues when that dialog has ended, so nested
// windows are the next entries in the queue.
#pragma once

#include "framework/CString.h"
#include "framework/Types.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QMessageBox;

namespace fw::qt {
class DialogWindow;
}

namespace harness {

inline constexpr int kMessageBox = 0;  // the template id scripts use for a message box
inline constexpr int kAnyWindow = -2;  // a script for whatever window opens next

// One open window as a script sees it. A step that names a control the window does not
// have is recorded in `problems`, so the test fails instead of the step doing nothing.
class Window {
public:
    explicit Window(QWidget* window, std::vector<std::string>* problems = nullptr)
        : m_window(window), m_problems(problems)
    {
    }

    int TemplateId() const;
    QString Caption() const;
    QWidget* Widget(int id) const;

    // Replaces the control's text as typing would (focus, select all, insert).
    void Type(int id, const CString& text);
    void Click(int id);
    // Clicks a check box or radio button unless it already is as wanted.
    void SetCheck(int id, bool on);
    void Key(int id, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Picks an item of a combo box by its text; an item the box does not have is a problem of
    // the step.
    void Choose(int id, const CString& item);
    // Picks a menu command by its labels, from the menu bar down.
    bool Menu(const std::vector<QString>& path);
    // Picks the command `commandId` from the menu bar by the labels its registered menu gives
    // it; a command that menu does not have is a problem of the step.
    bool MenuCommand(int commandId);
    // Picks an entry of the window's system menu by its label.
    bool SystemMenu(const QString& label);
    // Closes the window as its close box does (the main window ends the program so).
    void Close();
    void Ok() { Click(IDOK); }
    void Cancel() { Click(IDCANCEL); }

    CString Text(int id) const;
    bool Checked(int id) const;
    bool Enabled(int id) const;
    bool HasFocus(int id) const;
    QString ComboSelection(int id) const;
    std::vector<QString> Items(int id) const;              // list box or combo box items in display order
    std::vector<std::vector<QString>> Rows(int id) const;  // list view rows
    std::vector<QString> Headings(int id) const;

    // Message boxes.
    QString MessageText() const;
    int MessageIcon() const;  // QMessageBox::Icon
    QMessageBox* MessageBox() const;
    void Accept();

    fw::qt::DialogWindow* Dialog() const;

private:
    // The control's widget; a missing one is a problem of the step `step`.
    QWidget* Control(int id, const char* step) const;

    QPointer<QWidget> m_window;
    std::vector<std::string>* m_problems;
};

// The labels from the menu bar down to the command `commandId` in the menu `menuId` as
// registered with the framework; empty when that menu has no such command.
std::vector<QString> MenuPathOf(int menuId, int commandId);

using Script = std::function<void(Window&)>;

// The windows that open, in order: template id and what to do there.
using Windows = std::vector<std::pair<int, Script>>;

// While drivers are nested (a test fixture's, then one that RunDialog makes), the newest one
// alone takes the windows that open.
class Driver {
public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The next window to open must have this template id; the script then acts on it.
    Driver& Expect(int templateId, Script script);
    Driver& ExpectMessageBox(Script script) { return Expect(kMessageBox, std::move(script)); }

    // Scripts not yet used, and what went wrong (a window that no script expected, a window
    // of another template than expected, a script that left its window open).
    std::size_t Pending() const { return m_queue.size(); }
    const std::vector<std::string>& Problems() const { return m_problems; }
    int WindowsSeen() const { return m_seen; }
    // Every problem, then the scripts not used if any: empty when each window was expected and
    // each script used. What the test fixture, the fuzz targets and the benches check.
    std::vector<std::string> Unmatched() const;

    // Used by the event filter.
    void WindowShown(QWidget* window);

private:
    struct Step {
        int templateId;
        Script script;
    };
    std::deque<Step> m_queue;
    std::vector<std::string> m_problems;
    int m_seen = 0;
    Driver* m_outer;
    class Filter;
    Filter* m_filter;
};

}  // namespace harness
