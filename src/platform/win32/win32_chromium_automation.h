#pragma once

// The browser automation of the Windows bundle: the one driver over the
// Win32 launcher (Edge or Chrome) and the TCP table's listener owner check.
// Implements: everything the driver does (platform/cdp/browser_driver.h);
// see Win32Launcher and Win32ListenerOwnerCheck for the Windows parts; and
// the process ids of the browsers started here, by which their windows are
// found for activation.

#include <cstdint>
#include <vector>

#include "platform/cdp/browser_driver.h"

namespace velmora::win32 {

class Win32ChromiumAutomation : public cdp::BrowserDriver {
public:
    Win32ChromiumAutomation();

    // The processes of the browsers started here that still run and have an id.
    std::vector<std::uint32_t> startedProcesses() const;
};

}  // namespace velmora::win32
