#pragma once

// ScreenAwake over a list of ways to keep the screen awake (ScreenAwakeWay),
// in order of preference: each
// time the screen is to be held, the first one that the session offers and
// grants is taken. One stderr line names the way taken, again only when a
// later hold takes another; where none is granted, one line says so, once,
// and the cycle goes on.

#include <memory>
#include <ostream>
#include <vector>

#include "platform/screen_awake.h"
#include "platform/support/screen_awake_way.h"

namespace velmora {

class ScreenAwakeChain : public ScreenAwake {
public:
    ScreenAwakeChain(std::vector<std::unique_ptr<ScreenAwakeWay>> inhibitors,
                     std::ostream& messages);

    void keepAwake() override;
    void allowSleep() override;

private:
    std::vector<std::unique_ptr<ScreenAwakeWay>> inhibitors_;
    std::ostream& messages_;
    ScreenAwakeWay* held_ = nullptr;
    // The way named on stderr last, or nullptr: none told yet.
    const ScreenAwakeWay* told_ = nullptr;
    bool noneTold_ = false;
};

}  // namespace velmora
