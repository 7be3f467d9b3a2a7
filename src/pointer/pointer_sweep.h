#pragma once

namespace velmora {

class MonitorWindow;
class UserInput;

// Parks the pointer at the left edge, or sweeps it 200 pixels along a
// diagonal, turning when an edge test fires. The edge tests take the
// window's size in twips as if it were pixels: the sweep's reach on screen
// is defined in those numbers.
class PointerSweep {
public:
    PointerSweep(UserInput& input, const MonitorWindow& window);

    // Moves the pointer to the left edge, at the window's height.
    void park();
    // Moves the pointer 200 pixels along the diagonal, from where it is.
    void sweep();

private:
    UserInput& input_;
    const MonitorWindow& window_;
    // Whether the next sweep goes up and to the right.
    bool sweepUpRight_ = false;
};

}  // namespace velmora
