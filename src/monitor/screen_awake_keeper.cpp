/*
 * Pairs keepAwake() with allowSleep() through holding_, which changes before each system call, so
 * a release() without an earlier hold asks the system nothing.
 */
#include "monitor/screen_awake_keeper.h"

#include "platform/screen_awake.h"
#include "startup/page_cycle.h"

namespace velmora {

void ScreenAwakeKeeper::follow(const PageCycle& cycle) {
    if (cycle.paused() || cycle.ending()) {
        release();
        return;
    }
    if (!holding_) {
        holding_ = true;
        screen_.keepAwake();
    }
}

void ScreenAwakeKeeper::release() {
    if (holding_) {
        holding_ = false;
        screen_.allowSleep();
    }
}

}  // namespace velmora
