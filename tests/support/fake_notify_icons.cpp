/*
 * Logs each message by name and stores a copy of its record, whether or not it is then accepted.
 */
#include "support/fake_notify_icons.h"

namespace velmora::fake {

namespace {

const char* nameOf(NotifyMessage message) {
    switch (message) {
        case NotifyMessage::Add:
            return "add";
        case NotifyMessage::Modify:
            return "modify";
        case NotifyMessage::Delete:
            return "delete";
    }
    // Reached when the value is none of the three enumerators above.
    return "?";
}

}  // namespace

bool FakeNotifyIcons::notifyIcon(NotifyMessage message, const NotifyIconDataA& data) {
    log_.add(std::string("notifyIcon ") + nameOf(message));
    calls.push_back({message, data});
    return accepts;
}

}  // namespace velmora::fake
