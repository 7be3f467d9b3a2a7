#pragma once

// Win32 backend of FavoritesFolder: the shell's own calls.
// Implements:
//   [x] SHGetSpecialFolderLocation(CSIDL_FAVORITES) for the owner window the
//       bundle gives (the monitor window);
//       any status but S_OK names no folder
//   [x] SHGetPathFromIDListA into a buffer of MAX_PATH (260) blanks, then
//       CoTaskMemFree of the list whatever happened
//   [x] a buffer that holds no NUL afterwards (a path of 260 characters or
//       more) as an invalid-argument failure with the runtime's number, 5
//   [ ] create a folder that does not exist

#include <windows.h>

#include "platform/shell.h"

namespace velmora::win32 {

class Win32FavoritesFolder : public FavoritesFolder {
public:
    explicit Win32FavoritesFolder(HWND owner = nullptr) : owner_(owner) {}

    std::string favoritesPath() override;

private:
    HWND owner_;
};

}  // namespace velmora::win32
