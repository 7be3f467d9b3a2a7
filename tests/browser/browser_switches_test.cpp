/*
 * Covers two things: splitting a line into words by shell quoting rules, and the list of switches
 * a started browser gets. The second builds on the first, since the user's extra switches come
 * from an environment variable that is split this way and put at the end. The variable is read at
 * each call, so a test can set it between two calls.
 */
#include "platform/cdp/browser_switches.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>

#include "platform/chromium/browser_command_line.h"
#include "platform/chromium/shell_words.h"

namespace velmora {
namespace {

using chromium::shellWords;
using testing::ElementsAre;
using Words = std::vector<std::string>;

struct SplitCase {
    const char* name;
    const char* line;
    // No value means the line doesn't split, which differs from the empty list a blank line gives.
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

// In double quotes a backslash is dropped only before some characters, so \x keeps it. In
// OpenDoubleQuote the last quote is escaped, so the string never closes.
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

class StartedBrowserSwitches : public testing::Test {
protected:
    // The environment outlives a test, so the variable is removed to keep it out of the next.
    ~StartedBrowserSwitches() override { unsetenv("VELMORA_BROWSER_ARGS"); }

    QStringList arguments() { return chromium::browserArguments("/tmp/p", cdp::browserSwitches()); }
};

TEST_F(StartedBrowserSwitches, KeepTheBrowserQuietAndItsProfilePrivate) {
    const QStringList switches = arguments();
    for (const char* quiet :
         {"--noerrdialogs", "--disable-session-crashed-bubble", "--disable-features=Translate",
          "--no-default-browser-check", "--remote-debugging-pipe", "--user-data-dir=/tmp/p"}) {
        EXPECT_TRUE(switches.contains(quiet)) << quiet;
    }
}

TEST_F(StartedBrowserSwitches, EndWithTheUsersExtraSwitches) {
    const QStringList ours = arguments();
    setenv("VELMORA_BROWSER_ARGS", "--kiosk '--window-name=Wall one'", 1);
    // The quotes hold the blank, so the second switch stays one argument.
    EXPECT_EQ(arguments(), ours + QStringList({"--kiosk", "--window-name=Wall one"}));
}

TEST_F(StartedBrowserSwitches, LeaveOutAValueThatDoesNotSplit) {
    const QStringList ours = arguments();
    // The closing quote is missing. The whole value is dropped, so not even --kiosk gets through.
    setenv("VELMORA_BROWSER_ARGS", "--kiosk '--window-name=Wall", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(arguments(), ours);
    // Asked twice to show that the warning isn't repeated.
    EXPECT_EQ(arguments(), ours);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, testing::HasSubstr("VELMORA_BROWSER_ARGS"));
    // Said once, however often a browser is started.
    EXPECT_EQ(said.find("VELMORA_BROWSER_ARGS"), said.rfind("VELMORA_BROWSER_ARGS"));
}

}  // namespace
}  // namespace velmora
