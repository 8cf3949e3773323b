// The pack generator. Each face is drawn at random (obstacles from the catalogue, then a few
// slider starts) and kept when the solver proves it solvable and its least number of swipes
// falls in the range the curve asks for; otherwise the closest face of the attempts is kept.
// All randomness comes from one splitmix64 stream per level, so a seed fixes every byte.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "levels/Face.h"
#include "levels/FaceBoard.h"
#include "levels/Footprint.h"
#include "levels/Generator.h"
#include "levels/Random.h"
#include "levels/Solver.h"

namespace levels {
namespace {

constexpr int kAttempts = 24;                  // random faces drawn before the closest one is taken
constexpr int kStartsPerAttempt = 4;           // solvable slider starts searched on each of them
constexpr int kStartsProbed = 10;              // starts proved or refuted on each of them
constexpr std::uint64_t kSearchBudget = 2000;  // A* expansions before a start is dropped
constexpr int kMaxAttempts = 4000;             // no solvable face after this many: give up loudly
constexpr int kOverSlack = 4;                  // above the range by more than this counts as far above
constexpr int kFarAbove = 1000;                // the distance given to faces far above the range

int ISqrt(int v) {
    int r = 0;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

// The later faces without a slider, by level index.
int FaceWithoutSliderAt(int index) {
    switch (index) {
        case 57:
            return 1;
        case 181:
            return 2;
        case 299:
            return 3;
        default:
            return -1;
    }
}

struct Piece {
    int id = 0;
    std::vector<Cell> offsets;
};

// Obstacle rows grouped by footprint shape, and the weight of each group.
struct Palette {
    std::vector<Piece> singles, wide, tall, six, eight;

    explicit Palette(const Catalogue& catalogue) {
        for (const auto& [key, row] : catalogue.toolData) {
            if (row.id == kSliderId) continue;
            Piece piece{row.id, FootprintOffsets(row.occupy)};
            if (row.occupy == "2-h")
                wide.push_back(piece);
            else if (row.occupy == "2")
                tall.push_back(piece);
            else if (row.occupy == "6")
                six.push_back(piece);
            else if (row.occupy == "8")
                eight.push_back(piece);
            else
                singles.push_back(piece);
        }
        // The catalogue map is ordered by key text; order by id so the draw does not depend on it.
        for (auto* group : {&singles, &wide, &tall, &six, &eight})
            std::sort(group->begin(), group->end(), [](const Piece& a, const Piece& b) { return a.id < b.id; });
        if (singles.empty() && wide.empty() && tall.empty() && six.empty() && eight.empty())
            throw std::runtime_error("the catalogue has no obstacle rows");
    }

    const Piece& Draw(Random& rng) const {
        // Weights: single 40, 2-h 18, 2 18, 6 12, 8 12 (empty groups are skipped).
        struct Group {
            const std::vector<Piece>* pieces;
            int weight;
        };
        const Group groups[] = {{&singles, 40}, {&wide, 18}, {&tall, 18}, {&six, 12}, {&eight, 12}};
        int total = 0;
        for (const Group& g : groups)
            if (!g.pieces->empty()) total += g.weight;
        int r = rng.Between(0, total - 1);
        for (const Group& g : groups) {
            if (g.pieces->empty()) continue;
            if (r < g.weight) return (*g.pieces)[rng.Below(g.pieces->size())];
            r -= g.weight;
        }
        return singles.front();
    }
};

struct PlacedItem {
    int id = 0;
    Cell anchor;  // local to the face
};

struct FaceDraft {
    FaceBoard board;
    std::vector<PlacedItem> obstacles;
    int swipes = -1;
};

// Places obstacles until about `cells` tiles are covered (at least one item).
void PlaceObstacles(FaceDraft& draft, const Palette& palette, int cells, Random& rng) {
    FaceBoard& board = draft.board;
    int covered = 0;
    for (int tries = 0; tries < 60 && (covered < cells || draft.obstacles.empty()); ++tries) {
        const Piece& piece = palette.Draw(rng);
        const Cell anchor{rng.Between(0, board.Width() - 1), rng.Between(0, board.Height() - 1)};
        std::vector<Cell> footprint{anchor};
        for (Cell off : piece.offsets) footprint.push_back({anchor.x + off.x, anchor.y + off.y});
        if (!std::all_of(footprint.begin(), footprint.end(), [&](Cell c) { return board.Free(c); })) continue;
        for (Cell c : footprint) board.SetBlocked(c, true);
        draft.obstacles.push_back({piece.id, anchor});
        covered += static_cast<int>(footprint.size());
    }
}

// Free tiles that form one 4-connected region (needed to paint them all from one start).
bool FreeConnected(const FaceBoard& board, std::vector<Cell>& freeCells) {
    freeCells.clear();
    for (int i = 0; i < board.CellCount(); ++i)
        if (!board.Blocked(board.CellAt(i))) freeCells.push_back(board.CellAt(i));
    if (freeCells.empty()) return false;
    std::vector<char> seen(static_cast<std::size_t>(board.CellCount()), 0);
    std::vector<Cell> queue{freeCells.front()};
    seen[static_cast<std::size_t>(board.Index(freeCells.front()))] = 1;
    for (std::size_t q = 0; q < queue.size(); ++q)
        for (Swipe s : kSwipes) {
            const Cell n{queue[q].x + SwipeStep(s).x, queue[q].y + SwipeStep(s).y};
            if (!board.Free(n) || seen[static_cast<std::size_t>(board.Index(n))]) continue;
            seen[static_cast<std::size_t>(board.Index(n))] = 1;
            queue.push_back(n);
        }
    return queue.size() == freeCells.size();
}

int Distance(int swipes, int lo, int hi) {
    if (swipes < lo) return lo - swipes;
    if (swipes > hi) return swipes - hi;
    return 0;
}

FaceDraft MakeFace(int width, int height, const LevelPlan& plan, bool withSlider, const Palette& palette, Random& rng) {
    const int area = width * height;
    if (!withSlider) {
        FaceDraft draft{FaceBoard(width, height), {}, -1};
        PlaceObstacles(draft, palette, std::max(1, area * plan.obstaclePermille / 1000), rng);
        return draft;
    }
    std::optional<FaceDraft> best;
    int bestDistance = 0;
    std::vector<Cell> freeCells;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        // A face whose count is known is preferred; a face only known to be far too hard (or
        // too slow to count) is taken after twice the attempts, and left uncounted.
        if (attempt >= kAttempts && best && (best->swipes >= 0 || attempt >= 2 * kAttempts)) break;
        FaceDraft draft{FaceBoard(width, height), {}, -1};
        // Each attempt draws its own density, from half to twice the planned share.
        const int permille = plan.obstaclePermille * rng.Between(50, 200) / 100;
        PlaceObstacles(draft, palette, area * permille / 1000, rng);
        if (!FreeConnected(draft.board, freeCells) || freeCells.size() < 2) continue;
        for (std::size_t i = freeCells.size() - 1; i > 0; --i) std::swap(freeCells[i], freeCells[rng.Below(i + 1)]);
        int tried = 0, probed = 0;
        for (Cell start : freeCells) {
            if (tried == kStartsPerAttempt || probed++ == kStartsProbed) break;
            draft.board.SetStart(start);
            if (!IsSolvable(draft.board)) continue;
            ++tried;
            // Faces far above the range are only told apart from the rest, not counted.
            const SwipeSearch search = LeastSwipes(draft.board, kSearchBudget, plan.maxSwipes + kOverSlack);
            int swipes = -1, distance = kFarAbove;
            if (search.status == SwipeSearch::Status::solved) {
                swipes = static_cast<int>(search.swipes.size());
                distance = Distance(swipes, plan.minSwipes, plan.maxSwipes);
            } else if (search.status == SwipeSearch::Status::budgetExceeded) {
                distance = kFarAbove + 1;  // not even bounded: the last resort
            }
            if (!best || distance < bestDistance) {
                draft.swipes = swipes;
                best = draft;
                bestDistance = distance;
            }
            if (distance == 0) return *best;
        }
    }
    if (!best) throw std::runtime_error("no solvable face found");
    if (best->swipes < 0) best->swipes = kNotCounted;
    return *best;
}

}  // namespace

LevelPlan PlanFor(int index) {
    LevelPlan plan;
    const int progress = std::clamp(index, 0, kPackSize - 1) * 1000 / (kPackSize - 1);
    plan.breather = index % 10 == 9;
    const int effort = plan.breather ? progress * 45 / 100 : progress;
    // Sizes grow fast at first and slower later; swipes and obstacles grow evenly.
    const int sizeEffort = (effort + ISqrt(effort * 1000)) / 2;
    plan.maxWidth = 3 + (7 * sizeEffort + 500) / 1000;
    plan.maxHeight = 3 + (6 * sizeEffort + 500) / 1000;
    plan.minSwipes = 1 + 14 * effort / 1000;
    plan.maxSwipes = 3 + 30 * effort / 1000;
    plan.obstaclePermille = 80 + 130 * effort / 1000;
    plan.faceWithoutSlider = FaceWithoutSliderAt(index);
    return plan;
}

GeneratedLevel GenerateLevel(std::uint64_t seed, int index, const Catalogue& catalogue) {
    const Palette palette(catalogue);
    Random rng(seed ^ (0xD1B54A32D192ED03ull * (static_cast<std::uint64_t>(index) + 1)));
    const LevelPlan plan = PlanFor(index);
    GeneratedLevel out;
    Level& level = out.level;
    level.setX = rng.Between(std::max(3, plan.maxWidth - 2), plan.maxWidth);
    level.setZ = rng.Between(std::max(3, plan.maxWidth - 2), plan.maxWidth);
    level.setY = rng.Between(std::max(3, plan.maxHeight - 2), plan.maxHeight);
    for (Face face : kFaces) {
        const auto f = static_cast<int>(face);
        const FaceRect rect = FaceRectOf(face, level.setX, level.setY, level.setZ);
        const bool withSlider = plan.faceWithoutSlider != f;
        const FaceDraft draft = MakeFace(rect.width, rect.height, plan, withSlider, palette, rng);
        out.leastSwipes[static_cast<std::size_t>(f)] = draft.swipes;
        if (draft.board.Start()) {
            const Cell g = rect.ToGrid(*draft.board.Start());
            level.arrToolData.push_back({kSliderId, g.x, g.y, {}});
        }
        for (const PlacedItem& item : draft.obstacles) {
            const Cell g = rect.ToGrid(item.anchor);
            level.arrToolData.push_back({item.id, g.x, g.y, {}});
        }
    }
    ExpandFootprints(level, catalogue);
    return out;
}

std::vector<GeneratedLevel> GeneratePack(std::uint64_t seed, const Catalogue& catalogue, int count) {
    std::vector<GeneratedLevel> pack;
    pack.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) pack.push_back(GenerateLevel(seed, i, catalogue));
    return pack;
}

}  // namespace levels
