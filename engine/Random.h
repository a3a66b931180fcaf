// The engine's random source: seedable, with integer ranges [min, max) and float ranges
// [min, max]. Its sequence is our own, so a seed gives the same numbers on every platform.
#pragma once

#include <cstdint>

namespace engine {

/// SplitMix64: moves `state` on by the golden-ratio step and returns it mixed. It seeds the
/// generator's four words and hashes level numbers into seeds.
std::uint64_t SplitMix64(std::uint64_t& state);
/// One SplitMix64 step from `x`, without keeping the state: a well-spread hash of `x`.
inline std::uint64_t Mix64(std::uint64_t x) {
    return SplitMix64(x);
}

class Random {
public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull);

    void Seed(std::uint64_t seed);
    /// An integer in [min, max); min when the range is empty.
    int Range(int min, int max);
    /// A float in [min, max], both ends included.
    float Range(float min, float max);
    /// A double in [0, 1).
    double Unit();
    std::uint64_t NextU64();

private:
    std::uint64_t state_[4];
};

}  // namespace engine
