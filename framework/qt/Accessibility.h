// What screen readers see of the program, through the toolkit's AT-SPI bridge: the accessible
// objects of each kind of control (made beside the control, in its file), of the main window
// and of the status notice, chosen here; and every event on its way (AccessibilityCore.h).
#pragma once

namespace fw::qt {

// Puts the framework's accessible objects before the toolkit's, and its event filter before
// the bridge; call once after the toolkit exists.
void InstallAccessibility();

}  // namespace fw::qt
