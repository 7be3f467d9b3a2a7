#include "monitor/unload_sequence.h"

#include <exception>

#include "browser/browser_session.h"
#include "monitor/screen_awake_keeper.h"
#include "platform/processes.h"
#include "startup/page_cycle.h"
#include "tray/tray_icon_keeper.h"

namespace velmora {

namespace {

// Runs one step of the unload sequence; whatever it throws, the next runs.
template <typename Step>
void ignoringFailure(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

UnloadSequence::UnloadSequence(PageCycle& cycle, ScreenAwakeKeeper& awake, BrowserSession& session,
                               TrayIconKeeper& tray, Processes& processes)
    : cycle_(cycle), awake_(awake), session_(session), tray_(tray), processes_(processes) {}

void UnloadSequence::run() {
    // A close that comes while quitting the browser waits: the first close
    // is already ending the program.
    if (cycle_.ending()) {
        return;
    }
    cycle_.end();
    awake_.release();
    ignoringFailure([this] { session_.release(); });
    ignoringFailure([this] { tray_.hide(); });
    processes_.endProgram();
}

}  // namespace velmora
