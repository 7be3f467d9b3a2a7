/*
 * Tries two registry values in order and stops at the first that gives a path, so the file test
 * runs only for the folder fallback.
 */
#include "platform/win32/sys_info_lookup.h"

#include "platform/win32/key_value_reader.h"

namespace velmora::win32 {

namespace {
constexpr const char* kProgramKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kProgramValue = "PATH";
constexpr const char* kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr const char* kFolderValue = "MSINFO";
// The leading backslash joins the name to a folder stored without a trailing one: C:\Tools becomes
// C:\Tools\MSINFO32.EXE.
constexpr const char* kProgramFile = "\\MSINFO32.EXE";
}  // namespace

std::optional<std::string> locateSysInfo(Registry& registry, const FileTest& fileExists) {
    std::string path;
    if (getKeyValue(registry, kHkeyLocalMachine, kProgramKey, kProgramValue, path)) {
        return path;
    }
    if (!getKeyValue(registry, kHkeyLocalMachine, kFolderKey, kFolderValue, path)) {
        return std::nullopt;
    }
    if (!fileExists(path + kProgramFile)) {
        return std::nullopt;
    }
    return path + kProgramFile;
}

}  // namespace velmora::win32
