#pragma once

// Win32 backend of FavoritesFolder: the shell's own calls.
// Implements:
//   [x] SHGetSpecialFolderLocation(CSIDL_FAVORITES) for the owner window;
//       any status but S_OK names no folder
//   [x] SHGetPathFromIDListA into a buffer of MAX_PATH (260) blanks, then
//       CoTaskMemFree of the list whatever happened
//   [x] a buffer that holds no NUL afterwards (a path of 260 characters or
//       more) as an invalid-argument failure
//   [ ] create a folder that does not exist

#include "platform/shell.h"

namespace velmora::win32 {

class Win32FavoritesFolder : public FavoritesFolder {
public:
    std::string favoritesPath(std::uint32_t ownerWindow) override;
};

}  // namespace velmora::win32
