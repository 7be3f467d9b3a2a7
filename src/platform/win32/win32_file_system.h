#pragma once

// Win32 backend of FileSystem.
// Implements: a folder's entries through FindFirstFileA and FindNextFileA,
// put in case-insensitive name order (NTFS delivers that order, other
// volumes and Wine do not); the folder's identity as its volume serial
// number and file index; files read through CreateFileA and ReadFile.
// A subfolder is listed by its full path: Win32 has no way to open a file
// relative to a folder handle that FindFirstFileA could use.
// Does not: follow a reparse point to a file when listing (it is listed by
// what the folder's record says), or write anything.

#include "platform/file_system.h"

namespace velmora::win32 {

class Win32FileSystem : public FileSystem {
public:
    FolderListing listFolder(const std::string& path) override;
    FolderListing listSubfolder(const FolderEntry& folder) override;
    std::unique_ptr<LineReader> openForReading(const FileEntry& file) override;
};

}  // namespace velmora::win32
