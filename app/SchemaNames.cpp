/*
 * Answers which table and column names of a schema fit a typed word, and whether a name exists.
 * The constructor lays out lower-case keys once: tables by index, each table's columns as one run
 * of a flat list, and the column names also joined in a single text. Match and Knows turn names
 * and qualifiers into table indexes and walk those tables' runs; with no known table chosen and no
 * qualifier they search the joined text instead. Nothing changes after construction, so queries
 * only read.
 */
#include "app/SchemaNames.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// Folds ASCII letters only, leaving the bytes of UTF-8 Chinese names alone. The length never
// changes, so an offset found in the original also fits the lowered copy; Match depends on this.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// substr stops at the end of `s`, so a shorter `s` just compares unequal; an empty `with` begins
// every name.
bool Begins(std::string_view s, std::string_view with)
{
    return s.substr(0, with.size()) == with;
}

struct TableEntry {
    const schema::Table* table;
    std::string offered;  // qualified outside the default schema
    std::string key;      // offered, lower-case
    std::string bareKey;  // the name alone, lower-case
    // Index in m_columns of this table's first column; the run is as long as table->columns.
    std::size_t firstColumn;
};

struct ColumnEntry {
    const schema::Column* column;
    std::size_t table;
    std::size_t keyAt;  // in the keys' text
};

// Matches gathered in order: those a word begins first, the others after, up to a cap.
class Gathered {
public:
    // Either list alone may have to fill the whole answer, so each holds up to the cap, while the
    // total goes on counting. With a cap of 3 and the matches other, other, prefix, other, prefix,
    // the offers are both prefix matches, then the first other, and the total is 5.
    explicit Gathered(std::size_t cap) : m_cap(cap) {}
    void Add(bool prefix, std::size_t at)
    {
        ++m_total;
        std::vector<std::size_t>& to = prefix ? m_prefix : m_other;
        if (to.size() < m_cap)
            to.push_back(at);
    }
    template <class Make>
    fw::NameMatches Offers(Make make) const
    {
        fw::NameMatches matches;
        matches.total = m_total;
        for (const auto* list : {&m_prefix, &m_other})
            for (std::size_t at : *list)
                if (matches.offers.size() < m_cap)
                    matches.offers.push_back(make(at));
        return matches;
    }

private:
    std::size_t m_cap;
    std::size_t m_total = 0;
    std::vector<std::size_t> m_prefix, m_other;
};

class SchemaNames : public fw::NameSource {
public:
    explicit SchemaNames(std::shared_ptr<const schema::Schema> schema) : m_schema(std::move(schema))
    {
        // The leading NUL lets the first name, too, stand between two NULs: columns id and name
        // give "\0id\0name\0", with keys at 1 and 4.
        m_columnKeys += '\0';
        m_tables.reserve(m_schema->tables.size());
        for (const schema::Table& t : m_schema->tables) {
            const bool qualified = !t.schemaName.empty() && t.schemaName != m_schema->defaultSchema;
            std::string offered = qualified ? t.schemaName + "." + t.name : t.name;
            const std::size_t at = m_tables.size();
            // m_columns.size() is read before this table's columns are added, which makes it the
            // start of their run.
            m_tables.push_back({&t, offered, Lower(offered), Lower(t.name), m_columns.size()});
            AddKey(m_tableKeys, m_tables.back().key, at);
            // Outside the default schema this is the same key as the line above, and AddKey drops
            // the repeat. Inside it, this lets the qualified spelling be found although the bare
            // one is offered.
            AddKey(m_tableKeys, Lower(t.schemaName + "." + t.name), at);
            AddKey(m_bareKeys, m_tables.back().bareKey, at);
            for (const schema::Column& c : t.columns) {
                m_columns.push_back({&c, at, m_columnKeys.size()});
                m_columnKeys += Lower(c.name);
                m_columnKeys += '\0';
            }
        }
    }

    fw::NameMatches Match(fw::NameKind kind, const std::vector<fw::ChosenTable>& chosen, std::string_view word,
                          std::size_t cap) const override
    {
        const std::string w = Lower(word);
        Gathered gathered(cap);
        if (kind == fw::NameKind::Table) {
            for (std::size_t i = 0; i < m_tables.size(); ++i) {
                const TableEntry& t = m_tables[i];
                if (Begins(t.key, w) || Begins(t.bareKey, w))
                    gathered.Add(true, i);
                else if (t.key.find(w) != std::string::npos)
                    gathered.Add(false, i);
            }
            return gathered.Offers([this](std::size_t i) {
                return fw::NameOffer{m_tables[i].offered, {}, m_tables[i].table->isView ? "视图" : ""};
            });
        }
        // The last dot splits off the qualifier: "O.Na" gives prefix "O." and rest "na". The
        // prefix keeps its typed case because it is put back before each offered column.
        const std::size_t dot = word.rfind('.');
        const std::string prefix = dot == std::string_view::npos ? std::string() : std::string(word.substr(0, dot + 1));
        const std::string_view rest = std::string_view(w).substr(prefix.size());
        const std::vector<std::size_t> tables =
            prefix.empty() ? ChosenTables(chosen) : Resolve(chosen, std::string_view(w).substr(0, dot));
        // Only an unqualified word falls back to every table; a qualifier that stands for no table
        // gets no offers.
        if (tables.empty() && prefix.empty())
            ScanColumns(rest, gathered);
        for (std::size_t t : tables)
            for (std::size_t i = m_tables[t].firstColumn, n = i + m_tables[t].table->columns.size(); i < n; ++i) {
                const std::string_view key = ColumnKey(i);
                if (Begins(key, rest))
                    gathered.Add(true, i);
                else if (key.find(rest) != std::string_view::npos)
                    gathered.Add(false, i);
            }
        return gathered.Offers([&](std::size_t i) {
            const ColumnEntry& c = m_columns[i];
            return fw::NameOffer{prefix + c.column->name, m_tables[c.table].offered, c.column->type};
        });
    }

