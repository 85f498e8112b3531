#include "serverpages/BoundExecuteDialogs.h"

#include "framework/Pattern.h"
#include "serverpages/Literals.h"
#include "sql/DeleteDlg.h"
#include "sql/InsertDlg.h"
#include "sql/NestedBuilder.h"
#include "sql/RowLists.h"
#include "sql/SelectDlg.h"
#include "sql/UpdateDlg.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace ids = server_page_ids::bound_execute;

using D = CBoundExecuteDlg;

namespace {

constexpr char kTextKind[] = "文本";
constexpr char kNumberKind[] = "数字";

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

// Whether the statement reads rows: its first word, after blanks and opening parentheses.
bool ReadsRows(const CString& sql)
{
    const std::string& s = sql.str();
    const std::size_t at = s.find_first_not_of(" \t\r\n(");
    if (at == std::string::npos || Lower(s.substr(at, 6)) != "select")
        return false;
    return at + 6 == s.size() || !IsNameOf(s.substr(at + 6, 1), "_", true);
}

// The variables' names as the code writes them, each after `separator`'s first use.
CString JoinNames(const BoundVariables& variables, const char* separator)
{
    CString joined;
    for (const BoundVariable& v : variables)
        AppendSeparated(joined, separator, v.name);
    return joined;
}

}  // namespace

// ---- the dialog ------------------------------------------------------------------------------

void CBoundExecuteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ids::kConn, m_editConn);
    DDX_Control(pDX, ids::kResult, m_editResult);
    DDX_Control(pDX, ids::kSql, m_editSql);
    DDX_Control(pDX, ids::kVariable, m_editVariable);
    DDX_Control(pDX, ids::kVariables, m_listVariables);
    DDX_Text(pDX, ids::kConn, m_strConn);
    DDX_Text(pDX, ids::kResult, m_strResult);
    DDX_Text(pDX, ids::kSql, m_strSql);
    DDX_Text(pDX, ids::kVariable, m_strVariable);
    DDX_Check(pDX, ids::kVariableIsString, m_bVariableIsString);
}

const fw::MessageMap& CBoundExecuteDlg::GetMessageMap() const
{
    static const fw::MessageMap map = {
        fw::On(ids::kSelect, &D::OnSelect),
        fw::On(ids::kInsert, &D::OnInsert),
        fw::On(ids::kUpdate, &D::OnUpdate),
        fw::On(ids::kDelete, &D::OnDelete),
        fw::On(ids::kAddVariable, &D::OnAddVariable),
        fw::On(ids::kClearVariables, &D::OnClearVariables),
        fw::On(ids::kToggleKind, &D::OnToggleKind),
    };
    return map;
}

BOOL CBoundExecuteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpRowList(m_listVariables, {"变量名", "类型"});
    return TRUE;
}

void CBoundExecuteDlg::ShowVariables()
{
    m_listVariables.DeleteAllItems();
    for (const BoundVariable& v : m_variables)
        AppendRow(m_listVariables, {v.name, v.kind == ValueKind::Text ? kTextKind : kNumberKind});
}

// The statement on one line, as a string literal holds it; its variables replace the list.
template <class Builder>
void CBoundExecuteDlg::RunBuilder()
{
    FieldFill fill;
    if (RunBuilderInto<Builder>(*this, m_strSql, StatementShape::OnOneLine, HostForm::Placeholders, &fill)) {
        m_variables = fill.variables;
        ShowVariables();
    }
}

void CBoundExecuteDlg::OnSelect() { RunBuilder<CSelectDlg>(); }
void CBoundExecuteDlg::OnInsert() { RunBuilder<CSqlInsertDlg>(); }
void CBoundExecuteDlg::OnUpdate() { RunBuilder<CSqlUpdateDlg>(); }
void CBoundExecuteDlg::OnDelete() { RunBuilder<CSqlDeleteDlg>(); }

void CBoundExecuteDlg::OnAddVariable()
{
    UpdateData(TRUE);
    if (!IsName(m_strVariable)) {
        RefuseName(NameMessage(), m_strVariable, m_editVariable);
        return;
    }
    m_variables.push_back({m_strVariable, m_bVariableIsString ? ValueKind::Text : ValueKind::Number});
    AppendRow(m_listVariables, {m_strVariable, m_bVariableIsString ? kTextKind : kNumberKind});
    AnnounceStatus(ids::kVariableAdded, m_strVariable + " " + (m_bVariableIsString ? kTextKind : kNumberKind));
    m_strVariable.Empty();
    m_bVariableIsString = FALSE;
    UpdateData(FALSE);
    m_editVariable.SetFocus();
}

void CBoundExecuteDlg::OnClearVariables()
{
    m_variables.clear();
    ShowVariables();
    AnnounceStatus(ids::kCleared, CString());
}

