#pragma once

#include <optional>

#include "platform/failure.h"
#include "platform/shell.h"
#include "support/call_log.h"

namespace velmora::fake {

// A system that knows one Favorites path, or fails as it is told. Logs
// "favoritesPath".
class FakeFavoritesFolder : public FavoritesFolder {
public:
    explicit FakeFavoritesFolder(CallLog& log) : log_(log) {}

    // Empty: the system knows no Favorites folder.
    std::string path = "/home/ann/Favorites";
    // Set, the lookup throws it instead of answering.
    std::optional<Failure> failure;

    std::string favoritesPath() override;

private:
    CallLog& log_;
};

}  // namespace velmora::fake
