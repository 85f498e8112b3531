/*
 * Decides how a typed table or column name is written for the connected engine, and holds the two
 * program-wide settings this depends on: the active dialect and the lookup of names in the schema.
 * QuoteName cuts the text at its dots with PartEnd and asks ReadsBare whether the engine takes
 * each part unquoted; Quoted wraps the parts that need it. ReadsBare combines a character check
 * with a search in the engine's reserved words. Changing a setting affects later calls only, so
 * text already composed keeps its old quoting.
 */
#include "sql/Dialect.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {
// Legacy at the start, so names come out as typed until SetActiveDialect is called.
Dialect g_active = Dialect::Legacy;
}

Dialect ActiveDialect() { return g_active; }
void SetActiveDialect(Dialect dialect) { g_active = dialect; }

namespace {
// Empty until SetKnownNames is called. QuoteName tests it before use, because calling an empty
// std::function throws.
KnownNames g_known;
}

// Replaces the whole lookup; an empty function means no name is known. Anything the function
// refers to must live as long as it is stored here.
void SetKnownNames(KnownNames known) { g_known = std::move(known); }

namespace {

// The keywords each engine refuses as a bare name somewhere a builder writes one (a table, a
// column, a qualified column, an alias), in lower case and sorted, as PostgreSQL 15, MariaDB
// 10.11 and SQLite 3.40 refuse them; their other keywords read as names.
constexpr std::string_view kMariaDbReserved[] = {
    "accessible", "add", "all", "alter", "analyze", "and", "as", "asc", "asensitive", "before", "between", "bigint",
    "binary", "blob", "both", "by", "call", "cascade", "case", "change", "char", "character", "check", "collate",
    "column", "condition", "constraint", "continue", "convert", "create", "cross", "current_date", "current_role",
    "current_time", "current_timestamp", "current_user", "cursor", "databases", "day_hour", "day_microsecond",
    "day_minute", "day_second", "dec", "decimal", "declare", "default", "delayed", "delete", "delete_domain_id",
    "desc", "describe", "deterministic", "distinct", "distinctrow", "div", "do_domain_ids", "double", "drop",
    "dual", "each", "else", "elseif", "enclosed", "escaped", "except", "exists", "exit", "explain", "false",
    "fetch", "float", "float4", "float8", "for", "force", "foreign", "from", "fulltext", "grant", "group", "having",
    "high_priority", "hour_microsecond", "hour_minute", "hour_second", "if", "ignore", "ignore_domain_ids", "in",
    "index", "infile", "inner", "inout", "insensitive", "insert", "int", "int1", "int2", "int3", "int4", "int8",
    "integer", "intersect", "interval", "into", "is", "iterate", "join", "key", "keys", "kill", "leading", "leave",
    "left", "like", "limit", "linear", "lines", "load", "localtime", "localtimestamp", "lock", "long", "longblob",
    "longtext", "loop", "low_priority", "master_demote_to_replica", "master_demote_to_slave",
    "master_ssl_verify_server_cert", "match", "maxvalue", "mediumblob", "mediumint", "mediumtext", "middleint",
    "minute_microsecond", "minute_second", "mod", "modifies", "natural", "no_write_to_binlog", "not", "null",
    "numeric", "offset", "on", "optimize", "optionally", "or", "order", "out", "outer", "outfile", "over",
    "page_checksum", "parse_vcol_expr", "partition", "portion", "precision", "primary", "procedure", "purge",
    "range", "read", "read_write", "reads", "real", "recursive", "ref_system_id", "references", "regexp", "release",
    "rename", "repeat", "replace", "require", "resignal", "restrict", "return", "returning", "revoke", "right",
    "rlike", "row_number", "rows", "schemas", "second_microsecond", "select", "sensitive", "separator", "set",
    "show", "signal", "smallint", "spatial", "specific", "sql", "sql_big_result", "sql_buffer_result", "sql_cache",
    "sql_calc_found_rows", "sql_no_cache", "sql_small_result", "sqlexception", "sqlstate", "sqlwarning", "ssl",
    "starting", "stats_auto_recalc", "stats_persistent", "stats_sample_pages", "straight_join", "table",
    "terminated", "then", "tinyblob", "tinyint", "tinytext", "to", "trailing", "trigger", "true", "undo", "union",
    "unique", "unlock", "unsigned", "update", "usage", "use", "using", "utc_date", "utc_time", "utc_timestamp",
    "value", "values", "varbinary", "varchar", "varcharacter", "varying", "when", "where", "while", "window",
    "with", "write", "xor", "year_month", "zerofill",
};
constexpr std::string_view kPostgreSqlReserved[] = {
    "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric", "authorization", "binary",
    "both", "case", "cast", "check", "collate", "collation", "column", "concurrently", "constraint", "create",
    "cross", "current_catalog", "current_date", "current_role", "current_schema", "current_time",
    "current_timestamp", "current_user", "default", "deferrable", "desc", "distinct", "do", "else", "end", "except",
    "false", "fetch", "for", "foreign", "freeze", "from", "full", "grant", "group", "having", "ilike", "in",
    "initially", "inner", "intersect", "into", "is", "isnull", "join", "lateral", "leading", "left", "like",
    "limit", "localtime", "localtimestamp", "natural", "not", "notnull", "null", "offset", "on", "only", "or",
    "order", "outer", "overlaps", "placing", "primary", "references", "returning", "right", "select",
    "session_user", "similar", "some", "symmetric", "table", "tablesample", "then", "to", "trailing", "true",
    "union", "unique", "user", "using", "variadic", "verbose", "when", "where", "window", "with",
};
constexpr std::string_view kSqliteReserved[] = {
    "add", "all", "alter", "and", "as", "autoincrement", "between", "case", "cast", "check", "collate", "commit",
    "constraint", "create", "current_date", "current_time", "current_timestamp", "default", "deferrable", "delete",
    "distinct", "drop", "else", "escape", "except", "exists", "foreign", "from", "group", "having", "if", "in",
    "index", "insert", "intersect", "into", "is", "isnull", "join", "limit", "not", "nothing", "notnull", "null",
    "on", "or", "order", "primary", "raise", "references", "returning", "select", "set", "table", "then", "to",
    "transaction", "union", "unique", "update", "using", "values", "when", "where",
};

// These four take unsigned char because plain char may be signed, which would make a UTF-8 byte
// negative and let it pass as ASCII. They do not depend on the locale, unlike the <cctype>
// functions.
bool Ascii(unsigned char c) { return c < 0x80; }
bool Digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool Lower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool Upper(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// MariaDB: [0-9A-Za-z$_] and U+0080 to U+FFFF (UTF-8 lead bytes below 0xF0), not a number.
bool MariaDbPlain(std::string_view name)
{
    // Bytes from 0x80 to 0xEF belong to UTF-8 characters of up to three bytes and are accepted;
    // 0xF0 and above start four-byte characters, beyond U+FFFF, so such a name has to be quoted.
    for (unsigned char c : name) {
        if (Ascii(c) ? !(Digit(c) || Lower(c) || Upper(c) || c == '$' || c == '_') : c >= 0xF0)
            return false;
    }
    // Digits alone read as a number, and so do digits with an exponent at the start (1e5,
    // 1e5x: the number, then a name); 0x1f and 0b01 too.
    const std::size_t digits = std::find_if_not(name.begin(), name.end(), [](unsigned char c) { return Digit(c); }) -
                               name.begin();
    // Also refuses an empty name, where both sides are 0, and guarantees that name[digits] exists
    // for the next test.
    if (digits == name.size())
        return false;
    // For 1e5, digits is 1, name[1] is e and a digit follows, so it is refused. 1e is refused as
    // well, while 1ex and 2nd pass.
    if (digits > 0 && (name[digits] == 'e' || name[digits] == 'E') &&
        (digits + 1 == name.size() || Digit(static_cast<unsigned char>(name[digits + 1]))))
        return false;
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'b'))
        return false;
    return true;
}

