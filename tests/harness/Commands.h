// The builders' menu commands as a user runs them: picks the command from the main window's
// menu, fills the dialogs that open (nested SELECT builders included) and returns the text the
// copy button would copy.
#pragma once

#include "tests/harness/Steps.h"

#include <string>
#include <vector>

namespace steps {

// Runs the main window, picks the command `commandId` (shell_ids::cmd) from its menu, hands
// each window that opens to the next entry of `windows`, and returns the main window's output
// text.
std::string FromMenu(int commandId, Windows windows);

std::string Select(const Query& q);
std::string Insert(const std::string& table, const std::vector<Value>& values);
std::string Update(const std::string& table, const std::vector<Value>& sets, const std::vector<Where>& conditions);
std::string Delete(const std::string& table, const std::vector<Where>& conditions);

std::string CreateDatabase(const std::string& name);
std::string CreateTable(const std::string& table, const std::vector<TableColumn>& columns);
// The view's SQL either typed (`typed`) or made with "生成SQL语句" (`built`).
std::string CreateView(const std::string& name, const std::string& typed, bool checkOption);
std::string CreateView(const std::string& name, const Query& built, bool checkOption);

}  // namespace steps
