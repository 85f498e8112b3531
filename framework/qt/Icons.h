// The program icon (resource 128), in the sizes the resources carry.
#pragma once

#include <QIcon>

namespace fw::qt {

QIcon ProgramIcon();

}  // namespace fw::qt
