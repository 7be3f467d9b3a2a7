/*
 * Checks the Favorites path derived from HOME. Each case sets or unsets the variable through a
 * guard object, asks a new folder object for its path and compares the two. The guard then
 * restores the variable, so one case does not affect the next.
 */
#include "platform/posix/home_favorites_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "support/case_names.h"

namespace velmora {
namespace {

// Sets HOME for one test and puts the old value back afterwards.
class HomeVariable {
public:
    explicit HomeVariable(const char* value) {
        if (const char* old = std::getenv("HOME")) {
            // Copied into a string, since the pointer from getenv may not survive the change of
            // the variable below.
            old_ = old;
        }
        value != nullptr ? ::setenv("HOME", value, 1) : ::unsetenv("HOME");
    }
    ~HomeVariable() { old_ ? ::setenv("HOME", old_->c_str(), 1) : ::unsetenv("HOME"); }
    HomeVariable(const HomeVariable&) = delete;
    HomeVariable& operator=(const HomeVariable&) = delete;

private:
    // Holds no value when HOME was unset, so the destructor unsets it again instead of leaving it
    // empty.
    std::optional<std::string> old_;
};

struct HomeCase {
    std::optional<std::string> home;
    // Empty: no folder.
    std::string path;
};

void PrintTo(const HomeCase& c, std::ostream* out) {
    *out << (c.home ? testing::PrintToString(*c.home) : "unset");
}

class HomeFavoritesFolder : public testing::TestWithParam<HomeCase> {};

TEST_P(HomeFavoritesFolder, IsTheFavoritesFolderInAnAbsoluteHome) {
    const HomeVariable home(GetParam().home ? GetParam().home->c_str() : nullptr);
    posix::HomeFavoritesFolder folder;
    EXPECT_EQ(folder.favoritesPath(), GetParam().path);
}

// A home deeper than most: its path is handed out whole.
const std::string kLongHome = "/" + std::string(2000, 'h');

// Trailing slashes are dropped before the name is added, so "/home/ann//" gives
// "/home/ann/Favorites" and "/" gives "/Favorites". An unset, empty or relative home gives an
// empty path.
INSTANTIATE_TEST_SUITE_P(Table, HomeFavoritesFolder,
                         testing::Values(HomeCase{"/home/ann", "/home/ann/Favorites"},
                                         HomeCase{"/home/ann/", "/home/ann/Favorites"},
                                         HomeCase{"/home/ann//", "/home/ann/Favorites"},
                                         HomeCase{"/", "/Favorites"}, HomeCase{std::nullopt, ""},
                                         HomeCase{"", ""}, HomeCase{"home/ann", ""},
                                         HomeCase{kLongHome.c_str(), kLongHome + "/Favorites"}),
                         [](const testing::TestParamInfo<HomeCase>& info) {
                             return info.param.home ? test::caseName(*info.param.home)
                                                    : std::string("Unset");
                         });

}  // namespace
}  // namespace velmora
