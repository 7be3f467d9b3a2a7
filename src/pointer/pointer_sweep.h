#pragma once

#include "common/boolean16.h"

namespace velmora {

class MonitorWindow;
class UserInput;

// Parks the pointer at the left edge, or sweeps it 200 pixels along a
// diagonal, turning when an edge test fires.
class PointerSweep {
public:
    PointerSweep(UserInput& input, const MonitorWindow& window);

    // Any nonzero `reset` parks; zero sweeps.
    void moveMouse(Boolean16 reset);
    Boolean16 sweepUpRight() const;
};

}  // namespace velmora
