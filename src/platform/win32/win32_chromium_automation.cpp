/*
 * Sets up the shared driver with its two Windows parts; the driver alone owns the listener check.
 */
#include "platform/win32/win32_chromium_automation.h"

#include "platform/win32/win32_launcher.h"
#include "platform/win32/win32_listener_owner_check.h"

namespace velmora::win32 {

Win32ChromiumAutomation::Win32ChromiumAutomation()
    : BrowserDriver(std::make_shared<Win32Launcher>(),
                    std::make_unique<Win32ListenerOwnerCheck>()) {}

}  // namespace velmora::win32
