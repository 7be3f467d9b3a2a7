#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// The stored addresses of the favorites, in walk order, positions 1 to
// count, each with the name people know it by.
class FavoritesList {
public:
    std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
    // Throws Failure (subscript out of range) outside 1 to count().
    const std::string& item(std::int32_t position) const;
    void append(std::string address) { append(std::move(address), {}); }
    void append(std::string address, std::string name);
    // The shortcut's file name without ".url"; empty when none was given.
    // Throws Failure (subscript out of range) outside 1 to count().
    const std::string& name(std::int32_t position) const;

private:
    std::vector<std::string> entries_;
    std::vector<std::string> names_;
};

}  // namespace velmora
