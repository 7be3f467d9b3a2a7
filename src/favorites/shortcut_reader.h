#pragma once

#include <optional>
#include <string>

namespace velmora {

class FileSystem;
struct FileEntry;

// Reads the stored address of one Internet shortcut file: the address value
// without its first seven characters, normally the address without
// "http://". Only the first one or two lines are looked at, at fixed
// positions. A line the file does not have reads as an empty line, so an
// empty file gives an empty address, like any other short shortcut. Returns
// nothing when the file cannot be opened as a regular file. The file is
// closed again on every path.
std::optional<std::string> readShortcutAddress(FileSystem& files, const FileEntry& file);

}  // namespace velmora
