#pragma once
// The pictures levelgen draws: one level's flat grid, and the difficulty curve of a pack.

#include <array>
#include <string>
#include <vector>

#include "levels/Catalogue.h"
#include "levels/Level.h"

namespace levelgen {

// Writes the grid of X + Z columns and 2Y rows: faces tinted in the four wall colours and
// labelled, obstacles drawn over their footprints with their ids, slider starts marked.
// Returns an error text, empty on success.
std::string RenderLevel(const levels::Level& level, const levels::Catalogue& catalogue, const std::string& title,
                        const std::string& pngPath);

struct CurvePoint {
    int setX = 0, setY = 0, setZ = 0;
    std::array<int, 4> swipes{};  // least swipes per face, -1 without a slider
};

// Plots per level the sum and the maximum of the least swipes over its faces, and the box size.
std::string RenderCurve(const std::vector<CurvePoint>& points, const std::string& pngPath);

}  // namespace levelgen
