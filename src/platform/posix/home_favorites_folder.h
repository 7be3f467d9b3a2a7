#pragma once

// Linux backend of SpecialFolders: the Favorites folder is $HOME/Favorites.
//
// Implements: the Favorites folder only. Any other folder, or a HOME that is
// unset, empty or not absolute, is a shell failure (nonzero status). A path
// that does not fit the 260-character buffer comes back without its NUL.

#include <map>

#include "platform/shell.h"

namespace velmora::posix {

class HomeFavoritesFolder : public SpecialFolders {
public:
    int locate(std::uint32_t ownerWindow, int folderId, ItemIdList& list) override;
    void pathFromList(ItemIdList list, std::string& buffer) override;
    void freeList(ItemIdList list) override;

private:
    std::map<ItemIdList, std::string> lists_;
    ItemIdList nextList_ = 1;
};

}  // namespace velmora::posix
