#pragma once

// Linux backend of SysInfoViewer: the first system-information program of
// a short list that is installed on the search path.
// Implements:
//   [x] the programs looked for in order, each in every folder of the
//       search path in order; the first executable regular file found
//   [x] a fresh look on every call
//   [ ] look in relative folders of the search path
//   [ ] fail: without such a program the answer is none

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys_info_viewer.h"

namespace velmora::posix {

// Graphical viewers of the machine's hardware and software, best first:
// GTK's hardinfo, then KDE's Info Center.
std::vector<std::string> sysInfoPrograms();

// The absolute folders of a PATH-style list, in order. Empty and relative
// entries, which name places under the working folder, are left out: no
// place to find a system program.
std::vector<std::filesystem::path> searchPathFrom(const char* pathVariable);

class PathSysInfoViewer : public SysInfoViewer {
public:
    // Looks for `programs`, in order, in the folders of `searchPath`.
    PathSysInfoViewer(std::vector<std::string> programs,
                      std::vector<std::filesystem::path> searchPath);
    // The usual programs on the PATH of the environment.
    PathSysInfoViewer();

    std::optional<std::string> program() override;

private:
    std::vector<std::string> programs_;
    std::vector<std::filesystem::path> searchPath_;
};

}  // namespace velmora::posix
