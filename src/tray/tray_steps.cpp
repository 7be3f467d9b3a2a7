/*
 * Changes the window's state or foreground place first and only then shows the window or its menu.
 */
#include "tray/tray_steps.h"

#include "platform/monitor_window.h"

namespace velmora {

void restoreMonitorWindow(MonitorWindow& window) {
    window.setWindowState(WindowState::Normal);
    window.bringToFront();
    window.show();
}

void popUpTrayMenu(MonitorWindow& window) {
    window.bringToFront();
    window.popupMenu();
}

}  // namespace velmora
