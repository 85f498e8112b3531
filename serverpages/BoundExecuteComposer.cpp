#include "serverpages/BoundExecuteComposer.h"

#include "framework/Pattern.h"
#include "serverpages/Literals.h"
#include "serverpages/ServerPageIds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace ids = server_page_ids::bound_execute;

namespace {

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Letters, digits and `extra` throughout, no digit first; bytes beyond ASCII count as letters
// where `wide` (the UTF-8 of a letter of another script).
bool IsNameOf(const std::string& s, std::string_view extra, bool wide)
{
    if (s.empty() || IsDigit(static_cast<unsigned char>(s[0])))
        return false;
    return std::all_of(s.begin(), s.end(), [&](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return IsAsciiLetter(c) || IsDigit(c) || extra.find(ch) != std::string_view::npos || (wide && c >= 0x80);
    });
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What a statement gives back, as its first word tells.
enum class Gives {
    Rows,     // a query
    Nothing,  // a statement that changes rows or the schema
    Either,   // WITH, which may end in a query or in an UPDATE or DELETE
};

// The statement's first word, after blanks, opening parentheses and comments (MariaDB's:
// /* … */, # and "-- " to the end of the line), in lower case.
std::string FirstWord(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c <= ' ' || c == '(') {
            ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 2;
        } else if (c == '#' || (s.compare(i, 2, "--") == 0 &&
                                (i + 2 == s.size() || static_cast<unsigned char>(s[i + 2]) <= ' '))) {
            const std::size_t end = s.find('\n', i);
            i = end == std::string::npos ? s.size() : end + 1;
        } else {
            break;
        }
    }
    std::size_t end = i;
    while (end < s.size() && IsAsciiLetter(static_cast<unsigned char>(s[end])))
        ++end;
    return Lower(s.substr(i, end - i));
}

Gives WhatItGives(const CString& sql)
{
    static constexpr std::array<std::string_view, 7> kQueries = {"select", "show",   "explain", "describe",
                                                                 "desc",   "values", "table"};
    const std::string word = FirstWord(sql.str());
    if (word == "with")
        return Gives::Either;
    return std::find(kQueries.begin(), kQueries.end(), word) != kQueries.end() ? Gives::Rows : Gives::Nothing;
}

// The variables' names as the code writes them, joined by `separator`.
CString JoinNames(const BoundVariables& variables, const char* separator)
{
    CString joined;
    for (const BoundVariable& v : variables) {
        if (!joined.IsEmpty())
            joined += separator;
        joined += v.name;
    }
    return joined;
}

// PHP's variables: a name with or without its "$".
bool IsPhpName(const std::string& s) { return IsNameOf(s.starts_with('$') ? s.substr(1) : s, "_", true); }

bool IsJavaName(const std::string& s)
{
    static constexpr std::array<std::string_view, 53> kReserved = {
        "abstract", "assert",     "boolean",   "break",     "byte",      "case",      "catch",        "char",
        "class",    "const",      "continue",  "default",   "do",        "double",    "else",         "enum",
        "extends",  "final",      "finally",   "float",     "for",       "goto",      "if",           "implements",
        "import",   "instanceof", "int",       "interface", "long",      "native",    "new",          "package",
        "private",  "protected",  "public",    "return",    "short",     "static",    "strictfp",     "super",
        "switch",   "synchronized", "this",    "throw",     "throws",    "transient", "try",          "void",
        "volatile", "while",      "true",      "false",     "null"};
    return s != "_" && IsNameOf(s, "_$", true) && std::find(kReserved.begin(), kReserved.end(), s) == kReserved.end();
}

