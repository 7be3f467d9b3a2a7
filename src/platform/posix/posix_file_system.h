#pragma once

// Linux backend of FileSystem, over POSIX directory and file calls.
//
// Implements: folder listings in name order with the folder's device and
// inode as its identity; each listing keeps its folder open, and its entries
// are opened with openat relative to it, so no path limit applies to a walk
// and a rename above a folder during the walk does not lose it; links are followed, so a link to a
// folder lists as a folder and a link to a file as a file; a link to nothing, a pipe, a socket or a
// device lists as a file that is not regular. The entry types come from the folder's records (stat
// only for links), and files are opened only when those call them regular, with O_NONBLOCK so that
// even a file swapped for a pipe since cannot block, and O_NOCTTY so that one swapped for a
// terminal does not become the program's controlling terminal. Does not: write anything, follow a
// folder walk (the caller walks), or guard against folders reached twice (the identity lets the
// caller do so).

#include "platform/file_system.h"

namespace velmora::posix {

class PosixFileSystem : public FileSystem {
public:
    FolderListing listFolder(const std::string& path) override;
    FolderListing listSubfolder(const FolderEntry& folder) override;
    std::unique_ptr<LineReader> openForReading(const FileEntry& file) override;
};

}  // namespace velmora::posix
