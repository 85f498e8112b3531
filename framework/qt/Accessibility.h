// What screen readers see of the dialogs (through the toolkit's AT-SPI bridge): names and
// descriptions from the template, and accessible objects for the controls whose widgets
// would otherwise show the wrong role.
#pragma once

#include "framework/ControlNames.h"

#include <vector>

namespace fw::qt {

// The names and descriptions of a template's controls, worked out on first use.
const std::vector<ControlNaming>& NamingOf(const DialogTemplate& t);

// Puts the framework's accessible objects before the toolkit's; call once after the toolkit
// exists.
void InstallAccessibility();

}  // namespace fw::qt
