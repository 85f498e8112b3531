// What screen readers see of the dialogs (through the toolkit's AT-SPI bridge): names and
// descriptions from the template, and accessible objects for the controls whose widgets
// would otherwise show the wrong role.
#pragma once

#include "framework/ControlNames.h"

#include <QWidget>

#include <vector>

namespace fw::qt {

// The names and descriptions of a template's controls, worked out on first use.
const std::vector<ControlNaming>& NamingOf(const DialogTemplate& t);

// Puts the framework's accessible objects before the toolkit's; call once after the toolkit
// exists.
void InstallAccessibility();

// A status told to screen readers as a notification appearing: a widget of no size that
// shows nothing.
class StatusNotice : public QWidget {
public:
    explicit StatusNotice(QWidget* parent);
    void Tell(const QString& text);
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

// Tells the reader that the focus is on item `index` of a menu or a menu bar.
void TellMenuFocus(QWidget* menu, int index);

// A pop-up menu opened from the menu bar: the reader hears the menu's name before the item
// the toolkit makes current in it. The reader drops a focus change that a newer one follows
// at once, so the item's is held back until the name has been taken.
void TellMenuOpened(QWidget* menuBar, int index, QWidget* popup);

}  // namespace fw::qt
