/*
 * Draws numbers from one shared 64-bit Mersenne Twister, seeded from the system at first use.
 * Since all draws advance the same state, a seed repeats a sequence only if the calls come in the
 * same order, including direct use of Generator().
 */
#include "engine/Random.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

std::uint64_t SystemSeed() {
    std::random_device device;
    // random_device gives 32 bits at a time, so two draws fill the upper and lower halves.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::mt19937_64& State() {
    static std::mt19937_64 generator(SystemSeed());
    return generator;
}

// Uniform integer in [0, 2^bits], both ends included.
std::uint64_t Steps(int bits) {
    return std::uniform_int_distribution<std::uint64_t>(0, std::uint64_t{1} << bits)(State());
}

}  // namespace

void Random::Seed(std::uint64_t seed) { State().seed(seed); }

void Random::SeedFromSystem() { State().seed(SystemSeed()); }

int Random::Int(int lo, int hi) {
    // The distribution requires lo <= hi. Both ends can be drawn.
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(State());
}

float Random::Float(float lo, float hi) {
    if (lo > hi) std::swap(lo, hi);
    constexpr int kBits = 24;  // the float mantissa: every step is exact in [0, 1]
    const float t = static_cast<float>(Steps(kBits)) / static_cast<float>(std::uint64_t{1} << kBits);
    // Rounding could make lo + (hi - lo) miss hi or pass it; the top step returns hi exactly and
    // min caps the rest.
    return t >= 1.0f ? hi : std::min(hi, lo + (hi - lo) * t);
}

double Random::Double(double lo, double hi) {
    if (lo > hi) std::swap(lo, hi);
    constexpr int kBits = 53;
    const double t = static_cast<double>(Steps(kBits)) / static_cast<double>(std::uint64_t{1} << kBits);
    return t >= 1.0 ? hi : std::min(hi, lo + (hi - lo) * t);
}

std::mt19937_64& Random::Generator() { return State(); }

}  // namespace engine
