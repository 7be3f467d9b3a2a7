/*
 * Passes dialog requests on to Win32, keeping only the fallback caption and the hourglass state
 * between calls.
 */
#include "platform/win32/win32_dialogs.h"

#include <windows.h>

#include "platform/win32/win32_about_dialog.h"

namespace velmora::win32 {

Win32Dialogs::Win32Dialogs(std::string applicationTitle)
    : applicationTitle_(std::move(applicationTitle)) {}

void Win32Dialogs::messageBox(const std::string& text, const std::string& title) {
    const std::string& caption = title.empty() ? applicationTitle_ : title;
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_TASKMODAL);
}

void Win32Dialogs::showAboutModal(AboutWindowEvents& events) {
    runAboutDialog(events);
}

void Win32Dialogs::setMousePointer(MousePointer pointer) {
    // Kept as well as shown, because Windows asks for the cursor again when the mouse moves, and
    // the windows then need to know the state.
    hourglass_ = pointer == MousePointer::Hourglass;
    SetCursor(LoadCursor(nullptr, hourglass_ ? IDC_WAIT : IDC_ARROW));
}

}  // namespace velmora::win32
