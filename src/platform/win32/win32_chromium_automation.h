#pragma once

// The browser automation of the Windows bundle: the one driver over the
// Win32 launcher (Edge or Chrome) and the TCP table's listener owner check.
// Implements:
//   [x] everything the driver does (platform/cdp/browser_driver.h); see
//       Win32Launcher and Win32ListenerOwnerCheck for the Windows parts

#include "platform/cdp/browser_driver.h"

namespace velmora::win32 {

class Win32ChromiumAutomation : public cdp::BrowserDriver {
public:
    Win32ChromiumAutomation();
};

}  // namespace velmora::win32
