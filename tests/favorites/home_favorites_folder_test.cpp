#include "platform/posix/home_favorites_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "platform/failure.h"

namespace velmora {
namespace {

// Sets HOME for one test and puts the old value back afterwards.
class HomeVariable {
public:
    explicit HomeVariable(const char* value) {
        if (const char* old = std::getenv("HOME")) {
            old_ = old;
        }
        value != nullptr ? ::setenv("HOME", value, 1) : ::unsetenv("HOME");
    }
    ~HomeVariable() { old_ ? ::setenv("HOME", old_->c_str(), 1) : ::unsetenv("HOME"); }
    HomeVariable(const HomeVariable&) = delete;
    HomeVariable& operator=(const HomeVariable&) = delete;

private:
    std::optional<std::string> old_;
};

// The three shell steps as the collector makes them: the path up to its
// NUL, "<no NUL>" when the buffer holds none, nothing when locate fails.
std::optional<std::string> favoritesPath(posix::HomeFavoritesFolder& folders) {
    ItemIdList list = 0;
    if (folders.locate(0, kFavoritesFolderId, list) != 0) {
        return std::nullopt;
    }
    std::string buffer(kMaxPath, ' ');
    folders.pathFromList(list, buffer);
    folders.freeList(list);
    const std::size_t end = buffer.find('\0');
    return end == std::string::npos ? "<no NUL>" : buffer.substr(0, end);
}

struct HomeCase {
    std::optional<std::string> home;
    std::optional<std::string> path;
};

void PrintTo(const HomeCase& c, std::ostream* out) {
    *out << (c.home ? testing::PrintToString(*c.home) : "unset");
}

class HomeFavoritesFolder : public testing::TestWithParam<HomeCase> {};

TEST_P(HomeFavoritesFolder, IsTheFavoritesFolderInAnAbsoluteHome) {
    const HomeVariable home(GetParam().home ? GetParam().home->c_str() : nullptr);
    posix::HomeFavoritesFolder folders;
    EXPECT_EQ(favoritesPath(folders), GetParam().path);
}

// With "/Favorites", 259 characters: they fit the buffer with the NUL.
const std::string kLongHome = "/" + std::string(248, 'h');

INSTANTIATE_TEST_SUITE_P(Table, HomeFavoritesFolder,
                         testing::Values(HomeCase{"/home/ann", "/home/ann/Favorites"},
                                         HomeCase{"/home/ann/", "/home/ann/Favorites"},
                                         HomeCase{"/home/ann//", "/home/ann/Favorites"},
                                         HomeCase{"/", "/Favorites"},
                                         HomeCase{std::nullopt, std::nullopt},
                                         HomeCase{"", std::nullopt},
                                         HomeCase{"home/ann", std::nullopt},
                                         // 259 characters fit the buffer with the NUL; 260 do not.
                                         HomeCase{kLongHome.c_str(), kLongHome + "/Favorites"},
                                         HomeCase{(kLongHome + "h").c_str(), "<no NUL>"}));

TEST(HomeFavoritesFolderOther, KnowsNoOtherFolderAndNoListItDidNotHandOut) {
    const HomeVariable home("/home/ann");
    posix::HomeFavoritesFolder folders;
    ItemIdList list = 0;
    EXPECT_NE(folders.locate(0, kFavoritesFolderId + 1, list), 0);

    ASSERT_EQ(folders.locate(0, kFavoritesFolderId, list), 0);
    folders.freeList(list);
    std::string buffer(kMaxPath, ' ');
    EXPECT_THROW(folders.pathFromList(list, buffer), Failure);
}

}  // namespace
}  // namespace velmora
