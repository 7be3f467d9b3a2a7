#include "monitor/page_healer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Starts the failure and crash lines. The recovery line leaves the address out, so the tests spell
// that one in full.
constexpr const char* kBoard = R"(velmora: page 3 "Status board" (http://wall.test/status) )";

const PageTrouble kUnavailable{PageTroubleKind::HttpStatus, 503, {}};
const PageTrouble kNotFound{PageTroubleKind::HttpStatus, 404, {}};
const PageTrouble kRefused{PageTroubleKind::NetworkError, 0, "net::ERR_CONNECTION_REFUSED"};

// The healer with favorite 3 on screen, ticked by hand, its log kept.
class PageHealerTest : public ::testing::Test {
protected:
    PageHealerTest() { healer.showing({3, "Status board", "http://wall.test/status"}); }

    // Ticks `count` times, counted from 1, with the next switch due at tick
    // `switchAt`; after each tick that asks for a try, `onTry` runs (the
    // page's answer to it). Returns the ticks that asked for one.
    std::vector<int> run(int count, int switchAt = 1000, const std::function<void()>& onTry = {}) {
        std::vector<int> tries;
        for (int tick = 1; tick <= count; ++tick) {
            // The healer is told the seconds left, not the tick's number: with `switchAt` 35, tick
            // 10 passes 25. The default of 1000 keeps the switch out of reach of the runs here.
            if (healer.tick(switchAt - tick)) {
                tries.push_back(tick);
                if (onTry) {
                    onTry();
                }
            }
        }
        return tries;
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> found;
        std::istringstream text(log.str());
        for (std::string line; std::getline(text, line);) {
            found.push_back(line);
        }
        return found;
    }

    // Declared before the healer, which is constructed with it; members are built in this order.
    std::ostringstream log;
    PageHealer healer{log};
};

TEST_F(PageHealerTest, AServerErrorIsTriedAgainAfter10Then20Then40Seconds) {
    healer.onPageLoadFailed(kUnavailable);

    // The waits double from each failed try: 10, then 10 + 20 = 30, then 30 + 40 = 70. The failure
    // at tick 70 is written at tick 71, hence the one tick more; its 80 s try would fall at 150.
    const auto tries = run(71, 1000, [&] { healer.onPageLoadFailed(kUnavailable); });

    EXPECT_THAT(tries, ElementsAre(10, 30, 70));
    const std::string failed = std::string(kBoard) + "failed: HTTP 503; trying again in ";
    EXPECT_THAT(lines(),
                ElementsAre(failed + "10 s", failed + "20 s", failed + "40 s", failed + "80 s"));
}

TEST_F(PageHealerTest, NoTryComesAtOrAfterTheNextSwitch) {
    healer.onPageLoadFailed(kUnavailable);

    // The try at 30 fails too, and 40 s more would end at 70, past the switch at 35. Tick 31
    // writes the line, so it names 35 - 31 = 4 s. The run stops at 34, the last tick before the
    // switch.
    const auto tries = run(34, 35, [&] { healer.onPageLoadFailed(kUnavailable); });

    EXPECT_THAT(tries, ElementsAre(10, 30));
    ASSERT_THAT(lines(), SizeIs(3));
    EXPECT_EQ(lines()[2], std::string(kBoard) + "failed: HTTP 503; the cycle moves on in 4 s");
}

TEST_F(PageHealerTest, ANetworkErrorIsNamedAndTriedAgain) {
    healer.onPageLoadFailed(kRefused);
    EXPECT_THAT(run(10), ElementsAre(10));
    EXPECT_THAT(lines(), ElementsAre(std::string(kBoard) +
                                     "failed: net::ERR_CONNECTION_REFUSED; trying again in 10 s"));
}

TEST_F(PageHealerTest, AClientErrorIsReportedAndNotTriedAgain) {
    healer.onPageLoadFailed(kNotFound);
    // 200 ticks outlast the 10, 20, 40 and 80 s waits together (150 s), so a try that was merely
    // postponed would show up.
    EXPECT_THAT(run(200), IsEmpty());
    EXPECT_THAT(lines(), ElementsAre(std::string(kBoard) + "failed: HTTP 404; not tried again"));
}

TEST_F(PageHealerTest, APageThatLoadsAfterTroubleIsReportedRecoveredOnce) {
    healer.onPageLoadFailed(kUnavailable);
    // The page answers the try at tick 10 by loading. The second load report has no trouble left
    // to end and must add no line.
    run(10, 1000, [&] { healer.onPageLoaded(); });
    healer.onPageLoaded();

    EXPECT_THAT(run(100), IsEmpty());
    ASSERT_THAT(lines(), SizeIs(2));
    EXPECT_EQ(lines()[1], R"(velmora: page 3 "Status board" recovered)");
}

