#pragma once

// Linux stand-in for the key-value store (Registry).
//
// Implements: the one value that locates System Information,
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO, "PATH": text
// with its closing NUL, the full path of the first system-information
// program of a short list that is installed on the search path. The key is
// there only while such a program is; it is looked up afresh at each open.
// Does not: hold any other key or value (the folder value under "Shared
// Tools Location" is absent), write anything (whatever rights an open asks
// for, the store is only read), or fold the case of names.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace velmora::posix {

// Graphical viewers of the machine's hardware and software, best first:
// GTK's hardinfo, then KDE's Info Center.
std::vector<std::string> sysInfoPrograms();

// The absolute folders of a PATH-style list, in order. Empty and relative
// entries, which name places under the working folder, are left out: no
// place to find a system program.
std::vector<std::filesystem::path> searchPathFrom(const char* pathVariable);

class SysInfoRegistry : public Registry {
public:
    // Looks for `programs`, in order, in the folders of `searchPath`.
    SysInfoRegistry(std::vector<std::string> programs,
                    std::vector<std::filesystem::path> searchPath);
    // The usual programs on the PATH of the environment.
    SysInfoRegistry();

    std::int32_t openKey(KeyHandle root, const std::string& subKey, std::uint32_t access,
                         KeyHandle& key) override;
    std::int32_t queryValue(KeyHandle key, const std::string& name, std::uint32_t& type,
                            std::string& data, std::uint32_t& size) override;
    std::int32_t closeKey(KeyHandle key) override;

private:
    // The first program of the list that is an executable file, or empty.
    std::filesystem::path installedProgram() const;

    std::vector<std::string> programs_;
    std::vector<std::filesystem::path> searchPath_;
    // The program path each open key answers with.
    std::map<KeyHandle, std::string> openKeys_;
    KeyHandle nextHandle_ = 1;
};

}  // namespace velmora::posix