    bool Knows(fw::NameKind kind, const std::vector<fw::ChosenTable>& chosen, std::string_view name) const override
    {
        const std::string n = Lower(name);
        if (kind == fw::NameKind::Table)
            return !Named(n).empty();
        const std::size_t dot = n.rfind('.');
        // The NULs on both sides make this a whole-name match: "id" is not found inside "paid".
        if (dot == std::string::npos && ChosenTables(chosen).empty())
            return m_columnKeys.find('\0' + n + '\0') != std::string::npos;
        const std::vector<std::size_t> tables =
            dot == std::string::npos ? ChosenTables(chosen) : Resolve(chosen, std::string_view(n).substr(0, dot));
        const std::string_view column =
            dot == std::string::npos ? std::string_view(n) : std::string_view(n).substr(dot + 1);
        for (std::size_t t : tables)
            for (std::size_t i = m_tables[t].firstColumn, e = i + m_tables[t].table->columns.size(); i < e; ++i)
                if (ColumnKey(i) == column)
                    return true;
        return false;
    }

    std::string UnknownNote(fw::NameKind kind, std::string_view name) const override
    {
        return std::string(kind == fw::NameKind::Table ? "数据库中没有表 " : "数据库中没有列 ") + std::string(name);
    }

private:
    std::string_view ColumnKey(std::size_t i) const
    {
        const std::size_t at = m_columns[i].keyAt;
        return std::string_view(m_columnKeys).substr(at, m_columnKeys.find('\0', at) - at);
    }

    // Every column's key holding `w`, in one pass over the keys' text.
    void ScanColumns(std::string_view w, Gathered& gathered) const
    {
        const std::string_view keys(m_columnKeys);
        std::size_t column = 0;
        // In "\0id\0paid\0" the word "id" hits at 1, the start of column 0, so it counts as a
        // prefix match. The search resumes at 4, the next key, and hits at 6, inside column 1.
        // Resuming there counts a column once however often it holds the word. An empty word is
        // found even at the end of the text, so the bound on `column` is what ends the loop then.
        for (std::size_t hit = keys.find(w, 1); hit != std::string_view::npos && column < m_columns.size();) {
            while (column + 1 < m_columns.size() && m_columns[column + 1].keyAt <= hit)
                ++column;
            gathered.Add(hit == m_columns[column].keyAt, column);
            const std::size_t next = column + 1 < m_columns.size() ? m_columns[column + 1].keyAt : keys.size();
            ++column;
            hit = keys.find(w, next);
        }
    }

    using Keys = std::unordered_map<std::string, std::vector<std::size_t>>;

    // Tables are added in index order, so a repeat can only be the last entry.
    static void AddKey(Keys& keys, const std::string& key, std::size_t table)
    {
        std::vector<std::size_t>& at = keys[key];
        if (at.empty() || at.back() != table)
            at.push_back(table);
    }

    // The tables a name stands for: as offered or qualified, else by the name alone.
    std::vector<std::size_t> Named(std::string_view lowerName) const
    {
        // The first map that knows the name decides. With public as the default schema, "orders"
        // means public's table alone, even beside sales.orders; if public has none, it means every
        // table of that name in the other schemas.
        for (const Keys* keys : {&m_tableKeys, &m_bareKeys})
            if (const auto found = keys->find(std::string(lowerName)); found != keys->end())
                return found->second;
        return {};
    }

    // The tables a qualifier stands for: a chosen table's alias or name, else a table's name.
    std::vector<std::size_t> Resolve(const std::vector<fw::ChosenTable>& chosen, std::string_view lowerQualifier) const
    {
        // A matching alias settles it: if its table is unknown the result is empty, and no table
        // named like the alias is tried.
        for (const fw::ChosenTable& c : chosen)
            if (!c.alias.empty() && Lower(c.alias) == lowerQualifier)
                return Named(Lower(c.name));
        return Named(lowerQualifier);
    }

    // Names the schema lacks drop out, so an empty result means either nothing chosen or nothing
    // known.
    std::vector<std::size_t> ChosenTables(const std::vector<fw::ChosenTable>& chosen) const
    {
        std::vector<std::size_t> tables;
        for (const fw::ChosenTable& c : chosen)
            for (std::size_t t : Named(Lower(c.name)))
                tables.push_back(t);
        return tables;
    }

    // Owns the tables and columns that the entries below point into, so it must live as long as
    // they do.
    std::shared_ptr<const schema::Schema> m_schema;
    std::vector<TableEntry> m_tables;
    std::vector<ColumnEntry> m_columns;
    Keys m_tableKeys;          // as offered, and qualified
    Keys m_bareKeys;           // the name alone
    std::string m_columnKeys;  // each column's name, lower-case, between two NULs
};

}  // namespace

std::shared_ptr<const fw::NameSource> MakeSchemaNames(std::shared_ptr<const schema::Schema> schema)
{
    // The constructor reads the schema at once, so null has to be turned away here.
    if (!schema)
        return nullptr;
    return std::make_shared<const SchemaNames>(std::move(schema));
}

void OfferSchemaNames(std::shared_ptr<const schema::Schema> schema)
{
    fw::SetNameSource(MakeSchemaNames(std::move(schema)));
}
