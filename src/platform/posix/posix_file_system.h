#pragma once

// Linux backend of FileSystem, over POSIX directory and file calls.
//
// Implements: folder listings in name order with the folder's device and
// inode as its identity; links are followed, so a link to a folder lists as
// a folder and a link to a file as a file; a link to nothing, a pipe, a
// socket or a device lists as a file that is not regular. The entry types
// come from the folder's records (stat only for links), and files are opened
// only when those call them regular, with O_NONBLOCK so that even a file
// swapped for a pipe since cannot block.
// Does not: write anything, follow a folder walk (the caller walks), or
// guard against folders reached twice (the identity lets the caller do so).

#include "platform/file_system.h"

namespace velmora::posix {

class PosixFileSystem : public FileSystem {
public:
    FolderListing listFolder(const std::string& path) override;
    std::unique_ptr<LineReader> openForReading(const FileEntry& file) override;
};

}  // namespace velmora::posix
