#pragma once

#include <optional>

#include "platform/failure.h"
#include "support/call_log.h"
#include "platform/shell.h"

namespace velmora::fake {

// A shell that knows one folder path, or fails as it is told. Logs
// "locate", "pathFromList <list>" and "freeList <list>".
class FakeSpecialFolders : public SpecialFolders {
public:
    explicit FakeSpecialFolders(CallLog& log) : log_(log) {}

    std::string path = "/home/ann/Favorites";
    // A nonzero status makes locate fail.
    int locateStatus = 0;
    // Set, pathFromList throws it instead of writing the path.
    std::optional<Failure> pathFailure;

    int locate(std::uint32_t ownerWindow, int folderId, ItemIdList& list) override;
    void pathFromList(ItemIdList list, std::string& buffer) override;
    void freeList(ItemIdList list) override;

private:
    static constexpr ItemIdList kList = 42;
    CallLog& log_;
};

}  // namespace velmora::fake
