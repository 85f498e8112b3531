#include "sql/BoundVariables.h"

#include "framework/Dialog.h"
#include "framework/Pattern.h"
#include "sql/SqlIds.h"
#include "sql/RowLists.h"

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

void CValueBuilderDlg::NestUnder(const CValueBuilderDlg& outer)
{
    m_level = outer.m_level + 1;
    CString text;
    text.LoadString(sql_ids::told::kSubqueryLevel);
    SetDescription(fw::Fill(text.str(), {{"level", CString(std::to_string(m_level))}}));
}

std::optional<CString> CValueBuilderDlg::EntryValue(const CString& value, BOOL isString, BOOL hostVariable,
                                                    const FieldFill& fill, BoundVariables& into, const CString& op) const
{
    if (!Placeholders())
        return RenderValue(value, isString, hostVariable);
    return RenderBoundOperand(op, value, isString, hostVariable, fill, into);
}

void Refuse(unsigned id)
{
    CString text;
    text.LoadString(id);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

std::optional<CString> RenderBound(const CString& value, BOOL isString, BOOL hostVariable, const FieldFill& fill,
                                   BoundVariables& into)
{
    if (!hostVariable) {
        Append(into, fill.For(value));
        return RenderValue(value, isString, FALSE);
    }
    if (!Bind(value, isString ? ValueKind::Text : ValueKind::Number, into))
        return std::nullopt;
    return CString("?");
}

bool Bind(const CString& value, ValueKind kind, BoundVariables& into)
{
    if (!IsVariableToken(value)) {
        Refuse(bound_refusal::kNotAVariable);
        return false;
    }
    into.push_back({value, kind});
    return true;
}

std::optional<CString> RenderBoundOperand(const CString& op, const CString& value, BOOL isString, BOOL hostVariable,
                                          const FieldFill& fill, BoundVariables& into)
{
    if (hostVariable && TakesList(op)) {
        Refuse(bound_refusal::kInList);
        return std::nullopt;
    }
    if (hostVariable && TakesNoValue(op)) {
        Refuse(bound_refusal::kNoValue);
        return std::nullopt;
    }
    return RenderBound(value, isString, hostVariable, fill, into);
}
