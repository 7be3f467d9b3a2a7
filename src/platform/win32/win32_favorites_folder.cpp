#include "platform/win32/win32_favorites_folder.h"

// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
// clang-format on

#include <memory>

#include "platform/failure.h"
#include "platform/win32/win32_handles.h"

namespace velmora::win32 {

namespace {

// The number the locator's box reports a path without room for its NUL
// by: the runtime's "invalid procedure call or argument".
constexpr int kInvalidProcedureCall = 5;

struct ListFree {
    void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};

}  // namespace

std::string Win32FavoritesFolder::favoritesPath() {
    LPITEMIDLIST found = nullptr;
    if (SHGetSpecialFolderLocation(owner_, CSIDL_FAVORITES, &found) != S_OK) {
        return {};
    }
    // Freed once, right after use, on the failure path too.
    const std::unique_ptr<ITEMIDLIST, ListFree> list(found);
    // The shell writes up to MAX_PATH bytes, its NUL included.
    std::string buffer(MAX_PATH, ' ');
    SHGetPathFromIDListA(list.get(), buffer.data());
    const std::size_t end = buffer.find('\0');
    if (end == std::string::npos) {
        throw Failure(FailureKind::InvalidArgument, "Invalid procedure call or argument",
                      kInvalidProcedureCall);
    }
    buffer.resize(end);
    return buffer;
}

}  // namespace velmora::win32
