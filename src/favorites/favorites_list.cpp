/*
 * Looks favorites up by 1-based position; both public accessors go through one range check, so
 * they fail alike.
 */
#include "favorites/favorites_list.h"

#include "platform/failure.h"

namespace velmora {

const std::string& FavoritesList::item(std::int32_t position) const {
    return entry(position).address;
}

const std::string& FavoritesList::name(std::int32_t position) const {
    return entry(position).name;
}

const FavoritesList::Entry& FavoritesList::entry(std::int32_t position) const {
    // Position 1 is entries_[0]; an empty list refuses even 1.
    if (position < 1 || position > count()) {
        throw Failure(FailureKind::OutOfRange, "Subscript out of range");
    }
    return entries_[static_cast<std::size_t>(position - 1)];
}

}  // namespace velmora
