#pragma once
// The level pack: 362 levels along a difficulty curve, fully determined by one seed.

#include <array>
#include <cstdint>
#include <vector>

#include "levels/Catalogue.h"
#include "levels/Level.h"

namespace levels {

inline constexpr int kPackSize = 362;

// What the curve asks of one level.
struct LevelPlan {
    int maxWidth = 3;   // X and Z are drawn up to this
    int maxHeight = 3;  // Y is drawn up to this
    int minSwipes = 1;  // wanted least swipes per face
    int maxSwipes = 3;
    int obstaclePermille = 0;  // share of a face's tiles under obstacles
    bool breather = false;
    int faceWithoutSlider = -1;  // a later face (1..3) left without a slider, or -1
};

LevelPlan PlanFor(int index);

// leastSwipes of a face that is harder than the curve asks and was drawn as the last resort:
// it is solvable, but its count was not worked out (`levelgen validate --stats` does that).
inline constexpr int kNotCounted = -2;

struct GeneratedLevel {
    Level level;
    std::array<int, 4> leastSwipes{};  // per face; -1 for a face without a slider, or kNotCounted
};

// One level of the pack; depends only on the seed, the index and the catalogue.
GeneratedLevel GenerateLevel(std::uint64_t seed, int index, const Catalogue& catalogue);

std::vector<GeneratedLevel> GeneratePack(std::uint64_t seed, const Catalogue& catalogue, int count = kPackSize);

}  // namespace levels
