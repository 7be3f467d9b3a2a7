// Reads the address out of any shortcut file, through an in-memory file
// system that hands the bytes out in chunks of a size the input chooses
// and checks the line rules every file system backend promises.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "favorites/shortcut_reader.h"
#include "platform/file_system.h"
#include "platform/support/chunked_line_reader.h"

namespace {

using velmora::LineReader;

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// What the readers of one input did.
struct Reads {
    int open = 0;
    std::size_t bytes = 0;
};

class MemoryReader : public velmora::ChunkedLineReader {
public:
    MemoryReader(std::string content, std::size_t chunk, Reads& reads)
        : content_(std::move(content)), chunk_(chunk), reads_(reads) {
        ++reads_.open;
    }
    ~MemoryReader() override { --reads_.open; }
    MemoryReader(const MemoryReader&) = delete;
    MemoryReader& operator=(const MemoryReader&) = delete;

protected:
    std::size_t readChunk(char* buffer, std::size_t size) override {
        const std::size_t count = std::min({size, chunk_, content_.size() - offset_});
        content_.copy(buffer, count, offset_);
        offset_ += count;
        reads_.bytes += count;
        return count;
    }

private:
    std::string content_;
    std::size_t chunk_;
    std::size_t offset_ = 0;
    Reads& reads_;
};

// Holds every line handed out to the rules of LineReader.
class CheckedReader : public LineReader {
public:
    explicit CheckedReader(std::unique_ptr<LineReader> reader) : reader_(std::move(reader)) {}

    bool readLine(std::string& line) override {
        if (!reader_->readLine(line)) {
            ended_ = true;
            return false;
        }
        require(!ended_, "a line after the reader said there was none");
        require(line.size() <= kMaxLineLength, "a line longer than the cap");
        require(line.find('\n') == std::string::npos, "a line feed inside a line");
        return true;
    }

private:
    std::unique_ptr<LineReader> reader_;
    bool ended_ = false;
};

class MemoryFileSystem : public velmora::FileSystem {
public:
    MemoryFileSystem(std::string content, std::size_t chunk)
        : content_(std::move(content)), chunk_(chunk) {}

    Reads reads;

    velmora::FolderListing listFolder(const std::string&) override { return {}; }
    velmora::FolderListing listSubfolder(const velmora::FolderEntry&) override { return {}; }
    std::unique_ptr<LineReader> openForReading(const velmora::FileEntry& file) override {
        require(file.regular, "a file opened that was not regular");
        return std::make_unique<CheckedReader>(
            std::make_unique<MemoryReader>(content_, chunk_, reads));
    }

private:
    std::string content_;
    std::size_t chunk_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks how many bytes one read of the file delivers.
    const std::size_t chunk = 1 + data[0] * 2;
    MemoryFileSystem files(std::string(reinterpret_cast<const char*>(data + 1), size - 1), chunk);

    const auto address = velmora::readShortcutAddress(files, {"/Favorites/page.url", true});
    require(address.has_value(), "a regular file read as unopenable");
    require(address->size() <= LineReader::kMaxLineLength, "an address longer than a line");
    require(files.reads.open == 0, "the file left open");
    // Two lines at most, each cut at the cap: a huge file costs a few KiB.
    require(files.reads.bytes <= 2 * (LineReader::kMaxLineLength + 2 + 512),
            "read on past the lines it needs");
    return 0;
}
