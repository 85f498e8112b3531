// The main window's commands: one record each, its label, its place in the menu, its id, the
// template of the dialog it opens and what it runs. The menu, the window's dispatch and the
// tests' lookups all come from these records.
#pragma once

#include "framework/CString.h"
#include "framework/Template.h"

#include <functional>
#include <optional>
#include <vector>

// What a command gives the output pane: its text, or nothing when its dialog was cancelled.
using CommandText = std::optional<CString>;

// A pop-up of the main window's menu, inside `parent` (none: on the menu bar).
struct MenuPlace {
    const char* label;
    const MenuPlace* parent = nullptr;
};

// What a command runs: the dialog of `templateId`, or a fixed script (`templateId` 0).
struct CommandAction {
    int templateId;
    std::function<CommandText()> run;
};

struct CommandRecord {
    const char* label;
    const MenuPlace* place;
    int id;  // shell_ids::cmd
    CommandAction action;
    bool afterSeparator = false;  // a separator stands before it in its pop-up
};

// Every command, in the order of the menu.
const std::vector<CommandRecord>& Commands();

// The record of the command `id`; nullptr when there is none.
const CommandRecord* FindCommand(int id);

// The template of the dialog that the command `id` opens; 0 for a fixed script or an unknown id.
int TemplateOf(int commandId);

// The main window's menu: every command of Commands() at its place, then Exit last in 文件.
const fw::MenuTemplate& MainMenu();
