#pragma once

#include <string>
#include <vector>

#include "platform/session_instance.h"

namespace velmora::fake {

// The core as a request channel sees it: keeps each request it hears and
// answers every one with "answer\n".
class RecordingRemoteEvents : public RemoteEvents {
public:
    std::string onRemoteRequest(RemoteRequest request) override {
        heard.push_back(request);
        return "answer\n";
    }
    RotationState rotationState() const override { return {}; }

    std::vector<RemoteRequest> heard;
};

}  // namespace velmora::fake
