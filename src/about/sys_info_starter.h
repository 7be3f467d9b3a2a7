#pragma once

#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/registry.h"

namespace velmora {

inline constexpr const char* kSysInfoUnavailable = "System Information Is Unavailable At This Time";

// Starts the system's System Information program, found through the
// key-value store: first the program's own path, started as it is stored;
// else the folder that holds MSINFO32.EXE, when that file is there. Any
// failure along the way, the start included, shows kSysInfoUnavailable in a
// message box instead.
void startSysInfo(Registry& registry, Processes& processes, Dialogs& dialogs);

}  // namespace velmora
