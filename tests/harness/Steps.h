// What a user does in the builders, written once: add a column, add a table, add a condition,
// add a pair, and the whole script of a builder window described by small plain structures,
// so a test case reads as what the user enters. Each step acts on an open window and runs no
// event loop of its own; the light forms (a name, a field and a value) type only what they
// name, for callers that add many entries.
#pragma once

#include "framework/CString.h"
#include "tests/harness/Driver.h"

#include <memory>
#include <string>
#include <vector>

namespace steps {

using harness::Window;
using harness::Windows;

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

// Types the column's name and clicks its add button.
void AddColumn(Window& w, const CString& name);
// Types name and alias, sets the distinct box and clicks add.
void AddColumn(Window& w, const Column& c);
void AddTable(Window& w, const CString& name);
void AddTable(Window& w, const Table& t);
// Types the value into the IN list's edit and clicks its add button.
void AddInValue(Window& w, const CString& value);
// Chooses the kind, sets the two boxes, fills the kind's fields (a subquery by its button,
// whose builder is the next window), types the column and clicks add.
void AddCondition(Window& w, const Condition& c);
// A comparison with the kind and operator the window shows: types value and column, clicks add.
void AddComparison(Window& w, const CString& column, const CString& value);
// Every column, table and condition of `q`, in that order; the window stays open.
void FillSelect(Window& w, const Query& q);

// The scripts for one SELECT builder window, confirmed, and every nested builder it opens, in
// the order the windows open.
void AppendSelect(const Query& q, Windows& windows);

// ---- INSERT, UPDATE, DELETE -----------------------------------------------------------------

// A field and its value; `hostVariable` ticks "值为主变量": the value is a variable of the page's
// script. `query` fills the value box with the "查询" button instead of typing.
struct Value {
    std::string field = {};
    std::string value = {};
    bool isString = false;
    bool hostVariable = false;
    QueryPtr query = {};
};

// A condition entry of the UPDATE or DELETE builder.
struct Where {
    std::string field = {};
    std::string op = {};
    std::string value = {};
    std::string connector = "AND";  // DELETE only: chosen unless empty; ignored for the first condition
    bool isString = false;
    bool hostVariable = false;
    QueryPtr query = {};
};

// The INSERT builder: types field and value and clicks add.
void AddPair(Window& w, const CString& field, const CString& value);
void AddPair(Window& w, const Value& v);
// The UPDATE builder's assignment and condition entries.
void AddAssignment(Window& w, const Value& v);
void AddUpdateCondition(Window& w, const Where& c);
// The DELETE builder: types field and value and clicks add.
void AddDeleteCondition(Window& w, const CString& field, const CString& value);
void AddDeleteCondition(Window& w, const Where& c);

// The scripts for the builder's window, confirmed, and the SELECT builders its "查询" buttons
// open.
void AppendInsert(const std::string& table, const std::vector<Value>& values, Windows& windows);
void AppendUpdate(const std::string& table, const std::vector<Value>& sets, const std::vector<Where>& conditions,
                  Windows& windows);
void AppendDelete(const std::string& table, const std::vector<Where>& conditions, Windows& windows);

// ---- data definition ------------------------------------------------------------------------

// One column of the CREATE TABLE builder; an empty onDelete leaves the combo box as it is.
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

void AddTableColumn(Window& w, const TableColumn& c);

// ---- statements with bound parameters -------------------------------------------------------

// A variable added by hand: types its name, sets "值为字符串" and clicks "添加".
void AddBoundVariable(Window& w, const CString& name, bool isString);

}  // namespace steps
