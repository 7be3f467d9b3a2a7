#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// The stored addresses of the favorites, in walk order, positions 1 to count.
class FavoritesList {
public:
    std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
    // Throws Failure (subscript out of range) outside 1 to count().
    const std::string& item(std::int32_t position) const;
    void append(std::string address) { entries_.push_back(std::move(address)); }

private:
    std::vector<std::string> entries_;
};

}  // namespace velmora