// PostgreSQL: a lower-case letter, non-ASCII or _ first, then also digits and $. SQLite:
// letters of either case in place of the lower-case ones.
bool StartsAndContinues(std::string_view name, bool upperToo)
{
    // Total fails at its first letter when upperToo is false and passes when it is true; a1$
    // passes either way, and 1a fails because a digit cannot come first. An empty name passes the
    // loop untouched, so ReadsBare checks for that itself.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool letter = !Ascii(c) || Lower(c) || c == '_' || (upperToo && Upper(c));
        if (!letter && (i == 0 || !(Digit(c) || c == '$')))
            return false;
    }
    return true;
}

// Folds ASCII capitals, so Order is found as order. The binary search needs each table in lower
// case and in byte order, where an underscore comes before the letters: read_write stands before
// reads. A keyword added out of order could be missed, and the name would then go out unquoted.
template <std::size_t N>
bool Reserved(std::string_view name, const std::string_view (&words)[N])
{
    std::string lower(name);
    for (char& c : lower) {
        if (Upper(static_cast<unsigned char>(c)))
            c = static_cast<char>(c - 'A' + 'a');
    }
    return std::binary_search(std::begin(words), std::end(words), std::string_view(lower));
}

// MariaDB by default reads double quotes as a string literal, hence the backtick. Legacy never
// gets this far, as QuoteName returns first.
char QuoteOf(Dialect dialect) { return dialect == Dialect::MariaDb ? '`' : '"'; }

