/*
 * Fills the SQL builders' dialogs, and one for bound variables, from plain descriptions of a
 * statement. The small factories build conditions; the Add functions enter one item into an open
 * dialog and press its add button; the Append functions queue a script for a whole dialog and then
 * the SELECT builders that its subqueries open. Both halves have to agree: each queued subquery
 * needs a click that opens its builder, and in the same order. The scripts keep copies of the
 * descriptions, so the arguments may go away before the windows open.
 */
#include "tests/harness/Steps.h"

#include "serverpages/ServerPageIds.h"
#include "sql/SqlIds.h"

#include <utility>

namespace steps {

namespace {

// Controls of the SELECT builder.
namespace sel {
using namespace sql_ids::select_builder;
constexpr int kDialog = sql_ids::select_builder::kTemplate;

// Kind::None gives 0, which is no control to click; AddCondition tests for None first.
int Radio(Kind kind)
{
    switch (kind) {
        case Kind::Compare:
            return kCompare;
        case Kind::IsNotNull:
            return kIsNotNull;
        case Kind::IsNull:
            return kIsNull;
        case Kind::Between:
            return kBetween;
        case Kind::NotBetween:
            return kNotBetween;
        case Kind::Like:
            return kLike;
        case Kind::In:
            return kIn;
        case Kind::Exists:
            return kExists;
        case Kind::NotExists:
            return kNotExists;
        case Kind::NotIn:
            return kNotIn;
        case Kind::None:
            break;
    }
    return 0;
}
}  // namespace sel

// Fills in what the kinds share and leaves the operator and the two flags at their defaults for
// the callers to set. The factories below pass either values or a subquery, so an empty pointer
// means the values, if any, are typed.
Condition Make(Kind kind, std::string column, std::vector<std::string> values = {}, QueryPtr subquery = {})
{
    Condition c;
    c.kind = kind;
    c.column = std::move(column);
    c.values = std::move(values);
    c.subquery = std::move(subquery);
    return c;
}

}  // namespace

// ---- SELECT ---------------------------------------------------------------------------------

QueryPtr Sub(Query q)
{
    // Held by pointer because a query contains conditions, which can contain queries; copies of a
    // condition share the same constant query.
    return std::make_shared<const Query>(std::move(q));
}

Condition Compare(std::string column, std::string op, std::string value)
{
    Condition c = Make(Kind::Compare, std::move(column), {std::move(value)});
    c.op = std::move(op);
    return c;
}

Condition Compare(std::string column, std::string op, Query subquery)
{
    // The values stay empty and the subquery is set, which makes AddCondition open a nested
    // builder instead of typing.
    Condition c = Make(Kind::Compare, std::move(column), {}, Sub(std::move(subquery)));
    c.op = std::move(op);
    return c;
}

Condition IsNull(std::string column)
{
    return Make(Kind::IsNull, std::move(column));
}
Condition IsNotNull(std::string column)
{
    return Make(Kind::IsNotNull, std::move(column));
}

Condition Between(std::string column, std::string low, std::string high)
{
    // Order matters: index 0 is typed as the low bound and index 1 as the high one.
    return Make(Kind::Between, std::move(column), {std::move(low), std::move(high)});
}

Condition NotBetween(std::string column, std::string low, std::string high)
{
    return Make(Kind::NotBetween, std::move(column), {std::move(low), std::move(high)});
}

Condition Like(std::string column, std::string pattern)
{
    return Make(Kind::Like, std::move(column), {std::move(pattern)});
}

Condition Like(std::string column, Query subquery)
{
    return Make(Kind::Like, std::move(column), {}, Sub(std::move(subquery)));
}

Condition In(std::string column, std::vector<std::string> values)
{
    return Make(Kind::In, std::move(column), std::move(values));
}

Condition In(std::string column, Query subquery)
{
    return Make(Kind::In, std::move(column), {}, Sub(std::move(subquery)));
}

Condition NotIn(std::string column, std::vector<std::string> values)
{
    return Make(Kind::NotIn, std::move(column), std::move(values));
}

Condition NotIn(std::string column, Query subquery)
{
    return Make(Kind::NotIn, std::move(column), {}, Sub(std::move(subquery)));
}

Condition Exists(Query subquery, std::string column)
{
    return Make(Kind::Exists, std::move(column), {}, Sub(std::move(subquery)));
}

Condition Exists(std::string typed, std::string column)
{
    return Make(Kind::Exists, std::move(column), {std::move(typed)});
}

Condition NotExists(Query subquery, std::string column)
{
    return Make(Kind::NotExists, std::move(column), {}, Sub(std::move(subquery)));
}

// Works on a copy and returns it, so Or and Host can wrap a factory call or each other, as in
// Or(Host(Compare(...))).
Condition Or(Condition c)
{
    c.orWithOthers = true;
    return c;
}

Condition Host(Condition c)
{
    c.hostVariable = true;
    return c;
}

// Leaves the alias and the distinct box as the dialog has them; the overload for Column sets both.
void AddColumn(Window& w, const CString& name)
{
    w.Type(sel::kColumn, name);
    w.Click(sel::kAddColumn);
}

void AddColumn(Window& w, const Column& c)
{
    w.Type(sel::kColumn, c.name);
    w.Type(sel::kColumnAlias, c.alias);
    w.SetCheck(sel::kDistinct, c.distinct);
    w.Click(sel::kAddColumn);
}

void AddTable(Window& w, const CString& name)
{
    w.Type(sel::kTable, name);
    w.Click(sel::kAddTable);
}

void AddTable(Window& w, const Table& t)
{
    w.Type(sel::kTable, t.name);
    w.Type(sel::kTableAlias, t.alias);
    w.Click(sel::kAddTable);
}

void AddInValue(Window& w, const CString& value)
{
    w.Type(sel::kInValue, value);
    w.Click(sel::kAddInValue);
}

// Enters one condition: kind, flags, operands, column, then add. For Compare("e.salary", ">",
// query) it clicks the comparison radio button, picks ">", clicks the subquery button because
// c.subquery is set, types e.salary and adds. AppendSelect queues a builder for each condition
// with a subquery, so a kind that takes one must click the button here or that script stays
// unused.
void AddCondition(Window& w, const Condition& c)
{
    using namespace sel;
    // With None the dialog's current kind stays selected.
    if (c.kind != Kind::None)
        w.Click(Radio(c.kind));
    w.SetCheck(kOrWithOthers, c.orWithOthers);
    w.SetCheck(kHostVariable, c.hostVariable);
    // A missing value becomes empty text: Between with just "10" types "10" as low and empties the
    // high field.
    auto typed = [&](std::size_t i) { return i < c.values.size() ? c.values[i] : std::string(); };
    switch (c.kind) {
        case Kind::Compare:
            w.Choose(kOperator, c.op);
            if (c.subquery)
                w.Click(kSubquery);
            else
                w.Type(kCompareValue, typed(0));
            break;
        case Kind::Between:
        case Kind::NotBetween:
            w.Type(kBetweenLow, typed(0));
            w.Type(kBetweenHigh, typed(1));
            break;
        case Kind::Like:
            if (c.subquery)
                w.Click(kSubquery);
            else
                w.Type(kLikePattern, typed(0));
            break;
        case Kind::In:
        case Kind::NotIn:
            if (c.subquery) {
                // The builder's result has to be added to the list of values like a typed one; for
                // the other kinds the subquery button is enough.
                w.Click(kSubquery);
                w.Click(kAddInValue);
            }
            for (const std::string& v : c.values)
                AddInValue(w, v);
            break;
        case Kind::Exists:
        case Kind::NotExists:
            if (c.subquery)
                w.Click(kSubquery);
            else
                w.Type(kSubqueryText, typed(0));
            break;
        case Kind::IsNull:
        case Kind::IsNotNull:
        case Kind::None:
            break;
    }
    w.Type(kCondColumn, c.column);

    w.Click(kAddCondition);
}

// Sets neither kind nor operator, so it relies on a comparison being selected in the dialog.
void AddComparison(Window& w, const CString& column, const CString& value)
{
    w.Type(sel::kCompareValue, value);
    w.Type(sel::kCondColumn, column);
    w.Click(sel::kAddCondition);
}

// Does not press OK, so a script can go on working in the dialog; AppendSelect adds that click.
void FillSelect(Window& w, const Query& q)
{
    for (const Column& c : q.columns)
        AddColumn(w, c);
    for (const Table& t : q.tables)
        AddTable(w, t);
    for (const Condition& c : q.conditions)
        AddCondition(w, c);
}

// Queues the builder before those of its subqueries, depth first, as they open. If the first
// condition has subquery A, which itself holds B, and the second has C, the queue is outer, A, B,
// C: A's script clicks B open before the outer script reaches C.
void AppendSelect(const Query& q, Windows& windows)
{
    windows.emplace_back(sel::kDialog, [q](Window& w) {
        FillSelect(w, q);
        w.Ok();
    });
    for (const Condition& c : q.conditions)
        if (c.subquery)
            AppendSelect(*c.subquery, windows);
}

// ---- INSERT, UPDATE, DELETE -----------------------------------------------------------------

namespace {

// The controls of one kind of entry: an INSERT pair, an UPDATE assignment or condition, a
// DELETE condition. An operator or connector id of 0: the entry has none.
struct EntryControls {
    // The tables below fill these by position and they are plain ints, so a changed order would
    // mix up controls without a compile error.
    int field, value, query, isString, hostVariable, add;
    int op = 0, connector = 0;
};

const EntryControls kInsertPair = {sql_ids::insert_builder::kField,        sql_ids::insert_builder::kValue,
                                   sql_ids::insert_builder::kQuery,        sql_ids::insert_builder::kIsString,
                                   sql_ids::insert_builder::kHostVariable, sql_ids::insert_builder::kAdd};
const EntryControls kAssignment = {sql_ids::update_builder::kSetField,        sql_ids::update_builder::kSetValue,
                                   sql_ids::update_builder::kQuerySet,        sql_ids::update_builder::kSetIsString,
                                   sql_ids::update_builder::kSetHostVariable, sql_ids::update_builder::kAddSet};
// Has an operator but no connector, so connector stays 0 and Enter skips it.
const EntryControls kUpdateCondition = {
    sql_ids::update_builder::kCondField,        sql_ids::update_builder::kCondValue,
    sql_ids::update_builder::kQueryCondition,   sql_ids::update_builder::kCondIsString,
    sql_ids::update_builder::kCondHostVariable, sql_ids::update_builder::kAddCondition,
    sql_ids::update_builder::kOperator};
const EntryControls kDeleteCondition = {sql_ids::delete_builder::kField,        sql_ids::delete_builder::kValue,
                                        sql_ids::delete_builder::kQuery,        sql_ids::delete_builder::kIsString,
                                        sql_ids::delete_builder::kHostVariable, sql_ids::delete_builder::kAdd,
                                        sql_ids::delete_builder::kOperator,     sql_ids::delete_builder::kConnector};

void EnterPair(Window& w, const EntryControls& k, const CString& field, const CString& value)
{
    w.Type(k.field, field);
    w.Type(k.value, value);
    w.Click(k.add);
}

// Field, operator, connector, the value typed or queried, the two boxes, then add.
void Enter(Window& w, const EntryControls& k, const std::string& field, const std::string* op,
           const std::string* connector, const std::string& value, const QueryPtr& query, bool isString,
           bool hostVariable)
{
    w.Type(k.field, field);
    // Needs both an id in the table and a value from the caller; INSERT pairs and assignments pass
    // null. An empty operator is still looked up, whereas an empty connector is left alone.
    if (k.op && op)
        w.Choose(k.op, *op);
    if (k.connector && connector && !connector->empty())
        w.Choose(k.connector, *connector);
    // The click opens a nested SELECT builder and returns once it has closed, so the boxes below
    // are set after the query is in.
    if (query)
        w.Click(k.query);
    else
        w.Type(k.value, value);
    w.SetCheck(k.isString, isString);
    w.SetCheck(k.hostVariable, hostVariable);
    w.Click(k.add);
}

}  // namespace

void AddPair(Window& w, const CString& field, const CString& value)
{
    EnterPair(w, kInsertPair, field, value);
}

void AddPair(Window& w, const Value& v)
{
    Enter(w, kInsertPair, v.field, nullptr, nullptr, v.value, v.query, v.isString, v.hostVariable);
}

void AddAssignment(Window& w, const Value& v)
{
    Enter(w, kAssignment, v.field, nullptr, nullptr, v.value, v.query, v.isString, v.hostVariable);
}

void AddUpdateCondition(Window& w, const Where& c)
{
    Enter(w, kUpdateCondition, c.field, &c.op, nullptr, c.value, c.query, c.isString, c.hostVariable);
}

void AddDeleteCondition(Window& w, const CString& field, const CString& value)
{
    EnterPair(w, kDeleteCondition, field, value);
}

void AddDeleteCondition(Window& w, const Where& c)
{
    Enter(w, kDeleteCondition, c.field, &c.op, &c.connector, c.value, c.query, c.isString, c.hostVariable);
}

void AppendInsert(const std::string& table, const std::vector<Value>& values, Windows& windows)
{
    windows.emplace_back(sql_ids::insert_builder::kTemplate, [=](Window& w) {
        w.Type(sql_ids::insert_builder::kTable, table);
        for (const Value& v : values)
            AddPair(w, v);
        w.Ok();
    });
    for (const Value& v : values)
        if (v.query)
            AppendSelect(*v.query, windows);
}

void AppendUpdate(const std::string& table, const std::vector<Value>& sets, const std::vector<Where>& conditions,
                  Windows& windows)
{
    windows.emplace_back(sql_ids::update_builder::kTemplate, [=](Window& w) {
        w.Type(sql_ids::update_builder::kTable, table);
        for (const Value& v : sets)
            AddAssignment(w, v);
        for (const Where& c : conditions)
            AddUpdateCondition(w, c);
        w.Ok();
    });
    // Assignments before conditions, as the script enters them: a queried assignment and a queried
    // condition give the queue update dialog, assignment's query, condition's query. The two
    // queries have the same template id, so a wrong order would go unnoticed by the driver.
    for (const Value& v : sets)
        if (v.query)
            AppendSelect(*v.query, windows);
    for (const Where& c : conditions)
        if (c.query)
            AppendSelect(*c.query, windows);
}

void AppendDelete(const std::string& table, const std::vector<Where>& conditions, Windows& windows)
{
    windows.emplace_back(sql_ids::delete_builder::kTemplate, [=](Window& w) {
        w.Type(sql_ids::delete_builder::kTable, table);
        for (const Where& c : conditions)
            AddDeleteCondition(w, c);
        w.Ok();
    });
    for (const Where& c : conditions)
        if (c.query)
            AppendSelect(*c.query, windows);
}

// ---- data definition ------------------------------------------------------------------------

void AddTableColumn(Window& w, const TableColumn& c)
{
    using namespace sql_ids::create_table;
    w.Type(kField, c.field);
    w.Type(kType, c.type);
    w.SetCheck(kNotNull, c.notNull);
    w.SetCheck(kUnique, c.unique);
    w.SetCheck(kPrimaryKey, c.primaryKey);
    w.SetCheck(kForeignKey, c.foreignKey);
    // Without a foreign key the reference fields stay untouched, and an empty onDelete keeps the
    // dialog's choice.
    if (c.foreignKey) {
        w.Type(kRefTable, c.refTable);
        w.Type(kRefField, c.refField);
        if (!c.onDelete.empty())
            w.Choose(kOnDelete, c.onDelete);
    }
    w.Type(kDefault, c.defaultValue);
    w.Type(kCheck, c.check);
    w.Click(kAdd);
}

void AddBoundVariable(Window& w, const CString& name, bool isString)
{
    namespace bound = server_page_ids::bound_execute;
    w.Type(bound::kVariable, name);
    // Set for each variable, since the box may still be as the last one left it.
    w.SetCheck(bound::kVariableIsString, isString);
    w.Click(bound::kAddVariable);
}

}  // namespace steps
