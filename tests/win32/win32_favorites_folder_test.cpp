/*
 * Exercises the Win32 folder lookup against the running system: locate yields an item list,
 * pathFromList writes its path, and freeList releases it.
 */
#include "platform/win32/win32_favorites_folder.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Win32FavoritesFolder, LocatesTheUsersFavoritesFolder) {
    win32::Win32FavoritesFolder shell;
    ItemIdList list = 0;

    ASSERT_EQ(shell.locate(0, kFavoritesFolderId, list), 0);
    // Filled with blanks, so a NUL found later must have been written by pathFromList.
    std::string buffer(kMaxPath, ' ');
    shell.pathFromList(list, buffer);
    shell.freeList(list);

    const std::string path = buffer.substr(0, buffer.find('\0'));
    ASSERT_NE(buffer.find('\0'), std::string::npos);
    EXPECT_TRUE(path.ends_with("\\Favorites")) << path;
    EXPECT_EQ(path.rfind("C:\\", 0), 0U) << path;
}

TEST(Win32FavoritesFolder, ReportsAFolderItDoesNotKnow) {
    win32::Win32FavoritesFolder shell;
    ItemIdList list = 0;

    EXPECT_NE(shell.locate(0, 0x7FFF, list), 0);
}

}  // namespace
}  // namespace velmora