bool IsVbName(const std::string& s)
{
    static constexpr std::array<std::string_view, 70> kReserved = {
        "and",    "byref",   "byval",    "call",     "case",    "class",  "const",   "dim",      "do",
        "each",   "else",    "elseif",   "empty",    "end",     "eqv",    "erase",   "error",    "execute",
        "exit",   "explicit", "false",   "for",      "function", "get",   "global",  "goto",     "if",
        "imp",    "in",      "is",       "let",      "loop",    "me",     "mod",     "new",      "next",
        "not",    "nothing", "null",     "on",       "option",  "or",     "preserve", "private", "property",
        "public", "redim",   "rem",      "resume",   "select",  "set",    "step",    "stop",     "sub",
        "then",   "to",      "true",     "until",    "wend",    "while",  "with",    "xor",      "default",
        "executeglobal", "randomize", "like", "typeof", "enum", "event", "implements"};
    return s.size() <= 255 && !s.empty() && IsAsciiLetter(static_cast<unsigned char>(s[0])) && IsNameOf(s, "_", false) &&
           std::find(kReserved.begin(), kReserved.end(), Lower(s)) == kReserved.end();
}

// The checked names as the code writes them, and what the statement gives back.
struct Names {
    CString conn;
    CString result;
    Gives gives;
};

// A language's piece for each kind of variable.
struct ByKind {
    const char* integer;
    const char* decimal;
    const char* text;

    const char* Of(ValueKind kind) const
    {
        return kind == ValueKind::Text ? text : kind == ValueKind::Decimal ? decimal : integer;
    }
};

// One line per variable, by its kind, with its place among the "?" (from 1) in {{index}} and
// its name in {{name}}.
CString VariableLines(const BoundVariables& variables, const ByKind& lines)
{
    CString written;
    int index = 0;
    for (const BoundVariable& v : variables)
        written += fw::Fill(lines.Of(v.kind), {{"index", CString(std::to_string(++index))}, {"name", v.name}});
    return written;
}

// The statement's ending, by what it gives back, with the result variable in {{result}}.
struct Endings {
    const char* rows;
    const char* nothing;
    const char* either;
};

CString Ending(const Names& names, const Endings& endings)
{
    if (names.gives == Gives::Nothing)
        return endings.nothing;
    return fw::Fill(names.gives == Gives::Rows ? endings.rows : endings.either, {{"result", names.result}});
}

CString ComposePdo(const Names& names, const CString& sql, const BoundVariables& variables)
{
    const CString arguments = variables.empty() ? CString() : "[" + JoinNames(variables, ", ") + "]";
    return fw::Fill("{{result}} = {{conn}}->prepare({{sql}});\r\n"
                    "{{result}}->execute({{arguments}});\r\n",
                    {{"result", names.result}, {"conn", names.conn}, {"sql", PhpStringLiteral(sql)},
                     {"arguments", arguments}}) +
           Ending(names, {"foreach ({{result}} as $row) {\r\n"
                          "\t// one row: $row[\"column\"]\r\n"
                          "}\r\n",
                          "",
                          "if ({{result}}->columnCount() > 0) {\r\n"
                          "\tforeach ({{result}} as $row) {\r\n"
                          "\t\t// one row: $row[\"column\"]\r\n"
                          "\t}\r\n"
                          "}\r\n"});
}

// bind_param's types from the kinds ("i", "d", "s").
CString ComposeMysqli(const Names& names, const CString& sql, const BoundVariables& variables)
{
    CString code = fw::Fill("$stmt = {{conn}}->prepare({{sql}});\r\n", {{"conn", names.conn}, {"sql", PhpStringLiteral(sql)}});
    if (!variables.empty()) {
        CString types;
        for (const BoundVariable& v : variables)
            types += ByKind{"i", "d", "s"}.Of(v.kind);
        code += fw::Fill("$stmt->bind_param(\"{{types}}\", {{arguments}});\r\n",
                         {{"types", types}, {"arguments", JoinNames(variables, ", ")}});
    }
    return code + "$stmt->execute();\r\n" +
           Ending(names, {"{{result}} = $stmt->get_result();\r\n"
                          "foreach ({{result}} as $row) {\r\n"
                          "\t// one row: $row[\"column\"]\r\n"
                          "}\r\n",
                          "",
                          "{{result}} = $stmt->get_result();\r\n"
                          "if ({{result}} !== false) {\r\n"
                          "\tforeach ({{result}} as $row) {\r\n"
                          "\t\t// one row: $row[\"column\"]\r\n"
                          "\t}\r\n"
                          "}\r\n"});
}

