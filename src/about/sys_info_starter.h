#pragma once

#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/sys_info_viewer.h"

namespace velmora {

inline constexpr const char* kSysInfoUnavailable = "System Information Is Unavailable At This Time";

// Starts the system's information viewer. When there is none, or finding
// or starting it fails, shows kSysInfoUnavailable in a message box instead.
void startSysInfo(SysInfoViewer& viewer, Processes& processes, Dialogs& dialogs);

}  // namespace velmora
