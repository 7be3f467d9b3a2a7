#pragma once

#include <map>

#include "platform/monitor_window.h"
#include "support/call_log.h"

namespace velmora::fake {

// Icon handles the fakes hand out: the design icon, then frames 1 to 7.
inline constexpr IconHandle kDesignIcon = 100;
constexpr IconHandle frameIcon(int frame) {
    return static_cast<IconHandle>(100 + frame);
}

class FakeProgressBar : public ProgressBar {
public:
    explicit FakeProgressBar(CallLog& log) : log_(log) {}
    float max() const override { return max_; }
    void setMax(float max) override;
    float value() const override { return value_; }
    void setValue(float value) override;

private:
    CallLog& log_;
    float max_ = 100;
    float value_ = 0;
};

class FakeImageList : public ImageList {
public:
    int count() const override { return 7; }
    IconHandle picture(int index) const override { return frameIcon(index); }
};

// The monitor window without a screen: it remembers what it was told (its
// caption, the timer, the menu captions, for tests to read back), logs each
// call by name, and raises the events a real window would (onResize on a
// state change, onUnload on unload) when `events` is set.
class FakeMonitorWindow : public MonitorWindow {
public:
    explicit FakeMonitorWindow(CallLog& log) : log_(log), progressBar_(log) {}

    void setEvents(MonitorWindowEvents* events) override { events_ = events; }
    void setSize(float width, float height) { width_ = width, height_ = height; }

    void show() override;
    void refresh() override { log_.add("refresh"); }
    void hide() override;
    bool isVisible() const override { return visible_; }
    WindowState windowState() const override { return state_; }
    void setWindowState(WindowState state) override;
    std::string caption() const { return caption_; }
    void setCaption(const std::string& caption) override;
    std::uint32_t handle() const override { return 0x1234; }
    float width() const override { return width_; }
    float height() const override { return height_; }
    IconHandle icon() const override { return icon_; }
    void setIcon(IconHandle icon) override;
    ProgressBar& progressBar() override { return progressBar_; }
    ImageList& iconList() override { return iconList_; }
    bool timerEnabled() const { return timerEnabled_; }
    void setTimerEnabled(bool enabled) override;
    std::string menuCaption(MenuEntry entry) const;
    void setMenuCaption(MenuEntry entry, const std::string& caption) override;
    void popupMenu() override { log_.add("popupMenu"); }
    void unload() override;

private:
    CallLog& log_;
    MonitorWindowEvents* events_ = nullptr;
    FakeProgressBar progressBar_;
    FakeImageList iconList_;
    bool visible_ = false;
    bool loaded_ = false;
    WindowState state_ = WindowState::Normal;
    std::string caption_ = "Velmora";
    float width_ = 3015;
    float height_ = 720;
    IconHandle icon_ = kDesignIcon;
    bool timerEnabled_ = true;
    std::map<MenuEntry, std::string> menuCaptions_;
};

}  // namespace velmora::fake
