#pragma once
// The engine's one seeded random source. Our own mapping from the generator's
// bits keeps a given seed's sequence identical across standard libraries.
#include <cstdint>
#include <random>

namespace pal {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed) { gen_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    float range(float min, float max);

private:
    std::mt19937 gen_;
};

// Static access to the current engine's source, as game scripts expect.
class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float min, float max);
    static void Seed(uint64_t seed);
};

}  // namespace pal
