#include "startup/number_reader.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/case_names.h"

namespace velmora {
namespace {

struct NumberCase {
    std::string text;
    double expected;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.text);
}

class ReadNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, TakesTheLongestLeadingNumber) {
    // The comparison is exact, without tolerance, which also lets the infinite results be checked.
    EXPECT_EQ(readNumber(GetParam().text), GetParam().expected);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Decimal, ReadNumber,
    testing::Values(NumberCase{"", 0}, NumberCase{"abc", 0}, NumberCase{"12", 12},
                    NumberCase{"0015", 15}, NumberCase{"-010", -10}, NumberCase{"+7", 7},
                    NumberCase{"2.5", 2.5}, NumberCase{".5", 0.5}, NumberCase{"5.", 5},
                    NumberCase{"-.5", -0.5}, NumberCase{"1.2.3", 1.2}, NumberCase{".", 0},
                    NumberCase{"-", 0}, NumberCase{"+-1", 0}, NumberCase{"10s,", 10},
                    NumberCase{"1,5", 1}, NumberCase{"12abc", 12}, NumberCase{"0x1A", 0}),
    test::byField(&NumberCase::text));

INSTANTIATE_TEST_SUITE_P(BlanksTabsAndLineFeedsAreDroppedAnywhere, ReadNumber,
                         testing::Values(NumberCase{"   ", 0}, NumberCase{" 1 2 ", 12},
                                         NumberCase{"1\t2\n3", 123}, NumberCase{"- 5", -5},
                                         NumberCase{"1 . 5", 1.5}, NumberCase{"2E 2", 200},
                                         NumberCase{"\r5", 0}),
                         test::byField(&NumberCase::text));

INSTANTIATE_TEST_SUITE_P(Exponent, ReadNumber,
                         testing::Values(NumberCase{"1E3", 1000}, NumberCase{"1e3", 1000},
                                         NumberCase{"1D3", 1000}, NumberCase{"1d-2", 0.01},
                                         NumberCase{"1E+2", 100}, NumberCase{"1E", 1},
                                         NumberCase{"1E+", 1}, NumberCase{"2.5E1", 25},
                                         NumberCase{"1E5x", 100000}, NumberCase{"E5", 0},
                                         NumberCase{"9E999", kInfinity},
                                         NumberCase{"-9E999", -kInfinity},
                                         NumberCase{"0.001E-999", 0}, NumberCase{"0E999", 0}),
                         test::byField(&NumberCase::text));

INSTANTIATE_TEST_SUITE_P(HexAndOctal, ReadNumber,
                         testing::Values(NumberCase{"&H3C", 60}, NumberCase{"&h3c", 60},
                                         NumberCase{"&HFF", 255}, NumberCase{"&H1G", 1},
                                         NumberCase{"&H", 0}, NumberCase{"&HG", 0},
                                         NumberCase{"&O17", 15}, NumberCase{"&o78", 7},
                                         NumberCase{"&O", 0}, NumberCase{"&12", 0},
                                         NumberCase{"& H10", 16}, NumberCase{"-&H10", 0}),
                         test::byField(&NumberCase::text));

}  // namespace
}  // namespace velmora
