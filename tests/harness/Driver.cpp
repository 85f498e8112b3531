/*
 * Plays scripts on Qt windows by sending them clicks, keys and text, and keeps a list of what did
 * not go as expected. While a Driver lives, its filter on the application sees windows being shown
 * and passes each dialog or message box, once the event loop runs, to WindowShown, which takes the
 * front script off the queue and runs it on a Window. Window looks controls up by id and writes a
 * missing one to the driver's problem list. A script may open further windows, so WindowShown can
 * run again inside itself. The QApplication has to exist before the first Driver.
 */
#include "tests/harness/Driver.h"

#include "framework/Template.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/Encoding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace harness {

using fw::qt::FromQString;
using fw::qt::ToQString;

// ---- menus ------------------------------------------------------------------------------

namespace {

// Appends to `path` the labels down to the command and says whether it was found.
bool FindCommand(const std::vector<fw::MenuItem>& items, int commandId, std::vector<QString>& path)
{
    for (const fw::MenuItem& item : items) {
        path.push_back(QString::fromUtf8(item.label.data(), static_cast<qsizetype>(item.label.size())));
        // An item with children is only searched, its own id is not compared. A failed branch
        // takes its label off again, so the path holds just the way down to the current item.
        if (item.children.empty() ? item.id == commandId : FindCommand(item.children, commandId, path))
            return true;
        path.pop_back();
    }
    return false;
}

}  // namespace

std::vector<QString> MenuPathOf(int menuId, int commandId)
{
    std::vector<QString> path;
    const fw::MenuTemplate* menu = menuId ? fw::FindMenuTemplate(menuId) : nullptr;
    // Command 0 is refused, as it would match the first childless item whose id is 0.
    if (!menu || commandId == 0 || !FindCommand(menu->items, commandId, path))
        return {};
    return path;
}

// ---- Window -----------------------------------------------------------------------------

fw::qt::DialogWindow* Window::Dialog() const
{
    return dynamic_cast<fw::qt::DialogWindow*>(m_window.data());
}

int Window::TemplateId() const
{
    if (auto* d = Dialog())
        return d->Template().id;
    // Anything that is not a DialogWindow counts as a message box here, a window already destroyed
    // included.
    return kMessageBox;
}

QString Window::Caption() const
{
    return m_window ? m_window->windowTitle() : QString();
}

QWidget* Window::Widget(int id) const
{
    auto* d = Dialog();
    return d ? d->ControlWidget(id) : nullptr;
}

QWidget* Window::Control(int id, const char* step) const
{
    QWidget* w = Widget(id);
    if (!w && m_problems)
        m_problems->push_back(std::string(step) + ": window " + std::to_string(TemplateId()) + " has no control " +
                              std::to_string(id));
    return w;
}

// Only line edits and plain text edits take the text; another kind of control just gets the focus.
void Window::Type(int id, const CString& text)
{
    QWidget* w = Control(id, "Type");
    if (!w)
        return;
    w->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        // Inserting over the selection goes through the field's validator as typing does, which
        // setText skips. With empty text, the old text is just deleted.
        line->selectAll();
        line->insert(ToQString(text));
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
        multi->selectAll();
        multi->insertPlainText(ToQString(text));
    }
}

