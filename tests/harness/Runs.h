// Runs a dialog, or the main window through its menu, with scripts for the windows that
// open; reports through GoogleTest any window no script expected and any script left over.
#pragma once

#include "tests/harness/Driver.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

class CDialog;

namespace harness {

// Runs `dlg` with its window and any nested ones taking the scripts in turn; returns
// DoModal's result.
int RunDialog(CDialog& dlg, Windows windows);

// One menu command of the main window and the windows it opens (its dialog, then nested
// builders).
struct Command {
    Command(std::vector<QString> path, Windows opened) : menu(std::move(path)), windows(std::move(opened)) {}
    Command(std::vector<QString> path, int templateId, Script script) : menu(std::move(path))
    {
        windows.emplace_back(templateId, std::move(script));
    }

    std::vector<QString> menu;
    Windows windows;
};

// After each command: the output text and what the output pane shows.
struct Session {
    std::vector<std::string> output;
    std::vector<std::string> shown;
};

// Runs the main window, picks the commands one after the other and ends it with Esc.
Session RunSession(std::vector<Command> commands);

// Runs one command; returns the output text, checking that the pane shows it.
std::string RunOne(Command command);

}  // namespace harness
