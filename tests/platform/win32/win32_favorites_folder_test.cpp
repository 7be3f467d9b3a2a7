#include "platform/win32/win32_favorites_folder.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Win32FavoritesFolder, LocatesTheUsersFavoritesFolder) {
    win32::Win32FavoritesFolder shell;

    const std::string path = shell.favoritesPath();

    EXPECT_TRUE(path.ends_with("\\Favorites")) << path;
    EXPECT_EQ(path.rfind("C:\\", 0), 0U) << path;
    EXPECT_EQ(path.find('\0'), std::string::npos);
}

}  // namespace
}  // namespace velmora
