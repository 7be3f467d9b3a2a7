#pragma once

// Win32 backend of NotifyIcons: Shell_NotifyIconA.
// Implements: add, modify and delete with the record in the shell's first
// ANSI layout. A 32-bit build passes the 88 bytes as they are; a 64-bit
// build widens the window and icon handles into the shell's 64-bit layout
// of the same record. The shell sends the icon's mouse actions to the
// record's window as its callback message.
// Does not: re-add the icon when the notification area is re-created.

#include "platform/shell.h"

namespace velmora::win32 {

class Win32NotifyIcons : public NotifyIcons {
public:
    bool notifyIcon(NotifyMessage message, const NotifyIconDataA& data) override;
};

}  // namespace velmora::win32
