#include "startup/page_cycle.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/failure.h"
#include "support/case_names.h"
#include "support/fixed_random_source.h"

namespace velmora {
namespace {

// The first field is the start position given on the command line, where zero or less means that
// none was given.
struct RandomStartCase {
    std::int32_t commandLineStart;
    std::int32_t count;
    double fraction;
    std::int32_t start;
};

class RandomStart : public testing::TestWithParam<RandomStartCase> {};

TEST_P(RandomStart, ScalesTheDrawToAPositionFromOneToTheCount) {
    // The braces hold the seconds per page first and the start position second.
    PageCycle cycle({0, GetParam().commandLineStart});
    fake::FixedRandomSource random(GetParam().fraction);

    cycle.chooseStart(GetParam().count, random);

    EXPECT_EQ(cycle.currentFavorite(), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RandomStart,
    testing::Values(RandomStartCase{0, 4, 0.0, 1}, RandomStartCase{0, 4, 0.2499, 1},
                    RandomStartCase{0, 4, 0.25, 2}, RandomStartCase{0, 4, 0.5, 3},
                    RandomStartCase{0, 4, 0.9999999999999999, 4}, RandomStartCase{-3, 4, 0.75, 4},
                    // An empty list starts at 1, and so does one.
                    RandomStartCase{0, 0, 0.7, 1}, RandomStartCase{0, 1, 0.9, 1},
                    // Past the 16-bit positions of the command line.
                    RandomStartCase{0, 40000, 0.875, 35001}),
    [](const testing::TestParamInfo<RandomStartCase>& info) {
        return test::caseName("After", info.param.commandLineStart, "Of", info.param.count, "Draw",
                              info.param.fraction);
    });

TEST(PageCycle, KeepsAStartPositionFromTheCommandLineEvenPastTheEndWithoutDrawing) {
    PageCycle cycle({0, 7});
    fake::FixedRandomSource random(0.0);

    cycle.chooseStart(3, random);

    EXPECT_EQ(cycle.currentFavorite(), 7);
    EXPECT_EQ(random.draws, 0);
}

TEST(PageCycle, ALengthOfZeroOrLessBecomesTheDefaultWhenCountingStarts) {
    for (const std::int16_t given : {std::int16_t{0}, std::int16_t{-10}}) {
        PageCycle cycle({given, 0});
        // The given value stays visible until counting starts; only then is the default put in its
        // place.
        EXPECT_EQ(cycle.secondsPerPage(), given);
        cycle.startCounting();
        EXPECT_EQ(cycle.secondsPerPage(), 120) << given;
    }
    PageCycle fifteen({15, 0});
    fifteen.startCounting();
    EXPECT_EQ(fifteen.secondsPerPage(), 15);
}

// With 3 seconds per page the third tick reports the switch and sets the count back to 0 in the
// same call, so the caller need not reset it.
TEST(PageCycle, ASwitchIsDueOnEveryNthTickAndTheCountStartsOver) {
    PageCycle cycle({3, 0});
    cycle.startCounting();
    std::vector<bool> due;
    std::vector<std::int32_t> elapsed;
    for (int i = 0; i < 6; ++i) {
        due.push_back(cycle.tick());
        elapsed.push_back(cycle.elapsedSeconds());
    }
    EXPECT_EQ(due, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(elapsed, (std::vector<std::int32_t>{1, 2, 0, 1, 2, 0}));
}

// Starts at position 2 of 3, so the first move shows 3. After that shown() sets the position to 0,
// and the next move shows 1.
TEST(PageCycle, AdvancesWrapsPastTheLastAndRestsAtZeroAfterShowingIt) {
    PageCycle cycle({1, 2});
    std::vector<std::int32_t> shownPositions;
    std::vector<std::int32_t> afterwards;
    for (int i = 0; i < 4; ++i) {
        shownPositions.push_back(cycle.advance(3));
        cycle.shown(3);
        afterwards.push_back(cycle.currentFavorite());
    }
    EXPECT_EQ(shownPositions, (std::vector<std::int32_t>{3, 1, 2, 3}));
    EXPECT_EQ(afterwards, (std::vector<std::int32_t>{0, 1, 2, 0}));
}

// The largest 32-bit position has no successor. The failure must come before the position changes,
// so the cycle still holds its old value.
TEST(PageCycle, APositionThatCannotAdvanceIsAFailureAndStaysWhereItIs) {
    PageCycle cycle({1, std::numeric_limits<std::int32_t>::max()});
    EXPECT_THROW(cycle.advance(3), Failure);
    EXPECT_EQ(cycle.currentFavorite(), std::numeric_limits<std::int32_t>::max());
}

struct StepBackCase {
    std::int32_t shownLast;  // the cycle's position before the step
    std::int32_t count;
    std::int32_t onScreen;
    std::int32_t nextShown;  // what the switch after the step shows
};

class StepBack : public testing::TestWithParam<StepBackCase> {};

// stepBack() shows nothing by itself; it sets the position so that the following advance() lands
// on the favorite before. With 3 of 5 on screen, the next switch shows 2.
TEST_P(StepBack, TheNextSwitchShowsTheFavoriteBeforeTheOneOnScreen) {
    const StepBackCase& c = GetParam();
    PageCycle cycle({1, c.shownLast});
    EXPECT_EQ(cycle.onScreen(c.count), c.onScreen);
    cycle.stepBack(c.count);
    EXPECT_EQ(cycle.advance(c.count), c.nextShown);
}

INSTANTIATE_TEST_SUITE_P(PageCycle, StepBack,
                         testing::Values(StepBackCase{3, 5, 3, 2},   // the middle
                                         StepBackCase{2, 5, 2, 1},   // back to the first
                                         StepBackCase{1, 5, 1, 5},   // before the first: the last
                                         StepBackCase{0, 5, 5, 4},   // right after the last
                                         StepBackCase{9, 5, 9, 4},   // a start past the end
                                         StepBackCase{1, 1, 1, 1}),  // a list of one
                         [](const testing::TestParamInfo<StepBackCase>& info) {
                             return test::caseName("After", info.param.shownLast, "Of",
                                                   info.param.count);
                         });

TEST(PageCycle, RestartingTheCountStartsThePageTimeOver) {
    PageCycle cycle({3, 0});
    cycle.startCounting();
    cycle.tick();
    cycle.tick();
    // Two of three ticks are used up, so without the restart the tick below would report a switch.
    cycle.restartCount();
    EXPECT_EQ(cycle.elapsedSeconds(), 0);
    EXPECT_FALSE(cycle.tick());
}

TEST(PageCycle, PauseTogglesAndLeavesTheCountAlone) {
    PageCycle cycle({10, 0});
    cycle.startCounting();
    cycle.tick();
    cycle.togglePause();
    EXPECT_TRUE(cycle.paused());
    cycle.togglePause();
    EXPECT_FALSE(cycle.paused());
    EXPECT_EQ(cycle.elapsedSeconds(), 1);
}

// Scopes nest, so leaving the inner one must not free the cycle while the outer one lasts. After
// end() the cycle stays busy with no scope open.
TEST(PageCycle, IsBusyWhileAnyScopeHoldsItAndForGoodOnceEnding) {
    PageCycle cycle;
    EXPECT_FALSE(cycle.busy());
    {
        const PageCycle::BusyScope outer(cycle);
        {
            const PageCycle::BusyScope inner(cycle);
            EXPECT_TRUE(cycle.busy());
        }
        EXPECT_TRUE(cycle.busy());
    }
    EXPECT_FALSE(cycle.busy());
    cycle.end();
    EXPECT_TRUE(cycle.busy());
    EXPECT_TRUE(cycle.ending());
}

}  // namespace
}  // namespace velmora
