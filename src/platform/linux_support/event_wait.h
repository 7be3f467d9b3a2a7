#pragma once

// Waiting inside the Qt event loop, as a blocking automation call would:
// the program's other events (timers, sockets, the browser's messages) go
// on being handled while the caller waits.

#include <chrono>
#include <functional>

namespace velmora::linux_support {

// Handles events until `done` holds or `timeout` passes; returns done().
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

}  // namespace velmora::linux_support
