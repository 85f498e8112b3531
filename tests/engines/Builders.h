// Produces generated texts the way a user does: picks the command from the main window's
// menu, fills the dialogs that open (nested SELECT builders included) and takes the text the
// copy button would copy. The builders are described by small plain structures, so a test
// case reads as what the user enters.
#pragma once

#include "tests/harness/Runs.h"

#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace builders {

using MenuPath = std::vector<QString>;
using harness::Windows;

// Runs the main window, picks `menu`, hands each window that opens to the next entry of
// `windows`, and returns the main window's output text.
std::string FromMenu(const MenuPath& menu, Windows windows);

// ---- the SELECT builder ---------------------------------------------------------------------

struct Query;
using QueryPtr = std::shared_ptr<const Query>;

struct Column {
    std::string name = {};
    std::string alias = {};
    bool distinct = false;
};

struct Table {
    std::string name = {};
    std::string alias = {};
};

enum class Kind { None, Compare, IsNotNull, IsNull, Between, NotBetween, Like, In, Exists, NotExists, NotIn };

// One condition as entered in the lower half of the builder.
struct Condition {
    Kind kind = Kind::None;
    std::string column = {};
    std::string op = {};                   // Compare: the operator chosen
    std::vector<std::string> values = {};  // typed: Compare {value}, Between {low, high}, Like {pattern},
                                           // In and NotIn the values added to the list, Exists {text}
    QueryPtr subquery = {};                // built with the subquery button into the kind's field
    bool orWithOthers = false;
    bool hostVariable = false;  // "值为主变量": the values are variables of the page's script
};

struct Query {
    std::vector<Column> columns = {};
    std::vector<Table> tables = {};
    std::vector<Condition> conditions = {};
};

QueryPtr Sub(Query q);

Condition Compare(std::string column, std::string op, std::string value);
Condition Compare(std::string column, std::string op, Query subquery);
Condition IsNull(std::string column);
Condition IsNotNull(std::string column);
Condition Between(std::string column, std::string low, std::string high);
Condition NotBetween(std::string column, std::string low, std::string high);
Condition Like(std::string column, std::string pattern);
Condition Like(std::string column, Query subquery);
Condition In(std::string column, std::vector<std::string> values);
Condition In(std::string column, Query subquery);
Condition NotIn(std::string column, std::vector<std::string> values);
Condition NotIn(std::string column, Query subquery);
Condition Exists(Query subquery, std::string column = "");
Condition Exists(std::string typed, std::string column = "");  // the subquery field typed
Condition NotExists(Query subquery, std::string column = "");
Condition Or(Condition c);    // ticks "与其他条件或" for this condition
Condition Host(Condition c);  // ticks "值为主变量" for this condition

// The scripts for one SELECT builder window and every nested builder it opens, in the order
// the windows open.
void AppendSelect(const Query& q, Windows& windows);

std::string Select(const Query& q);

// ---- INSERT, UPDATE, DELETE -----------------------------------------------------------------

// A field and its value; `query` fills the value box with the "查询" button instead of typing.
// `hostVariable` ticks "值为主变量": the value is a variable of the page's script.
struct Value {
    std::string field = {};
    std::string value = {};
    bool isString = false;
    QueryPtr query = {};
    bool hostVariable = false;
};

// A condition entry of the UPDATE or DELETE builder.
struct Where {
    std::string field = {};
    std::string op = {};
    std::string value = {};
    std::string connector = "AND";  // DELETE only; ignored for the first condition
    bool isString = false;
    QueryPtr query = {};
    bool hostVariable = false;
};

// The scripts for the builder's window and the SELECT builders its "查询" buttons open, for
// a caller that runs the builder itself (the ASP execute dialogs' "生成").
void AppendInsert(const std::string& table, const std::vector<Value>& values, Windows& windows);
void AppendUpdate(const std::string& table, const std::vector<Value>& sets, const std::vector<Where>& conditions,
                  Windows& windows);
void AppendDelete(const std::string& table, const std::vector<Where>& conditions, Windows& windows);

std::string Insert(const std::string& table, const std::vector<Value>& values);
std::string Update(const std::string& table, const std::vector<Value>& sets, const std::vector<Where>& conditions);
std::string Delete(const std::string& table, const std::vector<Where>& conditions);

// ---- data definition ------------------------------------------------------------------------

struct TableColumn {
    std::string field = {};
    std::string type = {};
    bool notNull = false;
    bool unique = false;
    bool primaryKey = false;
    bool foreignKey = false;
    std::string refTable = {};
    std::string refField = {};
    std::string onDelete = "RESTRICT";
    std::string defaultValue = {};
    std::string check = {};
};

std::string CreateDatabase(const std::string& name);
std::string CreateTable(const std::string& table, const std::vector<TableColumn>& columns);
// The view's SQL either typed (`typed`) or made with "生成SQL语句" (`built`).
std::string CreateView(const std::string& name, const std::string& typed, bool checkOption);
std::string CreateView(const std::string& name, const Query& built, bool checkOption);

}  // namespace builders
