/*
 * Keeps pointers to the registered tables and finds entries by scanning them in registration
 * order. Nothing is copied, so look-ups return pointers into the callers' own tables.
 */
#include "framework/Template.h"

namespace fw {

namespace {

struct Registered {
    std::vector<const std::vector<DialogTemplate>*> dialogs;
    std::vector<const MenuTemplate*> menus;
    std::vector<const std::vector<StringEntry>*> strings;
};

// The local static is built on first use, so registering during another file's static
// initialisation also works.
Registered& Tables()
{
    static Registered tables;
    return tables;
}

}  // namespace

void RegisterDialogTemplates(const std::vector<DialogTemplate>& templates) { Tables().dialogs.push_back(&templates); }

void RegisterMenu(const MenuTemplate& menu) { Tables().menus.push_back(&menu); }

void RegisterStrings(const std::vector<StringEntry>& strings) { Tables().strings.push_back(&strings); }

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const auto* list : Tables().dialogs)
        for (const DialogTemplate& t : *list)
            if (t.id == id)
                return &t;
    return nullptr;
}

const MenuTemplate* FindMenuTemplate(int id)
{
    for (const MenuTemplate* menu : Tables().menus)
        if (menu->id == id)
            return menu;
    return nullptr;
}

// Returns a pointer to the view rather than the view, which keeps an absent id (nullptr) distinct
// from an empty text.
const std::string_view* FindStringResource(unsigned id)
{
    for (const auto* list : Tables().strings)
        for (const StringEntry& e : *list)
            if (e.id == id)
                return &e.text;
    return nullptr;
}

}  // namespace fw
