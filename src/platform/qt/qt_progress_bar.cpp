/*
 * Keeps the maximum and value as floats and shows rounded copies in Qt's whole-number bar, so
 * reading them back gives exactly what was set. Mouse releases go to the callback given at
 * construction.
 */
#include "platform/qt/qt_progress_bar.h"

#include <QMouseEvent>
#include <cmath>

namespace velmora::qt {

namespace {
int shown(float value) {
    // Halves round away from zero, so 2.5 shows as 3.
    return static_cast<int>(std::lround(value));
}
}  // namespace

QtProgressBar::QtProgressBar(QWidget* parent, MouseUp mouseUp)
    : QProgressBar(parent), mouseUp_(std::move(mouseUp)) {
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

void QtProgressBar::mouseReleaseEvent(QMouseEvent* event) {
    // button() is the one button just released: a right release with Shift and Ctrl held gives
    // button 2 and shift 1 | 2 = 3.
    mouseUp_(toolkitButtons(event->button()), toolkitShift(event->modifiers()),
             static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

int toolkitButtons(Qt::MouseButtons buttons) {
    return (buttons.testFlag(Qt::LeftButton) ? 1 : 0) |
           (buttons.testFlag(Qt::RightButton) ? 2 : 0) |
           (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
}

int toolkitShift(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

}  // namespace velmora::qt
