/*
 * Answers where System Information is by running the shared registry lookup with a file test that
 * turns down folders and any path whose attributes cannot be read.
 */
#include "platform/win32/win32_sys_info_viewer.h"

#include <windows.h>

#include "platform/win32/sys_info_lookup.h"

namespace velmora::win32 {

namespace {

bool isFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::optional<std::string> Win32SysInfoViewer::program() {
    return locateSysInfo(registry_, isFile);
}

}  // namespace velmora::win32
