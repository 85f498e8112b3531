/*
 * Fills a pattern in two stages: a scan splits it into views of fixed text and values, then a
 * single loop copies them into a string reserved at the exact size. Duplicate names are caught
 * before the scan, unknown or malformed ones during it, and unused values after it. Fault never
 * returns, so the code after each check relies on it having passed.
 */
#include "framework/Pattern.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fw {

namespace {

constexpr std::string_view kOpen = "{{";
constexpr std::string_view kClose = "}}";

[[noreturn]] void Fault(const char* what, std::string_view name, std::string_view pattern)
{
    // The views need not end in a null byte, so each is printed with an explicit length.
    std::fprintf(stderr, "fw::Fill: %s \"%.*s\" in the pattern \"%.*s\"\n", what, static_cast<int>(name.size()),
                 name.data(), static_cast<int>(pattern.size()), pattern.data());
    std::abort();
}

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

CString Fill(std::string_view pattern, std::span<const Hole> holes)
{
    // Plain pointers let hole - first serve as the index into filled.
    const Hole* const first = holes.data();
    const Hole* const last = first + holes.size();
    for (const Hole* h = first; h != last; ++h)
        for (const Hole* other = first; other != h; ++other)
            if (other->name == h->name)
                Fault("a value given twice for the hole", h->name, pattern);

    // The pattern read once into pieces, its fixed runs and the holes' values; their sizes give
    // the output's size before anything is copied.
    std::vector<std::string_view> pieces;
    std::vector<bool> filled(holes.size(), false);
    std::size_t size = 0;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find(kOpen, at);
        const std::string_view fixed = pattern.substr(at, open == std::string_view::npos ? pattern.npos : open - at);
        if (!fixed.empty()) {
            pieces.push_back(fixed);
            size += fixed.size();
        }
        if (open == std::string_view::npos)
            break;
        const std::size_t nameAt = open + kOpen.size();
        const std::size_t close = pattern.find(kClose, nameAt);
        if (close == std::string_view::npos)
            Fault("an unclosed hole", pattern.substr(open), pattern);
        const std::string_view name = pattern.substr(nameAt, close - nameAt);
        // The loop below passes trivially on no characters, so "{{}}" must be refused here.
        bool wellFormed = !name.empty();
        for (char c : name)
            wellFormed = wellFormed && IsNameChar(c);
        if (!wellFormed)
            Fault("a malformed hole name", name, pattern);
        const Hole* hole = first;
        while (hole != last && hole->name != name)
            ++hole;
        if (hole == last)
            Fault("no value for the hole", name, pattern);
        // Marking a hole again is harmless: a name may occur several times in the pattern, and
        // each place gets the value.
        filled[static_cast<std::size_t>(hole - first)] = true;
        pieces.push_back(hole->value);
        size += hole->value.size();
        // Continues behind the closing braces: in "Hi {{n}}!" open is 3, nameAt 5, close 6 and at
        // becomes 8, the "!".
        at = close + kClose.size();
    }
    for (const Hole* h = first; h != last; ++h)
        if (!filled[static_cast<std::size_t>(h - first)])
            Fault("a value for the absent hole", h->name, pattern);

    std::string out;
    out.reserve(size);
    for (std::string_view piece : pieces)
        out.append(piece);
    return CString(std::move(out));
}

}  // namespace fw
