#include "favorites/shortcut_reader.h"

#include <memory>

#include "platform/file_system.h"

namespace velmora {

namespace {

constexpr std::string_view kScheme = "http://";
constexpr std::string_view kBaseUrlKey = "BASEURL";
constexpr std::size_t kUrlValueAt = 5;      // after "URL="
constexpr std::size_t kBaseUrlValueAt = 9;  // after "BASEURL="
constexpr std::size_t kStoredFrom = 8;      // the seven characters before it are dropped

// The text from 1-based `position` to its end; empty past the end.
std::string from(const std::string& text, std::size_t position) {
    return position - 1 < text.size() ? text.substr(position - 1) : std::string();
}

std::string nextLine(LineReader& reader) {
    std::string line;
    return reader.readLine(line) ? line : std::string();
}

}  // namespace

std::optional<std::string> readShortcutAddress(FileSystem& files, const FileEntry& file) {
    std::unique_ptr<LineReader> reader = files.openForReading(file);
    if (!reader) {
        return std::nullopt;
    }
    std::string valueText;
    const std::string firstLine = nextLine(*reader);
    if (from(firstLine, kUrlValueAt).substr(0, kScheme.size()) == kScheme) {
        valueText = from(firstLine, kUrlValueAt);
    } else {
        const std::string secondLine = nextLine(*reader);
        const bool baseUrl = secondLine.find(kBaseUrlKey) != std::string::npos;
        valueText = from(secondLine, baseUrl ? kBaseUrlValueAt : kUrlValueAt);
    }
    reader.reset();  // closed as soon as the lines are in
    return from(valueText, kStoredFrom);
}

}  // namespace velmora
