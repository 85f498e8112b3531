// Reading an unsigned number from a field, and conversions at the edges.
#include "framework/NumberField.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/Encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

struct FieldCase {
    const char* text;
    std::optional<UINT> value;  // nothing: refused
};

const FieldCase kFields[] = {
    {"0", 0u},
    {" 12 ", 12u},
    {"\t12\t", 12u},
    {"+7", 7u},
    {"007", 7u},
    {"5000", 5000u},
    {"4294967295", 4294967295u},
    {"4294967296", 4294967295u},
    {"99999999999", 4294967295u},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"abc", std::nullopt},
    {"-3", std::nullopt},
    {"-0", std::nullopt},
    {"+0", std::nullopt},
    {"+", std::nullopt},
    {"1,000", std::nullopt},
    {"12a", std::nullopt},
    {"1 2", std::nullopt},
    {"0x10", std::nullopt},
    {"１２", std::nullopt},  // full-width digits are not digits
    // 40 characters: only the first 31 are read.
    {"0000000000000000000000000000000000000012", 0u},
    {"5                              x", 5u},  // the 'x' is character 32
    {"5                             x", std::nullopt},  // here it is character 31
};

TEST(NumberField, ReadsOrRefusesEachText)
{
    for (const FieldCase& c : kFields) {
        const std::optional<UINT> got = fw::ParseUnsignedField(c.text);
        EXPECT_EQ(got, c.value) << '"' << c.text << '"';
    }
}

TEST(NumberField, CountsCharactersNotBytes)
{
    // 30 Chinese characters (90 bytes) and then a digit: the digit is character 31.
    std::string text = " ";
    for (int i = 0; i < 29; ++i)
        text += "字";
    EXPECT_EQ(fw::ParseUnsignedField(CString(text + "9")), std::nullopt);
    EXPECT_EQ(fw::ParseUnsignedField(CString(std::string(30, ' ') + "9字")), std::optional<UINT>(9u));
}

TEST(NumberField, WritesPlainDigits)
{
    EXPECT_EQ(fw::FormatUnsigned(0).str(), "0");
    EXPECT_EQ(fw::FormatUnsigned(1000).str(), "1000");
    EXPECT_EQ(fw::FormatUnsigned(4294967295u).str(), "4294967295");
}

