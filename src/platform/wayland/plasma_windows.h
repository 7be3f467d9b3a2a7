#pragma once

// KWin's list of windows (org_kde_plasma_window_management), which KWin
// offers only to a program whose installed desktop entry names it, on a
// Wayland connection that its owner keeps.
//   [x] each window's process id and app id, kept up to date from KWin's
//       events
//   [x] activate the first window of a process, else the first with an app
//       id, which KWin then raises and focuses
//   [ ] windows of other compositors (wlroots has its own list)

#include <cstdint>
#include <list>
#include <string>

struct org_kde_plasma_window;
struct org_kde_plasma_window_management;

namespace velmora::wayland {

struct WaylandGlobal;

class PlasmaWindows {
public:
    PlasmaWindows() = default;
    ~PlasmaWindows();
    PlasmaWindows(const PlasmaWindows&) = delete;
    PlasmaWindows& operator=(const PlasmaWindows&) = delete;

    // Binds the global when it is KWin's window management; true then.
    bool offered(const WaylandGlobal& global);
    bool bound() const { return management_ != nullptr; }

    // Asks KWin to activate the first window of process `processId`, else
    // the first whose app id is `appId` (compared without regard to case).
    // False when none is known; the request still waits to be sent.
    bool activate(std::int64_t processId, const std::string& appId);

    struct Window {
        org_kde_plasma_window* window = nullptr;
        std::uint32_t processId = 0;
        std::string appId;
    };

private:
    void add(org_kde_plasma_window* window);

    static void windowWithUuidAdded(void* data, org_kde_plasma_window_management* management,
                                    std::uint32_t id, const char* uuid);

    org_kde_plasma_window_management* management_ = nullptr;
    std::list<Window> windows_;
};

}  // namespace velmora::wayland
