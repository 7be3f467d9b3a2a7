#include "tray/tray_steps.h"

#include "platform/monitor_window.h"
#include "platform/user_input.h"

namespace velmora {

void restoreMonitorWindow(MonitorWindow& window, UserInput& input) {
    window.setWindowState(WindowState::Normal);
    input.bringWindowToFront(window.handle());
    window.show();
}

void popUpTrayMenu(MonitorWindow& window, UserInput& input) {
    input.bringWindowToFront(window.handle());
    window.popupMenu();
}

}  // namespace velmora
