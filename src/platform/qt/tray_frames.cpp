#include "platform/qt/tray_frames.h"

#include "platform/failure.h"

// Resources compiled into a static library are registered by hand, and
// only from the global namespace.
static void registerTrayFrameResources() {
    Q_INIT_RESOURCE(tray_frames);
}

namespace {

constexpr int kFrames = 7;
constexpr int kDesignFrame = 3;

QIcon frameIcon(int frame) {
    QIcon icon;
    for (int size : {16, 32}) {
        icon.addFile(QString(":/icons/frame-%1-%2.png").arg(frame).arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace

namespace velmora::qt {

TrayFrames::TrayFrames() {
    registerTrayFrameResources();
    for (int frame = 1; frame <= kFrames; ++frame) {
        icons_.push_back(frameIcon(frame));
    }
    QIcon design = frameIcon(kDesignFrame);
    design.addFile(":/icons/velmora-48.png", QSize(48, 48));
    icons_.push_back(design);
}

int TrayFrames::count() const {
    return kFrames;
}

IconHandle TrayFrames::picture(int index) const {
    if (index < 1 || index > kFrames) {
        throw Failure(FailureKind::OutOfRange, "Index out of bounds");
    }
    return static_cast<IconHandle>(index);
}

IconHandle TrayFrames::designIcon() const {
    return static_cast<IconHandle>(icons_.size());
}

QIcon TrayFrames::icon(IconHandle handle) const {
    if (handle < 1 || handle > icons_.size()) {
        return {};
    }
    return icons_[handle - 1];
}

}  // namespace velmora::qt