void Window::Click(int id)
{
    QWidget* w = Control(id, "Click");
    if (!w)
        return;
    // Check boxes and radio buttons take the click on their box at the left.
    const bool boxed = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    const QPoint at = boxed ? QPoint(6, w->height() / 2) : w->rect().center();
    // If the click opens a modal dialog, this returns only when that dialog has ended; its script
    // runs meanwhile.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

void Window::Key(int id, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* w = id ? Control(id, "Key") : m_window.data();
    if (w)
        QTest::keyClick(w, static_cast<Qt::Key>(key), modifiers);
}

void Window::Choose(int id, const CString& item)
{
    if (auto* combo = qobject_cast<QComboBox*>(Control(id, "Choose"))) {
        const int index = combo->findText(ToQString(item), Qt::MatchExactly);
        if (index < 0 && m_problems) {
            m_problems->push_back("Choose: combo box " + std::to_string(id) + " of window " + std::to_string(TemplateId()) +
                                  " has no item \"" + item.str() + "\"");
            return;
        }
        // setCurrentIndex emits no activated, which Qt sends for a user's choice, so it is emitted
        // by hand. An index of -1 gets here when there is no problem list; it clears the selection
        // and is not announced.
        combo->setCurrentIndex(index);
        if (index >= 0)
            emit combo->activated(index);
    }
}

void Window::Close()
{
    if (m_window)
        m_window->close();
}

// Follows one label per level: for a path of three, the first two must have a submenu and the
// third must not. A disabled entry on the way also gives false. If two entries of a level share a
// label, the last one counts.
bool Window::Menu(const std::vector<QString>& path)
{
    auto* d = Dialog();
    if (!d || !d->MenuBar() || path.empty())
        return false;
    QList<QAction*> actions = d->MenuBar()->actions();
    for (std::size_t i = 0; i < path.size(); ++i) {
        QAction* found = nullptr;
        for (QAction* a : actions)
            if (a->text() == path[i])
                found = a;
        if (!found || !found->isEnabled())
            return false;
        if (i + 1 == path.size()) {
            if (found->menu())
                return false;
            found->trigger();
            return true;
        }
        if (!found->menu())
            return false;
        actions = found->menu()->actions();
    }
    return false;
}

// A command that is in the menu but disabled returns false without a problem on the list, so
// callers have to check the result.
bool Window::MenuCommand(int commandId)
{
    auto* d = Dialog();
    const int menuId = d ? d->Template().menuId : 0;
    const std::vector<QString> path = MenuPathOf(menuId, commandId);
    if (path.empty()) {
        if (m_problems)
            m_problems->push_back("MenuCommand: the menu " + std::to_string(menuId) + " of window " +
                                  std::to_string(TemplateId()) + " has no command " + std::to_string(commandId));
        return false;
    }
    return Menu(path);
}

bool Window::SystemMenu(const QString& label)
{
    auto* d = Dialog();
    if (!d)
        return false;
    for (QAction* a : d->SystemMenu()->actions())
        if (a->text() == label) {
            a->trigger();
            return true;
        }
    return false;
}

CString Window::Text(int id) const
{
    if (!Control(id, "Text"))
        return {};
    if (auto* d = Dialog())
        if (fw::ControlPeer* c = d->Control(id))
            return c->GetText();
    return {};
}

bool Window::Checked(int id) const
{
    auto* b = qobject_cast<QAbstractButton*>(Control(id, "Checked"));
    return b && b->isChecked();
}

void Window::SetCheck(int id, bool on)
{
    // Without this check a missing control would read as unticked and, with on true, be reported
    // again by Click.
    if (!Control(id, "SetCheck"))
        return;
    if (Checked(id) != on)
        Click(id);
}

bool Window::Enabled(int id) const
{
    QWidget* w = Control(id, "Enabled");
    return w && w->isEnabled();
}

bool Window::HasFocus(int id) const
{
    QWidget* w = Control(id, "HasFocus");
    // The window's own focus widget is compared, so the answer does not depend on the window being
    // active.
    return w && m_window && m_window->focusWidget() == w;
}

QString Window::ComboSelection(int id) const
{
    auto* combo = qobject_cast<QComboBox*>(Control(id, "ComboSelection"));
    // An editable box can show text with no item selected; the index check turns that into an
    // empty result.
    return combo && combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

std::vector<QString> Window::Items(int id) const
{
    std::vector<QString> items;
    QWidget* w = Control(id, "Items");
    if (auto* list = qobject_cast<QAbstractItemView*>(w))
        for (int i = 0; i < list->model()->rowCount(); ++i)
            items.push_back(list->model()->index(i, 0).data().toString());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(combo->itemText(i));
    return items;
}

std::vector<std::vector<QString>> Window::Rows(int id) const
{
    std::vector<std::vector<QString>> rows;
    if (auto* view = qobject_cast<QAbstractItemView*>(Control(id, "Rows"))) {
        QAbstractItemModel* m = view->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            std::vector<QString> row;
            for (int c = 0; c < m->columnCount(); ++c)
                row.push_back(m->index(r, c).data().toString());
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<QString> Window::Headings(int id) const
{
    std::vector<QString> headings;
    if (auto* view = qobject_cast<QAbstractItemView*>(Control(id, "Headings"))) {
        QAbstractItemModel* m = view->model();
        for (int c = 0; c < m->columnCount(); ++c)
            headings.push_back(m->headerData(c, Qt::Horizontal).toString());
    }
    return headings;
}

QString Window::MessageText() const
{
    auto* box = qobject_cast<QMessageBox*>(m_window.data());
    return box ? box->text() : QString();
}

QMessageBox* Window::MessageBox() const
{
    return qobject_cast<QMessageBox*>(m_window.data());
}

int Window::MessageIcon() const
{
    auto* box = qobject_cast<QMessageBox*>(m_window.data());
    return box ? static_cast<int>(box->icon()) : -1;
}

void Window::Accept()
{
    if (auto* box = qobject_cast<QMessageBox*>(m_window.data())) {
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->accept();
    }
}

// ---- Driver -----------------------------------------------------------------------------

namespace {
Driver* g_newest = nullptr;  // the driver that takes the windows now
}  // namespace

class Driver::Filter : public QObject {
public:
    explicit Filter(Driver& driver) : m_driver(driver) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Nested drivers all have their filters installed, so the outer ones must ignore the
        // window here.
        if (e->type() == QEvent::Show && g_newest == &m_driver) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow() && (dynamic_cast<fw::qt::DialogWindow*>(w) || qobject_cast<QMessageBox*>(w))) {
                // The window can be gone before the timer fires; the pointer is then null. With
                // the filter as context, the call is dropped if the driver goes first.
                QPointer<QWidget> window(w);
                // Act once the window's modal loop runs.
                QTimer::singleShot(0, this, [this, window] {
                    if (window && window->isVisible())
                        m_driver.WindowShown(window);
                });
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    Driver& m_driver;
};

namespace {

// Ends the window's modal loop so the code that opened it goes on and the test does not hang.
void CloseWindow(QWidget* w)
{
    if (auto* box = qobject_cast<QMessageBox*>(w))
        box->accept();
    else if (auto* d = dynamic_cast<fw::qt::DialogWindow*>(w))
        d->End(IDCANCEL);
}

}  // namespace

// m_outer makes the drivers a stack, so they must be destroyed in reverse order of creation.
Driver::Driver() : m_outer(g_newest), m_filter(new Filter(*this))
{
    g_newest = this;
    qApp->installEventFilter(m_filter);
}

Driver::~Driver()
{
    g_newest = m_outer;
    qApp->removeEventFilter(m_filter);
    delete m_filter;
}

Driver& Driver::Expect(int templateId, Script script)
{
    m_queue.push_back({templateId, std::move(script)});
    return *this;
}

std::vector<std::string> Driver::Unmatched() const
{
    std::vector<std::string> all = m_problems;
    // Leftovers give one line whatever their number: with two left, the first for a message box,
    // it reads "2 scripts not used, the first for window 0".
    if (!m_queue.empty())
        all.push_back(std::to_string(m_queue.size()) + " scripts not used, the first for window " +
                      std::to_string(m_queue.front().templateId));
    return all;
}

void Driver::WindowShown(QWidget* w)
{
    ++m_seen;
    Window window(w, &m_problems);
    if (m_queue.empty()) {
        m_problems.push_back("no script for window " + std::to_string(window.TemplateId()) + " \"" +
                             window.Caption().toStdString() + "\"");
        CloseWindow(w);
        return;
    }
    // The step leaves the queue before its script runs: a nested window comes back into this
    // method during the script and must find its own step at the front.
    Step step = std::move(m_queue.front());
    m_queue.pop_front();
    // A mismatch uses the step up, so one unexpected window also costs the script it met.
    if (step.templateId != kAnyWindow && step.templateId != window.TemplateId()) {
        m_problems.push_back("expected window " + std::to_string(step.templateId) + ", got " +
                             std::to_string(window.TemplateId()));
        CloseWindow(w);
        return;
    }
    // The script normally closes the window, which may also destroy it, so w is not used after the
    // script.
    QPointer<QWidget> guard(w);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w, 1000))
        m_problems.push_back("window " + std::to_string(window.TemplateId()) + " did not become active");
    step.script(window);
    if (guard && guard->isVisible()) {
        m_problems.push_back("script left window " + std::to_string(step.templateId) + " open");
        CloseWindow(guard);
    }
}

}  // namespace harness
