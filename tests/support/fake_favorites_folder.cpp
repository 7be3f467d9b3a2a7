/*
 * Logs each lookup before it answers or throws, so failed lookups are logged too.
 */
#include "support/fake_favorites_folder.h"

namespace velmora::fake {

std::string FakeFavoritesFolder::favoritesPath(std::uint32_t ownerWindow) {
    log_.add("favoritesPath " + std::to_string(ownerWindow));
    if (failure) {
        throw *failure;
    }
    return path;
}

}  // namespace velmora::fake
