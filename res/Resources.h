// Resource tables, one per subsystem, handed to the framework by Register().
#pragma once

#include "framework/Template.h"

#include <vector>

namespace res {

// Each family's ids are named in the header beside its dialog classes.
const std::vector<fw::DialogTemplate>& ShellDialogs();       // app/ShellIds.h
const std::vector<fw::DialogTemplate>& SqlDialogs();         // sql/SqlIds.h
const std::vector<fw::DialogTemplate>& ServerPageDialogs();  // serverpages/ServerPageIds.h
const std::vector<fw::DialogTemplate>& WebEffectDialogs();   // webeffects/WebEffectIds.h
// The four tables above, every template of the program.
const std::vector<const std::vector<fw::DialogTemplate>*>& AllDialogs();
const fw::MenuTemplate& MainMenu();
const std::vector<fw::StringEntry>& StringTable();

// Registers all of the above with the framework, once, at start-up; later calls do nothing.
void Register();

}  // namespace res
