// Runs a dialog, or the main window through its menu, with scripts for the windows that
// open; reports through GoogleTest any window no script expected and any script left over.
#pragma once

#include "tests/harness/Driver.h"

#include <string>
#include <utility>
#include <vector>

class CDialog;

namespace harness {

// Runs `dlg` with its window and any nested ones taking the scripts in turn; returns
// DoModal's result.
int RunDialog(CDialog& dlg, Windows windows);

// One menu command of the main window, named by its id (shell_ids::cmd), and the windows it
// opens (its dialog, then nested builders).
struct Command {
    Command(int commandId, Windows opened) : id(commandId), windows(std::move(opened)) {}
    Command(int commandId, int templateId, Script script) : id(commandId)
    {
        windows.emplace_back(templateId, std::move(script));
    }

    int id;
    Windows windows;
};

// After each command: the output text and what the output pane shows.
struct Session {
    std::vector<std::string> output;
    std::vector<std::string> shown;
};

// Runs the main window, picks the commands one after the other from its menu and closes it.
Session RunSession(std::vector<Command> commands);

// Runs one command; returns the output text, checking that the pane shows it.
std::string RunOne(Command command);

}  // namespace harness
