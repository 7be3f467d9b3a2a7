#include "startup/clock_seeded_random.h"

#include <chrono>

namespace velmora {

namespace {

std::seed_seq clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    const auto bits = static_cast<std::uint64_t>(nanoseconds);
    return std::seed_seq{static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
}

}  // namespace

ClockSeededRandom::ClockSeededRandom() {
    std::seed_seq seed = clockSeed();
    engine_.seed(seed);
}

double ClockSeededRandom::next() {
    // The top 53 bits scaled by 2^-53: every value is exact and below 1,
    // which generate_canonical does not promise on every library.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace velmora
