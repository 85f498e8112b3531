// The program's icons, by the resource ids its toolkit settings give them.
#pragma once

#include <QIcon>

namespace fw::qt {

// The icon of that id in every size the settings list; a null icon for an id they do not
// list. Made on first use.
QIcon IconOf(int id);

}  // namespace fw::qt
