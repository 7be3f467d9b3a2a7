#include "platform/qt/qt_progress_bar.h"

#include <cmath>

namespace velmora::qt {

namespace {
int shown(float value) {
    // Halves round away from zero, so 2.5 shows as 3.
    return static_cast<int>(std::lround(value));
}
}  // namespace

QtProgressBar::QtProgressBar(QWidget* parent, std::function<void()> clicked)
    : QProgressBar(parent), clicked_(std::move(clicked)) {
    setObjectName("progressBar");
    setTextVisible(false);
    setRange(0, shown(max_));
    QProgressBar::setValue(shown(value_));
}

void QtProgressBar::setMax(float max) {
    max_ = max;
    setMaximum(shown(max));
}

void QtProgressBar::setValue(float value) {
    value_ = value;
    // Unqualified, this would pick the float setValue again and recurse without end.
    QProgressBar::setValue(shown(value));
}

void QtProgressBar::mouseReleaseEvent(QMouseEvent*) {
    clicked_();
}

}  // namespace velmora::qt
