/*
 * Checks rounding of a double to 16 or 32 bits: a tie goes to the even neighbour, and a result
 * outside the type's range, or a NaN in the 16-bit case, comes back as nullopt.
 */
#include "common/rounding.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/case_names.h"

namespace velmora {
namespace {

struct RoundingCase {
    double value;
    std::optional<std::int16_t> expected;
};

class RoundToInt16 : public testing::TestWithParam<RoundingCase> {};

TEST_P(RoundToInt16, RoundsHalfToEvenAndRejectsWhatDoesNotFit) {
    EXPECT_EQ(roundToInt16(GetParam().value), GetParam().expected);
}

// The range is judged after rounding: 32767.5 ties to 32768 and is refused, while -32768.5 ties to
// the even -32768 and still fits.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundToInt16,
    testing::Values(RoundingCase{2.5, 2}, RoundingCase{3.5, 4}, RoundingCase{0.5, 0},
                    RoundingCase{-2.5, -2}, RoundingCase{1.4999, 1}, RoundingCase{32767.4, 32767},
                    RoundingCase{32767.5, std::nullopt}, RoundingCase{-32768.5, -32768},
                    RoundingCase{-32768.6, std::nullopt}, RoundingCase{9e9, std::nullopt},
                    RoundingCase{std::numeric_limits<double>::quiet_NaN(), std::nullopt}),
    test::byField(&RoundingCase::value));

TEST(RoundToInt32, RoundsHalfToEvenWithinThirtyTwoBits) {
    EXPECT_EQ(roundToInt32(2.5), 2);
    EXPECT_EQ(roundToInt32(3.5), 4);
    EXPECT_EQ(roundToInt32(2147483647.0), 2147483647);
    EXPECT_EQ(roundToInt32(2147483648.0), std::nullopt);
}

}  // namespace
}  // namespace velmora
