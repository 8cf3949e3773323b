#pragma once
// A small deterministic generator (splitmix64) whose output is the same on every platform.

#include <cstdint>

namespace levels {

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n) for n > 0, without modulo bias.
    std::uint64_t Below(std::uint64_t n) {
        const std::uint64_t limit = (0 - n) % n;  // values under this are rejected
        for (;;) {
            const std::uint64_t r = Next();
            if (r >= limit) return r % n;
        }
    }

    // Uniform in [lo, hi].
    int Between(int lo, int hi) { return lo + static_cast<int>(Below(static_cast<std::uint64_t>(hi - lo + 1))); }

private:
    std::uint64_t m_state;
};

}  // namespace levels
