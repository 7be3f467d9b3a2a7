#pragma once

// Removing a folder tree with the file calls themselves.
// Implements:
//   [x] the removal of a folder and all it holds, where entries may vanish
//       or be held open meanwhile (a browser still tidying up its profile)
//   [x] a link removed itself, never what it leads to
//   [ ] retry, wait, or say what it could not remove

#include <string>

namespace velmora::win32 {

// Removes what it can of `folder` and everything in it; true once the
// folder is gone.
bool removeFolderTree(const std::string& folder);

}  // namespace velmora::win32
