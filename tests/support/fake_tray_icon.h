#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/shell.h"
#include "support/call_log.h"

namespace velmora::fake {

// A notification area that keeps every call it is sent, in order, and
// accepts or refuses them all as the test says. Logs "trayIcon show",
// "trayIcon update" and "trayIcon hide".
class FakeTrayIcon : public TrayIcon {
public:
    explicit FakeTrayIcon(CallLog& log) : log_(log) {}

    enum class Change { Show, Update, Hide };
    struct Call {
        Change change;
        // The picture and the tip sent; empty for a hide.
        IconHandle icon = 0;
        std::string tip;
    };
    std::vector<Call> calls;
    bool accepts = true;
    // Set, hide() throws it after it is logged: a shell that has gone away.
    std::optional<Failure> hideFailure;

    // Clicks the icon as the user would: the subscriber hears `click`.
    void click(TrayClick click);

    void setEvents(TrayIconEvents* events) override { events_ = events; }
    bool show(IconHandle icon, const std::string& tip) override;
    bool update(IconHandle icon, const std::string& tip) override;
    bool hide() override;

private:
    CallLog& log_;
    TrayIconEvents* events_ = nullptr;
};

}  // namespace velmora::fake
