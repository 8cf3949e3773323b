#pragma once
// Random: the process-wide source of random numbers for game rules (reward amounts, weighted
// draws, queue factors). It is seeded from the system when first used; tests call Seed to
// get a repeatable sequence. Main thread only, like the rest of the game logic.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // Restarts the sequence from `seed`: the same seed gives the same draws.
    static void Seed(std::uint64_t seed);
    // Restarts the sequence from a seed taken from the system.
    static void SeedFromSystem();

    // Uniform integer in [lo, hi], both ends included; the bounds are swapped when lo > hi.
    static int Int(int lo, int hi);
    // Uniform value in [lo, hi], both ends included (the draw picks one of 2^24 resp. 2^53 + 1
    // evenly spaced points); the bounds are swapped when lo > hi.
    static float Float(float lo, float hi);
    static double Double(double lo, double hi);

    // The underlying generator, for standard distributions.
    static std::mt19937_64& Generator();
};

}  // namespace engine
