#include "platform/win32/folder_removal.h"

#include <windows.h>

namespace velmora::win32 {

namespace {

bool isGone(const std::string& path) {
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

bool removeEntry(const std::string& path, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (folder && !link) {
        return removeFolderTree(path);
    }
    return folder ? RemoveDirectoryA(path.c_str()) != FALSE : DeleteFileA(path.c_str()) != FALSE;
}

bool removeFolderTree(const std::string& folder) {
    // An entry that fails or has vanished is passed over: the caller looks
    // again at the whole folder if it is still there.
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = entry.cFileName;
            if (name != "." && name != "..") {
                removeEntry(folder + '\\' + name, entry.dwFileAttributes);
            }
        } while (FindNextFileA(search, &entry) != FALSE);
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
    return isGone(folder);
}

}  // namespace velmora::win32
