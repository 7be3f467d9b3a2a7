#pragma once

// Something a backend holds outside the process that must not outlive it
// (on every system: the browsers the driver started, with their profile
// folders). A platform bundle hands it to its Processes backend, which
// tells it just before the process ends. The core never sees it.

namespace velmora {

class ProgramEndListener {
public:
    virtual ~ProgramEndListener() = default;

    virtual void onProgramEnd() = 0;
};

}  // namespace velmora
