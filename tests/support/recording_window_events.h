#pragma once

#include <string>
#include <vector>

#include "platform/monitor_window.h"

namespace velmora::fake {

// The core as a monitor window sees it: keeps the name of each event the
// window raises, in order ("load", "timer", "menu 2").
class RecordingWindowEvents : public MonitorWindowEvents {
public:
    std::vector<std::string> events;

    void onLoad() override { events.push_back("load"); }
    void onTimer() override { events.push_back("timer"); }
    void onResize() override { events.push_back("resize"); }
    void onProgressBarMouseUp(int, int, float, float) override { events.push_back("barMouseUp"); }
    void onMenuClick(MenuEntry entry) override {
        events.push_back("menu " + std::to_string(static_cast<int>(entry)));
    }
    void onUnload() override { events.push_back("unload"); }
};

}  // namespace velmora::fake
