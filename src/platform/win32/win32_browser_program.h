#pragma once

// Win32 backend helper: which Chromium-family browser to start.
// Implements:
//   [x] Microsoft Edge, else Google Chrome, as the registry's App Paths
//       name them, for the user and then for the machine
//   [ ] search PATH or the disk, or start any other browser

#include <string>

namespace velmora::win32 {

// The program registered for `exe` (say "msedge.exe") under App Paths, for
// the user and then for the machine; empty when neither names one.
std::string appPath(const std::string& exe);

// The browser program's full path; Failure when neither is installed.
std::string findBrowserProgram();

}  // namespace velmora::win32
