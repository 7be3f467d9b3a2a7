#include "pointer/pointer_sweep.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/failure.h"
#include "support/case_names.h"
#include "support/fake_monitor_window.h"
#include "support/fake_user_input.h"

namespace velmora {
namespace {

using Position = std::pair<std::int32_t, std::int32_t>;

constexpr float kLarge = 100000;

class PointerSweepTest : public testing::Test {
protected:
    // Puts the pointer at `start` and forgets earlier moves.
    void placePointer(Position start) {
        input.position = {start.first, start.second};
        input.moves.clear();
        input.flushes = 0;
        input.placeReads = 0;
    }

    // Turns the sweep up-right with a down-left sweep whose x test fires.
    void turnUpRight() {
        window.setSizeInTwips(kLarge, kLarge);
        placePointer({100, 100});
        sweep.sweep();
    }

    // Whether the next sweep goes up and to the right, seen by making it
    // from the middle of a window too large for either edge test to fire.
    bool nextSweepGoesUpRight() {
        window.setSizeInTwips(kLarge, kLarge);
        placePointer({50000, 50000});
        sweep.sweep();
        return lastMove().first > firstMove().first;
    }

    Position firstMove() const { return {input.moves.front().x, input.moves.front().y}; }
    Position lastMove() const { return {input.moves.back().x, input.moves.back().y}; }

    fake::CallLog log;
    fake::FakeUserInput input{log};
    fake::FakeMonitorWindow window{log};
    PointerSweep sweep{input, window};
};

struct ParkCase {
    float height;
    std::int32_t y;
};

// Names the case in test output.
void PrintTo(const ParkCase& c, std::ostream* out) {
    *out << "height " << c.height;
}

class Park : public PointerSweepTest, public testing::WithParamInterface<ParkCase> {};

TEST_P(Park, SendsOneMoveToTheLeftEdgeAtTheRoundedHeightAndReadsNothing) {
    for (const bool flagBefore : {false, true}) {
        if (flagBefore) {
            turnUpRight();
        }
        window.setSizeInTwips(kLarge, GetParam().height);
        placePointer({500, 300});

        sweep.park();

        ASSERT_EQ(input.moves.size(), 1u);
        EXPECT_EQ(firstMove(), Position(0, GetParam().y));
        EXPECT_EQ(input.flushes, 1);
        EXPECT_EQ(input.placeReads, 0);
        EXPECT_EQ(nextSweepGoesUpRight(), flagBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Park,
                         testing::Values(ParkCase{675, 675}, ParkCase{675.5f, 676},
                                         ParkCase{676.5f, 676}, ParkCase{0, 0},
                                         ParkCase{-15.5f, -16}),
                         [](const testing::TestParamInfo<ParkCase>& info) {
                             return test::caseName("Height", info.param.height);
                         });

struct DensityCase {
    const char* name;
    double dotsPerInch;
    std::int32_t parkedY;
};

class ParkOnADensity : public PointerSweepTest, public testing::WithParamInterface<DensityCase> {};

// The window's 45 pixels of height become twips by the screen's density.
TEST_P(ParkOnADensity, TakesTheHeightInTwipsOfThatScreen) {
    window.setOuterSize({201, 45});
    window.setScreenDensity({GetParam().dotsPerInch, GetParam().dotsPerInch});

    sweep.park();

    ASSERT_EQ(input.moves.size(), 1u);
    EXPECT_EQ(firstMove(), Position(0, GetParam().parkedY));
}

INSTANTIATE_TEST_SUITE_P(Table, ParkOnADensity,
                         testing::Values(DensityCase{"Unscaled96", 96, 675},
                                         DensityCase{"Scaled120", 120, 540},
                                         DensityCase{"Scaled144", 144, 450},
                                         DensityCase{"UntoldCountsAs96", 0, 675}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerSweepTest, AResetParksInOneMove) {
    window.setSizeInTwips(kLarge, 675);
    sweep.park();
    EXPECT_EQ(input.moves.size(), 1u);
}

TEST_F(PointerSweepTest, ParkingAtAHeightBeyondThirtyTwoBitsOverflows) {
    window.setOuterSize({100, 200'000'000});  // 3e9 twips at 96 dots per inch
    try {
        sweep.park();
        FAIL() << "parking must fail";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::Overflow);
    }
    EXPECT_TRUE(input.moves.empty());
}

// The worked example: Width W above 901, Height 600, pointer left alone.
struct WorkedCall {
    Position start;
    Position end;
};

TEST_F(PointerSweepTest, FollowsTheWorkedExampleCallByCall) {
    const WorkedCall calls[] = {
        {{500, 300}, {300, 500}}, {{300, 500}, {100, 700}}, {{100, 700}, {300, 500}},
        {{300, 500}, {500, 300}}, {{500, 300}, {700, 100}}, {{700, 100}, {900, -100}},
    };
    window.setSizeInTwips(1000, 600);
    input.position = {500, 300};
    for (const auto& call : calls) {
        input.moves.clear();
        input.flushes = 0;
        input.placeReads = 0;

        sweep.sweep();

        ASSERT_EQ(input.moves.size(), 201u);
        EXPECT_EQ(firstMove(), call.start);
        EXPECT_EQ(lastMove(), call.end);
        EXPECT_EQ(input.flushes, 1);
        EXPECT_EQ(input.placeReads, 1);
    }
    // The last call turned it back down and to the left.
    EXPECT_FALSE(nextSweepGoesUpRight());
}

TEST_F(PointerSweepTest, EveryMoveOfASweepIsOneStepAlongTheDiagonal) {
    window.setSizeInTwips(kLarge, kLarge);
    placePointer({500, 300});
    sweep.sweep();
    for (std::size_t i = 0; i < input.moves.size(); ++i) {
        EXPECT_EQ(input.moves[i].x, 500 - static_cast<int>(i));
        EXPECT_EQ(input.moves[i].y, 300 + static_cast<int>(i));
    }
}

TEST_F(PointerSweepTest, TheFirstSweepGoesDownLeft) {
    window.setSizeInTwips(kLarge, kLarge);
    placePointer({500, 300});
    sweep.sweep();
    EXPECT_EQ(lastMove(), Position(300, 500));
}

struct EdgeCase {
    const char* name;
    bool upRight;
    Position start;
    float width;
    float height;
    bool flagAfter;
};

// Names the case in test output.
void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.name;
}

class EdgeTest : public PointerSweepTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, TurnsOnlyWhenItsEdgeTestFires) {
    if (GetParam().upRight) {
        turnUpRight();
    }
    window.setSizeInTwips(GetParam().width, GetParam().height);
    placePointer(GetParam().start);

