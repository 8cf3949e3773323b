#pragma once
// The content rules a level must meet, and the per-face boards and targets it yields.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "levels/Catalogue.h"
#include "levels/Face.h"
#include "levels/FaceBoard.h"
#include "levels/Level.h"

namespace levels {

// The longest side, in cells, a box may have. The camera fits the whole box into its views, so
// every cell of a larger box would be drawn too small to read or swipe on a phone; the shipped
// levels go up to 10. The bound also keeps a hostile file from sizing the grid at will.
inline constexpr int kMaxBoxSide = 16;

struct LevelProblem {
    std::optional<Face> face;  // absent for problems of the whole file
    std::string reason;
    // A rule the shipped levels keep that the game can play without: a face that holds no
    // item is turned past like a face without a slider.
    bool packOnly = false;
};

struct LevelCheck {
    std::vector<LevelProblem> problems;
    // The board of every face whose items all passed the checks (empty for broken faces).
    std::array<std::optional<FaceBoard>, 4> boards;
    // Items anchored on each face, the slider included.
    std::array<int, 4> itemCount{};

    bool Ok() const { return problems.empty(); }
    // No problem that would make the level unplayable or unwinnable (packOnly ones aside).
    bool Playable() const;
    // The first problem that makes the level unplayable, or null.
    const LevelProblem* FirstBlocking() const;
};

// Checks the structure: positive size of at most kMaxBoxSide a side; every id in the catalogue; anchors on the grid; every
// footprint inside its anchor's face and clear of other items; at least one item per face; a
// slider on the front face and at most one per face. Does not solve anything.
LevelCheck CheckLevel(const Level& level, const Catalogue& catalogue);

// Proves one face of a checked level solvable, adding a problem when it is not; false when the
// face has no board with a slider start to solve (nothing is added then).
bool SolveFace(LevelCheck& check, Face face);

// CheckLevel, then proves every face with a slider solvable; unsolvable faces are added as
// problems. The solver's size limit is reported as a problem too.
LevelCheck ValidateLevel(const Level& level, const Catalogue& catalogue);

}  // namespace levels
