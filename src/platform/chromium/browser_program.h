#pragma once

// Linux backend helper: which Chromium-family browser to start.
// Implements:
//   [x] the first of chromium, chromium-browser, google-chrome-stable and
//       google-chrome found on PATH
//   [ ] look anywhere but PATH, or at other browsers

#include <QString>

namespace velmora::chromium {

// The browser program's full path; Failure when there is none.
QString findBrowserProgram();

}  // namespace velmora::chromium
