// What a fuzz target does when a rule is broken: says which, with both texts, and aborts
// so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

[[noreturn]] inline void Fail(const char* what, const std::string& expected, const std::string& got)
{
    // Ends as the length of the common prefix. If one text is a prefix of the other, that is the
    // shorter length.
    std::size_t at = 0;
    while (at < expected.size() && at < got.size() && expected[at] == got[at])
        ++at;
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n  expected %zu bytes, got %zu; first difference at byte %zu\n",
                 what, expected.size(), got.size(), at);
    // Starting 40 bytes back shows some shared context, and the clamp stops the unsigned
    // subtraction from wrapping. A difference at byte 100 prints from byte 60, and `from` never
    // exceeds either length, so substr cannot throw.
    const std::size_t from = at > 40 ? at - 40 : 0;
    std::fprintf(stderr, "  expected ...%s...\n  got      ...%s...\n", expected.substr(from, 120).c_str(),
                 got.substr(from, 120).c_str());
    std::abort();
}

inline void Equal(const char* what, const std::string& expected, const std::string& got)
{
    if (expected != got)
        Fail(what, expected, got);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
inline bool IsUtf8(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // Leads 0xC0 and 0xC1 fall through to the refusal, since they could only spell values
            // below 0x80.
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            // A sequence cut off by the end of the text is refused before its missing byte is
            // read.
            if (i + k >= s.size())
                return false;
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Two-byte forms need no minimum here, because their lead already guarantees 0x80. E0 80
        // 80 decodes to 0 and is refused as overlong; F4 90 80 80 gives 0x110000, above the limit.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

}  // namespace fuzz
