#include "favorites/favorites_list.h"

#include "platform/failure.h"

namespace velmora {

namespace {

std::size_t indexOf(std::int32_t position, std::int32_t count) {
    if (position < 1 || position > count) {
        throw Failure(FailureKind::OutOfRange, "Subscript out of range");
    }
    return static_cast<std::size_t>(position - 1);
}

}  // namespace

const std::string& FavoritesList::item(std::int32_t position) const {
    return entries_[indexOf(position, count())];
}

void FavoritesList::append(std::string address, std::string name) {
    entries_.push_back(std::move(address));
    names_.push_back(std::move(name));
}

const std::string& FavoritesList::name(std::int32_t position) const {
    return names_[indexOf(position, count())];
}

}  // namespace velmora