// A PreparedStatement on the connection, closed by try-with-resources; the lines go where the
// page's statements on the connection go.
CString ComposeJdbc(const Names& names, const CString& sql, const BoundVariables& variables)
{
    return fw::Fill("try (PreparedStatement stmt = {{conn}}.prepareStatement({{sql}})) {\r\n",
                    {{"conn", names.conn}, {"sql", JavaStringLiteral(sql)}}) +
           VariableLines(variables, {"\tstmt.setLong({{index}}, {{name}});\r\n", "\tstmt.setObject({{index}}, {{name}});\r\n",
                                     "\tstmt.setString({{index}}, {{name}});\r\n"}) +
           Ending(names, {"\ttry (ResultSet {{result}} = stmt.executeQuery()) {\r\n"
                          "\t\twhile ({{result}}.next()) {\r\n"
                          "\t\t\t// one row: {{result}}.getString(\"column\")\r\n"
                          "\t\t}\r\n"
                          "\t}\r\n",
                          "\tstmt.executeUpdate();\r\n",
                          "\tif (stmt.execute()) {\r\n"
                          "\t\ttry (ResultSet {{result}} = stmt.getResultSet()) {\r\n"
                          "\t\t\twhile ({{result}}.next()) {\r\n"
                          "\t\t\t\t// one row: {{result}}.getString(\"column\")\r\n"
                          "\t\t\t}\r\n"
                          "\t\t}\r\n"
                          "\t} else {\r\n"
                          "\t\t// rows changed: stmt.getUpdateCount()\r\n"
                          "\t}\r\n"}) +
           "} catch (SQLException ex) {\r\n"
           "\tout.println(ex.toString());\r\n"
           "}\r\n";
}

// An ADODB.Command on the connection, one parameter appended per variable. Parameters are
// input (1); an integer is adBigInt (20), a decimal adDouble (5), a text adVarWChar (202) of
// the value's length, one more so that an empty text still has a size (a Null counted as
// empty). A WITH reads rows where its record set is open (adStateOpen, 1).
CString ComposeAdo(const Names& names, const CString& sql, const BoundVariables& variables)
{
    return fw::Fill("Set cmd = Server.CreateObject(\"ADODB.Command\")\r\n"
                    "Set cmd.ActiveConnection = {{conn}}\r\n"
                    "cmd.CommandText = {{sql}}\r\n",
                    {{"conn", names.conn}, {"sql", VbStringLiteral(sql)}}) +
           VariableLines(variables,
                         {"cmd.Parameters.Append cmd.CreateParameter(\"p{{index}}\", 20, 1, 0, {{name}})\r\n",
                          "cmd.Parameters.Append cmd.CreateParameter(\"p{{index}}\", 5, 1, 0, {{name}})\r\n",
                          "cmd.Parameters.Append cmd.CreateParameter(\"p{{index}}\", 202, 1, Len({{name}} & \"\") + 1, "
                          "{{name}})\r\n"}) +
           Ending(names, {"Set {{result}} = cmd.Execute\r\n"
                          "Do While Not {{result}}.EOF\r\n"
                          "\t' one row: {{result}}(\"column\")\r\n"
                          "\t{{result}}.MoveNext\r\n"
                          "Loop\r\n",
                          "cmd.Execute\r\n",
                          "Set {{result}} = cmd.Execute\r\n"
                          "If {{result}}.State = 1 Then\r\n"
                          "\tDo While Not {{result}}.EOF\r\n"
                          "\t\t' one row: {{result}}(\"column\")\r\n"
                          "\t\t{{result}}.MoveNext\r\n"
                          "\tLoop\r\n"
                          "End If\r\n"});
}

