#pragma once

// Win32 backend of SpecialFolders: the shell's own calls.
// Implements: SHGetSpecialFolderLocation for the owner window, then
// SHGetPathFromIDListA into the caller's buffer, then CoTaskMemFree.
// Does not: create a folder that does not exist.

#include "platform/shell.h"

namespace velmora::win32 {

class Win32FavoritesFolder : public SpecialFolders {
public:
    int locate(std::uint32_t ownerWindow, int folderId, ItemIdList& list) override;
    void pathFromList(ItemIdList list, std::string& buffer) override;
    void freeList(ItemIdList list) override;
};

}  // namespace velmora::win32
