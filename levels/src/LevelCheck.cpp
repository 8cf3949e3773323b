// The structural content rules of a level and the solvability of its faces.

#include <stdexcept>
#include <string>

#include "levels/Footprint.h"
#include "levels/LevelCheck.h"
#include "levels/Solver.h"

namespace levels {
namespace {

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict on "(" + std::string.
std::string CellText(Cell c) {
    std::string text = "(";
    text += std::to_string(c.x);
    text += ", ";
    text += std::to_string(c.y);
    text += ")";
    return text;
}

// `row` may be null, as for an id the catalogue lacks; the name is then left out, giving for
// example "item 3 (id 12) at (4, 5)".
std::string ItemText(const Level& level, std::size_t index, const ToolRow* row) {
    const LevelItem& item = level.arrToolData[index];
    std::string text = "item " + std::to_string(index) + " (id " + std::to_string(item.id);
    if (row && !row->name.empty()) text += " \"" + row->name + "\"";
    return text + ") at " + CellText({item.x, item.y});
}

}  // namespace

// Problems marked packOnly do not count, so a level whose only problem is an empty face other than
// font is still playable.
bool LevelCheck::Playable() const { return FirstBlocking() == nullptr; }

// The pointer leads into `problems`, so it must not be kept across a call that appends to that
// vector, such as SolveFace.
const LevelProblem* LevelCheck::FirstBlocking() const {
    for (const LevelProblem& p : problems)
        if (!p.packOnly) return &p;
    return nullptr;
}

// Places the items first, then judges each face. A face gets a board only if nothing marked it
// broken; the search itself is left to SolveFace.
LevelCheck CheckLevel(const Level& level, const Catalogue& catalogue) {
    LevelCheck check;
    const int X = level.setX, Y = level.setY, Z = level.setZ;
    const std::string sizeText = std::to_string(X) + " x " + std::to_string(Y) + " x " + std::to_string(Z);
    if (X <= 0 || Y <= 0 || Z <= 0) {
        check.problems.push_back({std::nullopt, "box size " + sizeText + " is not positive"});
        return check;
    }
    // Before anything is sized by it.
    if (X > kMaxBoxSide || Y > kMaxBoxSide || Z > kMaxBoxSide) {
        check.problems.push_back({std::nullopt, "box size " + sizeText + " is larger than " +
                                                    std::to_string(kMaxBoxSide) + " cells a side"});
        return check;
    }
    // The faces share one flat grid. A 4 x 5 x 3 box gives 7 x 10, so 70 entries, each holding the
    // index of the item on that cell or -1.
    const int gridW = X + Z, gridH = 2 * Y;
    std::vector<int> owner(static_cast<std::size_t>(gridW) * static_cast<std::size_t>(gridH), -1);
    // There is no bounds check here, so a cell must have passed rect.Contains before it is looked
    // up.
    auto ownerAt = [&](Cell c) -> int& {
        return owner[static_cast<std::size_t>(c.y) * static_cast<std::size_t>(gridW) + static_cast<std::size_t>(c.x)];
    };
    std::array<bool, 4> broken{};
    std::array<int, 4> sliders{};
    std::array<std::optional<Cell>, 4> starts;
    // Held in face-local coordinates, unlike `starts`, which stays in grid coordinates until the
    // board is built.
    std::vector<std::vector<Cell>> obstacleCells(4);

    for (std::size_t i = 0; i < level.arrToolData.size(); ++i) {
        const LevelItem& item = level.arrToolData[i];
        const Cell anchor{item.x, item.y};
        // An anchor off the grid belongs to no face, so the problem names none and no face is
        // marked broken. This must precede FaceOf.
        if (!OnGrid(anchor, X, Y, Z)) {
            check.problems.push_back({std::nullopt, ItemText(level, i, catalogue.Find(item.id)) + " lies outside the " +
                                                        std::to_string(gridW) + " x " + std::to_string(gridH) +
                                                        " grid"});
            continue;
        }
        const Face face = FaceOf(anchor, X, Y);
        const auto f = static_cast<std::size_t>(face);
        // Counted before the id and footprint checks, so a face whose only item is faulty is not
        // reported as empty too.
        ++check.itemCount[f];
        const ToolRow* row = catalogue.Find(item.id);
        if (!row) {
            check.problems.push_back(
                {face, ItemText(level, i, row) + ": unknown id, the catalogue has no row " + std::to_string(item.id)});
            broken[f] = true;
            continue;
        }
        std::vector<Cell> cells{anchor};
        if (item.id == kSliderId) {
            ++sliders[f];
            starts[f] = anchor;
        } else {
            // The anchor is already in `cells`; an offset of (0, 0) would make the item overlap
            // itself below.
            for (Cell off : FootprintOffsets(row->occupy)) cells.push_back({anchor.x + off.x, anchor.y + off.y});
        }
        const FaceRect rect = FaceRectOf(face, X, Y, Z);
        bool inside = true;
        for (Cell c : cells) {
            if (rect.Contains(c)) continue;
            check.problems.push_back({face, ItemText(level, i, row) + ": footprint \"" + row->occupy + "\" reaches " +
                                                CellText(c) + ", outside the face"});
            inside = false;
            // One stray cell is enough: an item gets at most one footprint problem.
            break;
        }
        // Leaving before any cell is claimed keeps later items from being reported as overlapping
        // this one.
        if (!inside) {
            broken[f] = true;
            continue;
        }
        for (Cell c : cells) {
            int& o = ownerAt(c);
            // The first item keeps the cell, and each shared cell is a problem of its own: two
            // items sharing two cells give two.
            if (o >= 0) {
                const auto other = static_cast<std::size_t>(o);
                check.problems.push_back(
                    {face, ItemText(level, i, row) + " overlaps " +
                               ItemText(level, other, catalogue.Find(level.arrToolData[other].id)) + " at " +
                               CellText(c)});
                broken[f] = true;
            } else {
                o = static_cast<int>(i);
            }
        }
        // The slider's cell is claimed in `owner` but not blocked on the board, since the start
        // has to be a free tile.
        if (item.id != kSliderId)
            for (Cell c : cells) obstacleCells[f].push_back(rect.ToLocal(c));
    }

    for (Face face : kFaces) {
        const auto f = static_cast<std::size_t>(face);
        if (check.itemCount[f] == 0) {
            // The third value sets packOnly, so this alone does not make Playable false.
            check.problems.push_back({face, "holds no item", true});
            broken[f] = true;
        }
        if (sliders[f] > 1) {
            check.problems.push_back({face, "holds " + std::to_string(sliders[f]) + " slider items"});
            broken[f] = true;
        }
        if (face == Face::font && sliders[f] == 0) {
            check.problems.push_back({face, "has no slider start; the first face must have one"});
            broken[f] = true;
        }
        if (broken[f]) continue;
        const FaceRect rect = FaceRectOf(face, X, Y, Z);
        FaceBoard board(rect.width, rect.height);
        for (Cell c : obstacleCells[f]) board.SetBlocked(c, true);
        if (starts[f]) board.SetStart(rect.ToLocal(*starts[f]));
        check.boards[f] = std::move(board);
    }
    return check;
}

// The result says whether a search was attempted, not whether the face is solvable; that shows in
// `problems`. A second call would append the same problem again.
bool SolveFace(LevelCheck& check, Face face) {
    const auto& board = check.boards[static_cast<std::size_t>(face)];
    if (!board || !board->Start()) return false;
    try {
        if (!IsSolvable(*board))
            check.problems.push_back({face, "unsolvable: no sequence of swipes paints all " +
                                                std::to_string(board->FreeCount()) + " free tiles"});
    } catch (const std::exception& e) {
        // IsSolvable throws, for example, when the face has more cells than kMaxSolverCells; that
        // becomes a problem of this face, and the others can still be solved.
        check.problems.push_back({face, std::string("cannot be solved: ") + e.what()});
    }
    return true;
}

LevelCheck ValidateLevel(const Level& level, const Catalogue& catalogue) {
    LevelCheck check = CheckLevel(level, catalogue);
    // Must follow CheckLevel, which fills the boards. Faces without a board or a start are
    // skipped, so the results can be ignored.
    for (Face face : kFaces) SolveFace(check, face);
    return check;
}

}  // namespace levels
