/*
 * Splits PATH into folders once, when the default viewer is constructed, and tests the disk on
 * each call to program(). Later changes to PATH therefore go unnoticed, while a newly installed
 * program in a known folder is found.
 */
#include "platform/posix/path_sys_info_viewer.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace velmora::posix {

namespace {

bool isExecutableFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload turns a failed lookup into false instead of an exception. Folders
    // usually pass X_OK too, so the file type is tested as well.
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<std::string> sysInfoPrograms() {
    return {"hardinfo", "kinfocenter"};
}

std::vector<std::filesystem::path> searchPathFrom(const char* pathVariable) {
    std::vector<std::filesystem::path> folders;
    std::string_view rest = pathVariable != nullptr ? pathVariable : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        // Without a colon the count is npos, which takes the whole rest. "/usr/bin::bin:/opt"
        // yields /usr/bin and /opt.
        const std::string_view folder = rest.substr(0, colon);
        // A relative folder names a place under whatever the working
        // folder happens to be, which the user does not control here.
        if (folder.starts_with('/')) {
            folders.emplace_back(folder);
        }
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return folders;
}

PathSysInfoViewer::PathSysInfoViewer(std::vector<std::string> programs,
                                     std::vector<std::filesystem::path> searchPath)
    : programs_(std::move(programs)), searchPath_(std::move(searchPath)) {}

PathSysInfoViewer::PathSysInfoViewer()
    : PathSysInfoViewer(sysInfoPrograms(), searchPathFrom(std::getenv("PATH"))) {}

std::optional<std::string> PathSysInfoViewer::program() {
    // Program order outranks folder order: hardinfo in the last folder wins over kinfocenter in
    // the first.
    for (const auto& program : programs_) {
        for (const auto& folder : searchPath_) {
            const std::filesystem::path candidate = folder / program;
            if (isExecutableFile(candidate)) {
                return candidate.string();
            }
        }
    }
    return std::nullopt;
}

}  // namespace velmora::posix
