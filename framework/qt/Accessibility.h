// What screen readers see of the dialogs (through the toolkit's AT-SPI bridge): names and
// descriptions from the template, and accessible objects for the controls whose widgets
// would otherwise show the wrong role.
#pragma once

#include "framework/ControlNames.h"

#include <QWidget>

class QMenuBar;

#include <vector>

namespace fw::qt {

// The names and descriptions of a template's controls, worked out on first use.
const std::vector<ControlNaming>& NamingOf(const DialogTemplate& t);

// Puts the framework's accessible objects before the toolkit's; call once after the toolkit
// exists.
void InstallAccessibility();

// Tells screen readers of the moves in a menu bar's menus that the toolkit leaves untold:
// back from a sub-menu that stays open, the item it hangs from; a menu opened from the one
// beside it, its own name before its first item. Call once the menus are made.
void FollowMenus(QMenuBar* menuBar);

}  // namespace fw::qt
