/*
 * Records each add, modify and remove in both the shared log and `calls` before answering with
 * `accepts`, so refused calls are kept too. Clicks go straight to the subscriber, if there is one,
 * and are not recorded.
 */
#include "support/fake_notify_icon.h"

namespace velmora::fake {

void FakeNotifyIcon::click(TrayClick click) {
    if (events_ != nullptr) {
        events_->onTrayClick(click);
    }
}

bool FakeNotifyIcon::add(IconHandle icon, const std::string& tip) {
    log_.add("notifyIcon add");
    calls.push_back({Change::Add, icon, tip});
    return accepts;
}

bool FakeNotifyIcon::modify(IconHandle icon, const std::string& tip) {
    log_.add("notifyIcon modify");
    calls.push_back({Change::Modify, icon, tip});
    return accepts;
}

bool FakeNotifyIcon::remove() {
    log_.add("notifyIcon remove");
    calls.push_back({Change::Remove, 0, {}});
    if (removeFailure) {
        throw *removeFailure;
    }
    return accepts;
}

}  // namespace velmora::fake
