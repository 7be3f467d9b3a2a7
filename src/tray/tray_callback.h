#pragma once

namespace velmora {

class MonitorWindow;
class UserInput;

enum class TrayCallbackAction { None, Restore, Menu };

// Turns the horizontal position of a mouse-move event of the monitor window
// back into the tray's mouse message number and says what it asks for.
TrayCallbackAction decodeTrayCallback(float x, int scaleMode, float twipsPerPixelX);

// Shows the monitor window again and brings it to the front.
void restoreMonitorWindow(MonitorWindow& window, UserInput& input);
// Brings the monitor window to the front and pops the tray menu up.
void popUpTrayMenu(MonitorWindow& window, UserInput& input);

}  // namespace velmora
