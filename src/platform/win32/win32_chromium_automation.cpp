#include "platform/win32/win32_chromium_automation.h"

#include "platform/win32/win32_launcher.h"
#include "platform/win32/win32_listener_owner_check.h"

namespace velmora::win32 {

Win32ChromiumAutomation::Win32ChromiumAutomation()
    : BrowserDriver(std::make_shared<Win32Launcher>(),
                    std::make_unique<Win32ListenerOwnerCheck>()) {}

std::vector<std::uint32_t> Win32ChromiumAutomation::startedProcesses() const {
    std::vector<std::uint32_t> running;
    for (const auto& started : startedBrowsers()) {
        // A browser with no process id has no windows to find by one.
        if (started.processId != 0) {
            running.push_back(static_cast<std::uint32_t>(started.processId));
        }
    }
    return running;
}

}  // namespace velmora::win32
