#include "about/sys_info_starter.h"

#include <optional>
#include <string>

#include "about/key_value_reader.h"
#include "platform/failure.h"

namespace velmora {

namespace {

constexpr const char* kProgramKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kProgramValue = "PATH";
constexpr const char* kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr const char* kFolderValue = "MSINFO";
constexpr const char* kProgramFile = "\\MSINFO32.EXE";

// The program to start, or nothing when the store does not lead to one.
// The program's own path is trusted as it is; only the folder's file is
// tested.
std::optional<std::string> locateSysInfo(Registry& registry, const Processes& processes) {
    std::string path;
    if (getKeyValue(registry, kHkeyLocalMachine, kProgramKey, kProgramValue, path) != kFalse) {
        return path;
    }
    if (getKeyValue(registry, kHkeyLocalMachine, kFolderKey, kFolderValue, path) == kFalse) {
        return std::nullopt;
    }
    if (!processes.programExists(path + kProgramFile)) {
        return std::nullopt;
    }
    return path + kProgramFile;
}

}  // namespace

void startSysInfo(Registry& registry, Processes& processes, Dialogs& dialogs) {
    try {
        const std::optional<std::string> program = locateSysInfo(registry, processes);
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
