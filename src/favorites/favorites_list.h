#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// The address a favorite's page is opened at: its stored address, which
// lacks the scheme.
inline std::string pageAddress(const std::string& stored) {
    return "http://" + stored;
}

// The stored addresses of the favorites, in walk order, positions 1 to count,
// each with the name of its shortcut for people to read.
class FavoritesList {
public:
    std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }
    // The stored address. Throws Failure (subscript out of range) outside 1
    // to count(), as name() does.
    const std::string& item(std::int32_t position) const;
    // The shortcut's file name without its ".url"; empty when none was given.
    const std::string& name(std::int32_t position) const;
    void append(std::string address, std::string name = {}) {
        entries_.push_back({std::move(address), std::move(name)});
    }

private:
    struct Entry {
        std::string address;
        std::string name;
    };
    const Entry& entry(std::int32_t position) const;

    std::vector<Entry> entries_;
};

}  // namespace velmora
