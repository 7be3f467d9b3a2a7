#include "platform/win32/message_wait.h"

#include <windows.h>

#include <algorithm>

namespace velmora::win32 {

namespace {
// Conditions that no message announces (a file appearing, a process
// ending) are looked at again at least this often.
constexpr ULONGLONG kLookAgain = 50;
}  // namespace

bool waitWithMessages(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            if (message.message == WM_QUIT) {
                // Left for the main loop, which ends on it.
                PostQuitMessage(static_cast<int>(message.wParam));
                return done();
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (done()) {
            return true;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                  static_cast<DWORD>(std::min(deadline - now, kLookAgain)),
                                  QS_ALLINPUT);
    }
}

}  // namespace velmora::win32
