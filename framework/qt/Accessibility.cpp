#include "framework/qt/Accessibility.h"

#include "framework/qt/Controls.h"
#include "framework/qt/DialogWindow.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>

#include <map>
#include <mutex>

namespace fw::qt {

const std::vector<ControlNaming>& NamingOf(const DialogTemplate& t)
{
    // Templates live as long as the program; each is worked out once.
    static std::map<const DialogTemplate*, std::vector<ControlNaming>> cache;
    auto it = cache.find(&t);
    if (it == cache.end())
        it = cache.emplace(&t, NameControls(t)).first;
    return it->second;
}

namespace {

// A radio button of a template's group. The toolkit's button object calls a checkable
// button that is not auto-exclusive a check box; the group's exclusivity comes from the
// template here.
class RadioAccessible : public QAccessibleWidget {
public:
    explicit RadioAccessible(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = QString::fromStdString(ReadableText(Button()->text().toStdString()));
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && Button()->isEnabled())
            Button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

// One item of a list box.
class ListItemAccessible : public QAccessibleInterface {
public:
    ListItemAccessible(ListBoxView* view, int row) : m_view(view), m_row(row) {}

    bool isValid() const override { return m_view && m_row < m_view->model()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return Index().data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_view->visualRect(Index());
        return QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = m_view->selectionModel()->isSelected(Index());
        s.focused = s.selected && m_view->hasFocus() && m_view->currentIndex().row() == m_row;
        const QRect shown = m_view->viewport()->rect();
        s.invisible = !shown.intersects(m_view->visualRect(Index()));
        s.offscreen = s.invisible;
        if (!m_view->isEnabled())
            s.disabled = true;
        return s;
    }

    int Row() const { return m_row; }

private:
    QModelIndex Index() const { return m_view->model()->index(m_row, 0); }

    QPointer<ListBoxView> m_view;
    int m_row;
};

// A list box: the list role and its items as children (the widget is a one-column table).
class ListBoxAccessible : public QAccessibleWidget {
public:
    explicit ListBoxAccessible(ListBoxView* view) : QAccessibleWidget(view, QAccessible::List)
    {
        // Rows move when one is inserted: the item objects handed out are dropped.
        QAbstractItemModel* model = view->model();
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            m_connections << QObject::connect(model, signal, view, [this] { DropItems(); });
        m_connections << QObject::connect(model, &QAbstractItemModel::modelReset, view, [this] { DropItems(); });
    }

    ~ListBoxAccessible() override
    {
        for (const QMetaObject::Connection& c : m_connections)
            QObject::disconnect(c);
        DropItems();
    }

    int childCount() const override { return View() ? View()->model()->rowCount() : 0; }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (auto it = m_items.find(index); it != m_items.end())
            if (QAccessibleInterface* iface = QAccessible::accessibleInterface(*it))
                return iface;
        auto* item = new ListItemAccessible(View(), index);
        m_items.insert(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && child->role() == QAccessible::ListItem && child->parent() == this)
            return static_cast<const ListItemAccessible*>(child)->Row();
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!View())
            return nullptr;
        const QPoint local = View()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = View()->indexAt(local);
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        if (!View() || !View()->hasFocus() || !View()->currentIndex().isValid())
            return nullptr;
        return child(View()->currentIndex().row());
    }

private:
    ListBoxView* View() const { return static_cast<ListBoxView*>(widget()); }

    void DropItems() const
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
        m_items.clear();
    }

    mutable QHash<int, QAccessible::Id> m_items;
    QList<QMetaObject::Connection> m_connections;
};

// An up-down control: a spin button whose value is its position.
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDownArrows* arrows) : QAccessibleWidget(arrows, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(Control()->GetPos32());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return Control()->GetPos32(); }
    void setCurrentValue(const QVariant& value) override { Control()->SetPos32(value.toInt()); }
    QVariant maximumValue() const override
    {
        int lower = 0, upper = 0;
        Control()->GetRange32(lower, upper);
        return std::max(lower, upper);
    }
    QVariant minimumValue() const override
    {
        int lower = 0, upper = 0;
        Control()->GetRange32(lower, upper);
        return std::min(lower, upper);
    }
    QVariant minimumStepSize() const override { return 1; }

private:
    UpDownControl* Control() const { return static_cast<UpDownArrows*>(widget())->Control(); }
};

// A combo box named by its label. On this platform the toolkit's object names a combo box
// by its current text and leaves the label to a relation; here the name is the label's and
// the current text is the value.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == Combo()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Combo()->currentText();
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = Combo()->currentText();
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Combo()->view()->isVisible();
        s.editable = Combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (Combo()->view()->isVisible())
                Combo()->hidePopup();
            else
                Combo()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // The main window is the program's frame; the other windows are its dialogs.
    if (className == QLatin1String("QDialog"))
        if (auto* window = dynamic_cast<DialogWindow*>(object); window && window->Template().appWindow)
            return new QAccessibleWidget(window, QAccessible::Window);
    if (className == QLatin1String("QComboBox"))
        if (auto* combo = qobject_cast<QComboBox*>(object); combo && combo->property("controlId").isValid())
            return new ComboAccessible(combo);
    if (className == QLatin1String("QRadioButton"))
        if (auto* radio = qobject_cast<QRadioButton*>(object))
            return new RadioAccessible(radio);
    if (className == QLatin1String("QTableView"))
        if (auto* list = dynamic_cast<ListBoxView*>(object))
            return new ListBoxAccessible(list);
    if (className == QLatin1String("QWidget"))
        if (auto* arrows = dynamic_cast<UpDownArrows*>(object))
            return new UpDownAccessible(arrows);
    return nullptr;
}

}  // namespace

void InstallAccessibility()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&Factory); });
}

}  // namespace fw::qt
