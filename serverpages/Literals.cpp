#include "serverpages/Literals.h"

#include <string_view>

namespace {

// Copies `value`, putting `escape` before each byte found in `special`, or doubling it when
// `escape` is 0.
CString Escaped(const CString& value, std::string_view special, char escape)
{
    const std::string& in = value.str();
    std::string out;
    out.reserve(in.size() + 8);
    for (char c : in) {
        if (special.find(c) != std::string_view::npos)
            out += escape ? escape : c;
        out += c;
    }
    return CString(std::move(out));
}

}  // namespace

CString VbLiteral(const CString& value) { return Escaped(value, "\"", 0); }

CString PhpLiteral(const CString& value) { return Escaped(value, "\\\"$", '\\'); }

CString JavaLiteral(const CString& value) { return Escaped(value, "\\\"", '\\'); }

namespace {

// `literal`'s text between double quotes, with each CR, LF and "%>" then replaced.
CString Quoted(CString text, const char* cr, const char* lf, const char* scriptEnd)
{
    text.Replace("\r", cr);
    text.Replace("\n", lf);
    if (scriptEnd)
        text.Replace("%>", scriptEnd);
    return "\"" + text + "\"";
}

}  // namespace

CString PhpStringLiteral(const CString& value) { return Quoted(PhpLiteral(value), "\\r", "\\n", nullptr); }

CString JavaStringLiteral(const CString& value)
{
    return Quoted(JavaLiteral(value), "\\r", "\\n", "%\\u003e");
}

CString VbStringLiteral(const CString& value)
{
    return Quoted(VbLiteral(value), "\" & vbCr & \"", "\" & vbLf & \"", "%\" & \">");
}
