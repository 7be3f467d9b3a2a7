#include "pointer/pointer_sweep.h"

#include <cstdint>

#include "common/rounding.h"
#include "platform/failure.h"
#include "platform/monitor_window.h"
#include "platform/user_input.h"

namespace velmora {

namespace {

constexpr std::int32_t kSweepSteps = 200;
constexpr double kTwipsPerInch = 1440;
constexpr double kUnscaledDotsPerInch = 96;

// A length of the window in twips, single-precision, as the edge tests are
// written for: 1440 to the inch, 15 to the pixel at 96 dots per inch (also
// taken for a screen that tells no density).
float twips(std::int32_t pixels, double dotsPerInch) {
    const double perInch = dotsPerInch > 0 ? dotsPerInch : kUnscaledDotsPerInch;
    return static_cast<float>(pixels) * static_cast<float>(kTwipsPerInch / perInch);
}

float heightInTwips(const MonitorWindow& window) {
    return twips(window.outerSize().height, window.screenDensity().down);
}

float widthInTwips(const MonitorWindow& window) {
    return twips(window.outerSize().width, window.screenDensity().across);
}

}  // namespace

PointerSweep::PointerSweep(UserInput& input, const MonitorWindow& window)
    : input_(input), window_(window) {}

void PointerSweep::park() {
    const auto height = roundToInt32(heightInTwips(window_));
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
        const double width = widthInTwips(window_);
        if (width <= static_cast<double>(x0) + 201 || static_cast<double>(y0) - 200 <= 0) {
            sweepUpRight_ = false;
        }
    } else {
        for (std::int32_t i = 0; i <= kSweepSteps; ++i) {
            input_.movePointer(x0 - i, y0 + i);
        }
        input_.flush();
        const double height = heightInTwips(window_);
        if (height <= static_cast<double>(y0) + 200 || static_cast<double>(x0) - 201 <= 0) {
            sweepUpRight_ = true;
        }
    }
}

}  // namespace velmora
