/*
 * Answers registry reads from the file system: opening the one known key searches for an installed
 * program, querying its value hands out the path found, and closing forgets it. The path is kept
 * per handle from the open on, so queries on one handle agree with each other even if the program
 * is removed meanwhile.
 */
#include "platform/posix/sys_info_registry.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace velmora::posix {

namespace {
constexpr std::string_view kProgramKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr std::string_view kProgramValue = "PATH";

bool isExecutableFile(const std::filesystem::path& path) {
    // The error_code overload answers false for a missing file instead of throwing. access() adds
    // the execute right, which the file type does not tell.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}
}  // namespace

std::vector<std::string> sysInfoPrograms() {
    return {"hardinfo", "kinfocenter"};
}

// Null counts as an empty list. "/usr/bin::bin:/opt" gives /usr/bin and /opt.
std::vector<std::filesystem::path> searchPathFrom(const char* pathVariable) {
    std::vector<std::filesystem::path> folders;
    std::string_view rest = pathVariable != nullptr ? pathVariable : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // A relative folder names a place under whatever the working
        // folder happens to be, which the user does not control here.
        if (folder.starts_with('/')) {
            folders.emplace_back(folder);
        }
        // The last entry has no colon; npos + 1 would wrap to 0 and read that entry again forever.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return folders;
}

SysInfoRegistry::SysInfoRegistry(std::vector<std::string> programs,
                                 std::vector<std::filesystem::path> searchPath)
    : programs_(std::move(programs)), searchPath_(std::move(searchPath)) {}

SysInfoRegistry::SysInfoRegistry()
    : SysInfoRegistry(sysInfoPrograms(), searchPathFrom(std::getenv("PATH"))) {}

std::filesystem::path SysInfoRegistry::installedProgram() const {
    // The program order outranks the folder order: the first program in the last folder wins over
    // the second program in the first.
    for (const auto& program : programs_) {
        for (const auto& folder : searchPath_) {
            const std::filesystem::path candidate = folder / program;
            if (isExecutableFile(candidate)) {
                return candidate;
            }
        }
    }
    return {};
}

std::int32_t SysInfoRegistry::openKey(KeyHandle root, const std::string& subKey, std::uint32_t,
                                      KeyHandle& key) {
    if (root != kHkeyLocalMachine || subKey != kProgramKey) {
        return kErrorFileNotFound;
    }
    const std::filesystem::path program = installedProgram();
    if (program.empty()) {
        return kErrorFileNotFound;
    }
    // Handles count up and are not reused after a close, so a stale one gets kErrorInvalidHandle
    // rather than another key's path.
    key = nextHandle_++;
    openKeys_[key] = program.string();
    return kErrorSuccess;
}

std::int32_t SysInfoRegistry::queryValue(KeyHandle key, const std::string& name,
                                         std::uint32_t& type, std::string& data,
                                         std::uint32_t& size) {
    const auto open = openKeys_.find(key);
    if (open == openKeys_.end()) {
        return kErrorInvalidHandle;
    }
    if (name != kProgramValue) {
        return kErrorFileNotFound;
    }
    // Stored as text is: with its closing NUL.
    const std::string& path = open->second;
    // "/usr/bin/hardinfo" has 17 characters, so it needs a size of 18. With less, size becomes 18
    // and data and type stay untouched, so the caller can retry.
    const std::uint32_t stored = static_cast<std::uint32_t>(path.size() + 1);
    if (stored > size) {
        size = stored;
        return kErrorMoreData;
    }
    data.replace(0, stored, path.c_str(), stored);
    size = stored;
    type = kRegSz;
    return kErrorSuccess;
}

std::int32_t SysInfoRegistry::closeKey(KeyHandle key) {
    return openKeys_.erase(key) > 0 ? kErrorSuccess : kErrorInvalidHandle;
}

}  // namespace velmora::posix
