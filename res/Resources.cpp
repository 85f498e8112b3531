// Hands every subsystem's templates, the menu and the string table to the framework.
#include "res/Resources.h"

namespace res {

const std::vector<const std::vector<fw::DialogTemplate>*>& AllDialogs()
{
    static const std::vector<const std::vector<fw::DialogTemplate>*> all = {
        &ShellDialogs(), &SqlDialogs(), &ServerPageDialogs(), &WebEffectDialogs()};
    return all;
}

void Register()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const auto* templates : AllDialogs())
        fw::RegisterDialogTemplates(*templates);
    fw::RegisterMenu(MainMenu());
    fw::RegisterStrings(StringTable());
}

}  // namespace res
