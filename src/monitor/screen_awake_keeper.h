#pragma once

namespace velmora {

class PageCycle;
class ScreenAwake;

// Holds the screen awake exactly while the cycle runs: from the moment the
// load sequence starts the timer unpaused, given back on Pause, taken again
// on Start, and given back for good in the unload sequence. It asks the
// system only when that changes, so the same state told twice costs
// nothing.
class ScreenAwakeKeeper {
public:
    explicit ScreenAwakeKeeper(ScreenAwake& screen) : screen_(screen) {}

    // Holds the screen while `cycle` runs (neither paused nor ending), and
    // lets it sleep otherwise.
    void follow(const PageCycle& cycle);
    // Lets the screen sleep, whatever the cycle does.
    void release();
    bool holding() const { return holding_; }

private:
    ScreenAwake& screen_;
    bool holding_ = false;
};

}  // namespace velmora
