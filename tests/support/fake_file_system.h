#pragma once

#include <functional>
#include <map>

#include "platform/file_system.h"
#include "support/call_log.h"

namespace velmora::fake {

// An in-memory folder tree with "/"-separated paths. Listings come in name
// order like the real backends'. Every open, line read and close is logged
// as "open <path>", "read <path>" and "close <path>", so a test sees which
// files were touched and that each was closed.
// Subfolders are listed by their paths; the real backends' holds are theirs.
class FakeFileSystem : public FileSystem {
public:
    // Each add creates the folders above the path that are missing.
    void addFolder(const std::string& path);
    void addFile(const std::string& path, std::string content);
    // Listed as a file that is not regular, and cannot be opened: a pipe, a
    // link to nothing.
    void addUnopenableFile(const std::string& path);
    // A link at `path` to the existing folder `target`: listed as a folder
    // with the target's identity and entries.
    void addFolderLink(const std::string& path, const std::string& target);
    // Listing the folder fails with this reason.
    void refuseFolder(const std::string& path, std::string whyNot);
    // Takes away a file or a folder with all it holds.
    void remove(const std::string& path);

    CallLog log;
    // Runs as a subfolder is about to be listed, with its path: the world
    // changing in the middle of a walk.
    std::function<void(const std::string& path)> beforeListing;

    FolderListing listFolder(const std::string& path) override;
    FolderListing listSubfolder(const FolderEntry& folder) override;
    std::unique_ptr<LineReader> openForReading(const FileEntry& file) override;

private:
    enum class Kind { Folder, File, Unopenable, Link };
    struct Node {
        Kind kind = Kind::Folder;
        std::string content;  // of a file
        std::string target;   // of a link
        std::string whyNot;   // of a folder that refuses to be listed
        std::uint64_t index = 0;
        std::vector<std::string> children;  // names, of a folder
    };

    Node& add(const std::string& path, Kind kind);
    // The path with every link on the way replaced by its target.
    std::string resolve(const std::string& path) const;

    std::map<std::string, Node> nodes_;
    std::uint64_t nextIndex_ = 1;
};

}  // namespace velmora::fake
