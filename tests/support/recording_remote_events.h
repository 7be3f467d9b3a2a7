#pragma once

#include <QEventLoop>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/session_instance.h"
#include "remote/request_words.h"

namespace velmora::fake {

// The core as a channel meets it: records each request, answers with its
// word, and shows the state the test sets. A switch (Next, Previous) can
// be made to wait in a nested event loop as a real one waits for the
// browser, so that askers may leave meanwhile.
class RecordingRemoteEvents : public RemoteEvents {
public:
    std::vector<RemoteRequest> requests;
    RotationState state;
    // How long a switch waits in its nested event loop; 0 for not at all.
    int switchMilliseconds = 0;

    std::string onRemoteRequest(RemoteRequest request) override {
        requests.push_back(request);
        if (switchMilliseconds > 0 &&
            (request == RemoteRequest::Next || request == RemoteRequest::Previous)) {
            QEventLoop wait;
            QTimer::singleShot(switchMilliseconds, &wait, &QEventLoop::quit);
            wait.exec();
        }
        return "answer to " + std::string(requestWord(request)) + "\n";
    }
    RotationState rotationState() const override { return state; }
};

}  // namespace velmora::fake
