#pragma once

// Removing a folder tree with the file calls themselves.
// Implements:
//   [x] the removal of a folder and all it holds, where entries may vanish
//       or be held open meanwhile (a browser still tidying up its profile)
//   [x] a link removed itself, never what it leads to
//   [ ] retry, wait, or say what it could not remove

#include <windows.h>

#include <string>

namespace velmora::win32 {

// Removes the entry at `path` with these attributes: a folder with all it
// holds, a link itself; true once it is gone.
bool removeEntry(const std::string& path, DWORD attributes);

// Removes what it can of `folder` and everything in it; true once the
// folder is gone.
bool removeFolderTree(const std::string& folder);

}  // namespace velmora::win32
