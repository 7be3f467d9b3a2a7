#pragma once

// Seam: the service manager that supervises the program.
//
// Run as a service (on Linux a systemd user unit), the program tells its
// supervisor when it has started. Whether the supervisor also expects
// regular signs of life, and how they are sent, is the platform's own
// business: they come from its event loop, so that a frozen loop stops
// them. Run any other way, there is no supervisor and nothing is sent.

namespace velmora {

class ServiceSupervisor {
public:
    virtual ~ServiceSupervisor() = default;

    // The program is up: the load sequence has finished and the cycle runs.
    // Never throws; without a supervisor it does nothing.
    virtual void ready() = 0;
};

}  // namespace velmora
