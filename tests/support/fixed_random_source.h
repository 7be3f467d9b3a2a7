#pragma once

#include "platform/random_source.h"

namespace velmora::fake {

// Hands out the same fraction every time, and counts the draws so that a
// test sees whether the generator was asked at all.
class FixedRandomSource : public RandomSource {
public:
    explicit FixedRandomSource(double fraction) : fraction_(fraction) {}
    double next() override {
        ++draws;
        return fraction_;
    }

    int draws = 0;

private:
    double fraction_;
};

}  // namespace velmora::fake
