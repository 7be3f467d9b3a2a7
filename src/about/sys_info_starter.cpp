#include "about/sys_info_starter.h"

#include <optional>
#include <string>

#include "platform/failure.h"

namespace velmora {

void startSysInfo(SysInfoViewer& viewer, Processes& processes, Dialogs& dialogs) {
    try {
        const std::optional<std::string> program = viewer.program();
        if (program) {
            processes.startProgram(*program);
            return;
        }
    } catch (const Failure&) {
        // Reported below like every other way of not finding the program.
    }
    dialogs.messageBox(kSysInfoUnavailable);
}

}  // namespace velmora