// What each language decides.
struct Language {
    bool (*isName)(const std::string&);
    unsigned nameMessage;  // the message that says a name is not the language's
    // The name the code gives its own statement object, which no field may take; none when
    // the result variable is the statement object.
    const char* statementObject;
    bool dollar;     // names are written with a leading "$"
    bool caseBlind;  // the language reads names case-blind
    CString (*compose)(const Names&, const CString& sql, const BoundVariables&);

    CString Spelled(const CString& name) const { return dollar && !name.str().starts_with('$') ? "$" + name : name; }
    bool Same(const CString& a, const CString& b) const
    {
        return caseBlind ? Lower(a.str()) == Lower(b.str()) : a == b;
    }
};

const Language& Of(BoundLanguage language)
{
    static const Language kLanguages[] = {
        {&IsPhpName, ids::kPhpName, nullptr, true, false, &ComposePdo},
        {&IsPhpName, ids::kPhpName, "stmt", true, false, &ComposeMysqli},
        {&IsJavaName, ids::kJavaName, "stmt", false, false, &ComposeJdbc},
        {&IsVbName, ids::kVbName, "cmd", false, true, &ComposeAdo},
    };
    return kLanguages[static_cast<int>(language)];
}

fw::Refusal NameRefusal(unsigned message, const CString& name, int control)
{
    return {message, {{"name", name}}, control};
}

}  // namespace

fw::Composition<> ComposeBoundExecute(BoundLanguage language, const BoundExecuteInput& in)
{
    const Language& l = Of(language);
    for (auto [name, control] : {std::pair{&in.conn, int(ids::kConn)}, std::pair{&in.result, int(ids::kResult)}}) {
        if (!l.isName(name->str()))
            return NameRefusal(l.nameMessage, *name, control);
        if (l.statementObject && l.Same(l.Spelled(*name), l.Spelled(l.statementObject)))
            return NameRefusal(ids::kNameTaken, *name, control);
    }
    for (const BoundVariable& v : in.variables) {
        if (!l.isName(v.name.str()))
            return NameRefusal(l.nameMessage, v.name, ids::kVariable);
    }
    if (in.sql.IsEmpty())
        return fw::Refusal{ids::kNoStatement, {}, ids::kSql};
    const int marks = CountPlaceholders(in.sql);
    if (marks != static_cast<int>(in.variables.size()))
        return fw::Refusal{ids::kCountMismatch,
                           {{"marks", CString(std::to_string(marks))},
                            {"variables", CString(std::to_string(in.variables.size()))}},
                           ids::kSql};
    BoundVariables spelled = in.variables;
    for (BoundVariable& v : spelled)
        v.name = l.Spelled(v.name);
    return l.compose({l.Spelled(in.conn), l.Spelled(in.result), WhatItGives(in.sql)}, in.sql, spelled);
}

std::optional<fw::Refusal> BoundExecuteNote(BoundLanguage language, const CString& sql)
{
    const bool pdo = language == BoundLanguage::Pdo;
    if (!pdo && language != BoundLanguage::Jdbc)
        return std::nullopt;
    const int marks = CountPlaceholders(sql);
    // PDO's emulation reads the statement only when it is given values: with none, the
    // server reads it, and counts as it does (measured on MariaDB).
    if (pdo && marks == 0)
        return std::nullopt;
    const int driver = CountPlaceholders(sql, pdo ? PlaceholderReader::PdoEmulated : PlaceholderReader::ConnectorJ);
    if (driver == marks)
        return std::nullopt;
    return fw::Refusal{pdo ? ids::kPdoEmulation : ids::kConnectorJParse,
                       {{"marks", CString(std::to_string(marks))}, {"driver", CString(std::to_string(driver))}},
                       ids::kSql};
}

fw::Composition<BoundVariable> ComposeBoundVariable(BoundLanguage language, const CString& name, BOOL isString)
{
    const Language& l = Of(language);
    if (!l.isName(name.str()))
        return NameRefusal(l.nameMessage, name, ids::kVariable);
    return BoundVariable{name, isString ? ValueKind::Text : ValueKind::Integer};
}
