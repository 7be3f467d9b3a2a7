#pragma once

#include <string>

#include "platform/session_instance.h"
#include "support/call_log.h"

namespace velmora::fake {

// A session that the test says is free or held elsewhere. Logs "claim";
// keeps the events the core handed over, for the test to send requests
// through as a remote would, and counts the rotation changes it hears.
class FakeSessionInstance : public SessionInstance {
public:
    explicit FakeSessionInstance(CallLog& log) : log_(log) {}

    bool heldElsewhere = false;
    RemoteEvents* events = nullptr;

    bool claim() override {
        log_.add("claim");
        return !heldElsewhere;
    }
    void setEvents(RemoteEvents* newEvents) override { events = newEvents; }
    void onRotationChanged() override { ++rotationChanges; }

    // How often the core said the rotation changed.
    int rotationChanges = 0;

    // What a remote gets for `request`.
    std::string ask(RemoteRequest request) { return events->onRemoteRequest(request); }

private:
    CallLog& log_;
};

}  // namespace velmora::fake