    sweep.sweep();

    EXPECT_EQ(nextSweepGoesUpRight(), GetParam().flagAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EdgeTest,
    testing::Values(
        EdgeCase{"DownLeftHeightEqualTurns", false, {450, 400}, kLarge, 600, true},
        EdgeCase{"DownLeftHeightAboveStays", false, {450, 399}, kLarge, 600, false},
        EdgeCase{"DownLeftFractionalHeightAboveStays", false, {450, 400}, kLarge, 600.5f, false},
        EdgeCase{"DownLeftFractionalHeightBelowTurns", false, {450, 400}, kLarge, 599.5f, true},
        EdgeCase{"DownLeftX202Stays", false, {202, 100}, kLarge, kLarge, false},
        EdgeCase{"DownLeftX201Turns", false, {201, 100}, kLarge, kLarge, true},
        EdgeCase{"DownLeftIgnoresWidth", false, {500, 100}, 10, kLarge, false},
        EdgeCase{"UpRightY200Turns", true, {500, 200}, kLarge, kLarge, false},
        EdgeCase{"UpRightY201Stays", true, {500, 201}, kLarge, kLarge, true},
        EdgeCase{"UpRightXAtWidthLess201Turns", true, {799, 500}, 1000, kLarge, false},
        EdgeCase{"UpRightXAtWidthLess202Stays", true, {798, 500}, 1000, kLarge, true},
        EdgeCase{"UpRightFractionalWidthStays", true, {799, 500}, 1000.5f, kLarge, true},
        EdgeCase{"UpRightIgnoresHeight", true, {100, 500}, kLarge, 10, true},
        // The width is in twips, so on a narrower screen only the top turns it.
        EdgeCase{"UpRightTwipsWidthBeyondTheScreenStays", true, {1079, 500}, 2925, kLarge, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(PointerSweepTest, CoordinatesOffTheScreenAreSentUnchanged) {
    window.setSizeInTwips(kLarge, kLarge);
    placePointer({100, 300});
    sweep.sweep();
    EXPECT_EQ(lastMove(), Position(-100, 500));
}

TEST_F(PointerSweepTest, AnUnreadablePointerSweepsFromTheOrigin) {
    window.setSizeInTwips(kLarge, kLarge);
    placePointer({500, 300});
    input.readable = false;

    sweep.sweep();

    EXPECT_EQ(firstMove(), Position(0, 0));
    EXPECT_EQ(lastMove(), Position(-200, 200));
    input.readable = true;
    EXPECT_TRUE(nextSweepGoesUpRight());
}

TEST_F(PointerSweepTest, MovingTheMouseBetweenSweepsChangesTheStartButNotTheDirection) {
    window.setSizeInTwips(kLarge, kLarge);
    placePointer({500, 300});
    sweep.sweep();

    placePointer({800, 250});
    sweep.sweep();

    EXPECT_EQ(firstMove(), Position(800, 250));
    EXPECT_EQ(lastMove(), Position(600, 450));
}

}  // namespace
}  // namespace velmora
