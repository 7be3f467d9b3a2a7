#pragma once

#include "platform/service_supervisor.h"
#include "support/call_log.h"

namespace velmora::fake {

// A service manager that only records what it is told. Logs
// "supervisor ready".
class FakeServiceSupervisor : public ServiceSupervisor {
public:
    explicit FakeServiceSupervisor(CallLog& log) : log_(log) {}

    void ready() override { log_.add("supervisor ready"); }

private:
    CallLog& log_;
};

}  // namespace velmora::fake
