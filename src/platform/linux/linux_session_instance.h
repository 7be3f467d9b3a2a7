#pragma once

// The session's one Velmora on Linux: on the session bus where there is
// one, else through a lock and a socket in the user's runtime folder.
//   [x] the choice, made when the claim is made
//   [x] askSessionInstance() over the same two channels, bus first, with a
//       Qt core application of its own when the program has made none yet
//   [ ] open a display to ask

#include <memory>

#include "platform/session_instance.h"

namespace velmora::linux_platform {

class LinuxSessionInstance : public SessionInstance {
public:
    bool claim() override;
    void setEvents(RemoteEvents* events) override;
    void onRotationChanged() override;

private:
    std::unique_ptr<SessionInstance> backend_;
    RemoteEvents* events_ = nullptr;
};

}  // namespace velmora::linux_platform
