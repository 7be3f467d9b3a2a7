#pragma once

#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/sys_info_viewer.h"
#include "support/call_log.h"

namespace velmora::fake {

// A system whose information viewer is what the test says. Logs
// "sysInfoProgram".
class FakeSysInfoViewer : public SysInfoViewer {
public:
    explicit FakeSysInfoViewer(CallLog& log) : log_(log) {}

    std::optional<std::string> path;
    // Set, the lookup throws it instead of answering.
    std::optional<Failure> failure;

    std::optional<std::string> program() override {
        log_.add("sysInfoProgram");
        if (failure) {
            throw *failure;
        }
        return path;
    }

private:
    CallLog& log_;
};

}  // namespace velmora::fake
