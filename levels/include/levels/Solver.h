#pragma once
// Exact answers about one face: can it be painted completely, in how few swipes, and how.
// Faces of up to kMaxSolverCells tiles are handled; larger ones throw std::length_error, and a
// face without a slider start throws std::invalid_argument.

#include <cstdint>
#include <vector>

#include "levels/FaceBoard.h"
#include "levels/Swipe.h"

namespace levels {

inline constexpr int kMaxSolverCells = 4096;

// True when some sequence of swipes paints every free tile. Exact: the stop positions and
// slides form a directed graph; within one strongly connected component every slide can be
// made and left again, so a play is a path through the components, and the paths are searched.
bool IsSolvable(const FaceBoard& board);

struct SwipeSearch {
    enum class Status { solved, unsolvable, budgetExceeded, longerThanLimit };
    Status status = Status::unsolvable;
    std::vector<Swipe> swipes;   // a shortest sequence when solved
    std::uint64_t expanded = 0;  // search states expanded
};

// The least number of swipes that paints the face (A* over position and painted set, with an
// admissible bound and pruning of states that can no longer finish). `maxExpansions` = 0 means
// no limit; otherwise the search gives up with budgetExceeded after that many expansions.
// `maxSwipes` > 0 stops the search with longerThanLimit as soon as every way to finish is
// known to take more swipes than that.
SwipeSearch LeastSwipes(const FaceBoard& board, std::uint64_t maxExpansions = 0, int maxSwipes = 0);

// The same from the middle of a play: the slider stands on `at` (a free tile) and the tiles in
// `painted` are done already (`at` counts as painted). Used to finish a face a player began.
SwipeSearch LeastSwipesFrom(const FaceBoard& board, Cell at, const std::vector<Cell>& painted,
                            std::uint64_t maxExpansions = 0);

// Plays swipes from the start; returns the number of distinct tiles painted (start included).
int PaintedBy(const FaceBoard& board, const std::vector<Swipe>& swipes);

}  // namespace levels
