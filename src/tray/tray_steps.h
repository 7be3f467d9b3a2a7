#pragma once

namespace velmora {

class MonitorWindow;

// Shows the monitor window again and brings it to the front: what a click
// or a double click on the tray icon and the menu's Restore do.
void restoreMonitorWindow(MonitorWindow& window);
// Brings the monitor window to the front and pops the tray menu up: what a
// request for the tray icon's menu does. The window stays hidden.
void popUpTrayMenu(MonitorWindow& window);

}  // namespace velmora
