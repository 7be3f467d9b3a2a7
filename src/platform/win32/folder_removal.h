#pragma once

// Removing a folder tree with the file calls themselves.
// Implements: the removal of a folder and all it holds, where entries may
// vanish or be held open meanwhile (a browser still tidying up its
// profile); a link is removed itself, never what it leads to.
// Does not: retry, wait, or say what it could not remove.

#include <string>

namespace velmora::win32 {

// Removes what it can of `folder` and everything in it; true once the
// folder is gone.
bool removeFolderTree(const std::string& folder);

}  // namespace velmora::win32
