#pragma once

// Seam: keeping the screen awake.
//
// A wall display shows the cycle to people who never touch it, so the
// desktop's idle rules (screen saver, blanking, locking, display power
// saving) must not take the picture away while the cycle runs. While the
// cycle is paused the desktop's own rules apply again.

namespace velmora {

class ScreenAwake {
public:
    virtual ~ScreenAwake() = default;

    // From now on the desktop does not blank, lock or power down the screen
    // for want of input, as far as this system lets a program ask for that.
    // A second call while held does nothing more.
    //
    // Never throws: where the system offers no way, or the way fails, the
    // backend says so on stderr and the cycle goes on with the screen left
    // to the desktop's rules.
    virtual void keepAwake() = 0;
    // Gives the screen back to the desktop's idle rules. Does nothing when
    // not held. Never throws.
    virtual void allowSleep() = 0;
};

}  // namespace velmora
