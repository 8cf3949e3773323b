// The process-wide random source: a seed fixes the sequence, and every draw stays within its
// closed bounds, reaching both ends where the range is small enough to hit them.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Random.h"

namespace {

using engine::Random;

// The defaulted comparison goes through the three vectors element by element, so two runs are
// equal when each draw matches exactly.
struct Draws {
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<double> doubles;
    bool operator==(const Draws&) const = default;
};

// The three kinds of draw alternate within each round, so a seed has to fix the sequence across
// types and not just for one of them.
Draws DrawMixed(int n) {
    Draws d;
    for (int i = 0; i < n; ++i) {
        d.ints.push_back(Random::Int(-1000, 1000));
        d.floats.push_back(Random::Float(0, 10));
        d.doubles.push_back(Random::Double(-1, 1));
    }
    return d;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
    Random::Seed(42);
    const Draws first = DrawMixed(50);
    Random::Seed(42);
    EXPECT_EQ(DrawMixed(50), first);
    Random::Seed(43);
    EXPECT_NE(DrawMixed(50), first);
    // The source is shared by the whole process, so it is reseeded here to keep the fixed seed 43
    // from carrying on into later tests.
    Random::SeedFromSystem();
}

TEST(RandomTest, IntegersCoverTheirClosedRangeAndNothingOutside) {
    Random::Seed(7);
    struct Case {
        int lo, hi;
    };
    // One case has equal bounds and one has them swapped: {3, -1} must behave like -1..3.
    const Case cases[] = {{0, 0}, {0, 1}, {-2, 2}, {3, -1}, {5, 9}};
    for (const Case& c : cases) {
        const int lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        // There is one flag for each value, shifted by the lower bound: for -2..2 there are five,
        // and -2 uses index 0.
        std::vector<bool> seen(static_cast<std::size_t>(hi - lo + 1), false);
        // The widest range has five values, so the chance that 2000 even draws miss one of them is
        // negligible.
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Int(c.lo, c.hi);
            // These are assertions and not expectations because the value is used as an index
            // below, and one outside the range would write past the flags.
            ASSERT_GE(v, lo) << c.lo << ".." << c.hi;
            ASSERT_LE(v, hi) << c.lo << ".." << c.hi;
            seen[static_cast<std::size_t>(v - lo)] = true;
        }
        for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_TRUE(seen[k]) << "never drew " << lo + static_cast<int>(k);
    }
}

TEST(RandomTest, RealsStayWithinTheirClosedRange) {
    Random::Seed(11);
    for (int i = 0; i < 20000; ++i) {
        const float f = Random::Float(0, 10);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 10.0f);
        const float g = Random::Float(2.5f, -2.5f);  // swapped bounds
        ASSERT_GE(g, -2.5f);
        ASSERT_LE(g, 2.5f);
        const double d = Random::Double(-1e9, 1e9);
        ASSERT_GE(d, -1e9);
        ASSERT_LE(d, 1e9);
    }
    // Equal bounds leave a single possible result, which must come back exactly.
    EXPECT_EQ(Random::Float(3, 3), 3.0f);
    EXPECT_EQ(Random::Double(-4, -4), -4.0);
}

}  // namespace
