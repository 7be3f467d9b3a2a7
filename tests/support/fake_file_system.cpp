/*
 * Keeps a folder tree in one map from full path to node and serves listings and line readers from
 * it. The add methods share a routine that fills in missing parents, numbers the node and enters
 * its name in the parent's children. Lookups first turn the path asked for into a link-free one
 * through resolve(), then search the map. Children lists and map must agree, so adding and
 * removing touch both. Readers write to the log and must not outlive it.
 */
#include "support/fake_file_system.h"

#include <algorithm>

#include "platform/support/chunked_line_reader.h"
#include "platform/support/name_order.h"

namespace velmora::fake {

namespace {

// A file's content, handed out a few bytes at a time so that lines cross
// chunk boundaries as they do in real reads.
class ContentReader : public ChunkedLineReader {
public:
    explicit ContentReader(std::string content) : content_(std::move(content)) {}

protected:
    std::size_t readChunk(char* buffer, std::size_t size) override {
        // With room for 7 bytes or more, 16 bytes of content come out as 7, 7, 2 and then 0, which
        // marks the end.
        const std::size_t count = std::min({size, kChunk, content_.size() - offset_});
        content_.copy(buffer, count, offset_);
        offset_ += count;
        return count;
    }

private:
    static constexpr std::size_t kChunk = 7;
    std::string content_;
    std::size_t offset_ = 0;
};

class LoggingLineReader : public LineReader {
public:
    LoggingLineReader(CallLog& log, std::string path, std::string content)
        : log_(log), path_(std::move(path)), content_(std::move(content)) {}
    ~LoggingLineReader() override { log_.add("close " + path_); }
    // A copy would log a second close for one open.
    LoggingLineReader(const LoggingLineReader&) = delete;
    LoggingLineReader& operator=(const LoggingLineReader&) = delete;

    bool readLine(std::string& line) override {
        // Logged before reading, so the call that finds the end of the content counts as a read
        // too.
        log_.add("read " + path_);
        return content_.readLine(line);
    }

private:
    CallLog& log_;
    std::string path_;
    ContentReader content_;
};

std::string parentOf(const std::string& path) {
    // The path needs a slash. A top-level "/a" gives an empty parent, which add() takes as the end
    // of the climb.
    return path.substr(0, path.rfind('/'));
}

std::string nameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

FakeFileSystem::Node& FakeFileSystem::add(const std::string& path, Kind kind) {
    const std::string parent = parentOf(path);
    if (!parent.empty() && nodes_.count(parent) == 0) {
        // Recurses upward, so outer folders are numbered first: adding "/a/b/c" to an empty tree
        // gives "/a" 1, "/a/b" 2 and "/a/b/c" 3.
        addFolder(parent);
    }
    if (!parent.empty()) {
        nodes_[parent].children.push_back(nameOf(path));
    }
    Node& node = nodes_[path];
    node.kind = kind;
    node.index = nextIndex_++;
    return node;
}

void FakeFileSystem::addFolder(const std::string& path) {
    add(path, Kind::Folder);
}

void FakeFileSystem::addFile(const std::string& path, std::string content) {
    add(path, Kind::File).content = std::move(content);
}

void FakeFileSystem::addUnopenableFile(const std::string& path) {
    add(path, Kind::Unopenable);
}

void FakeFileSystem::addFolderLink(const std::string& path, const std::string& target) {
    add(path, Kind::Link).target = target;
}

void FakeFileSystem::refuseFolder(const std::string& path, std::string whyNot) {
    // For a folder already added, this leaves its kind and children alone: the parent still lists
    // it, and listing it fails.
    nodes_[path].whyNot = std::move(whyNot);
}

std::string FakeFileSystem::resolve(const std::string& path) const {
    std::string resolved;
    // Builds the result one component at a time, starting past the leading slash. With a link
    // "/a/l" to "/b", "/a/l/x" grows as "/a", "/a/l", which becomes "/b", then "/b/x". The target
    // is taken as it stands and not resolved again.
    for (std::size_t start = 1; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        resolved += '/' + path.substr(start, end - start);
        const auto node = nodes_.find(resolved);
        if (node != nodes_.end() && node->second.kind == Kind::Link) {
            resolved = node->second.target;
        }
        start = end + 1;
    }
    return resolved;
}

void FakeFileSystem::remove(const std::string& path) {
    auto& siblings = nodes_[parentOf(path)].children;
    std::erase(siblings, nameOf(path));
    std::erase_if(nodes_, [&](const auto& node) {
        // The added slash keeps neighbours with a common prefix: removing "/a/b" takes "/a/b/c"
        // but leaves "/a/bc". Links elsewhere that point here stay, and listing them then reports
        // a missing folder.
        return node.first == path || node.first.starts_with(path + '/');
    });
}

FolderListing FakeFileSystem::listSubfolder(const FolderEntry& folder) {
    if (beforeListing) {
        // Runs before the lookup, so a folder the hook removes is reported as missing.
        beforeListing(folder.path);
    }
    return listFolder(folder.path);
}

FolderListing FakeFileSystem::listFolder(const std::string& path) {
    FolderListing listing;
    const std::string real = resolve(path);
    const auto found = nodes_.find(real);
    if (found == nodes_.end()) {
        listing.whyNot = "No such file or directory";
        return listing;
    }
    const Node& folder = found->second;
    if (folder.kind != Kind::Folder) {
        listing.whyNot = "Not a directory";
        return listing;
    }
    if (!folder.whyNot.empty()) {
        listing.whyNot = folder.whyNot;
        return listing;
    }
    listing.opened = true;
    // The index is that of the resolved node, so a folder reached through a link has the same
    // identity as when reached directly.
    listing.identity = {1, folder.index};
    for (const std::string& name : folder.children) {
        const Kind kind = nodes_.at(real + '/' + name).kind;
        if (kind == Kind::Folder || kind == Kind::Link) {
            // Kinds are looked up under the real path, but entries carry the path that was asked
            // for, so what lies behind a link keeps the link's name in its path.
            listing.subfolders.push_back({path + '/' + name});
        } else {
            listing.files.push_back({path + '/' + name, kind == Kind::File});
        }
    }
    sortByName(listing.files, path.size() + 1);
    sortByName(listing.subfolders, path.size() + 1);
    return listing;
}

std::unique_ptr<LineReader> FakeFileSystem::openForReading(const FileEntry& file) {
    // Logged before the lookup, so refused opens show up as well.
    log.add("open " + file.path);
    const auto found = nodes_.find(resolve(file.path));
    if (found == nodes_.end() || found->second.kind != Kind::File) {
        return nullptr;
    }
    // The reader gets its own copy of the content; removing the file later does not disturb a read
    // under way.
    return std::make_unique<LoggingLineReader>(log, file.path, found->second.content);
}

}  // namespace velmora::fake
