/*
 * Logs each lookup before it throws the set failure or answers.
 */
#include "support/fake_favorites_folder.h"

namespace velmora::fake {

std::string FakeFavoritesFolder::favoritesPath() {
    log_.add("favoritesPath");
    if (failure) {
        throw *failure;
    }
    return path;
}

}  // namespace velmora::fake
