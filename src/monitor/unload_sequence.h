#pragma once

namespace velmora {

class BrowserSession;
class PageCycle;
class Processes;
class ScreenAwakeKeeper;
class TrayIconKeeper;

// The unload sequence, run when the monitor window closes (Exit, a close
// request, the end of the session): the cycle ends, the screen may sleep
// again, a browser started here
// quits, the tray icon goes away and the program ends. It is a class of its
// own because it must finish from wherever it is called: every step runs
// whatever the one before threw, and the program ends without returning
// into a switch or a Load that the close interrupted.
//
// Quitting the browser waits in a nested event loop; a close that comes
// meanwhile is ignored, since the first one is already ending the program.
class UnloadSequence {
public:
    UnloadSequence(PageCycle& cycle, ScreenAwakeKeeper& awake, BrowserSession& session,
                   TrayIconKeeper& tray, Processes& processes);

    void run();

private:
    PageCycle& cycle_;
    ScreenAwakeKeeper& awake_;
    BrowserSession& session_;
    TrayIconKeeper& tray_;
    Processes& processes_;
};

}  // namespace velmora
