#include "framework/qt/Encoding.h"

#include <cerrno>
#include <iconv.h>

namespace fw::qt {

namespace {

// Length of the UTF-8 sequence starting at s[0], or 1 for a byte that starts none.
std::size_t SequenceLength(std::string_view s)
{
    const unsigned char c = static_cast<unsigned char>(s[0]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (len > s.size())
        return 1;
    for (std::size_t i = 1; i < len; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return 1;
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
        // EILSEQ: one character (or stray byte) that GBK cannot hold; EINVAL: a sequence
        // cut off at the end.
        if (out.size() - used < 1)
            out.resize(out.size() * 2);
        out[used++] = '?';
        if (errno == EINVAL)
            break;
        const std::size_t skip = SequenceLength(std::string_view(in, inLeft));
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    iconv_close(cd);
    return out;
}

}  // namespace fw::qt
