// Value rendering and condition texts on any bytes: the value reaches the result whole,
// byte for byte (NUL bytes and invalid UTF-8 included; quotes doubled in a plain SQL string),
// between exactly the pieces its flags call for.
#include "fuzz/FuzzCheck.h"
#include "sql/RowLists.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // First byte: the operator; the rest, split at its middle: field name and value.
    static const char* const kOperators[] = {"=", ">", "<", ">=", "<=", "IS NULL", "IS NOT NULL", "IN", "NOT IN"};
    const std::string op = kOperators[data[0] % 9];
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string field = rest.substr(0, rest.size() / 2);
    const std::string value = rest.substr(rest.size() / 2);

    struct Form {
        BOOL isString, hostVariable;
        const char* before;
        const char* after;
    };
    static const Form kForms[] = {
        {FALSE, FALSE, "", ""},
        {TRUE, FALSE, "'", "'"},
        {FALSE, TRUE, "\" & ", " & \""},
        {TRUE, TRUE, "'\" & ", " & \"'"},
    };
    // A plain SQL string has each quote inside it doubled; every other form keeps the value.
    std::string quoted;
    for (char c : value) {
        quoted += c;
        if (c == '\'')
            quoted += c;
    }
    for (const Form& f : kForms) {
        const std::string rendered = RenderValue(CString(value), f.isString, f.hostVariable).str();
        const std::string& inside = f.isString && !f.hostVariable ? quoted : value;
        fuzz::Equal("rendered value", f.before + inside + f.after, rendered);

        std::string condition;
        if (op == "IN" || op == "NOT IN")
            condition = field + " " + op + "(" + rendered + ")";
        else if (op == "IS NULL" || op == "IS NOT NULL")
            condition = field + " " + op + rendered;
        else
            condition = field + op + rendered;
        fuzz::Equal("condition", condition, ConditionText(CString(field), CString(op), CString(rendered)).str());
    }
    return 0;
}
