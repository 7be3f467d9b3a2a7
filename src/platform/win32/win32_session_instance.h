#pragma once

// Win32 backend of SessionInstance, and askSessionInstance() on Windows.
//   [x] the claim as a named mutex in the session's own namespace (Local\),
//       which another session cannot see
//   [x] requests as WM_COPYDATA to the monitor window of the Velmora that
//       holds it, found by its class on this desktop, other than one of our
//       own process; a request carries its word and the window to answer to
//   [x] use a request only when its tag, size and characters are a
//       request's; the answer goes back as WM_COPYDATA while the asker
//       waits, and only to an asker whose window is still there
//   [ ] hear anything before the claim, or anyone on another desktop

#include <windows.h>

#include "platform/session_instance.h"

namespace velmora::win32 {

class Win32MonitorWindow;

class Win32SessionInstance : public SessionInstance {
public:
    explicit Win32SessionInstance(Win32MonitorWindow& window) : window_(window) {}
    ~Win32SessionInstance() override;
    Win32SessionInstance(const Win32SessionInstance&) = delete;
    Win32SessionInstance& operator=(const Win32SessionInstance&) = delete;

    bool claim() override;
    void setEvents(RemoteEvents* events) override { events_ = events; }
    // Its askers ask again; nothing to tell.
    void onRotationChanged() override {}

private:
    LRESULT hear(HWND asker, const COPYDATASTRUCT& data);

    Win32MonitorWindow& window_;
    HANDLE mutex_ = nullptr;
    RemoteEvents* events_ = nullptr;
};

}  // namespace velmora::win32