// SELECT has no "值为字符串": a compared value it hands over is a number until changed here.
void CBoundExecuteDlg::OnToggleKind()
{
    const int row = m_listVariables.GetSelectionMark();
    if (row < 0 || row >= static_cast<int>(m_variables.size()))
        return;
    ValueKind& kind = m_variables[static_cast<std::size_t>(row)].kind;
    kind = kind == ValueKind::Text ? ValueKind::Number : ValueKind::Text;
    const char* kindText = kind == ValueKind::Text ? kTextKind : kNumberKind;
    m_listVariables.SetItemText(row, 1, kindText);
    AnnounceStatus(ids::kKindChanged, m_variables[static_cast<std::size_t>(row)].name + " " + kindText);
}

void CBoundExecuteDlg::RefuseName(unsigned message, const CString& name, CEdit& edit)
{
    CString text;
    text.LoadString(message);
    AfxMessageBox(fw::Fill(text.str(), {{"name", name}}), MB_OK | MB_ICONEXCLAMATION);
    edit.SetFocus();
    edit.SetSel(0, -1);
}

// Every name must be the language's and free, the statement must be there and hold one "?"
// per variable; the first that is not is said, and the dialog stays.
void CBoundExecuteDlg::OnOK()
{
    UpdateData(TRUE);
    const char* taken = StatementObject();
    for (auto [name, edit] : {std::pair{&m_strConn, &m_editConn}, std::pair{&m_strResult, &m_editResult}}) {
        if (!IsName(*name)) {
            RefuseName(NameMessage(), *name, *edit);
            return;
        }
        const auto same = [this](const CString& a, const CString& b) {
            return CaseBlind() ? Lower(a.str()) == Lower(b.str()) : a == b;
        };
        if (taken && same(Spelled(*name), Spelled(taken))) {
            RefuseName(ids::kNameTaken, *name, *edit);
            return;
        }
    }
    for (const BoundVariable& v : m_variables) {
        if (!IsName(v.name)) {
            RefuseName(NameMessage(), v.name, m_editVariable);
            return;
        }
    }
    if (m_strSql.IsEmpty()) {
        Refuse(ids::kNoStatement);
        m_editSql.SetFocus();
        return;
    }
    const int marks = CountPlaceholders(m_strSql);
    if (marks != static_cast<int>(m_variables.size())) {
        CString text;
        text.LoadString(ids::kCountMismatch);
        AfxMessageBox(fw::Fill(text.str(), {{"marks", CString(std::to_string(marks))},
                                            {"variables", CString(std::to_string(m_variables.size()))}}),
                      MB_OK | MB_ICONEXCLAMATION);
        m_editSql.SetFocus();
        return;
    }
    BoundVariables spelled = m_variables;
    for (BoundVariable& v : spelled)
        v.name = Spelled(v.name);
    m_strCode = Compose({Spelled(m_strConn), Spelled(m_strResult), ReadsRows(m_strSql)}, m_strSql, spelled);
    CDialog::OnOK();
}

// ---- PHP -------------------------------------------------------------------------------------

bool CPhpExecuteDlg::IsName(const CString& name) const
{
    const std::string& s = name.str();
    return IsNameOf(s[0] == '$' ? s.substr(1) : s, "_", true);
}

CString CPhpExecuteDlg::Spelled(const CString& name) const
{
    return name.str().starts_with('$') ? name : "$" + name;
}

CString CPdoExecuteDlg::Compose(const Checked& names, const CString& sql, const BoundVariables& variables) const
{
    const CString arguments = variables.empty() ? CString() : "[" + JoinNames(variables, ", ") + "]";
    return fw::Fill(names.select ? "{{result}} = {{conn}}->prepare({{sql}});\r\n"
                                   "{{result}}->execute({{arguments}});\r\n"
                                   "foreach ({{result}} as $row) {\r\n"
                                   "\t// one row: $row[\"column\"]\r\n"
                                   "}\r\n"
                                 : "{{result}} = {{conn}}->prepare({{sql}});\r\n"
                                   "{{result}}->execute({{arguments}});\r\n",
                    {{"result", names.result}, {"conn", names.conn}, {"sql", PhpStringLiteral(sql)},
                     {"arguments", arguments}});
}

