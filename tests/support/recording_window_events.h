#pragma once

#include <string>
#include <vector>

#include "platform/monitor_window.h"

namespace velmora::fake {

// The core as a monitor window sees it: keeps the name of each event the
// window raises, in order ("opened", "timer", "menu 2").
class RecordingWindowEvents : public MonitorWindowEvents {
public:
    std::vector<std::string> events;

    void onOpened() override { events.push_back("opened"); }
    void onTimer() override { events.push_back("timer"); }
    void onMinimized() override { events.push_back("minimized"); }
    void onRestored() override { events.push_back("restored"); }
    void onProgressBarClicked() override { events.push_back("barClicked"); }
    void onMenuClick(MenuEntry entry) override {
        events.push_back("menu " + std::to_string(static_cast<int>(entry)));
    }
    void onClosed() override { events.push_back("closed"); }
};

}  // namespace velmora::fake
