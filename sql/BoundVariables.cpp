#include "sql/BoundVariables.h"

#include "framework/Dialog.h"
#include "sql/Values.h"

bool IsVariableToken(const CString& value)
{
    const std::string& s = value.str();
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

int CountPlaceholders(const CString& statement)
{
    const std::string& s = statement.str();
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '?') {
            ++count;
        } else if (c == '\'' || c == '"' || c == '`') {
            // A doubled quote stays inside; an unclosed one runs to the end.
            for (++i; i < s.size(); ++i) {
                if (s[i] == c) {
                    if (i + 1 < s.size() && s[i + 1] == c)
                        ++i;
                    else
                        break;
                }
            }
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const std::size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 1;
        }
    }
    return count;
}

void Refuse(unsigned id)
{
    CString text;
    text.LoadString(id);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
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
    if (auto refusal = Bind(value, isString ? ValueKind::Text : ValueKind::Number, bound.variables))
        return *refusal;
    return bound;
}

fw::Composition<BoundText> RenderBoundOperand(const CString& op, const CString& value, BOOL isString, BOOL hostVariable,
                                              const FieldFill& fill)
{
    if (hostVariable && TakesList(op))
        return fw::Refusal{bound_refusal::kInList};
    if (hostVariable && TakesNoValue(op))
        return fw::Refusal{bound_refusal::kNoValue};
    return RenderBound(value, isString, hostVariable, fill);
}

fw::Composition<BoundText> ComposeEntryValue(const EntryValueInput& entry, Dialect)
{
    if (entry.form == HostForm::Splice)
        return BoundText{RenderValue(entry.value, entry.isString, entry.hostVariable), {}};
    return RenderBoundOperand(entry.op, entry.value, entry.isString, entry.hostVariable, entry.fill);
}
