// The xoshiro256** generator, seeded through SplitMix64.
#include "engine/Random.h"

namespace engine {

// Turns one 64-bit seed into four state words, then draws integers and floating-point values from
// them. All draws go through NextU64 and advance the same state, so the order of calls decides
// which number each caller gets.
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    for (auto& word : state_) {
        word = SplitMix64(seed);
    }
}

// xoshiro256**
std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened before subtracting, since the full int range spans 4294967295, which an int cannot
    // hold.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
        // For a span of 10, UINT64_MAX % 10 is 5, so the limit ends in 610 and the six draws from
        // there to ...615 are repeated.
        draw = NextU64();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    // Dividing by 2^53 - 1 lets the largest 53-bit draw give exactly 1, so max is reachable; Unit
    // divides by 2^53 and stays below 1.
    const double unit =
        static_cast<double>(NextU64() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

double Random::Unit() {
    return static_cast<double>(NextU64() >> 11) / static_cast<double>(1ull << 53);
}

}  // namespace engine
