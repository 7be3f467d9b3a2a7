#pragma once

// The browser automation of the Linux bundle: the one driver over the
// Chromium launcher and the /proc listener owner check.
// Implements:
//   [x] everything the driver does (platform/cdp/browser_driver.h); see
//       ChromiumLauncher and ProcListenerOwnerCheck for the Linux parts

#include "platform/cdp/browser_driver.h"

namespace velmora::chromium {

class ChromiumAutomation : public cdp::BrowserDriver {
public:
    ChromiumAutomation();
};

}  // namespace velmora::chromium
