// Filling a pattern's named holes: what comes out for each shape of pattern and value, and the
// faults of the calling code that stop the program.
#include "framework/Pattern.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct FillCase {
    const char* name;
    const char* pattern;
    // The pairs need not follow the order of the holes in the pattern: c, a, b fill
    // "{{a}}-{{b}}-{{c}}" as 1-2-3. A value is a std::string because it may hold a NUL.
    std::vector<std::pair<const char*, std::string>> holes;
    std::string expected;
};

// PrintToString picks this up by argument-dependent lookup, so the trace shows the case's name;
// without it GoogleTest would fall back to dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const FillCase& c) { return os << c.name; }

// Inserted values are not searched for holes again: with a = "{{b}}" and b = "{{a}}",
// "{{a}}|{{b}}" gives "{{b}}|{{a}}". A name ends at the first "}}", so "{{v}}}" with v = "1"
// leaves one brace: "1}".
const FillCase kFillCases[] = {
    {"no hole", "plain text\r\n", {}, "plain text\r\n"},
    {"empty pattern", "", {}, ""},
    {"one hole", "Set {{obj}}=x", {{"obj", "rs"}}, "Set rs=x"},
    {"several holes in their order", "{{a}}-{{b}}-{{c}}", {{"c", "3"}, {"a", "1"}, {"b", "2"}}, "1-2-3"},
    {"a hole twice", "${{conn}}->x(${{conn}});", {{"conn", "link"}}, "$link->x($link);"},
    {"adjacent holes", "{{a}}{{b}}{{a}}", {{"a", "x"}, {"b", "yz"}}, "xyzx"},
    {"the whole pattern one hole", "{{only}}", {{"only", "v"}}, "v"},
    {"an empty value", "<{{a}}>{{b}}", {{"a", ""}, {"b", ""}}, "<>"},
    {"a value holding another hole's name", "{{a}}|{{b}}", {{"a", "{{b}}"}, {"b", "{{a}}"}}, "{{b}}|{{a}}"},
    {"a value holding its own hole", "[{{a}}]", {{"a", "{{a}}{{a}}"}}, "[{{a}}{{a}}]"},
    {"a value holding an open or a broken hole", "{{a}}{{b}}", {{"a", "{{"}, {"b", "}}{{x"}}, "{{}}{{x"},
    {"single braces and other marks are text",
     "{x} ${y} <%@ %> {Driver} {{v}}}",
     {{"v", "1"}},
     "{x} ${y} <%@ %> {Driver} 1}"},
    {"line ends kept as written", "a\r\n{{v}}\n\tb\r", {{"v", "\r\n"}}, "a\r\n\r\n\n\tb\r"},
    {"a value with NUL and multibyte text", "({{v}})", {{"v", std::string("中\0文", 7)}}, std::string("(中\0文)", 9)},
};

TEST(PatternFill, CopiesTheTextAndPutsEachValueInItsHoles)
{
    for (const FillCase& c : kFillCases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        // The view carries the length along with the text, so the seven bytes of "中\0文" arrive
        // whole instead of ending at the NUL.
        std::vector<fw::Hole> holes;
        for (const auto& [name, value] : c.holes)
            holes.emplace_back(name, std::string_view(value));
        EXPECT_EQ(fw::Fill(c.pattern, holes).str(), c.expected);
    }
}

TEST(PatternFill, TakesCStringsAndLiteralsAsValues)
{
    const CString typed = "{{b}}";
    EXPECT_EQ(fw::Fill("{{a}}{{b}}", {{"a", typed}, {"b", "z"}}).str(), "{{b}}z");
}

TEST(PatternFill, ALargeValueIsCopiedWhole)
{
    const std::string big(10'000'000, 'x');
    const CString out = fw::Fill("<{{v}}>\r\n", {{"v", std::string_view(big)}});
    // The four extra bytes are "<", ">", CR and LF. This has to be an ASSERT: on an output shorter
    // than four bytes the last substr would get a wrapped position and throw.
    ASSERT_EQ(out.str().size(), big.size() + 4);
    EXPECT_EQ(out.str().substr(0, 2), "<x");
    EXPECT_EQ(out.str().substr(out.str().size() - 4), "x>\r\n");
}

struct FaultCase {
    const char* name;
    const char* pattern;
    std::vector<const char*> names;  // each given the value "v"
    // A regular expression searched for in what the dying process writes to stderr, which is why
    // literal opening braces are escaped.
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.name; }

const FaultCase kFaultCases[] = {
    {"a hole without a value", "x{{a}}{{b}}", {"a"}, "no value for the hole \"b\""},
    {"no values at all", "{{a}}", {}, "no value for the hole \"a\""},
    {"a value for no hole", "x{{a}}", {"a", "c"}, "a value for the absent hole \"c\""},
    {"a name given twice", "{{a}}", {"a", "a"}, "a value given twice for the hole \"a\""},
    {"an unclosed hole", "x{{a", {"a"}, "an unclosed hole \"\\{\\{a\""},
    {"an empty name", "x{{}}", {}, "a malformed hole name \"\""},
    {"a name with a blank", "{{ a }}", {"a"}, "a malformed hole name \" a \""},
    {"a third brace", "{{{a}}", {"a"}, "a malformed hole name \"\\{a\""},
};

using PatternFillDeathTest = ::testing::Test;

// GoogleTest runs suites whose name ends in DeathTest before the others, so the name of the alias
// matters.
TEST_F(PatternFillDeathTest, AFaultOfThePatternOrTheValuesStopsTheProgram)
{
    // In this style the child process starts the test binary anew and walks through this test
    // again up to the statement under test, so the loop must take the same course each time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        std::vector<fw::Hole> holes;
        for (const char* name : c.names)
            holes.emplace_back(name, "v");
        // The call dies in a child process, so the loop goes on to the next case.
        EXPECT_DEATH(fw::Fill(c.pattern, holes), c.message);
    }
}

}  // namespace
