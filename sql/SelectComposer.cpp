#include "sql/SelectComposer.h"

#include "sql/Values.h"

namespace {

using Kind = ConditionInput::Kind;

// The part of the condition after its column, in the splice form: where the value is marked
// as a host variable the statement sits in a string literal of the host program and the value
// is one of its variables, so the literal is closed, joined and reopened.
CString Spliced(const ConditionInput& c)
{
    const bool host = c.hostVariable != FALSE;
    switch (c.kind) {
    case Kind::Compare:
        return host ? c.op + "\" & " + c.compareValue + " & \"" : c.op + c.compareValue;
    case Kind::IsNotNull:
        return "IS NOT NULL";
    case Kind::IsNull:
        return "IS NULL";
    case Kind::Between:
        return host ? "BETWEEN \" & " + c.betweenLow + " & \" AND  \" & " + c.betweenHigh + " & \""
                    : "BETWEEN " + c.betweenLow + " AND " + c.betweenHigh;
    case Kind::NotBetween:
        return host ? "NOT BETWEEN \" & " + c.betweenLow + " & \" AND  \" & " + c.betweenHigh + " & \""
                    : "NOT BETWEEN " + c.betweenLow + " AND " + c.betweenHigh;
    case Kind::Like:
        return "LIKE " + c.likePattern;
    case Kind::In:
        return "IN (" + c.inList + ")";
    case Kind::Exists:
        return host ? "EXISTS (\" +" + c.subquery + "+ \")" : "EXISTS (" + c.subquery + ")";
    case Kind::NotExists:
        return host ? "NOT EXISTS (\" +" + c.subquery + "+ \")" : "NOT EXISTS (" + c.subquery + ")";
    case Kind::NotIn:
        return "NOT IN (" + c.inList + ")";
    default:
        return CString();
    }
}

// A field's value in placeholder form: unmarked, with the variables a nested builder put into
// the field while it is unchanged; marked, bound as `kind`.
std::optional<fw::Refusal> Take(const CString& value, const FieldFill& fill, bool host, ValueKind kind,
                                BoundVariables& into)
{
    if (host)
        return Bind(value, kind, into);
    Append(into, fill.For(value));
    return std::nullopt;
}

// The same in placeholder form: a marked value is "?", its variable added to `into`; an
// unmarked one as spliced.
fw::Composition<CString> Bound(const ConditionInput& c, BoundVariables& into)
{
    const bool host = c.hostVariable != FALSE;
    switch (c.kind) {
    case Kind::Compare:
        if (auto refusal = Take(c.compareValue, c.compareFill, host, ValueKind::Integer, into))
            return *refusal;
        return host ? c.op + "?" : Spliced(c);
    case Kind::Between:
    case Kind::NotBetween:
        if (!host)
            break;
        if (auto refusal = Bind(c.betweenLow, ValueKind::Integer, into))
            return *refusal;
        if (auto refusal = Bind(c.betweenHigh, ValueKind::Integer, into))
            return *refusal;
        return CString(c.kind == Kind::Between ? "BETWEEN ? AND ?" : "NOT BETWEEN ? AND ?");
    case Kind::Like:
        if (auto refusal = Take(c.likePattern, c.likeFill, host, ValueKind::Text, into))
            return *refusal;
        return host ? CString("LIKE ?") : Spliced(c);
    case Kind::In:
    case Kind::NotIn:
        Append(into, c.inListVariables);
        return Spliced(c);
    case Kind::Exists:
    case Kind::NotExists:
        if (host)
            return fw::Refusal{bound_refusal::kExists};
        Append(into, c.subqueryFill.For(c.subquery));
        break;
    default:
        break;
    }
    return Spliced(c);
}

}  // namespace

CString ComposeColumn(const ColumnInput& column, Dialect dialect)
{
    const CString name = QuoteName(column.column, dialect);
    CString written = column.distinct ? "DISTINCT " + name : name;
    if (!column.alias.IsEmpty())
        written += " AS " + QuoteName(column.alias, dialect, NameField::Name);
    return written;
}

CString ComposeTable(const TableInput& table, Dialect dialect)
{
    const CString name = QuoteName(table.table, dialect, NameField::Name);
    return table.alias.IsEmpty() ? name : name + " AS " + QuoteName(table.alias, dialect, NameField::Name);
}

void AppendToList(CString& list, const CString& entry, Dialect) { AppendSeparated(list, ",", entry); }

fw::Composition<BoundText> ComposeCondition(const ConditionInput& condition, Dialect dialect)
{
    const CString column = QuoteName(condition.column, dialect);
    if (condition.form == HostForm::Splice)
        return BoundText{column + " " + Spliced(condition), {}};
    BoundVariables variables;
    fw::Composition<CString> rest = Bound(condition, variables);
    if (const auto* refusal = std::get_if<fw::Refusal>(&rest))
        return *refusal;
    return BoundText{column + " " + std::get<CString>(rest), std::move(variables)};
}

void AppendCondition(CString& where, const CString& condition, BOOL orWithOthers, Dialect)
{
    AppendSeparated(where, orWithOthers ? " or " : " and ", condition);
}

fw::Composition<BoundText> ComposeInValue(const InValueInput& value, Dialect dialect)
{
    return ComposeEntryValue({value.value, value.hostVariable, value.hostVariable, value.fill, {}, value.form}, dialect);
}

BoundText ComposeSelect(const SelectInput& select, Dialect)
{
    CString statement = "SELECT \r\n" + select.columns + "\r\n FROM " + select.tables + "\r\n";
    if (!select.where.IsEmpty()) {
        // Appended piece by piece: a joined temporary would copy the whole condition text twice.
        statement += " where ";
        statement += select.where;
        statement += "\r\n";
    }
    return {std::move(statement), select.whereVariables};
}
