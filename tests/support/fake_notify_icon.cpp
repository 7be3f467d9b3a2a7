/*
 * Keeps each show, update and hide in both the log and `calls` before answering, so a refused call
 * is recorded as well.
 */
#include "support/fake_notify_icon.h"

namespace velmora::fake {

void FakeNotifyIcon::click(TrayClick click) {
    // Without a subscriber the click is dropped.
    if (events_ != nullptr) {
        events_->onTrayClick(click);
    }
}

bool FakeNotifyIcon::show(IconHandle icon, const std::string& tip) {
    log_.add("notifyIcon show");
    calls.push_back({Change::Show, icon, tip});
    return accepts;
}

bool FakeNotifyIcon::update(IconHandle icon, const std::string& tip) {
    log_.add("notifyIcon update");
    calls.push_back({Change::Update, icon, tip});
    return accepts;
}

bool FakeNotifyIcon::hide() {
    log_.add("notifyIcon hide");
    calls.push_back({Change::Hide, 0, {}});
    if (hideFailure) {
        // Throws a copy and leaves hideFailure set, so later hides throw too until the test resets
        // it.
        throw *hideFailure;
    }
    return accepts;
}

}  // namespace velmora::fake
