#include "pointer/pointer_sweep.h"

#include <cstdint>

#include "common/rounding.h"
#include "platform/failure.h"
#include "platform/monitor_window.h"
#include "platform/user_input.h"

namespace velmora {

namespace {

constexpr std::int32_t kSweepSteps = 200;

}  // namespace

PointerSweep::PointerSweep(UserInput& input, const MonitorWindow& window)
    : input_(input), window_(window) {}

void PointerSweep::park() {
    const auto height = roundToInt32(window_.height());
    if (!height) {
        throw Failure(FailureKind::Overflow, "Overflow");
    }
    input_.movePointer(0, *height);
    input_.flush();
}

void PointerSweep::sweep() {
    // A read that fills in nothing leaves the sweep starting at (0, 0).
    const ScreenPoint start = input_.pointerPlace().value_or(ScreenPoint{0, 0});
    const std::int32_t x0 = start.x;
    const std::int32_t y0 = start.y;

    // The edge tests compare the single-precision size with exact integer
    // sums, so both sides go to double, which holds either exactly.
    if (sweepUpRight_) {
        for (std::int32_t i = 0; i <= kSweepSteps; ++i) {
            input_.movePointer(x0 + i, y0 - i);
        }
        input_.flush();
        const double width = window_.width();
        if (width <= static_cast<double>(x0) + 201 || static_cast<double>(y0) - 200 <= 0) {
            sweepUpRight_ = false;
        }
    } else {
        for (std::int32_t i = 0; i <= kSweepSteps; ++i) {
            input_.movePointer(x0 - i, y0 + i);
        }
        input_.flush();
        const double height = window_.height();
        if (height <= static_cast<double>(y0) + 200 || static_cast<double>(x0) - 201 <= 0) {
            sweepUpRight_ = true;
        }
    }
}

}  // namespace velmora
