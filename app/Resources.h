// Every table of the program, handed to the framework by Register().
#pragma once

#include "framework/Template.h"

#include <vector>

namespace resources {

// The dialog templates of the shell (app/ShellResources.h), the SQL builders
// (sql/SqlTemplates.h), the server pages (serverpages/ServerPageTemplates.h) and the page
// snippets (webeffects/WebEffectTemplates.h): every template of the program.
const std::vector<const std::vector<fw::DialogTemplate>*>& AllDialogs();

// Registers the templates above, the main menu (app/Commands.h) and the string table with
// the framework, once, at start-up; later calls do nothing.
void Register();

}  // namespace resources
