// Hands every subsystem's templates, the menu and the string table to the framework.
#include "res/Resources.h"

namespace res {

void Register()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    fw::RegisterDialogTemplates(ShellDialogs());
    fw::RegisterDialogTemplates(SqlDialogs());
    fw::RegisterDialogTemplates(ServerPageDialogs());
    fw::RegisterDialogTemplates(WebEffectDialogs());
    fw::RegisterMenu(MainMenu());
    fw::RegisterStrings(StringTable());
}

}  // namespace res
