// The shell's templates (the About box and the main window) and the string table; their ids
// are in app/ShellIds.h. The main window's menu is beside the command table (app/Commands.h).
#pragma once

#include "framework/Template.h"

#include <vector>

const std::vector<fw::DialogTemplate>& ShellTemplates();
const std::vector<fw::StringEntry>& StringTable();
