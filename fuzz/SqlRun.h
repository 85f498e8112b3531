// SQL texts run in SQLite on a schema made for the names typed: each table the statement names
// is created with the columns it names (quoted identifiers), then the statement is prepared and
// stepped. A statement is judged so only when every name typed into it is a plain identifier and
// every value typed into an unquoted place is a number or a plain identifier that place accepts;
// Facts says why not otherwise, and then only the text's shape is judged.
#pragma once

#include "fuzz/FuzzCheck.h"

#include <sqlite3.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace fuzz {

// Letters, digits, _, not starting with a digit, not an SQL keyword, not a name SQLite keeps
// for itself.
inline bool IsPlainName(std::string_view s)
{
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0])))
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_') || static_cast<unsigned char>(c) >= 0x80)
            return false;
    std::string lower;
    for (char c : s)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("sqlite_", 0) == 0)
        return false;
    return sqlite3_keyword_check(s.data(), static_cast<int>(s.size())) == 0;
}

// Digits, and a fraction after one full stop.
inline bool IsNumber(std::string_view s)
{
    const std::size_t dot = s.find('.');
    const auto digits = [](std::string_view d) {
        if (d.empty())
            return false;
        for (char c : d)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        return true;
    };
    return dot == std::string_view::npos ? digits(s) : digits(s.substr(0, dot)) && digits(s.substr(dot + 1));
}

inline std::string Lower(std::string_view s)
{
    std::string r;
    for (char c : s)
        r += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Whether a statement is judged in SQLite, and the schema it needs.
struct Facts {
    std::string why;  // empty: judged
    std::map<std::string, std::pair<std::string, std::set<std::string>>> tables;  // by lower-case name
    std::set<std::string> others;  // tables that must hold none of the names (later FROM entries)
    std::set<std::string> created;  // names the statement itself creates

    bool Judged() const { return why.empty(); }
    void No(const std::string& reason)
    {
        if (why.empty())
            why = reason;
    }
    void Name(std::string_view s, const char* place)
    {
        if (!IsPlainName(s))
            No(std::string(place) + " is not a plain name");
    }
    void Table(const std::string& name) { tables.try_emplace(Lower(name), name, std::set<std::string>{}); }
    void Column(const std::string& table, const std::string& column)
    {
        Table(table);
        tables[Lower(table)].second.insert(Lower(column));
    }
    void Merge(const Facts& f)
    {
        No(f.why);
        for (const auto& [key, t] : f.tables) {
            auto& mine = tables.try_emplace(key, t.first, std::set<std::string>{}).first->second;
            mine.second.insert(t.second.begin(), t.second.end());
        }
        others.insert(f.others.begin(), f.others.end());
        created.insert(f.created.begin(), f.created.end());
    }
};

// A statement SQLite refused: its message and the whole text.
[[noreturn]] inline void Refused(const std::string& what, const char* message, const std::string& text)
{
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n  SQLite: %s\n  text: %s\n", what.c_str(), message,
                 text.substr(0, 4000).c_str());
    std::abort();
}

inline std::string QuotedName(std::string_view s)
{
    std::string r = "\"";
    for (char c : s)
        r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}

// Prepares and steps the text on a fresh database holding the schema; a judged statement must
// prepare as one statement and run.
inline void RunInSqlite(const char* what, const Facts& facts, const std::string& text)
{
    if (!facts.Judged() || text.find('\0') != std::string::npos)
        return;
    for (const std::string& other : facts.others)
        if (const auto t = facts.tables.find(other); t != facts.tables.end() && !t->second.second.empty())
            return;  // a table in two roles: its columns would be ambiguous
    for (const std::string& name : facts.created)
        if (facts.tables.count(name) || facts.others.count(name))
            return;
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        std::abort();
    const auto exec = [&](const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            Fail("the schema for the typed names is made", sql, error ? error : "");
    };
    std::set<std::string> made;
    for (const auto& [key, t] : facts.tables) {
        std::string columns;
        for (const std::string& c : t.second)
            columns += (columns.empty() ? "" : ",") + QuotedName(c);
        exec("CREATE TABLE " + QuotedName(t.first) + "(" + (columns.empty() ? QuotedName("#") : columns) + ")");
        made.insert(key);
    }
    for (const std::string& other : facts.others)
        if (!made.count(other))
            exec("CREATE TABLE " + QuotedName(other) + "(" + QuotedName("#") + ")");
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.size()), &stmt, &tail) != SQLITE_OK || !stmt)
        Refused(std::string(what) + ": the statement prepares in SQLite", sqlite3_errmsg(db), text);
    for (const char* p = tail; p < text.data() + text.size(); ++p)
        if (!std::isspace(static_cast<unsigned char>(*p)))
            Refused(std::string(what) + ": the text is one statement", "more after the statement", text);
    int rc = SQLITE_ROW;
    for (int rows = 0; rc == SQLITE_ROW && rows < 1000; ++rows)
        rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Refused(std::string(what) + ": the statement runs in SQLite", sqlite3_errmsg(db), text);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace fuzz
