#pragma once

// Seam: the system-information viewer.
//
// Which program, if any, shows the user what the machine holds (its
// hardware, its system, its drivers): the program the About dialog's System
// Info button starts.

#include <optional>
#include <string>

namespace velmora {

class SysInfoViewer {
public:
    virtual ~SysInfoViewer() = default;

    // The full path of the viewer, to be started as it is; nothing when the
    // system has none. Looked up afresh on every call. Throws Failure when
    // the system cannot say.
    virtual std::optional<std::string> program() = 0;
};

}  // namespace velmora
