#pragma once

// Linux backend of FileSystem, over POSIX directory and file calls.
// Implements:
//   [x] folder listings in name order, with the folder's device and inode
//       as its identity
//   [x] each listing keeps its folder open and opens its entries with
//       openat relative to it, so no path limit applies to a walk and a
//       rename above a folder during the walk does not lose it
//   [x] links followed: a link to a folder lists as a folder, a link to a
//       file as a file; a link to nothing, a pipe, a socket or a device
//       lists as a file that is not regular
//   [x] entry types from the folder's records (stat only for links); files
//       opened only when those call them regular, with O_NONBLOCK so that
//       even a file swapped for a pipe since cannot block, and O_NOCTTY so
//       that one swapped for a terminal does not become the program's
//       controlling terminal
//   [ ] write anything
//   [ ] walk a tree (the caller walks), or guard against folders reached
//       twice (the identity lets the caller do so)

#include "platform/file_system.h"

namespace velmora::posix {

class PosixFileSystem : public FileSystem {
public:
    FolderListing listFolder(const std::string& path) override;
    FolderListing listSubfolder(const FolderEntry& folder) override;
    std::unique_ptr<LineReader> openForReading(const FileEntry& file) override;
};

}  // namespace velmora::posix
