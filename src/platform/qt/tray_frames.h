#pragma once

// Qt backend of ImageList for the tray animation, and the icons behind the
// handles that the core passes between the window and the tray record.
// Implements:
//   [x] the seven animation frames (16 and 32 pixels, built into the program
//       as resources) as images 1 to 7
//   [x] the window's design icon: the picture of frame 3 under a handle of
//       its own, with a 48-pixel size added
//   [x] the QIcon behind any of these handles
//   [ ] load pictures from anywhere else, or change after construction

#include <QIcon>
#include <vector>

#include "platform/common_controls.h"

namespace velmora::qt {

class TrayFrames : public ImageList {
public:
    TrayFrames();

    // 7.
    int count() const override;
    // The handle of frame `index`, 1 to count(); fails like the image list
    // for any other index.
    IconHandle picture(int index) const override;

    // The window's icon as designed: the same picture as frame 3.
    IconHandle designIcon() const;

    // The icon behind `handle`; a null icon for a handle not handed out here.
    QIcon icon(IconHandle handle) const;

private:
    // Frames 1 to 7, then the design icon; a handle is its place plus 1, so
    // that 0 never names an icon.
    std::vector<QIcon> icons_;
};

}  // namespace velmora::qt
