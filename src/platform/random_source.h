#pragma once

namespace velmora {

// The program's one pseudo-random generator.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // The next fraction r with 0 <= r < 1.
    virtual double next() = 0;
};

}  // namespace velmora
