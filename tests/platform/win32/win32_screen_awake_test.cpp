#include "platform/win32/win32_screen_awake.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace velmora::win32 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The execution state calls, recorded instead of made.
struct ExecutionStateLog {
    std::vector<EXECUTION_STATE> calls;
    // What the system answers; 0 is a refusal.
    EXECUTION_STATE answer = ES_CONTINUOUS;

    Win32ScreenAwake::SetExecutionState call() {
        return [this](EXECUTION_STATE state) {
            calls.push_back(state);
            return answer;
        };
    }
};

TEST(Win32ScreenAwake, KeepsTheDisplayOnWhileHeldAndClearsItWhenGivenBack) {
    ExecutionStateLog log;
    Win32ScreenAwake screen(log.call());

    screen.keepAwake();
    screen.allowSleep();
    screen.keepAwake();
    screen.allowSleep();

    EXPECT_THAT(log.calls, ElementsAre(ES_CONTINUOUS | ES_DISPLAY_REQUIRED, ES_CONTINUOUS,
                                       ES_CONTINUOUS | ES_DISPLAY_REQUIRED, ES_CONTINUOUS));
}

TEST(Win32ScreenAwake, HoldingTwiceOrGivingBackUnheldCallsNothingMore) {
    ExecutionStateLog log;
    Win32ScreenAwake screen(log.call());

    screen.allowSleep();
    EXPECT_THAT(log.calls, IsEmpty());
    screen.keepAwake();
    screen.keepAwake();

    EXPECT_THAT(log.calls, ElementsAre(ES_CONTINUOUS | ES_DISPLAY_REQUIRED));
}

TEST(Win32ScreenAwake, ARefusalHoldsNothingSoThereIsNothingToGiveBack) {
    ExecutionStateLog log;
    log.answer = 0;
    Win32ScreenAwake screen(log.call());

    screen.keepAwake();
    screen.allowSleep();
    log.answer = ES_CONTINUOUS;
    screen.keepAwake();

    EXPECT_THAT(log.calls, ElementsAre(ES_CONTINUOUS | ES_DISPLAY_REQUIRED,
                                       ES_CONTINUOUS | ES_DISPLAY_REQUIRED));
}

TEST(Win32ScreenAwake, TheRealCallHoldsAndGivesBackWithoutFailing) {
    Win32ScreenAwake screen;

    screen.keepAwake();
    screen.allowSleep();

    // The state before this call is the one allowSleep() left: continuous
    // only, the display no longer required.
    EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS);
}

}  // namespace
}  // namespace velmora::win32
