#include "tests/harness/Commands.h"

#include "sql/SqlIds.h"
#include "tests/harness/Runs.h"

#include <utility>

namespace steps {

std::string FromMenu(const MenuPath& menu, Windows windows)
{
    return harness::RunSession({{menu, std::move(windows)}}).output.at(0);
}

std::string Select(const Query& q)
{
    Windows windows;
    AppendSelect(q, windows);
    return FromMenu({"SQL代码", "Select语句"}, std::move(windows));
}

std::string Insert(const std::string& table, const std::vector<Value>& values)
{
    Windows windows;
    AppendInsert(table, values, windows);
    return FromMenu({"SQL代码", "数据操作语言", "Insert插入纪录..."}, std::move(windows));
}

std::string Update(const std::string& table, const std::vector<Value>& sets, const std::vector<Where>& conditions)
{
    Windows windows;
    AppendUpdate(table, sets, conditions, windows);
    return FromMenu({"SQL代码", "数据操作语言", "Update更新纪录..."}, std::move(windows));
}

std::string Delete(const std::string& table, const std::vector<Where>& conditions)
{
    Windows windows;
    AppendDelete(table, conditions, windows);
    return FromMenu({"SQL代码", "数据操作语言", "Delete删除纪录..."}, std::move(windows));
}

std::string CreateDatabase(const std::string& name)
{
    using namespace sql_ids::create_database;
    return FromMenu({"SQL代码", "数据定义语言", "创建数据库"}, {{kTemplate, [=](Window& w) {
                                                                     w.Type(kDatabaseName, name);
                                                                     w.Ok();
                                                                 }}});
}

std::string CreateTable(const std::string& table, const std::vector<TableColumn>& columns)
{
    using namespace sql_ids::create_table;
    return FromMenu({"SQL代码", "数据定义语言", "创建表"}, {{kTemplate, [=](Window& w) {
                                                                 w.Type(kTable, table);
                                                                 for (const TableColumn& c : columns)
                                                                     AddTableColumn(w, c);
                                                                 w.Ok();
                                                             }}});
}

namespace {
const MenuPath kCreateViewMenu = {"SQL代码", "数据定义语言", "创建视图"};
}  // namespace

std::string CreateView(const std::string& name, const std::string& typed, bool checkOption)
{
    using namespace sql_ids::create_view;
    return FromMenu(kCreateViewMenu, {{kTemplate, [=](Window& w) {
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
        w.Click(kGenerateSql);
        w.SetCheck(kCheckOption, checkOption);
        w.Ok();
    });
    AppendSelect(built, windows);
    return FromMenu(kCreateViewMenu, std::move(windows));
}

}  // namespace steps
