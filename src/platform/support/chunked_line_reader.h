#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/file_system.h"

namespace velmora {

// The line rules of LineReader over any source of bytes, so that every
// backend splits lines the same way. A backend supplies readChunk.
class ChunkedLineReader : public LineReader {
public:
    bool readLine(std::string& line) final;

protected:
    // Reads up to `size` bytes into `buffer`. Returns how many; 0 at the end
    // of the file or when reading fails.
    virtual std::size_t readChunk(char* buffer, std::size_t size) = 0;

private:
    // Room for one line, its CR and the first byte past the cap.
    static constexpr std::size_t kLineRoom = kMaxLineLength + 2;

    // Enough for the first two lines of a typical shortcut in one read;
    // only what was read is looked at.
    std::array<char, 512> buffer_{};
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool finished_ = false;
};

}  // namespace velmora
