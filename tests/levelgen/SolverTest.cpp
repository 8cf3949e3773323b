// The face solver: hand-made faces with known answers, and random small faces checked against
// a plain breadth-first search over (position, painted set).

#include <cstdint>
#include <queue>
#include <unordered_map>

#include <gtest/gtest.h>

#include "levels/FaceBoard.h"
#include "levels/Random.h"
#include "levels/Solver.h"

namespace {

using namespace levels;

struct FaceCase {
    const char* name;
    std::vector<const char*> rows;  // top row first; '#' blocked, 'S' start
    int leastSwipes;                // -1: cannot be painted completely
};

class HandMadeFaces : public testing::TestWithParam<FaceCase> {};

TEST_P(HandMadeFaces, SolvabilityAndLeastSwipes) {
    const FaceCase& c = GetParam();
    const FaceBoard board = FaceBoard::FromRows(c.rows);
    EXPECT_EQ(IsSolvable(board), c.leastSwipes >= 0);
    const SwipeSearch search = LeastSwipes(board);
    if (c.leastSwipes < 0) {
        EXPECT_EQ(search.status, SwipeSearch::Status::unsolvable);
        return;
    }
    ASSERT_EQ(search.status, SwipeSearch::Status::solved);
    EXPECT_EQ(static_cast<int>(search.swipes.size()), c.leastSwipes);
    EXPECT_EQ(PaintedBy(board, search.swipes), board.FreeCount());
}

// Least swipes worked out by hand: a lower bound from tiles that no single slide paints
// together, and a sequence that reaches it.
INSTANTIATE_TEST_SUITE_P(
    Faces, HandMadeFaces,
    testing::Values(FaceCase{"OnlyTheStartTile", {"S"}, 0}, FaceCase{"OneSlideAlongARow", {"S.."}, 1},
                    // The start in the middle of a row is never a stop again: left, then right.
                    FaceCase{"OneWayStart", {".S."}, 2},
                    // Every slide paints at most one new tile of the three.
                    FaceCase{"OpenTwoByTwo", {"..", "S."}, 3},
                    // Around a blocked centre, each slide paints at most two new tiles of seven.
                    FaceCase{"RingAroundObstacle", {"...", ".#.", "S.."}, 4},
                    // Up, left, right, down, left; four cannot also reach (2,0) and (2,2).
                    FaceCase{"CornerPocket", {"...", "#..", ".S."}, 5},
                    // The centre is entered only by a slide along the middle column, which never stops.
                    FaceCase{"OpenThreeByThreeFromCorner", {"...", "...", "S.."}, -1},
                    // An obstacle cuts the row: the far tile is never reached.
                    FaceCase{"TileBehindObstacle", {"S#."}, -1},
                    // One-way stops: the top row's middle is a stop only when reached from the start, and
                    // the top corners and the bottom corners are traps that cannot reach each other, so
                    // painting one row loses the other.
                    FaceCase{"OneWayTraps", {"...", "#.#", ".S."}, -1}),
    [](const testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

// Exact least swipes by breadth-first search over (position, painted mask), from the slider on
// `start` with the tiles of `paintedMask` done; -1 if unsolvable.
int BruteForceLeastSwipes(const FaceBoard& board, int start, std::uint32_t paintedMask) {
    const int cells = board.CellCount();
    std::uint32_t all = 0;
    for (int i = 0; i < cells; ++i)
        if (!board.Blocked(board.CellAt(i))) all |= 1u << i;
    paintedMask |= 1u << start;
    const std::uint64_t first = (std::uint64_t(paintedMask) << 8) | static_cast<std::uint64_t>(start);
    if (paintedMask == all) return 0;
    std::unordered_map<std::uint64_t, int> depth{{first, 0}};
    std::queue<std::uint64_t> queue;
    queue.push(first);
    std::vector<Cell> entered;
    while (!queue.empty()) {
        const std::uint64_t state = queue.front();
        queue.pop();
        const int at = static_cast<int>(state & 0xFF);
        const auto painted = static_cast<std::uint32_t>(state >> 8);
        for (Swipe s : kSwipes) {
            entered.clear();
            const Cell to = board.Slide(board.CellAt(at), s, &entered);
            std::uint32_t next = painted;
            for (Cell c : entered) next |= 1u << board.Index(c);
            if (next == all) return depth[state] + 1;
            const std::uint64_t key = (std::uint64_t(next) << 8) | static_cast<std::uint64_t>(board.Index(to));
            if (depth.emplace(key, depth[state] + 1).second) queue.push(key);
        }
    }
    return -1;
}

TEST(RandomFaces, AgreeWithBruteForce) {
    Random rng(12345);
    int solvable = 0, unsolvable = 0;
    for (int round = 0; round < 3000; ++round) {
        const int width = rng.Between(1, 5), height = rng.Between(1, 4);
        FaceBoard board(width, height);
        const int blockPercent = rng.Between(0, 40);
        std::vector<Cell> freeCells;
        for (int i = 0; i < board.CellCount(); ++i) {
            const Cell c = board.CellAt(i);
            if (rng.Between(0, 99) < blockPercent)
                board.SetBlocked(c, true);
            else
                freeCells.push_back(c);
        }
        if (freeCells.empty()) continue;
        board.SetStart(freeCells[rng.Below(freeCells.size())]);
        const int expected = BruteForceLeastSwipes(board, board.Index(*board.Start()), 0);
        (expected >= 0 ? solvable : unsolvable)++;
        ASSERT_EQ(IsSolvable(board), expected >= 0) << "round " << round;
        const SwipeSearch search = LeastSwipes(board);
        if (expected < 0) {
            ASSERT_EQ(search.status, SwipeSearch::Status::unsolvable) << "round " << round;
            continue;
        }
        ASSERT_EQ(search.status, SwipeSearch::Status::solved) << "round " << round;
        ASSERT_EQ(static_cast<int>(search.swipes.size()), expected) << "round " << round;
        ASSERT_EQ(PaintedBy(board, search.swipes), board.FreeCount()) << "round " << round;

        // Part way through a play: after some random swipes, finishing from where the slider
        // stands with what it painted.
        Cell at = *board.Start();
        std::vector<Cell> painted{at};
        std::uint32_t mask = 1u << board.Index(at);
        for (int k = rng.Between(1, 3); k > 0; --k) {
            std::vector<Cell> entered;
            at = board.Slide(at, kSwipes[rng.Below(4)], &entered);
            for (Cell c : entered) painted.push_back(c), mask |= 1u << board.Index(c);
        }
        const int rest = BruteForceLeastSwipes(board, board.Index(at), mask);
        const SwipeSearch finish = LeastSwipesFrom(board, at, painted);
        ASSERT_EQ(finish.status == SwipeSearch::Status::solved, rest >= 0) << "round " << round;
        if (rest >= 0) {
            ASSERT_EQ(static_cast<int>(finish.swipes.size()), rest) << "round " << round;
        }
    }
    // Both kinds must have been exercised for the comparison to mean anything.
    EXPECT_GT(solvable, 300);
    EXPECT_GT(unsolvable, 300);
}

TEST(LeastSwipes, LimitsStopTheSearch) {
    const FaceBoard board = FaceBoard::FromRows({"...", "#..", ".S."});  // needs 5
    EXPECT_EQ(LeastSwipes(board, 0, 4).status, SwipeSearch::Status::longerThanLimit);
    EXPECT_EQ(LeastSwipes(board, 0, 5).status, SwipeSearch::Status::solved);
    EXPECT_EQ(LeastSwipes(board, 1).status, SwipeSearch::Status::budgetExceeded);
}

TEST(LeastSwipes, SwipeNamesFollowTheFace) {
    // Right is grid +x and up is grid +y: an L from the bottom left corner.
    const FaceBoard board = FaceBoard::FromRows({"#.", "#.", "S."});
    const SwipeSearch search = LeastSwipes(board);
    ASSERT_EQ(search.status, SwipeSearch::Status::solved);
    ASSERT_EQ(search.swipes.size(), 2u);
    EXPECT_EQ(SwipeName(search.swipes[0]), "right");
    EXPECT_EQ(SwipeName(search.swipes[1]), "up");
}

TEST(Solver, RefusesFacesItCannotJudge) {
    FaceBoard noStart = FaceBoard::FromRows({"..."});
    EXPECT_THROW(IsSolvable(noStart), std::invalid_argument);
    FaceBoard startOnObstacle = FaceBoard::FromRows({"S.."});
    startOnObstacle.SetBlocked({0, 0}, true);
    EXPECT_THROW(LeastSwipes(startOnObstacle), std::invalid_argument);
    FaceBoard huge(65, 64);
    huge.SetStart(Cell{0, 0});
    EXPECT_THROW(IsSolvable(huge), std::length_error);
}

TEST(Solver, LargeFaceWithCorridors) {
    // 20 x 13 = 260 tiles (more than four 64-bit words): seven open rows joined by one-tile
    // gaps at alternate ends, a serpentine painted in 13 slides, one per row and one per gap.
    std::vector<std::string> rows;
    for (int r = 0; r < 13; ++r) {
        std::string row(20, r % 2 == 0 ? '.' : '#');
        if (r % 2 == 1) row[r % 4 == 1 ? 0 : 19] = '.';
        rows.push_back(row);
    }
    rows.back()[0] = 'S';
    std::vector<const char*> ptrs;
    for (const std::string& r : rows) ptrs.push_back(r.c_str());
    const FaceBoard board = FaceBoard::FromRows(ptrs);
    EXPECT_TRUE(IsSolvable(board));
    const SwipeSearch search = LeastSwipes(board);
    ASSERT_EQ(search.status, SwipeSearch::Status::solved);
    EXPECT_EQ(search.swipes.size(), 13u);
    EXPECT_EQ(PaintedBy(board, search.swipes), board.FreeCount());
}

}  // namespace
