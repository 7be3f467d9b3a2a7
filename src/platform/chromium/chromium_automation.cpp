/*
 * Supplies the shared driver with its two Linux parts at construction and adds no behaviour of its
 * own.
 */
#include "platform/chromium/chromium_automation.h"

#include "platform/chromium/chromium_launcher.h"
#include "platform/chromium/proc_listener_owner_check.h"

namespace velmora::chromium {

ChromiumAutomation::ChromiumAutomation()
    : BrowserDriver(std::make_shared<ChromiumLauncher>(),
                    std::make_unique<ProcListenerOwnerCheck>()) {}

}  // namespace velmora::chromium
