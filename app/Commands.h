// The main window's commands and its menu: one entry per menu command, its id and what it
// does. The window's dispatch is built from this table, and a test holds it and the menu to
// each other.
#pragma once

#include "framework/CString.h"
#include "framework/Template.h"

#include <functional>
#include <optional>
#include <vector>

// What a command gives the output pane: its text, or nothing when its dialog was cancelled.
using CommandText = std::optional<CString>;

struct CommandEntry {
    int id;
    std::function<CommandText()> run;
};

const std::vector<CommandEntry>& Commands();

// The main window's menu; each command in it has its entry in Commands().
const fw::MenuTemplate& MainMenu();
