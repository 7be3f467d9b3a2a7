#pragma once

// Seam: the common controls of the monitor window.
//
// The progress bar that is the seconds counter, and the image list that
// holds the tray animation frames. Icons travel as opaque handles that the
// backend hands out and accepts back (in the window, the tray record).

#include <cstdint>

namespace velmora {

using IconHandle = std::uint32_t;

class ProgressBar {
public:
    virtual ~ProgressBar() = default;

    // Single-precision like the control.
    virtual void setMax(float max) = 0;
    virtual void setValue(float value) = 0;
};

class ImageList {
public:
    virtual ~ImageList() = default;

    virtual int count() const = 0;
    // The picture of image `index`, 1 to count().
    virtual IconHandle picture(int index) const = 0;
};

}  // namespace velmora
