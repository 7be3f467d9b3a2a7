#pragma once

// One way a desktop session offers to keep the screen awake (a D-Bus
// service, the X server's screen saver, a compositor's idle inhibitor, ...),
// for the chain in screen_awake_chain.h that takes the first one the
// session has.

#include <string>

namespace velmora {

class ScreenAwakeWay {
public:
    virtual ~ScreenAwakeWay() = default;

    // What the stderr line calls it, e.g. "org.freedesktop.ScreenSaver".
    virtual std::string name() const = 0;
    // Asks the session to keep the screen awake. False, holding nothing,
    // when the session does not offer this way or refuses it. Never throws.
    virtual bool inhibit() = 0;
    // Gives back what inhibit() took. Never throws.
    virtual void uninhibit() = 0;
};

}  // namespace velmora
