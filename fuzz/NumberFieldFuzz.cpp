// The delay field's reader on any bytes: never a fault, and on what a user can type (valid
// UTF-8) exactly the rule: the first 31 characters, blanks around, an optional '+', digits,
// a zero only when written with the digit 0, 4294967295 for anything larger.
#include "framework/NumberField.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

// The first `count` characters of valid UTF-8 text.
std::string FirstCharacters(const std::string& s, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t n = 0; end < s.size(); ++end) {
        if ((static_cast<unsigned char>(s[end]) & 0xC0) != 0x80 && n++ == count)
            break;
    }
    return s.substr(0, end);
}

std::optional<std::uint32_t> Expected(const std::string& typed)
{
    const std::string s = FirstCharacters(typed, 31);
    std::size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos)
        return std::nullopt;
    const bool plus = s[i] == '+';
    if (plus)
        ++i;
    const std::size_t firstDigit = i;
    std::uint64_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(s[i] - '0'), 0xFFFFFFFFu);
    if (i == firstDigit || (value == 0 && plus))
        return std::nullopt;
    if (s.find_first_not_of(" \t", i) != std::string::npos)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::string Show(std::optional<UINT> v)
{
    return v ? std::to_string(*v) : std::string("refused");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<UINT> read = fw::ParseUnsignedField(CString(bytes));
    if (read) {
        // What the field writes reads back as the same number.
        const std::optional<UINT> again = fw::ParseUnsignedField(fw::FormatUnsigned(*read));
        fuzz::Equal("a written number reads back", Show(read), Show(again));
    }
    if (fuzz::IsUtf8(bytes))
        fuzz::Equal("reading typed text", Show(Expected(bytes)), Show(read));
    return 0;
}