CString Quoted(std::string_view name, char quote)
{
    // A quote character inside the name is doubled so that it does not end the name early: a`b
    // becomes `a``b` for MariaDB.
    std::string written(1, quote);
    for (char c : name) {
        written += c;
        if (c == quote)
            written += c;
    }
    written += quote;
    return CString(std::move(written));
}

// A part the user wrote in quotes, of either kind (PartEnd keeps its dots inside it).
bool InQuotes(std::string_view part) { return !part.empty() && (part[0] == '"' || part[0] == '`'); }

// Where the part that starts at `from` ends: at the next dot outside the part's own quotes
// (blanks before them skipped).
std::size_t PartEnd(std::string_view typed, std::size_t from)
{
    // When only blanks are left the search gives npos, which min turns into the end of the text.
    std::size_t i = std::min(typed.find_first_not_of(" \t", from), typed.size());
    if (i < typed.size() && (typed[i] == '"' || typed[i] == '`')) {
        const char quote = typed[i];
        for (++i; i < typed.size(); ++i) {
            if (typed[i] != quote)
                continue;
            // A doubled quote is a character of the name, so both are stepped over; a single one
            // closes the part. If none closes it, the loop reaches the end and the rest of the
            // text is one part.
            if (i + 1 < typed.size() && typed[i + 1] == quote)
                ++i;
            else
                break;
        }
    }
    // For "a.b".c, i stands on the closing quote at 4, so the dot found is the one at 5 and not
    // the one inside the quotes.
    const std::size_t dot = typed.find('.', std::min(i, typed.size()));
    return dot == std::string_view::npos ? typed.size() : dot;
}

}  // namespace

// Only the MariaDB case lacks an emptiness test, because MariaDbPlain already refuses an empty
// name.
bool ReadsBare(const CString& name, Dialect dialect)
{
    const std::string_view n = name.str();
    switch (dialect) {
    case Dialect::MariaDb:
        return MariaDbPlain(n) && !Reserved(n, kMariaDbReserved);
    case Dialect::PostgreSql:
        return !n.empty() && StartsAndContinues(n, false) && !Reserved(n, kPostgreSqlReserved);
    case Dialect::Sqlite:
        return !n.empty() && StartsAndContinues(n, true) && !Reserved(n, kSqliteReserved);
    case Dialect::Legacy:
        break;
    }
    return true;
}

// Example for PostgreSQL in a Name field: in order.Total the first part is a reserved word and the
// second has a capital, so the result is "order"."Total". Text outside the parts is copied
// through, so without quoting the result equals the input.
CString QuoteName(const CString& typed, Dialect dialect, NameField field)
{
    if (dialect == Dialect::Legacy)
        return typed;
    const std::string_view text = typed.str();
    CString written;
    // The 8 covers a pair of quotes for each of four parts.
    written.Preallocate(typed.GetLength() + 8);
    for (std::size_t from = 0;;) {
        const std::size_t end = PartEnd(text, from);
        // Blanks around a part stay outside its quotes, where the engine skips them.
        const std::size_t first = std::min(text.find_first_not_of(" \t", from), end);
        // The test first < end matters for an empty or blank part, as in a. .b: there the backward
        // search would run past the dot and find a character of the part before.
        const std::size_t last = text.find_last_not_of(" \t", end - 1);
        const std::size_t stop = first < end && last != std::string_view::npos ? last + 1 : first;
        const std::string_view part = text.substr(first, stop - first);
        const CString name(part);
        // An expression is cut at its dots too: count(a.b) gives count(a and b), neither of which
        // the schema is likely to hold, so both stand and are joined again unchanged. In a Name
        // field the schema is not asked, since a new table's name is not in it yet.
        const bool stands = part.empty() || part == "*" || InQuotes(part) || ReadsBare(name, dialect) ||
                            (field == NameField::Expression && !(g_known && g_known(name)));
        written += CString(text.substr(from, first - from));
        written += stands ? name : Quoted(part, QuoteOf(dialect));
        written += CString(text.substr(stop, end - stop));
        // Tested before the dot is written, so a dot is added only where the text had one. For a
        // trailing dot, as in a., one more round handles the empty last part.
        if (end == text.size())
            break;
        written += '.';
        from = end + 1;
    }
    return written;
}
