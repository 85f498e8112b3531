// Resource tables, one per subsystem; looked up through fw::FindDialogTemplate and friends.
#pragma once

#include "framework/Template.h"

#include <vector>

namespace res {

// Each family's ids are named in the header beside its dialog classes.
const std::vector<fw::DialogTemplate>& ShellDialogs();       // app/ShellIds.h
const std::vector<fw::DialogTemplate>& SqlDialogs();         // sql/SqlIds.h
const std::vector<fw::DialogTemplate>& ServerPageDialogs();  // serverpages/ServerPageIds.h
const std::vector<fw::DialogTemplate>& WebEffectDialogs();   // webeffects/WebEffectIds.h
const fw::MenuTemplate& MainMenu();
const std::vector<fw::StringEntry>& StringTable();

}  // namespace res
