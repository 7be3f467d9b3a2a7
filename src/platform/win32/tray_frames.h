#pragma once

// Win32 backend of ImageList for the tray animation.
// Implements:
//   [x] the seven frames as icon resources (16 and 32 pixels each), images
//       1 to 7
//   [x] the window's design icon: frame 3
//   [x] handles that are the icons' own HICONs, which the shell and the
//       window accept directly
//   [ ] load pictures from anywhere else, or change after construction

#include <array>

#include "platform/common_controls.h"

namespace velmora::win32 {

class TrayFrames : public ImageList {
public:
    TrayFrames();

    int count() const override;
    IconHandle picture(int index) const override;
    IconHandle designIcon() const;

private:
    std::array<IconHandle, 7> frames_{};
};

}  // namespace velmora::win32
