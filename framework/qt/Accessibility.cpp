#include "framework/qt/Accessibility.h"

#include "framework/qt/AccessibilityCore.h"
#include "framework/qt/ButtonControls.h"
#include "framework/qt/ComboControls.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/EditControls.h"
#include "framework/qt/ListControls.h"
#include "framework/qt/StatusNotice.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <mutex>

namespace fw::qt {

namespace {

// A status notice: a notification, named by its text.
class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(StatusNotice* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<StatusNotice*>(widget())->Text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // The main window is the program's frame; the other windows are its dialogs.
    if (className == QLatin1String("QDialog"))
        if (auto* window = dynamic_cast<DialogWindow*>(object); window && window->Template().appWindow)
            return new QAccessibleWidget(window, QAccessible::Window);
    if (className == QLatin1String("QComboBox"))
        if (auto* combo = qobject_cast<QComboBox*>(object); combo && DialogWindow::NamedAsControl(combo))
            return NewComboAccessible(combo);
    if (className == QLatin1String("QRadioButton"))
        if (auto* radio = qobject_cast<QRadioButton*>(object))
            return NewRadioAccessible(radio);
    if (className == QLatin1String("QAbstractItemView")) {
        if (auto* list = dynamic_cast<ListBoxView*>(object))
            return NewListBoxAccessible(list);
        if (auto* report = dynamic_cast<ReportView*>(object))
            return NewReportAccessible(report);
    }
    if (className == QLatin1String("QWidget"))
        if (auto* notice = dynamic_cast<StatusNotice*>(object))
            return new NoticeAccessible(notice);
    // Asked for while the edit is being made, before it carries its control id.
    if (className == QLatin1String("QLineEdit"))
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            return NewLineEditAccessible(edit);
    return nullptr;
}

}  // namespace

void InstallAccessibility()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QAccessible::installFactory(&Factory);
        FilterAccessibilityEvents();
    });
}

}  // namespace fw::qt
