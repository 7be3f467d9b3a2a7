/*
 * Answers tray calls from the test's settings; the answer comes last, so refused calls still show
 * up in the log and in `calls`.
 */
#include "support/fake_tray_icon.h"

namespace velmora::fake {

void FakeTrayIcon::click(TrayClick click) {
    if (events_ != nullptr) {
        events_->onTrayClick(click);
    }
}

bool FakeTrayIcon::show(IconHandle icon, const std::string& tip) {
    log_.add("trayIcon show");
    calls.push_back({Change::Show, icon, tip});
    return accepts;
}

bool FakeTrayIcon::update(IconHandle icon, const std::string& tip) {
    log_.add("trayIcon update");
    calls.push_back({Change::Update, icon, tip});
    return accepts;
}

bool FakeTrayIcon::hide() {
    log_.add("trayIcon hide");
    calls.push_back({Change::Hide, 0, {}});
    if (hideFailure) {
        // Takes precedence over `accepts`, and keeps happening on later hides until the test
        // clears hideFailure.
        throw *hideFailure;
    }
    return accepts;
}

}  // namespace velmora::fake
