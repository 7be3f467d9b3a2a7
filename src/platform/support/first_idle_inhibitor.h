#pragma once

// ScreenAwake over a list of idle inhibitors in order of preference: each
// time the screen is to be held, the first one that the session offers and
// grants is taken. One stderr line names the way taken, again only when a
// later hold takes another; where none is granted, one line says so, once,
// and the cycle goes on.

#include <memory>
#include <ostream>
#include <vector>

#include "platform/screen_awake.h"
#include "platform/support/idle_inhibitor.h"

namespace velmora {

class FirstIdleInhibitor : public ScreenAwake {
public:
    FirstIdleInhibitor(std::vector<std::unique_ptr<IdleInhibitor>> inhibitors,
                       std::ostream& messages);

    void keepAwake() override;
    void allowSleep() override;

private:
    std::vector<std::unique_ptr<IdleInhibitor>> inhibitors_;
    std::ostream& messages_;
    IdleInhibitor* held_ = nullptr;
    // The way named on stderr last, or nullptr: none told yet.
    const IdleInhibitor* told_ = nullptr;
    bool noneTold_ = false;
};

}  // namespace velmora
