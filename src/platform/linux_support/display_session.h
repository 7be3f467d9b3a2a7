#pragma once

// Which display server the desktop session runs on, from the environment
// that a session hands its programs.
// Implements:
//   [x] the choice between X11 and Wayland from DISPLAY, WAYLAND_DISPLAY and
//       XDG_SESSION_TYPE; under a Wayland compositor an X program (on
//       Xwayland) still gets Wayland: only the compositor moves the real
//       pointer and raises its windows
//   [ ] connect to either server to see whether it answers

#include <string>

namespace velmora::linux_support {

enum class DisplaySession { None, X11, Wayland };

struct SessionEnvironment {
    std::string display;         // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string sessionType;     // XDG_SESSION_TYPE
};

DisplaySession displaySessionOf(const SessionEnvironment& environment);

// The session of this process's environment.
DisplaySession currentDisplaySession();

// Said on stderr when there is no session to run on.
inline constexpr const char* kNoDisplayMessage =
    "velmora: no display to run on: neither DISPLAY nor WAYLAND_DISPLAY is set. "
    "Start velmora from a desktop session (X11 or Wayland).";

}  // namespace velmora::linux_support
