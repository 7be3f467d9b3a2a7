#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/session_instance.h"

namespace velmora::fake {

// The core as a request channel sees it: keeps each request it hears,
// answers every one with "answer\n" and shows the state the test sets. A
// switch (Next, Previous) runs `duringSwitch`, where a test waits in a
// nested event loop as a real switch waits for the browser, so that askers
// may leave meanwhile.
class RecordingRemoteEvents : public RemoteEvents {
public:
    std::string onRemoteRequest(RemoteRequest request) override {
        heard.push_back(request);
        if (duringSwitch &&
            (request == RemoteRequest::Next || request == RemoteRequest::Previous)) {
            duringSwitch();
        }
        return "answer\n";
    }
    RotationState rotationState() const override { return state; }

    std::vector<RemoteRequest> heard;
    RotationState state;
    std::function<void()> duringSwitch;
};

}  // namespace velmora::fake
