#include "tray/tray_callback.h"

#include "common/rounding.h"
#include "platform/shell.h"
#include "platform/user_input.h"
#include "platform/monitor_window.h"

namespace velmora {

TrayCallbackAction decodeTrayCallback(float x, int scaleMode, float twipsPerPixelX) {
    // The toolkit turned the message number into twips; undo that. The
    // division stays in single precision, as the position arrives.
    const float pixels = scaleMode == kScaleModePixels ? x : x / twipsPerPixelX;
    // A position that fits no 32-bit number (or a factor of 0) names no message.
    switch (roundToInt32(pixels).value_or(0)) {
        case kWmLButtonUp:
        case kWmLButtonDblClk:
            return TrayCallbackAction::Restore;
        case kWmRButtonUp:
            return TrayCallbackAction::Menu;
        default:
            return TrayCallbackAction::None;
    }
}

void restoreMonitorWindow(MonitorWindow& window, UserInput& input) {
    window.setWindowState(WindowState::Normal);
    input.setForegroundWindow(window.handle());
    window.show();
}

void popUpTrayMenu(MonitorWindow& window, UserInput& input) {
    input.setForegroundWindow(window.handle());
    window.popupMenu();
}

}  // namespace velmora
