#include "platform/win32/win32_favorites_folder.h"

// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
// clang-format on

#include "platform/failure.h"
#include "platform/win32/win32_handles.h"

namespace velmora::win32 {

int Win32FavoritesFolder::locate(std::uint32_t ownerWindow, int folderId, ItemIdList& list) {
    LPITEMIDLIST found = nullptr;
    const HRESULT status =
        SHGetSpecialFolderLocation(fromSeam<HWND>(ownerWindow), folderId, &found);
    if (status == S_OK) {
        list = reinterpret_cast<ItemIdList>(found);
    }
    return static_cast<int>(status);
}

void Win32FavoritesFolder::pathFromList(ItemIdList list, std::string& buffer) {
    // The shell writes up to MAX_PATH bytes, its NUL included.
    if (buffer.size() < MAX_PATH) {
        throw Failure(kInvalidProcedureCall, "Invalid procedure call or argument");
    }
    SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(list), buffer.data());
}

void Win32FavoritesFolder::freeList(ItemIdList list) {
    CoTaskMemFree(reinterpret_cast<void*>(list));
}

}  // namespace velmora::win32
