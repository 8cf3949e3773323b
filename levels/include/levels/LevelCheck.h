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

struct LevelProblem {
    std::optional<Face> face;  // absent for problems of the whole file
    std::string reason;
};

struct LevelCheck {
    std::vector<LevelProblem> problems;
    // The board of every face whose items all passed the checks (empty for broken faces).
    std::array<std::optional<FaceBoard>, 4> boards;
    // Items anchored on each face, the slider included.
    std::array<int, 4> itemCount{};

    bool Ok() const { return problems.empty(); }
};

// Checks the structure: positive size; every id in the catalogue; anchors on the grid; every
// footprint inside its anchor's face and clear of other items; at least one item per face; a
// slider on the front face and at most one per face. Does not solve anything.
LevelCheck CheckLevel(const Level& level, const Catalogue& catalogue);

// CheckLevel, then proves every face with a slider solvable; unsolvable faces are added as
// problems. The solver's size limit is reported as a problem too.
LevelCheck ValidateLevel(const Level& level, const Catalogue& catalogue);

}  // namespace levels
