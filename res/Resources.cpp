// The program's resource tables: lookup over the dialog templates of every subsystem,
// the menu and the string table.
#include "res/Resources.h"

namespace fw {

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const auto* list : {&res::ShellDialogs(), &res::SqlDialogs(), &res::ServerPageDialogs(),
                             &res::WebEffectDialogs()}) {
        for (const DialogTemplate& t : *list)
            if (t.id == id)
                return &t;
    }
    return nullptr;
}

const MenuTemplate* FindMenuTemplate(int id)
{
    const MenuTemplate& menu = res::MainMenu();
    return menu.id == id ? &menu : nullptr;
}

const std::string_view* FindStringResource(unsigned id)
{
    for (const StringEntry& e : res::StringTable())
        if (e.id == id)
            return &e.text;
    return nullptr;
}

}  // namespace fw
