#include "platform/systemd/systemd_supervisor.h"

#include <systemd/sd-daemon.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace velmora::systemd {

namespace {

// Pings come three times per watchdog period (every 10 s under the unit's
// 30 s), so even two late ticks of the event loop do not cost the process
// its life.
constexpr int kPingsPerPeriod = 3;

}  // namespace

SystemdSupervisor::SystemdSupervisor() {
    const char* socket = std::getenv("NOTIFY_SOCKET");
    supervised_ = socket != nullptr && *socket != '\0';
    if (!supervised_) {
        return;
    }
    std::uint64_t period = 0;
    if (sd_watchdog_enabled(0, &period) > 0 && period > 0) {
        const auto interval = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::microseconds(period) / kPingsPerPeriod);
        keepAliveInterval_ = std::max(interval, std::chrono::milliseconds(1));
    }
}

void SystemdSupervisor::ready() {
    if (supervised_) {
        sd_notify(0, "READY=1");
    }
}

void SystemdSupervisor::keepAlive() {
    if (supervised_) {
        sd_notify(0, "WATCHDOG=1");
    }
}

}  // namespace velmora::systemd
