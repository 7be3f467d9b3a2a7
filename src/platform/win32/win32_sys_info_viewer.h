#pragma once

// Win32 backend of SysInfoViewer: System Information (MSINFO32.EXE), found
// through the registry.
// Implements:
//   [x] the lookup of sys_info_lookup.h on the machine's registry
//   [x] the folder's file tested with GetFileAttributesA (anything but a
//       folder)
//   [ ] look on the PATH or in the system folder by itself

#include "platform/sys_info_viewer.h"
#include "platform/win32/win32_registry.h"

namespace velmora::win32 {

class Win32SysInfoViewer : public SysInfoViewer {
public:
    std::optional<std::string> program() override;

private:
    Win32Registry registry_;
};

}  // namespace velmora::win32
