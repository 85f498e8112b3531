#include "framework/qt/Encoding.h"

#include <cerrno>
#include <iconv.h>

namespace fw::qt {

namespace {

// Length of the valid UTF-8 sequence starting at s[0] (no overlong form, no surrogate,
// nothing above U+10FFFF), or 0 when none starts there.
std::size_t ValidSequenceLength(std::string_view s)
{
    const unsigned char c = static_cast<unsigned char>(s[0]);
    std::size_t len = 0;
    unsigned cp = 0;
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (len > s.size())
        return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const unsigned char d = static_cast<unsigned char>(s[i]);
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8)
{
    std::string out;
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter: keep ASCII, replace everything else.
        for (char c : utf8)
            out += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
        return out;
    }
    out.resize(utf8.size() * 2 + 16);
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    std::size_t used = 0;
    while (inLeft > 0) {
        char* dst = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const std::size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
        used = out.size() - outLeft;
        if (r != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ: a character that GBK cannot hold, or bytes that are not UTF-8; EINVAL: a
        // sequence cut off at the end. One '?' for the character, and one for each byte
        // that is not part of one, as the text copy has one U+FFFD for each such byte.
        if (out.size() - used < 1)
            out.resize(out.size() * 2);
        out[used++] = '?';
        const std::size_t valid = ValidSequenceLength(std::string_view(in, inLeft));
        const std::size_t skip = valid ? valid : 1;
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    iconv_close(cd);
    return out;
}

}  // namespace fw::qt