CString CMysqliExecuteDlg::Compose(const Checked& names, const CString& sql, const BoundVariables& variables) const
{
    CString code = fw::Fill("$stmt = {{conn}}->prepare({{sql}});\r\n", {{"conn", names.conn}, {"sql", PhpStringLiteral(sql)}});
    if (!variables.empty()) {
        std::string types;
        for (const BoundVariable& v : variables)
            types += v.kind == ValueKind::Text ? 's' : 'd';
        code += fw::Fill("$stmt->bind_param(\"{{types}}\", {{arguments}});\r\n",
                         {{"types", CString(types)}, {"arguments", JoinNames(variables, ", ")}});
    }
    code += "$stmt->execute();\r\n";
    if (names.select)
        code += fw::Fill("{{result}} = $stmt->get_result();\r\n"
                         "foreach ({{result}} as $row) {\r\n"
                         "\t// one row: $row[\"column\"]\r\n"
                         "}\r\n",
                         {{"result", names.result}});
    return code;
}

// ---- Java ------------------------------------------------------------------------------------

bool CJdbcExecuteDlg::IsName(const CString& name) const
{
    static constexpr std::array<std::string_view, 53> kReserved = {
        "abstract", "assert",     "boolean",   "break",     "byte",      "case",      "catch",        "char",
        "class",    "const",      "continue",  "default",   "do",        "double",    "else",         "enum",
        "extends",  "final",      "finally",   "float",     "for",       "goto",      "if",           "implements",
        "import",   "instanceof", "int",       "interface", "long",      "native",    "new",          "package",
        "private",  "protected",  "public",    "return",    "short",     "static",    "strictfp",     "super",
        "switch",   "synchronized", "this",    "throw",     "throws",    "transient", "try",          "void",
        "volatile", "while",      "true",      "false",     "null"};
    const std::string& s = name.str();
    return s != "_" && IsNameOf(s, "_$", true) && std::find(kReserved.begin(), kReserved.end(), s) == kReserved.end();
}

CString CJdbcExecuteDlg::Compose(const Checked& names, const CString& sql, const BoundVariables& variables) const
{
    CString code = fw::Fill("try (PreparedStatement stmt = {{conn}}.prepareStatement({{sql}})) {\r\n",
                            {{"conn", names.conn}, {"sql", JavaStringLiteral(sql)}});
    int index = 0;
    for (const BoundVariable& v : variables)
        code += fw::Fill("\tstmt.{{setter}}({{index}}, {{name}});\r\n",
                         {{"setter", v.kind == ValueKind::Text ? "setString" : "setObject"},
                          {"index", CString(std::to_string(++index))},
                          {"name", v.name}});
    code += names.select ? fw::Fill("\ttry (ResultSet {{result}} = stmt.executeQuery()) {\r\n"
                                    "\t\twhile ({{result}}.next()) {\r\n"
                                    "\t\t\t// one row: {{result}}.getString(\"column\")\r\n"
                                    "\t\t}\r\n"
                                    "\t}\r\n",
                                    {{"result", names.result}})
                         : CString("\tstmt.executeUpdate();\r\n");
    code += "} catch (SQLException ex) {\r\n"
            "\tout.println(ex.toString());\r\n"
            "}\r\n";
    return code;
}

// ---- VBScript --------------------------------------------------------------------------------

bool CAdoExecuteDlg::IsName(const CString& name) const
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
    const std::string& s = name.str();
    return s.size() <= 255 && !s.empty() && IsAsciiLetter(static_cast<unsigned char>(s[0])) && IsNameOf(s, "_", false) &&
           std::find(kReserved.begin(), kReserved.end(), Lower(s)) == kReserved.end();
}

// Parameters are input (1); a number is adDouble (5), a text adVarWChar (202) of the value's
// length, one more so that an empty text still has a size (a Null counted as empty).
CString CAdoExecuteDlg::Compose(const Checked& names, const CString& sql, const BoundVariables& variables) const
{
    CString code = fw::Fill("Set cmd = Server.CreateObject(\"ADODB.Command\")\r\n"
                            "Set cmd.ActiveConnection = {{conn}}\r\n"
                            "cmd.CommandText = {{sql}}\r\n",
                            {{"conn", names.conn}, {"sql", VbStringLiteral(sql)}});
    int index = 0;
    for (const BoundVariable& v : variables)
        code += fw::Fill(v.kind == ValueKind::Text
                             ? "cmd.Parameters.Append cmd.CreateParameter(\"p{{index}}\", 202, 1, Len({{name}} & \"\") + 1, {{name}})\r\n"
                             : "cmd.Parameters.Append cmd.CreateParameter(\"p{{index}}\", 5, 1, 0, {{name}})\r\n",
                         {{"index", CString(std::to_string(++index))}, {"name", v.name}});
    code += names.select ? fw::Fill("Set {{result}} = cmd.Execute\r\n"
                                    "Do While Not {{result}}.EOF\r\n"
                                    "\t' one row: {{result}}(\"column\")\r\n"
                                    "\t{{result}}.MoveNext\r\n"
                                    "Loop\r\n",
                                    {{"result", names.result}})
                         : CString("cmd.Execute\r\n");
    return code;
}
