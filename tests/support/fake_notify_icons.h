#pragma once

#include <vector>

#include "support/call_log.h"
#include "platform/shell.h"

namespace velmora::fake {

// A notification area that keeps every record it is sent, in order, and
// accepts or refuses them all as the test says.
class FakeNotifyIcons : public NotifyIcons {
public:
    explicit FakeNotifyIcons(CallLog& log) : log_(log) {}

    struct Call {
        NotifyMessage message;
        NotifyIconDataA data;
    };
    std::vector<Call> calls;
    bool accepts = true;

    bool notifyIcon(NotifyMessage message, const NotifyIconDataA& data) override;

private:
    CallLog& log_;
};

}  // namespace velmora::fake
