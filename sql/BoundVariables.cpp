/*
 * Turns values from the SQL builders into statement text plus the host variables behind each "?".
 * ComposeEntryValue picks the form; the placeholder form goes through RenderBoundOperand, which
 * refuses operators that cannot take a variable, then RenderBound and, for a marked value, Bind.
 * CountPlaceholders works apart from these, on a whole statement, and counts the "?" that a given
 * reader would take for parameters.
 */
#include "sql/BoundVariables.h"

#include "framework/Dialog.h"
#include "sql/Values.h"

bool IsVariableToken(const CString& value)
{
    const std::string& s = value.str();
    // An empty value and a lone "$" both fail the next test, as nothing is left to be a name.
    std::size_t i = !s.empty() && s[0] == '$' ? 1 : 0;
    if (i == s.size())
        return false;
    const auto letter = [](unsigned char c) {
        return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
    };
    if (!letter(static_cast<unsigned char>(s[i])))
        return false;
    for (++i; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (!letter(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

namespace {

// Where the quoted run opened at `open` ends: at its closing quote, a doubled one staying
// inside and, where `escapes`, a backslash taking the next byte; an unclosed one runs to the end.
std::size_t QuoteEnd(const std::string& s, std::size_t open, bool escapes)
{
    const char quote = s[open];
    for (std::size_t i = open + 1; i < s.size(); ++i) {
        // The escape is tested first, so an escaped quote can neither close the run nor pair up as
        // a doubled one.
        if (escapes && s[i] == '\\')
            ++i;
        else if (s[i] == quote && i + 1 < s.size() && s[i + 1] == quote)
            ++i;
        else if (s[i] == quote)
            return i;
    }
    return s.size();
}

// Whether "--" at `at` opens a comment for `reader`: MariaDB wants a blank or a control
// character after it, or the end.
bool DashComment(const std::string& s, std::size_t at, PlaceholderReader reader)
{
    if (s.compare(at, 2, "--") != 0)
        return false;
    if (reader != PlaceholderReader::Server || at + 2 == s.size())
        return true;
    // Unsigned, so that bytes from 0x80 up do not turn negative and pass as control characters.
    const auto after = static_cast<unsigned char>(s[at + 2]);
    return after <= ' ' || after == 0x7f;
}

}  // namespace

int CountPlaceholders(const CString& statement, PlaceholderReader reader)
{
    const std::string& s = statement.str();
    const bool pdo = reader == PlaceholderReader::PdoEmulated;
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '?') {
            ++count;
        } else if (c == '\'' || c == '"' || (c == '`' && !pdo)) {
            // Lands on the closing quote, and the loop steps past it: in a='?' AND b=? only the
            // second mark counts. A backslash escapes nothing inside backquotes.
            i = QuoteEnd(s, i, c != '`');
        } else if ((c == '#' && !pdo) || DashComment(s, i, reader)) {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            // The server runs what stands in /*! … */ and /*M! … */: only their opening is skipped.
            const bool runs = reader == PlaceholderReader::Server &&
                              (s.compare(i + 2, 1, "!") == 0 || s.compare(i + 2, 2, "M!") == 0);
            const std::size_t end = runs ? std::string::npos : s.find("*/", i + 2);
            // Where the server runs the text, only the opening is passed, so marks inside still
            // count. Otherwise i lands on the closing "/" or, for an unclosed comment, at the end
            // of the statement.
            i = runs ? i + 2 : end == std::string::npos ? s.size() : end + 1;
        }
    }
    return count;
}

std::optional<fw::Refusal> Bind(const CString& value, ValueKind kind, BoundVariables& into)
{
    if (!IsVariableToken(value))
        return fw::Refusal{bound_refusal::kNotAVariable};
    into.push_back({value, kind});
    return std::nullopt;
}

fw::Composition<BoundText> RenderBound(const CString& value, BOOL isString, BOOL hostVariable, const FieldFill& fill)
{
    if (!hostVariable)
        return BoundText{RenderValue(value, isString, FALSE), fill.For(value)};
    BoundText bound{"?", {}};
    if (auto refusal = Bind(value, isString ? ValueKind::Text : ValueKind::Integer, bound.variables))
        return *refusal;
    return bound;
}

fw::Composition<BoundText> RenderBoundOperand(const CString& op, const CString& value, BOOL isString, BOOL hostVariable,
                                              const FieldFill& fill)
{
    // Tested before the name is, so a marked list such as 1,2 is refused with kInList and not with
    // kNotAVariable.
    if (hostVariable && TakesList(op))
        return fw::Refusal{bound_refusal::kInList};
    if (hostVariable && TakesNoValue(op))
        return fw::Refusal{bound_refusal::kNoValue};
    return RenderBound(value, isString, hostVariable, fill);
}

fw::Composition<BoundText> ComposeEntryValue(const EntryValueInput& entry, Dialect)
{
    // The splice form hands over no variables and never refuses. RenderValue gets the
    // host-variable mark here, while RenderBound passes it FALSE.
    if (entry.form == HostForm::Splice)
        return BoundText{RenderValue(entry.value, entry.isString, entry.hostVariable), {}};
    return RenderBoundOperand(entry.op, entry.value, entry.isString, entry.hostVariable, entry.fill);
}
