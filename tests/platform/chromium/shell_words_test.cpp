/*
 * Checks how shellWords splits a line into words by a shell's quoting rules, with one table of
 * cases run through a single test.
 */
#include "platform/chromium/shell_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using chromium::shellWords;
using Words = std::vector<std::string>;

struct SplitCase {
    const char* name;
    const char* line;
    // nullopt means the line does not split, as with an open quote; an empty list is a valid
    // result for a blank line.
    std::optional<Words> words;
};

// Names the case in test output.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

class ShellWords : public testing::TestWithParam<SplitCase> {};

TEST_P(ShellWords, SplitAsAShellWouldWithoutExpandingAnything) {
    EXPECT_EQ(shellWords(GetParam().line), GetParam().words);
}

// In DoubleQuotes the backslash goes before a quote, a backslash or a dollar sign but stays before
// x. In OpenDoubleQuote the last quote is escaped, so the string is still open at the end. The
// names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, ShellWords,
    testing::Values(
        SplitCase{"Empty", "", Words{}}, SplitCase{"Blanks", " \t\n ", Words{}},
        SplitCase{"Plain", "--kiosk  --start-fullscreen\t--x",
                  Words{"--kiosk", "--start-fullscreen", "--x"}},
        SplitCase{"SingleQuotes", R"(--a='b c' 'd\e')", Words{"--a=b c", R"(d\e)"}},
        SplitCase{"DoubleQuotes", R"(--a="b \"c\" \\ \$ \x")", Words{R"(--a=b "c" \ $ \x)"}},
        SplitCase{"Backslash", R"(a\ b \'c \\)", Words{"a b", "'c", "\\"}},
        SplitCase{"Continuation", "a\\\nb \"c\\\nd\"", Words{"ab", "cd"}},
        SplitCase{"EmptyQuotes", R"('' "" a'')", Words{"", "", "a"}},
        SplitCase{"NoExpansion", "$HOME `id` ~ * ?", Words{"$HOME", "`id`", "~", "*", "?"}},
        SplitCase{"OpenSingleQuote", "--a='b", std::nullopt},
        SplitCase{"OpenDoubleQuote", "--a=\"b\\\"", std::nullopt},
        SplitCase{"TrailingBackslash", "--a\\", std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora
