#pragma once

#include "platform/random_source.h"

namespace velmora::fake {

// Hands out the same fraction every time.
class FixedRandomSource : public RandomSource {
public:
    explicit FixedRandomSource(double fraction) : fraction_(fraction) {}
    double next() override { return fraction_; }

private:
    double fraction_;
};

}  // namespace velmora::fake
