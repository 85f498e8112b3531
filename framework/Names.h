// Names offered in the fields that take a table or a column name: the source the program
// installs while it knows a database, and what a field asks of it. No source: no field offers
// anything and nothing in any dialog changes.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

enum class NameKind { Table, Column };

// A table chosen in a dialog, as it was typed there, with its alias (empty: none).
struct ChosenTable {
    std::string name;
    std::string alias;
};
// The tables chosen so far, asked each time names are matched.
using NameScope = std::function<std::vector<ChosenTable>()>;

struct NameOffer {
    std::string text;   // what replaces the word being typed
    std::string table;  // a column's table
    std::string type;   // a column's type
};

struct NameMatches {
    std::vector<NameOffer> offers;  // prefix matches first, then the others, at most the cap
    std::size_t total = 0;          // all the matches
};

class NameSource {
public:
    virtual ~NameSource() = default;
    // The names of `kind` matching `word` (case-blind): those it begins, then those holding
    // it. A column word `q.c` offers the columns of the table named or aliased `q`; other
    // columns come from the chosen tables, else from every table.
    virtual NameMatches Match(NameKind kind, const std::vector<ChosenTable>& chosen, std::string_view word,
                              std::size_t cap) const = 0;
    virtual bool Knows(NameKind kind, const std::vector<ChosenTable>& chosen, std::string_view name) const = 0;
    // What a field holding a name the source lacks says of it.
    virtual std::string UnknownNote(NameKind kind, std::string_view name) const = 0;
};

// The program's source; null while no database is known.
void SetNameSource(std::shared_ptr<const NameSource> source);
std::shared_ptr<const NameSource> CurrentNameSource();

// The chosen tables of a FROM list entry: `name`, `name alias` or `name AS alias`, a name
// possibly quoted ("a b", `a b`, [a b]).
ChosenTable ParseChosenTable(std::string_view entry);

// The word a caret at `caret` stands in or after: [begin, end) in bytes of `text`.
struct WordSpan {
    std::size_t begin = 0, end = 0;
};
WordSpan WordAt(std::string_view text, std::size_t caret);

// What one field offers: its kind and scope over the source installed when it was set up.
class NameOffering {
public:
    static constexpr std::size_t kShown = 200;

    NameOffering(std::shared_ptr<const NameSource> source, NameKind kind, NameScope scope);

    NameKind Kind() const { return m_kind; }
    NameMatches Match(std::string_view word) const;
    // The note for a field holding one name that the source lacks; empty when the text is
    // known, empty, or more than one name (a statement, an expression).
    std::string UnknownNote(std::string_view text) const;

private:
    std::vector<ChosenTable> Chosen() const;

    std::shared_ptr<const NameSource> m_source;
    NameKind m_kind;
    NameScope m_scope;
};

}  // namespace fw
