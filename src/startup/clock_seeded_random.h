#pragma once

#include <random>

#include "platform/random_source.h"

namespace velmora {

// The program's generator, seeded once from the clock so that the random
// start differs from run to run. Nothing else in the program reads the clock.
class ClockSeededRandom : public RandomSource {
public:
    ClockSeededRandom();
    double next() override;

private:
    std::mt19937_64 engine_;
};

}  // namespace velmora
