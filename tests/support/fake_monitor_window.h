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
    float max() const { return max_; }
    void setMax(float max) override;
    float value() const { return value_; }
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
// call by name, and raises the events a real window would (onMinimized or
// onRestored on a state change, onClosed on unload) when `events` is set.
// Its outer size is 201 x 48 pixels on a 96 dots-per-inch screen, 3015 x
// 720 twips, until a test sets another.
class FakeMonitorWindow : public MonitorWindow {
public:
    explicit FakeMonitorWindow(CallLog& log) : log_(log), progressBar_(log) {}

    void setEvents(MonitorWindowEvents* events) override { events_ = events; }
    void setOuterSize(PixelSize size) { size_ = size; }
    void setScreenDensity(ScreenDensity density) { density_ = density; }
    // An outer size in twips, the numbers the pointer sweep's edge tests
    // compare: on a 2880 dots-per-inch screen a pixel is half a twip, so
    // whole and half twips are whole pixels.
    void setSizeInTwips(float width, float height) {
        density_ = {2880, 2880};
        size_ = {static_cast<std::int32_t>(width * 2), static_cast<std::int32_t>(height * 2)};
    }

    void show() override;
    void refresh() override { log_.add("refresh"); }
    void hide() override;
    bool isVisible() const { return visible_; }
    WindowState windowState() const override { return state_; }
    void setWindowState(WindowState state) override;
    void bringToFront() override { log_.add("bringToFront"); }
    std::string caption() const { return caption_; }
    void setCaption(const std::string& caption) override;
    PixelSize outerSize() const override { return size_; }
    ScreenDensity screenDensity() const override { return density_; }
    IconHandle icon() const override { return icon_; }
    void setIcon(IconHandle icon) override;
    FakeProgressBar& progressBar() override { return progressBar_; }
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
    PixelSize size_{201, 48};
    ScreenDensity density_;
    IconHandle icon_ = kDesignIcon;
    bool timerEnabled_ = true;
    std::map<MenuEntry, std::string> menuCaptions_;
};

}  // namespace velmora::fake
