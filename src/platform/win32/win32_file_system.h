#pragma once

// Win32 backend of FileSystem.
// Implements:
//   [x] a folder's entries through FindFirstFileA and FindNextFileA, put in
//       case-insensitive name order (NTFS delivers that order, other
//       volumes and Wine do not)
//   [x] the folder's identity as its volume serial number and file index
//   [x] files read through CreateFileA and ReadFile
//   [ ] list a subfolder relative to its parent: it is listed by its full
//       path, since Win32 has no way to open a file relative to a folder
//       handle that FindFirstFileA could use
//   [ ] follow a reparse point to a file when listing (it is listed by
//       what the folder's record says), or write anything

#include "platform/file_system.h"

namespace velmora::win32 {

class Win32FileSystem : public FileSystem {
public:
    FolderListing listFolder(const std::string& path) override;
    FolderListing listSubfolder(const FolderEntry& folder) override;
    std::unique_ptr<LineReader> openForReading(const FileEntry& file) override;
};

}  // namespace velmora::win32
