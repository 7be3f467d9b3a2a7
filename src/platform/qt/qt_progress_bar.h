#pragma once

// Qt backend of ProgressBar: progressBar of the monitor window.
// Implements:
//   [x] Max and Value as single-precision numbers kept here and shown by a
//       QProgressBar with minimum 0; Qt's whole-number range only mirrors
//       them
//   [x] the mouse release over the bar
//   [ ] show any text

#include <QProgressBar>
#include <functional>

#include "platform/common_controls.h"

namespace velmora::qt {

class QtProgressBar : public QProgressBar, public ProgressBar {
public:
    // `mouseUp` receives the button and shift state in the toolkit's numbers
    // and the position in pixels.
    using MouseUp = std::function<void(int button, int shift, float x, float y)>;

    QtProgressBar(QWidget* parent, MouseUp mouseUp);

    float max() const override { return max_; }
    void setMax(float max) override;
    float value() const override { return value_; }
    void setValue(float value) override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MouseUp mouseUp_;
    float max_ = 100;
    float value_ = 0;
};

// The toolkit's numbers for a mouse event: buttons 1 left, 2 right, 4
// middle; shift 1 Shift, 2 Ctrl, 4 Alt.
int toolkitButtons(Qt::MouseButtons buttons);
int toolkitShift(Qt::KeyboardModifiers modifiers);

}  // namespace velmora::qt
