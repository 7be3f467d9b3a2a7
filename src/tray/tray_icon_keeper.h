#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/common_controls.h"

namespace velmora {

class MonitorWindow;
class TrayIcon;

// The longest tip the tray shows; a longer one is cut.
inline constexpr std::size_t kTipLength = 63;

// The notification-area icon: the picture it shows, the seven-frame
// animation and the tip. The shell's answers are ignored throughout: an icon
// the shell refused stays away, and later changes to it fail just as quietly.
class TrayIconKeeper {
public:
    TrayIconKeeper(TrayIcon& shell, MonitorWindow& window);

    // Shows the icon with the window's icon and the bare title as its tip.
    void show();
    // Next frame on the window and on the tray icon.
    void animate();
    // `text` is the whole tip; it keeps the picture shown last.
    void setTip(const std::string& text);
    void hide();

private:
    TrayIcon& shell_;
    MonitorWindow& window_;
    IconHandle icon_ = 0;
    std::string tip_;
    // The frame shown last, 1 to the number of images; 0 before the first step.
    std::int16_t iconFrame_ = 0;
};

}  // namespace velmora
