// Reading an unsigned number from a field, and conversions at the edges.
#include "framework/NumberField.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/Encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::qt::Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
}

}  // namespace
