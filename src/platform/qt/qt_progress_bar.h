#pragma once

// Qt backend of ProgressBar: progressBar of the monitor window.
// Implements:
//   [x] Max and Value as single-precision numbers kept here and shown by a
//       QProgressBar with minimum 0; Qt's whole-number range only mirrors
//       them
//   [x] the release of any mouse button over the bar as a click
//   [ ] show any text

#include <QProgressBar>
#include <functional>

#include "platform/common_controls.h"

namespace velmora::qt {

class QtProgressBar : public QProgressBar, public ProgressBar {
public:
    // `clicked` hears each release of a mouse button over the bar.
    QtProgressBar(QWidget* parent, std::function<void()> clicked);

    // The numbers written last, for tests that read them back.
    float max() const { return max_; }
    void setMax(float max) override;
    float value() const { return value_; }
    void setValue(float value) override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> clicked_;
    float max_ = 100;
    float value_ = 0;
};

}  // namespace velmora::qt
