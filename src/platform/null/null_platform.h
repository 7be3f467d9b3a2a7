#pragma once

// The null platform: every seam filled by a backend that reaches nothing.
// It needs only standard C++ and the one browser driver, so it builds on any
// system; a bundle for a new system starts as a copy of it (see "How would a
// third system drop in?" in docs/architecture.md) and replaces one null
// backend after another, while the core runs over it from the first day.
//
// Implements nothing yet, line by line; after each colon, what stands in:
//   [ ] the monitor window, its progress bar, timer and tray menu: kept as
//       state on no screen; its first show, state changes and close are
//       told to the core as a real window tells them; the timer never ticks
//   [ ] message boxes, the About dialog and the busy pointer: a box's text
//       goes to the stream given, nothing waits for an answer
//   [ ] starting a program: none can be; the end of this one is exit()
//   [ ] the tray icon: shown, updated and hidden as state; nobody clicks it
//   [ ] the tray icon shown again when the notification area comes back
//   [ ] the Favorites folder, folder listings and shortcut files: no folder
//       is known, none can be listed
//   [ ] the system-information viewer: none
//   [ ] pointer moves and raising windows: no pointer, no window
//   [ ] the driven browser over the DevTools protocol: the one driver over
//       a launcher that has no browser to start and an owner check that
//       takes no listener for ours
//   [ ] the screen kept awake while the cycle runs: nothing to keep
//   [ ] the service manager told of readiness and life: none
//   [ ] the session's one Velmora: this one, always; no request comes in
//   [ ] a stop request from outside as a close of the window
//   [ ] the event loop: run() returns at once

#include <iosfwd>
#include <memory>

#include "platform/platform.h"

namespace velmora::null_platform {

// A platform of null backends; boxes are written to `messages`, which must
// outlive it.
std::unique_ptr<Platform> makeNullPlatform(std::ostream& messages);

}  // namespace velmora::null_platform
