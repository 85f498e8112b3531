#include "framework/qt/Encoding.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <mutex>

namespace fw::qt {

namespace {

// Length of the valid UTF-8 sequence starting at s[0] (no overlong form, no surrogate,
// nothing above U+10FFFF), or 0 when none starts there; `cp` is its code point.
std::size_t DecodeSequence(const unsigned char* s, std::size_t size, char32_t& cp)
{
    const auto continuation = [s](std::size_t i) { return (s[i] & 0xC0) == 0x80; };
    const unsigned c = s[0];
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    if (c < 0xC2)
        return 0;
    if (c < 0xE0) {
        if (size < 2 || !continuation(1))
            return 0;
        cp = ((c & 0x1F) << 6) | (s[1] & 0x3F);
        return 2;
    }
    if (c < 0xF0) {
        if (size < 3 || !continuation(1) || !continuation(2))
            return 0;
        cp = ((c & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
        return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? 3 : 0;
    }
    if (c < 0xF5) {
        if (size < 4 || !continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        cp = ((c & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6) | (s[3] & 0x3F);
        return cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

std::size_t EncodeUtf8(char32_t cp, char* out)
{
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// What the GBK copy holds for one code point: what iconv writes for it alone (one or two
// bytes; none for the tag characters U+E0000..U+E007F, which it drops), else '?'.
struct Gbk {
    unsigned char length;
    char bytes[2];
};
using Plane = std::array<Gbk, 0x10000>;

// The code points of each Unicode plane in GBK, asked of iconv one by one when the plane is
// first needed (a few milliseconds a plane). Over a whole text iconv spends microseconds at
// each character it refuses, a thousand times what a character costs otherwise.
class GbkTables {
public:
    ~GbkTables()
    {
        if (m_cd != kNone)
            iconv_close(m_cd);
    }

    // Nothing when there is no converter.
    const Plane* Get(unsigned plane)
    {
        std::lock_guard lock(m_mutex);
        if (m_cd == kNone)
            m_cd = iconv_open("GBK", "UTF-8");
        if (m_cd == kNone)
            return nullptr;
        if (!m_planes[plane])
            m_planes[plane] = Build(plane);
        return m_planes[plane].get();
    }

private:
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

    std::unique_ptr<Plane> Build(unsigned plane)
    {
        auto table = std::make_unique<Plane>();
        for (char32_t low = 0; low < 0x10000; ++low) {
            const char32_t cp = (static_cast<char32_t>(plane) << 16) | low;
            Gbk& gbk = (*table)[low];
            gbk = {1, {'?', 0}};
            if (cp >= 0xD800 && cp <= 0xDFFF)
                continue;  // not UTF-8
            char utf8[4];
            std::size_t inLeft = EncodeUtf8(cp, utf8);
            char* in = utf8;
            char bytes[sizeof gbk.bytes];
            char* out = bytes;
            std::size_t outLeft = sizeof bytes;
            if (iconv(m_cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
                continue;
            }
            gbk.length = static_cast<unsigned char>(sizeof bytes - outLeft);
            std::memcpy(gbk.bytes, bytes, gbk.length);
        }
        return table;
    }

    std::mutex m_mutex;
    iconv_t m_cd = kNone;
    std::array<std::unique_ptr<Plane>, 17> m_planes;
};

GbkTables& Tables()
{
    static GbkTables tables;
    return tables;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8)
{
    std::string out;
    std::array<const Plane*, 17> planes{Tables().Get(0)};
    if (!planes[0]) {
        // No converter: keep ASCII, replace everything else.
        for (char c : utf8)
            out += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
        return out;
    }
    // No character is longer in GBK than in UTF-8, and '?' replaces at least one byte: the
    // output is never ahead of the input.
    out.resize(utf8.size());
    char* dst = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* const end = p + utf8.size();
    while (p < end) {
        if (*p < 0x80) {
            // A run of ASCII stays as it is, eight bytes at a time.
            while (end - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                if (word & 0x8080808080808080u)
                    break;
                std::memcpy(dst, p, 8);
                p += 8;
                dst += 8;
            }
            while (p < end && *p < 0x80)
                *dst++ = static_cast<char>(*p++);
            continue;
        }
        // One '?' for each byte that is not part of a character, as the text copy has one
        // U+FFFD for each such byte.
        char32_t cp = 0;
        const std::size_t len = DecodeSequence(p, static_cast<std::size_t>(end - p), cp);
        if (len == 0) {
            *dst++ = '?';
            ++p;
            continue;
        }
        p += len;
        const Plane* plane = planes[cp >> 16];
        if (!plane)
            plane = planes[cp >> 16] = Tables().Get(cp >> 16);
        const Gbk& gbk = (*plane)[cp & 0xFFFF];
        std::memcpy(dst, gbk.bytes, sizeof gbk.bytes);  // fits: the character took two bytes or more
        dst += gbk.length;
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return out;
}

bool IsUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    while (p < end) {
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080u)
                break;
            p += 8;
        }
        if (p == end)
            break;
        char32_t cp = 0;
        const std::size_t len = DecodeSequence(p, static_cast<std::size_t>(end - p), cp);
        if (len == 0)
            return false;
        p += len;
    }
    return true;
}

}  // namespace fw::qt