TEST_F(PageHealerTest, APageThatLoadsWithoutTroubleSaysNothing) {
    healer.onPageLoaded();
    EXPECT_THAT(run(20), IsEmpty());
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(PageHealerTest, ACrashedPageIsLoadedAgainAtTheNextTick) {
    healer.onRendererCrashed();
    EXPECT_THAT(lines(), IsEmpty());  // only recorded until the tick

    EXPECT_THAT(run(1, 1000, [&] { healer.onPageLoaded(); }), ElementsAre(1));
    run(PageHealer::kSteadyAfterLoad - 1);
    EXPECT_THAT(lines(), SizeIs(1));  // back once it has stayed up
    run(1);

    EXPECT_THAT(lines(), ElementsAre(std::string(kBoard) + "crashed; loading it again",
                                     R"(velmora: page 3 "Status board" recovered)"));
}

TEST_F(PageHealerTest, APageThatCrashesSoonAfterEachLoadWaitsAsAFailureDoes) {
    // Each load succeeds, and the renderer dies 3 s later.
    healer.onRendererCrashed();
    std::vector<int> tries;
    int crashAt = 0;
    for (int tick = 1; tick <= 39; ++tick) {
        if (tick == crashAt) {
            healer.onRendererCrashed();
        }
        if (healer.tick(1000)) {
            tries.push_back(tick);
            healer.onPageLoaded();
            crashAt = tick + 3;
        }
    }
    EXPECT_THAT(tries, ElementsAre(1, 13, 35));
    EXPECT_THAT(
        lines(),
        ElementsAre(
            std::string(kBoard) + "crashed; loading it again",
            std::string(kBoard) + "crashed; again soon after it was reloaded; trying again in 10 s",
            std::string(kBoard) + "crashed; again soon after it was reloaded; trying again in 20 s",
            std::string(kBoard) +
                "crashed; again soon after it was reloaded; trying again in 40 s"));
}

TEST_F(PageHealerTest, ACrashLongAfterThePageCameBackIsANewOne) {
    healer.onRendererCrashed();
    run(1, 1000, [&] { healer.onPageLoaded(); });
    run(PageHealer::kSteadyAfterLoad);
    healer.onRendererCrashed();

    EXPECT_THAT(run(1), ElementsAre(1));
    EXPECT_EQ(lines().back(), std::string(kBoard) + "crashed; loading it again");
}

TEST_F(PageHealerTest, APageThatCrashesAgainBeforeLoadingWaitsAsAFailureDoes) {
    healer.onRendererCrashed();
    const auto tries = run(32, 1000, [&] { healer.onRendererCrashed(); });

    EXPECT_THAT(tries, ElementsAre(1, 11, 31));
    const std::string again = std::string(kBoard) + "crashed; again soon after it was reloaded; ";
    EXPECT_THAT(lines(), ElementsAre(std::string(kBoard) + "crashed; loading it again",
                                     again + "trying again in 10 s", again + "trying again in 20 s",
                                     again + "trying again in 40 s"));
}

TEST_F(PageHealerTest, ASwitchEndsThePendingTries) {
    healer.onPageLoadFailed(kUnavailable);
    // Stops halfway through the 10 s wait, so a try is still pending when the page changes. The
    // one line expected is the failure already written for page 3.
    run(5);
    healer.showing({4, "Weather", "http://wall.test/weather"});

    EXPECT_THAT(run(100), IsEmpty());
    EXPECT_THAT(lines(), SizeIs(1));
}

TEST_F(PageHealerTest, WithNoFavoriteOnScreenWhatThePageDoesIsIgnored) {
    healer.forget();
    healer.onPageLoadFailed(kUnavailable);
    healer.onRendererCrashed();
    EXPECT_THAT(run(30), IsEmpty());
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(PageHealerTest, TroubleRepeatedBetweenTriesBringsNoFurtherLineNorTry) {
    healer.onPageLoadFailed(kUnavailable);
    std::vector<int> tries;
    for (int tick = 1; tick <= 10; ++tick) {
        // The page reloads itself, and fails, many times a second.
        for (int again = 0; again < 5; ++again) {
            // Repeats must neither restart the wait nor shorten it. A restart would keep the try
            // from ever coming, and a crash taken as new would bring one at the next tick.
            healer.onPageLoadFailed(kUnavailable);
            healer.onRendererCrashed();
            healer.onPageLoadFailed(kUnavailable);
        }
        if (healer.tick(1000)) {
            tries.push_back(tick);
        }
    }
    EXPECT_THAT(tries, ElementsAre(10));
    EXPECT_THAT(lines(), SizeIs(1));
}

TEST_F(PageHealerTest, APageThatFlipsOnItsOwnIsReportedNoFasterThanItsTries) {
    healer.onPageLoadFailed(kUnavailable);
    // Tick 1 writes the failure and tick 2 the recovery. The second failure follows tick 2, and
    // tick 3 stays silent about it.
    run(1);
    healer.onPageLoaded();
    run(1);
    healer.onPageLoadFailed(kUnavailable);  // within the 10 s of the first line
    run(1);
    ASSERT_THAT(lines(), SizeIs(2));  // failed, recovered

    // The second failure is still tried again, and what the try brings is told.
    EXPECT_THAT(run(10, 1000, [&] { healer.onPageLoadFailed(kUnavailable); }), ElementsAre(9));
    ASSERT_THAT(lines(), SizeIs(3));
    EXPECT_EQ(lines()[2], std::string(kBoard) + "failed: HTTP 503; trying again in 20 s");
}

TEST_F(PageHealerTest, NamesAddressesAndErrorsStayOnOneLine) {
    // Each control character becomes one question mark, so the pair \r\n gives two. Of the escape
    // sequence only the escape byte is replaced, and the printable [31m stays. A raw newline would
    // split the entry in lines().
    healer.showing({7, "Two\nlines", "http://wall.test/a\r\nb"});
    healer.onPageLoadFailed({PageTroubleKind::NetworkError, 0, "net::\x1b[31mERR"});
    run(1);
    EXPECT_THAT(lines(),
                ElementsAre(R"(velmora: page 7 "Two?lines" (http://wall.test/a??b) failed: )"
                            "net::?[31mERR; trying again in 10 s"));
}

}  // namespace
}  // namespace velmora
