#pragma once

// systemd backend of ServiceSupervisor: the service manager's notification
// socket, through libsystemd's sd_notify.
//   [x] READY=1 when the program is up
//   [x] WATCHDOG=1 on request, at a third of the time the unit's WatchdogSec=
//       gives in WATCHDOG_USEC (for this process only, when WATCHDOG_PID
//       says so)
//   [ ] send anything without NOTIFY_SOCKET (not started by a service manager)
//   [ ] keep the pings going itself: the bundle's timer in the event loop
//       asks for them, so that a frozen event loop stops them

#include <chrono>
#include <optional>

#include "platform/service_supervisor.h"

namespace velmora::systemd {

class SystemdSupervisor : public ServiceSupervisor {
public:
    // Reads the environment the service manager set, once.
    SystemdSupervisor();

    void ready() override;

    // How often the event loop must say that it is alive; nothing when no
    // service manager watches this process.
    std::optional<std::chrono::milliseconds> keepAliveInterval() const {
        return keepAliveInterval_;
    }
    // One sign of life: WATCHDOG=1.
    void keepAlive();

private:
    bool supervised_ = false;
    std::optional<std::chrono::milliseconds> keepAliveInterval_;
};

}  // namespace velmora::systemd
