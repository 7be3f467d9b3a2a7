#pragma once

// Seam: the desktop shell.
//
// Two services: the notification-area icon, which takes the whole icon
// record on every add, modify and delete, and the lookup of the user's
// Favorites folder. The record is kept in the shell's own fixed layout so
// that a native backend can pass it through unchanged.

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

// The notification-icon record in its 88-byte ANSI layout: six 32-bit
// fields and a 64-byte tip. The tip is shown up to its first NUL.
struct NotifyIconDataA {
    std::uint32_t cbSize = 0;
    std::uint32_t hWnd = 0;
    std::uint32_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    std::uint32_t hIcon = 0;
    std::array<char, 64> szTip{};
};
static_assert(sizeof(NotifyIconDataA) == 88);

enum class NotifyMessage : std::uint32_t { Add = 0, Modify = 1, Delete = 2 };

// The platform's mouse message numbers that the notification area uses: the
// icon's callback message, and the mouse actions it reports.
inline constexpr std::uint32_t kWmMouseMove = 512;
inline constexpr int kWmLButtonUp = 514;
inline constexpr int kWmLButtonDblClk = 515;
inline constexpr int kWmRButtonUp = 517;

// The notification area. Mouse actions on the icon come back to the window
// named by hWnd through its mouse-move path, with the platform's mouse
// message number (514 left release, 515 left double click, 517 right
// release) as the horizontal position, in the window's scale units.
class NotifyIcons {
public:
    virtual ~NotifyIcons() = default;

    // Adds, changes or deletes the icon named by hWnd and uID. Returns false
    // when the shell refused; callers are free to ignore it.
    virtual bool notifyIcon(NotifyMessage message, const NotifyIconDataA& data) = 0;
};

// An item-identifier list handed out by SpecialFolders; only the backend
// knows what it holds.
using ItemIdList = std::uintptr_t;

inline constexpr int kFavoritesFolderId = 6;
inline constexpr std::size_t kMaxPath = 260;

// The user's special folders, located in three steps: locate, turn into a
// path, free.
class SpecialFolders {
public:
    virtual ~SpecialFolders() = default;

    // Finds the folder `folderId` for the owner window. 0 and a list on
    // success; any other status means the shell could not say.
    virtual int locate(std::uint32_t ownerWindow, int folderId, ItemIdList& list) = 0;
    // Writes the folder's path and a NUL at the start of `buffer`, which
    // holds kMaxPath blanks on entry. A path too long for the buffer leaves
    // it without a NUL. Throws Failure when it cannot be done at all.
    virtual void pathFromList(ItemIdList list, std::string& buffer) = 0;
    // Frees the list, once, right after use.
    virtual void freeList(ItemIdList list) = 0;
};

}  // namespace velmora
