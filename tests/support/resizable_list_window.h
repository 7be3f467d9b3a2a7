#pragma once

#include "support/fake_monitor_window.h"

namespace velmora::fake {

// An image list whose size a test can change between steps.
class ResizableImageList : public ImageList {
public:
    int frames = 7;
    int count() const override { return frames; }
    IconHandle picture(int index) const override { return frameIcon(index); }
};

// The monitor window without a screen, whose tray frames are a
// ResizableImageList.
class ResizableListWindow : public FakeMonitorWindow {
public:
    using FakeMonitorWindow::FakeMonitorWindow;
    ImageList& iconList() override { return images; }
    ResizableImageList images;
};

}  // namespace velmora::fake
