// The builders' placeholder form: a value marked as a host variable is written as "?" and
// the variable is handed over beside the statement, for the host program to bind, in the
// order of the "?" in the final statement.
#pragma once

#include "framework/CString.h"
#include "framework/Composition.h"
#include "framework/Types.h"
#include "sql/Dialect.h"

#include <optional>
#include <vector>

// How a builder writes the values marked "值为主变量".
enum class HostForm {
    Splice,        // the page's variable joined into the string literal that holds the statement
    Placeholders,  // "?", the variable bound by the host program
};

// What a bound variable holds: text when the value is also marked "值为字符串", else a number,
// an integer until changed to a decimal (a marked value is a variable's name, whose type the
// builders cannot see; an integer bound as a double loses what lies beyond 53 bits).
enum class ValueKind { Integer, Decimal, Text };

struct BoundVariable {
    CString name;
    ValueKind kind = ValueKind::Integer;

    bool operator==(const BoundVariable&) const = default;
};

using BoundVariables = std::vector<BoundVariable>;

inline void Append(BoundVariables& to, const BoundVariables& from) { to.insert(to.end(), from.begin(), from.end()); }

// What a nested builder put into one of a builder's fields: the text and the variables of its
// "?". A field edited since holds other text, and then none of them.
struct FieldFill {
    CString text;
    BoundVariables variables;

    BoundVariables For(const CString& now) const { return now == text ? variables : BoundVariables{}; }
};

// Whether `value` can stand for a variable of the host program: one name of letters, digits,
// "_" and bytes beyond ASCII, not starting with a digit, a "$" allowed in front (PHP). Each
// language's own rules are checked where its code is written.
bool IsVariableToken(const CString& value);

// Who reads a statement's "?" before it runs, each with its own idea of quotes and comments.
enum class PlaceholderReader {
    // MariaDB's server (mysqli, PDO's server-side prepares, ADO's drivers): '…' and "…" with
    // backslash escapes, `…`, # and "-- " (a blank or control character after the dashes) to the
    // end of the line, /* … */, whose /*! … */ and /*M! … */ the server reads as SQL.
    Server,
    // PDO's own parser on PHP 8.2, under its default emulated prepares: '…' and "…" with
    // backslash escapes, -- to the end of the line, /* … */; backquotes and # are SQL to it.
    PdoEmulated,
    // MariaDB Connector/J's client-side prepares: as the server, but -- to the end of the line
    // with no blank needed, and /*! … */ a comment.
    ConnectorJ,
};

// The number of "?" in `statement` that `reader` takes for parameters: those outside quoted
// strings and names and comments, as it reads them (a doubled quote stays inside).
int CountPlaceholders(const CString& statement, PlaceholderReader reader = PlaceholderReader::Server);

// A piece of a statement and the variables of its "?", in order (none in the splice form).
struct BoundText {
    CString text;
    BoundVariables variables;

    bool operator==(const BoundText&) const = default;
};

// Why a value marked "值为主变量" cannot be bound: the ids of the builders' refusals, shown in
// a message box; the entry is not added.
namespace bound_refusal {
inline constexpr unsigned kNotAVariable = 300;  // SQL text, a subquery or anything but a name
inline constexpr unsigned kExists = 301;        // EXISTS and NOT EXISTS take SQL text
inline constexpr unsigned kInList = 302;        // a whole IN list in one variable
inline constexpr unsigned kNoValue = 303;       // IS NULL and IS NOT NULL have no value
}  // namespace bound_refusal

// A marked value as a variable of `kind`, added to `into`; the refusal when it is not a
// variable's name.
std::optional<fw::Refusal> Bind(const CString& value, ValueKind kind, BoundVariables& into);

// In placeholder form, a marked value becomes "?" and its variable is of the kind its
// "值为字符串" says; an unmarked one is written as RenderValue writes it, with the variables a
// nested builder put there (`fill`). Refused when the marked value is not a variable.
fw::Composition<BoundText> RenderBound(const CString& value, BOOL isString, BOOL hostVariable, const FieldFill& fill);

// RenderBound for the value of a condition with operator `op`: a marked value cannot be a
// whole IN list, nor follow IS NULL.
fw::Composition<BoundText> RenderBoundOperand(const CString& op, const CString& value, BOOL isString, BOOL hostVariable,
                                              const FieldFill& fill);

// One value a builder's entry holds (an INSERT or UPDATE value, a DELETE condition's value,
// an IN value), as the entry's boxes give it.
struct EntryValueInput {
    CString value;
    BOOL isString = FALSE;
    BOOL hostVariable = FALSE;
    FieldFill fill = {};  // placeholder form: what a nested builder put into the value box
    CString op = {};      // the condition's operator; none for an assignment
    HostForm form = HostForm::Splice;
};

// The value as `form` writes it: RenderValue, or RenderBoundOperand with its variables.
fw::Composition<BoundText> ComposeEntryValue(const EntryValueInput& entry, Dialect dialect);

