#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/case_names.h"

namespace velmora {
namespace {

// The expected values also fix the rounding, which takes halves to the even neighbour: 2.5 gives
// 2, 3.5 gives 4, and -1.5 gives -2.
struct CommandLineCase {
    std::string arguments;
    std::int16_t cycleSeconds;
    std::int32_t currentFavorite;
};

// GoogleTest finds this overload by the argument's type and prints the quoted arguments, so blanks
// show in the name of a failing case.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.arguments);
}

class ReadCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(ReadCommandLine, TakesBothFieldsByPositionAndWarnsOfNothing) {
    std::ostringstream warnings;
    const CycleState state = readCommandLine(GetParam().arguments, warnings);
    EXPECT_EQ(state.cycleSeconds, GetParam().cycleSeconds);
    EXPECT_EQ(state.currentFavorite, GetParam().currentFavorite);
    EXPECT_EQ(warnings.str(), "");
}

// Characters 1 to 4 are the seconds, 5 to 8 the start position, the rest is
// ignored; blanks inside a field are dropped, not separators.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadCommandLine,
    testing::Values(CommandLineCase{"0015  0001", 15, 0}, CommandLineCase{"0015 0001", 15, 0},
                    CommandLineCase{"00150001", 15, 1}, CommandLineCase{"0030 7", 30, 7},
                    CommandLineCase{"15  3", 15, 3}, CommandLineCase{"1 2 5", 12, 5},
                    CommandLineCase{"45", 45, 0}, CommandLineCase{"", 0, 0},
                    CommandLineCase{"2.5", 2, 0}, CommandLineCase{"3.5   2", 4, 2},
                    CommandLineCase{"-010", -10, 0}, CommandLineCase{"10s,0003", 10, 3},
                    CommandLineCase{"&H3C0002", 60, 2}, CommandLineCase{"abcd0009", 0, 9},
                    CommandLineCase{"0.5 1.5", 0, 2}, CommandLineCase{"-1.5", -2, 0}),
    test::byField(&CommandLineCase::arguments));

// The cut falls after four characters: "9E99" is far too large and becomes 0, while "0003" is
// still read as 3.
TEST(ReadCommandLine, AFieldOutsideSixteenBitsIsTakenAsAbsentWithOneLineSayingWhich) {
    std::ostringstream warnings;
    const CycleState state = readCommandLine("9E990003", warnings);
    EXPECT_EQ(state.cycleSeconds, 0);
    EXPECT_EQ(state.currentFavorite, 3);
    EXPECT_EQ(warnings.str(),
              "Velmora: the seconds per page in characters 1 to 4 of the command line (9e+99) is "
              "outside -32768 to 32767; it is ignored and the default applies.\n");
}

TEST(ReadCommandLine, EachFieldOutsideSixteenBitsGetsItsOwnLine) {
    std::ostringstream warnings;
    // Characters 5 to 8 are "-4E4", which is -40000 and below the 16-bit range. The "xyz" after
    // them is never part of a field.
    const CycleState state = readCommandLine("0030-4E4xyz", warnings);
    EXPECT_EQ(state.cycleSeconds, 30);
    EXPECT_EQ(state.currentFavorite, 0);
    EXPECT_EQ(warnings.str(),
              "Velmora: the start position in characters 5 to 8 of the command line (-40000) is "
              "outside -32768 to 32767; it is ignored and the default applies.\n");

    // Empties the stream, since the line written above would already satisfy the search for
    // characters 5 to 8.
    warnings.str("");
    const CycleState both = readCommandLine("9E999E99", warnings);
    EXPECT_EQ(both.cycleSeconds, 0);
    EXPECT_EQ(both.currentFavorite, 0);
    EXPECT_NE(warnings.str().find("characters 1 to 4"), std::string::npos);
    EXPECT_NE(warnings.str().find("characters 5 to 8"), std::string::npos);
}

// Joining shifts the fields: "0015" and "0001" become "0015 0001", whose second field is " 000"
// and thus reads as 0. An empty argument still adds its blank, and blanks inside an argument are
// kept.
TEST(ArgumentString, JoinsTheArgumentsWithOneBlankEach) {
    EXPECT_EQ(argumentString({}), "");
    EXPECT_EQ(argumentString({"0015"}), "0015");
    EXPECT_EQ(argumentString({"0015", "0001"}), "0015 0001");
    EXPECT_EQ(argumentString({"0015  0001"}), "0015  0001");
    EXPECT_EQ(argumentString({"", "7"}), " 7");
}

}  // namespace
}  // namespace velmora
