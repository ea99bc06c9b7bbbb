/*
 * Maps raw 32-bit draws to ranges. The integer form may use several draws and the float form uses
 * one, so results for a seed depend on the order of calls.
 */
#include "platform/core/random.h"

#include "platform/core/engine.h"

namespace pal {

int RandomSource::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejection sampling removes the modulo bias.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t v;
    do v = gen_();
    while (v >= limit);
    return int(int64_t(minInclusive) + int64_t(v % span));
}

float RandomSource::range(float min, float max) {
    const double unit = double(gen_()) / double(std::mt19937::max());
    return float(double(min) + (double(max) - double(min)) * unit);
}

int Random::Range(int minInclusive, int maxExclusive) { return Engine::current().random().range(minInclusive, maxExclusive); }
float Random::Range(float min, float max) { return Engine::current().random().range(min, max); }
void Random::Seed(uint64_t seed) { Engine::current().random().reseed(seed); }

}  // namespace pal
