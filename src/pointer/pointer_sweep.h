#pragma once

#include "platform/boolean16.h"

namespace velmora {

class MonitorWindow;
class UserInput;

// Parks the pointer at the left edge, or sweeps it 200 pixels along a
// diagonal, turning when an edge test fires. The window's size is taken in
// twips and used as if it were pixels, as the program always has.
class PointerSweep {
public:
    PointerSweep(UserInput& input, const MonitorWindow& window);

    // Any nonzero `reset` parks; zero sweeps.
    void moveMouse(Boolean16 reset);
    Boolean16 sweepUpRight() const;

private:
    void park();
    void sweep();

    UserInput& input_;
    const MonitorWindow& window_;
    Boolean16 sweepUpRight_ = kFalse;
};

}  // namespace velmora
