#pragma once

#include <vector>

#include "platform/shell.h"

namespace velmora::fake {

// Keeps the tray clicks a notify icon reports, in order.
class RecordingTrayClicks : public TrayIconEvents {
public:
    void onTrayClick(TrayClick click) override { clicks.push_back(click); }

    std::vector<TrayClick> clicks;
};

}  // namespace velmora::fake
