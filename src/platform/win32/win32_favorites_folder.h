#pragma once

// Win32 backend of FavoritesFolder: the shell's own calls.
// Implements: SHGetSpecialFolderLocation(CSIDL_FAVORITES) for the owner
// window (any status but S_OK names no folder), then SHGetPathFromIDListA
// into a buffer of MAX_PATH (260) blanks, then CoTaskMemFree of the list
// whatever happened. A buffer that holds no NUL afterwards (a path of 260
// characters or more) is an invalid-argument failure.
// Does not: create a folder that does not exist.

#include "platform/shell.h"

namespace velmora::win32 {

class Win32FavoritesFolder : public FavoritesFolder {
public:
    std::string favoritesPath(std::uint32_t ownerWindow) override;
};

}  // namespace velmora::win32
