/*
 * Runs a single menu command of the main window and returns the text it leaves in the output. Each
 * builder function turns its arguments into a queue of window scripts, the command's own dialog
 * first and the nested SELECT builders after it in the order they open, and FromMenu plays that
 * queue in a session with one command. The scripts hold copies of the arguments.
 */
#include "tests/harness/Commands.h"

#include "app/ShellIds.h"
#include "sql/SqlIds.h"
#include "tests/harness/Runs.h"

#include <utility>

namespace steps {

namespace cmd = shell_ids::cmd;

std::string FromMenu(int commandId, Windows windows)
{
    // One command gives one output, so it is at index 0; at throws if the main window's script
    // never ran.
    return harness::RunSession({{commandId, std::move(windows)}}).output.at(0);
}

std::string Select(const Query& q)
{
    Windows windows;
    AppendSelect(q, windows);
    return FromMenu(cmd::kSqlSelect, std::move(windows));
}

std::string Insert(const std::string& table, const std::vector<Value>& values)
{
    Windows windows;
    AppendInsert(table, values, windows);
    return FromMenu(cmd::kSqlInsert, std::move(windows));
}

std::string Update(const std::string& table, const std::vector<Value>& sets, const std::vector<Where>& conditions)
{
    Windows windows;
    AppendUpdate(table, sets, conditions, windows);
    return FromMenu(cmd::kSqlUpdate, std::move(windows));
}

std::string Delete(const std::string& table, const std::vector<Where>& conditions)
{
    Windows windows;
    AppendDelete(table, conditions, windows);
    return FromMenu(cmd::kSqlDelete, std::move(windows));
}

std::string CreateDatabase(const std::string& name)
{
    using namespace sql_ids::create_database;
    // The capture by value copies the name into the script, which runs later, inside the session.
    return FromMenu(cmd::kCreateDatabase, {{kTemplate, [=](Window& w) {
                                                w.Type(kDatabaseName, name);
                                                w.Ok();
                                            }}});
}

std::string CreateTable(const std::string& table, const std::vector<TableColumn>& columns)
{
    using namespace sql_ids::create_table;
    return FromMenu(cmd::kCreateTable, {{kTemplate, [=](Window& w) {
                                             w.Type(kTable, table);
                                             for (const TableColumn& c : columns)
                                                 AddTableColumn(w, c);
                                             w.Ok();
                                         }}});
}

std::string CreateView(const std::string& name, const std::string& typed, bool checkOption)
{
    using namespace sql_ids::create_view;
    return FromMenu(cmd::kCreateView, {{kTemplate, [=](Window& w) {
                                            w.Type(kViewName, name);
                                            w.Type(kViewSql, typed);
                                            w.SetCheck(kCheckOption, checkOption);
                                            w.Ok();
                                        }}});
}

std::string CreateView(const std::string& name, const Query& built, bool checkOption)
{
    using namespace sql_ids::create_view;
    Windows windows;
    windows.emplace_back(kTemplate, [=](Window& w) {
        w.Type(kViewName, name);
        // This click opens the SELECT builder, and the next line runs when that has closed, with
        // the view's own window still open.
        w.Click(kGenerateSql);
        w.SetCheck(kCheckOption, checkOption);
        w.Ok();
    });
    // Queued after the view's script because the view's window opens first; the other order would
    // fail on the template id.
    AppendSelect(built, windows);
    return FromMenu(cmd::kCreateView, std::move(windows));
}

}  // namespace steps
