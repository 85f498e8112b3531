#include "framework/qt/ComboControls.h"

#include "framework/qt/AccessibilityCore.h"
#include "framework/qt/Encoding.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace fw::qt {

ComboBoxControl::ComboBoxControl(const ControlTemplate& t, QWidget* parent)
    : ControlBase(t, new QComboBox(parent)), m_combo(static_cast<QComboBox*>(m_widget.data()))
{
    m_combo->setEditable(!(t.style & kDropDownList));
    m_combo->setCurrentIndex(-1);
}

int ComboBoxControl::AddString(const CString& s)
{
    const QString text = ToQString(s);
    int at = m_combo->count();
    if (m_template.style & kSorted) {
        // After the items that do not sort after the text, found by halving.
        int low = 0;
        while (low < at) {
            const int mid = low + (at - low) / 2;
            if (SortsBefore(text, m_combo->itemText(mid)))
                at = mid;
            else
                low = mid + 1;
        }
    }
    const int keep = m_combo->currentIndex();
    m_combo->insertItem(at, text);
    // Inserting never selects anything: keep the current item (or none) as it was.
    m_combo->setCurrentIndex(keep < 0 ? -1 : (keep >= at ? keep + 1 : keep));
    return at;
}

int ComboBoxControl::GetCount() const
{
    return m_combo->count();
}

CString ComboBoxControl::GetItem(int i) const
{
    if (i < 0 || i >= m_combo->count())
        return {};
    return FromQString(m_combo->itemText(i));
}

int ComboBoxControl::GetCurSel() const
{
    return m_combo->currentIndex();
}

int ComboBoxControl::SetCurSel(int i)
{
    if (i < -1 || i >= m_combo->count())
        i = -1;
    m_combo->setCurrentIndex(i);
    return i;
}

int ComboBoxControl::SelectString(const CString& s)
{
    const QString text = ToQString(s);
    int found = -1;
    for (int i = 0; i < m_combo->count() && found < 0; ++i)
        if (m_combo->itemText(i) == text)
            found = i;
    for (int i = 0; i < m_combo->count() && found < 0; ++i)
        if (m_combo->itemText(i).startsWith(text, Qt::CaseInsensitive))
            found = i;
    if (found >= 0)
        m_combo->setCurrentIndex(found);
    return found;
}

CString ComboBoxControl::GetText() const
{
    return FromQString(m_combo->currentText());
}

namespace {

// A combo box named by its label. On this platform the toolkit's object names a combo box
// by its current text and leaves the label to a relation; here the name is the label's and
// the current text is the value, also as the object's text, which is where screen readers
// look for a combo box's value. A new value chosen with the keys while the list is closed
// is told as the focus reaching the chosen item: readers pass over a combo box's changes.
class ComboAccessible : public QAccessibleWidget, public ShownTextInterface {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
        m_changed = QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this](int row) { Chosen(row); });
    }
    ~ComboAccessible() override { QObject::disconnect(m_changed); }
    using ShownTextInterface::text;  // the text between two offsets, beside the widget's texts

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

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

protected:
    QString Shown() const override { return Combo()->currentText(); }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }

    void Chosen(int row)
    {
        // An open list tells its own current item.
        if (row < 0 || !Combo()->hasFocus() || Combo()->view()->isVisible())
            return;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Combo()->view());
        QAccessibleInterface* item = list ? list->child(row) : nullptr;
        if (!item)
            return;
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }

    QMetaObject::Connection m_changed;
};

}  // namespace

QAccessibleInterface* NewComboAccessible(QComboBox* combo)
{
    return new ComboAccessible(combo);
}

}  // namespace fw::qt
