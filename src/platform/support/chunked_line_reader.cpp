#include "platform/support/chunked_line_reader.h"

#include <algorithm>

namespace velmora {

bool ChunkedLineReader::readLine(std::string& line) {
    if (finished_) {
        return false;
    }
    line.clear();
    bool sawByte = false;
    for (;;) {
        if (start_ == end_) {
            start_ = 0;
            end_ = readChunk(buffer_.data(), buffer_.size());
            if (end_ == 0) {
                finished_ = true;
                // An unterminated last line obeys the cap like any other.
                line.resize(std::min(line.size(), kMaxLineLength));
                return sawByte;
            }
        }
        sawByte = true;
        const char* first = buffer_.data() + start_;
        const char* last = buffer_.data() + end_;
        const char* lineFeed = std::find(first, last, '\n');
        const auto room = static_cast<std::ptrdiff_t>(kLineRoom - line.size());
        line.append(first, std::min(lineFeed - first, room));
        start_ = static_cast<std::size_t>(lineFeed - buffer_.data());

        if (lineFeed != last) {
            ++start_;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
        } else if (line.size() < kLineRoom) {
            continue;
        }
        if (line.size() > kMaxLineLength) {
            // Too long for any shortcut: stop here rather than read on
            // through what may be a huge file without line breaks.
            line.resize(kMaxLineLength);
            finished_ = true;
        }
        return true;
    }
}

}  // namespace velmora