TEST(DialogUnits, MapLikeThePlatformWithRounding)
{
    const fw::qt::BaseUnits units{6, 12};
    struct Case {
        fw::Rect dlu;
        QRect px;
    } cases[] = {
        {{7, 13, 306, 145}, QRect(11, 20, 459, 218)},
        {{0, 0, 320, 200}, QRect(0, 0, 480, 300)},
        {{96, 169, 107, 16}, QRect(144, 254, 161, 24)},
        {{1, 1, 1, 1}, QRect(2, 2, 2, 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::qt::MapDialogRect(c.dlu, units), c.px) << c.dlu.x << "," << c.dlu.y;
}

TEST(Encoding, GbkCopyReplacesWhatGbkCannotHold)
{
    struct Case {
        std::string utf8;
        std::string gbk;
    } cases[] = {
        {"", ""},
        {"abc\r\n", "abc\r\n"},
        {"中文", "\xD6\xD0\xCE\xC4"},
        {"a😀b", "a?b"},          // outside GBK
        {"\xED\x95\x9C\xED\x95\x9C", "??"},  // two Hangul syllables
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        // Bytes that are not UTF-8: one '?' each, as the text copy has one U+FFFD each.
        {"x\xFFy", "x?y"},
        {"\xE4\xB8", "??"},            // cut-off sequence at the end
        {"a\xE4\xB8" "b", "a??b"},      // and before a letter
        {"\xED\xA0\x80" "x", "???x"},  // encoded surrogate
        {"\xC0\x80" "x", "??x"},        // overlong NUL
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\x80", "?"},                    // a lone continuation byte
        {"a\xF0\x9F\x98", "a???"},        // an emoji cut off at the end
        {"\xC3\xA9", "\xA8\xA6"},          // U+00E9: two bytes in both
        {"\xE2\x82\xAC", "\x80"},          // U+20AC: one byte in GBK
        {"\xC2\xB7", "\xA1\xA4"},          // U+00B7 and U+30FB: GBK's middle dot is U+00B7's
        {"\xE3\x83\xBB", "?"},
        {"\xC2\x80", "?"},                // U+0080
        {"\xEF\xBF\xBF", "?"},            // U+FFFF
        {"\xEF\xBB\xBF" "a", "?a"},        // U+FEFF at the start is a character
        {"\xF0\x90\x80\x80", "?"},        // U+10000
        // Tag characters (U+E0000..U+E007F) are dropped, as iconv drops them.
        {"a\xF3\xA0\x81\x81" "b", "ab"},
        {"\xF3\xA0\x80\x80\xF3\xA0\x81\xBF", ""},
        {"\xF3\xA0\x82\x80", "?"},        // U+E0080, past them
        // Runs of ASCII longer than eight bytes around other characters.
        {"0123456789\xE4\xB8\xAD" "abcdefgh", "0123456789\xD6\xD0" "abcdefgh"},
        {"SELECT \xE5\x90\x8D\xE7\xA7\xB0, '\xF0\x9F\x98\x80' FROM \xE8\xA1\xA8\xFF\xED\x95\x9C\xE2\x82\xAC",
         "SELECT \xC3\xFB\xB3\xC6, '?' FROM \xB1\xED??\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::qt::Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
}

// The conversion as it was, iconv over the whole text: slow at each character GBK cannot
// hold, and the reference for what the copy must hold.
std::size_t ReferenceSequenceLength(std::string_view s)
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

std::string ReferenceUtf8ToGbk(std::string_view utf8)
{
    std::string out;
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "no converter";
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
        if (out.size() - used < 1)
            out.resize(out.size() * 2);
        out[used++] = '?';
        const std::size_t valid = ReferenceSequenceLength(std::string_view(in, inLeft));
        const std::size_t skip = valid ? valid : 1;
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    iconv_close(cd);
    return out;
}

std::string Utf8(char32_t cp)
{
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

TEST(Encoding, GbkCopyIsWhatIconvOverTheWholeTextGives)
{
    // Random mixes, 256 KB each: runs of ASCII, Chinese, any other character of the BMP (most
    // of them outside GBK), emoji and other characters above U+FFFF, tag characters, bytes
    // that are not UTF-8, sequences cut off, an encoded surrogate.
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        auto below = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
        std::string text;
        while (text.size() < 256 * 1024) {
            switch (below(9)) {
            case 0:
            case 1:
                text.append(below(24), static_cast<char>(0x20 + below(0x5F)));
                break;
            case 2:
                text += Utf8(0x4E00 + below(0x5200));
                break;
            case 3:
                if (const char32_t cp = 0x80 + below(0xFF80); cp < 0xD800 || cp > 0xDFFF)
                    text += Utf8(cp);
                break;
            case 4:
                text += Utf8(0x1F300 + below(0x700));
                break;
            case 5:
                text += Utf8(below(3) ? 0x10000 + below(0x100000) : 0xE0000 + below(0x100));
                break;
            case 6:
                text += static_cast<char>(0x80 + below(0x80));
                break;
            case 7: {
                const std::string whole = Utf8(below(2) ? 0x4E00 + below(0x5200) : 0x1F600 + below(0x50));
                text += whole.substr(0, 1 + below(static_cast<unsigned>(whole.size() - 1)));
                break;
            }
            default:
                text += below(2) ? "\xED\xA0\x80" : "\n";
                break;
            }
        }
        const std::string expected = ReferenceUtf8ToGbk(text);
        const std::string got = fw::qt::Utf8ToGbk(text);
        if (got != expected) {
            const auto diff = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
            const std::size_t at = static_cast<std::size_t>(diff.first - got.begin());
            ADD_FAILURE() << "seed " << seed << ": first difference at output byte " << at << " of " << got.size()
                          << " (the reference has " << expected.size() << ")";
        }
    }
}

}  // namespace
