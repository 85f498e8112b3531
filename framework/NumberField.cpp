/*
 * Converts a field's text to a 32-bit unsigned number and back. The parser moves one index over a
 * bounded copy of the text, through blanks, sign, digits and closing blanks, and accepts only when
 * that index reaches the end.
 */
#include "framework/NumberField.h"

#include <cstdint>
#include <string>

namespace fw {

namespace {

// Byte length of the first `count` characters of UTF-8 text (invalid bytes count as one).
std::size_t PrefixOfCharacters(const std::string& s, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < s.size(); ++n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        std::size_t j = i + 1;
        // A sequence cut short ends at the first byte that does not continue it: E4 B8 41
        // announces three bytes, but gives a character of two and leaves 41 for the next round.
        while (j < s.size() && j < i + len && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80)
            ++j;
        i = j;
    }
    return i;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<UINT> ParseUnsignedField(const CString& text)
{
    const std::string& all = text.str();
    const std::string s = all.substr(0, PrefixOfCharacters(all, 31));
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    if (i < s.size() && s[i] == '-')
        return std::nullopt;
    const std::size_t start = i;
    if (i < s.size() && s[i] == '+')
        ++i;
    const std::size_t digits = i;
    std::uint64_t value = 0;
    bool overflow = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + static_cast<unsigned>(s[i] - '0');
        // Clamping at each digit keeps the 64-bit accumulator from wrapping, however many digits
        // follow; 4294967296 becomes 4294967295 here.
        if (value > 0xFFFFFFFFull) {
            overflow = true;
            value = 0xFFFFFFFFull;
        }
        ++i;
    }
    if (i == digits)
        i = start;  // no number at all: nothing was consumed
    if (overflow)
        value = 0xFFFFFFFFull;
    // Refuses empty text, text without digits and "+0", where start is at the sign; "0" and "007"
    // pass.
    if (value == 0 && !(start < s.size() && s[start] == '0'))
        return std::nullopt;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    if (i != s.size())
        return std::nullopt;
    return static_cast<UINT>(value);
}

CString FormatUnsigned(UINT value)
{
    return CString(std::to_string(value));
}

}  // namespace fw
