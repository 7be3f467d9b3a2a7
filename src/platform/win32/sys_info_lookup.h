#pragma once

// Where the registry says System Information is, in its written rules.
// Needs no Windows header, so that its tests run on every system.

#include <functional>
#include <optional>
#include <string>

#include "platform/win32/registry.h"

namespace velmora::win32 {

// Whether a file is at a path, for the folder's MSINFO32.EXE.
using FileTest = std::function<bool(const std::string& path)>;

// Below HKEY_LOCAL_MACHINE, read with KEY_READ: first the program's own path
// (SOFTWARE\Microsoft\Shared Tools\MSINFO, value PATH), trusted as it is;
// else the folder (SOFTWARE\Microsoft\Shared Tools Location, value MSINFO)
// with MSINFO32.EXE in it, when `fileExists` finds that file. Nothing when
// neither leads to a program. Throws Failure when a value read is empty.
std::optional<std::string> locateSysInfo(Registry& registry, const FileTest& fileExists);

}  // namespace velmora::win32
