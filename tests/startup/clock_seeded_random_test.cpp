/*
 * Checks by sampling that draws fill the range from 0 up to but not including 1 evenly, and that
 * two generators do not repeat each other.
 */
#include "startup/clock_seeded_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

TEST(ClockSeededRandom, DrawsSpreadOverZeroToOneAndNeverReachOne) {
    ClockSeededRandom random;
    constexpr int kDraws = 10000;
    double sum = 0;
    int belowOneTenth = 0;
    for (int i = 0; i < kDraws; ++i) {
        const double r = random.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        sum += r;
        belowOneTenth += r < 0.1 ? 1 : 0;
    }
    // The tolerances are wide because the seed differs per run: of 10000 draws, 800 to 1200 may
    // fall below 0.1.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.05);
    EXPECT_NEAR(belowOneTenth, kDraws / 10, kDraws / 50);
}

TEST(ClockSeededRandom, GeneratorsSeededAtDifferentMomentsDrawDifferentValues) {
    ClockSeededRandom first;
    ClockSeededRandom second;
    std::vector<double> firstDraws;
    std::vector<double> secondDraws;
    for (int i = 0; i < 4; ++i) {
        firstDraws.push_back(first.next());
        secondDraws.push_back(second.next());
    }
    // Compares whole sequences, so one chance match does no harm.
    EXPECT_NE(firstDraws, secondDraws);
}

}  // namespace
}  // namespace velmora
