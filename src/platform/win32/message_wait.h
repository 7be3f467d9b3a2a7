#pragma once

// Waiting on the user-interface thread while its messages keep flowing, so
// ticks, tray clicks and the browser's messages arrive during the wait.

#include <chrono>
#include <functional>

namespace velmora::win32 {

// Dispatches the thread's messages until `done` holds or `timeout` has
// passed; returns done().
bool waitWithMessages(const std::function<bool()>& done, std::chrono::milliseconds timeout);

}  // namespace velmora::win32
