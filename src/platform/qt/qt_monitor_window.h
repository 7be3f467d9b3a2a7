#pragma once

// Qt backend of MonitorWindow: monitorWindow.
// Implements:
//   [x] a fixed window with a single border and no maximize button, its
//       195 x 21 pixel client area filled by progressBar
//   [x] the design caption "Velmora" and the window icon from the tray's
//       pictures
//   [x] tickTimer: a precise 1000 ms QTimer, stopped until the core enables
//       it
//   [x] the tray menu trayMenu popped up at the pointer
//   [x] minimize, restore, close and the bar's mouse release as the core's
//       events
//   [x] brought to the front by the display server's backend that the
//       bundle names, else by the toolkit's raise and activation
//   [x] its outer size in pixels, and the primary screen's logical dots per
//       inch (96 when no screen can be asked)
//   [ ] show a menu bar
//   [ ] keep any cycle state of its own beyond what the controls show

#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>

#include "platform/monitor_window.h"
#include "platform/qt/qt_progress_bar.h"

namespace velmora::qt {

class TrayFrames;

class QtMonitorWindow : public QWidget, public MonitorWindow {
public:
    // How the desktop brings a window to the front, by its window id.
    using Raise = std::function<void(WId window)>;

    // `frames` gives the pictures behind icon handles, and is also the
    // window's image list. `raise`, when given, brings the window to the
    // front in bringToFront().
    explicit QtMonitorWindow(TrayFrames& frames, Raise raise = {});
    // trayMenu, for a tray host that draws the menu itself.
    QMenu& trayMenu() { return trayMenu_; }

    void setEvents(MonitorWindowEvents* events) override { events_ = events; }
    void show() override;
    void refresh() override;
    void hide() override;
    WindowState windowState() const override;
    void setWindowState(WindowState state) override;
    void bringToFront() override;
    void setCaption(const std::string& caption) override;
    PixelSize outerSize() const override;
    ScreenDensity screenDensity() const override;
    IconHandle icon() const override { return icon_; }
    void setIcon(IconHandle icon) override;
    QtProgressBar& progressBar() override { return *progressBar_; }
    ImageList& iconList() override;
    void setTimerEnabled(bool enabled) override;
    void setMenuCaption(MenuEntry entry, const std::string& caption) override;
    void popupMenu() override;
    void unload() override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void tellState();

    TrayFrames& frames_;
    Raise raise_;
    MonitorWindowEvents* events_ = nullptr;
    QtProgressBar* progressBar_;
    QTimer tickTimer_;
    QMenu trayMenu_;
    std::map<MenuEntry, QAction*> menuEntries_;
    IconHandle icon_;
    bool minimized_ = false;
    bool loaded_ = false;
};

}  // namespace velmora::qt
