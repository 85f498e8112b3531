// The builders' placeholder form: a value marked as a host variable is written as "?" and
// the variable is handed over beside the statement, for the host program to bind, in the
// order of the "?" in the final statement.
#pragma once

#include "framework/CString.h"
#include "framework/ComposingDialog.h"
#include "framework/Types.h"

#include <optional>
#include <vector>

// How a builder writes the values marked "值为主变量".
enum class HostForm {
    Splice,        // the page's variable joined into the string literal that holds the statement
    Placeholders,  // "?", the variable bound by the host program
};

// What a bound variable holds: text when the value is also marked "值为字符串".
enum class ValueKind { Number, Text };

struct BoundVariable {
    CString name;
    ValueKind kind = ValueKind::Number;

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

// The number of "?" in `statement` that are parameters: those outside quoted strings and
// names ('…', "…", `…`) and comments (-- to the end of the line, /* … */).
int CountPlaceholders(const CString& statement);

// Why a value marked "值为主变量" cannot be bound: the ids of the builders' refusals, shown in
// a message box; the entry is not added.
namespace bound_refusal {
inline constexpr unsigned kNotAVariable = 300;  // SQL text, a subquery or anything but a name
inline constexpr unsigned kExists = 301;        // EXISTS and NOT EXISTS take SQL text
inline constexpr unsigned kInList = 302;        // a whole IN list in one variable
inline constexpr unsigned kNoValue = 303;       // IS NULL and IS NOT NULL have no value
}  // namespace bound_refusal

// RenderBound for the value of a condition with operator `op`: a marked value cannot be a
// whole IN list, nor follow IS NULL.
std::optional<CString> RenderBoundOperand(const CString& op, const CString& value, BOOL isString, BOOL hostVariable,
                                          const FieldFill& fill, BoundVariables& into);

// A marked value as a variable of `kind`, added to `into`; false, with the refusal shown, when
// it is not a variable's name.
bool Bind(const CString& value, ValueKind kind, BoundVariables& into);

// Shows the refusal `id` over the active window.
void Refuse(unsigned id);

// In placeholder form, a marked value becomes "?" and its variable of `kind` is added to
// `into`; an unmarked one is written as RenderValue writes it, with the variables a nested
// builder put there (`fill`). Nothing when the marked value is not a variable: the refusal is
// shown.
std::optional<CString> RenderBound(const CString& value, BOOL isString, BOOL hostVariable, const FieldFill& fill,
                                   BoundVariables& into);

// The builders that take values: run for a statement with bound parameters, they write the
// placeholder form and hand over its variables.
class CValueBuilderDlg : public CStatementDialog {
public:
    // Before DoModal; the nested builders it runs take the same form.
    void UsePlaceholders() { m_form = HostForm::Placeholders; }
    HostForm Form() const { return m_form; }
    // Before DoModal: this builder makes a subquery for `outer`, one level below it, and its
    // window says so to screen readers (its caption is the same at every level).
    void NestUnder(const CValueBuilderDlg& outer);
    // The variables of the composed statement's "?", in order; empty unless it ended with OK.
    const BoundVariables& Variables() const
    {
        static const BoundVariables none;
        return EndedWithOk() ? m_variables : none;
    }

protected:
    using CStatementDialog::CStatementDialog;

    bool Placeholders() const { return m_form == HostForm::Placeholders; }
    // An entry's value as this builder's form writes it: RenderValue, or in placeholder form
    // RenderBoundOperand (with the condition's operator `op`, none for an assignment), its
    // variables added to `into`. Nothing when it is refused.
    std::optional<CString> EntryValue(const CString& value, BOOL isString, BOOL hostVariable, const FieldFill& fill,
                                      BoundVariables& into, const CString& op = CString()) const;

    BoundVariables m_variables;  // written by OnOK with the statement

private:
    HostForm m_form = HostForm::Splice;
    int m_level = 1;  // 1: the statement itself, 2: a subquery of it, and so on
};
