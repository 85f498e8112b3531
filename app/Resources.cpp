// Hands every subsystem's templates, the menu and the string table to the framework.
#include "app/Resources.h"

#include "app/Commands.h"
#include "app/ShellResources.h"
#include "serverpages/ServerPageTemplates.h"
#include "sql/SqlTemplates.h"
#include "webeffects/WebEffectTemplates.h"

namespace resources {

const std::vector<const std::vector<fw::DialogTemplate>*>& AllDialogs()
{
    // Holds the tables' addresses, not copies, so each function must return a table that lives as
    // long as the program.
    static const std::vector<const std::vector<fw::DialogTemplate>*> all = {
        &ShellTemplates(), &SqlTemplates(), &ServerPageTemplates(), &WebEffectTemplates()};
    return all;
}

void Register()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a call made during registration returns at once too. The flag
    // has no lock: call this from one thread.
    registered = true;
    for (const auto* templates : AllDialogs())
        fw::RegisterDialogTemplates(*templates);
    fw::RegisterMenu(MainMenu());
    fw::RegisterStrings(StringTable());
    fw::RegisterStrings(SqlStrings());
    fw::RegisterStrings(ServerPageStrings());
}

}  // namespace resources
