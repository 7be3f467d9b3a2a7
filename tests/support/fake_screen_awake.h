#pragma once

#include "platform/screen_awake.h"
#include "support/call_log.h"

namespace velmora::fake {

// A screen whose idle rules are only recorded. Logs "screen keepAwake" and
// "screen allowSleep".
class FakeScreenAwake : public ScreenAwake {
public:
    explicit FakeScreenAwake(CallLog& log) : log_(log) {}

    void keepAwake() override { log_.add("screen keepAwake"); }
    void allowSleep() override { log_.add("screen allowSleep"); }

private:
    CallLog& log_;
};

}  // namespace velmora::fake
