// Faces, swipes, footprints, catalogue look-ups and the face board.

#include <stdexcept>
#include <string>

#include "levels/Catalogue.h"
#include "levels/Face.h"
#include "levels/FaceBoard.h"
#include "levels/Footprint.h"
#include "levels/Swipe.h"

namespace levels {

std::string_view FaceName(Face face) {
    switch (face) {
        case Face::font:
            return "font";
        case Face::right:
            return "right";
        case Face::back:
            return "back";
        case Face::left:
            return "left";
    }
    return "?";
}

// Grid y grows upwards, so the front and right faces take the upper setY rows. For a 3 x 4 x 5 box
// the right face is {3, 4, 5, 4}: columns 3 to 7, rows 4 to 7.
FaceRect FaceRectOf(Face face, int setX, int setY, int setZ) {
    switch (face) {
        case Face::font:
            return {0, setY, setX, setY};
        case Face::right:
            return {setX, setY, setZ, setY};
        case Face::back:
            return {0, 0, setX, setY};
        case Face::left:
            return {setX, 0, setZ, setY};
    }
    return {};
}

bool OnGrid(Cell grid, int setX, int setY, int setZ) {
    return grid.x >= 0 && grid.y >= 0 && grid.x < setX + setZ && grid.y < 2 * setY;
}

std::string_view SwipeName(Swipe swipe) {
    switch (swipe) {
        case Swipe::up:
            return "up";
        case Swipe::down:
            return "down";
        case Swipe::left:
            return "left";
        case Swipe::right:
            return "right";
    }
    return "?";
}

// The match is exact and case-sensitive; any other text gives nullopt.
std::optional<Swipe> SwipeFromName(std::string_view name) {
    for (Swipe s : kSwipes)
        if (SwipeName(s) == name) return s;
    return std::nullopt;
}

Cell SwipeStep(Swipe swipe) {
    switch (swipe) {
        case Swipe::up:
            return {0, 1};
        case Swipe::down:
            return {0, -1};
        case Swipe::left:
            return {-1, 0};
        case Swipe::right:
            return {1, 0};
    }
    return {};
}

// Offsets are relative to the anchor, and negative y is down. A "6" anchored at (2, 5) covers
// columns 2 and 3 of rows 5, 4 and 3.
std::vector<Cell> FootprintOffsets(std::string_view occupy) {
    if (occupy == "2-h") return {{-1, 0}};
    if (occupy == "2") return {{0, -1}};
    if (occupy == "6") return {{1, 0}, {0, -1}, {1, -1}, {0, -2}, {1, -2}};
    if (occupy == "8") return {{1, 0}, {0, -1}, {1, -1}, {0, -2}, {1, -2}, {0, -3}, {1, -3}};
    return {};
}

std::vector<int> ExpandFootprints(Level& level, const Catalogue& catalogue) {
    std::vector<int> missing;
    for (LevelItem& item : level.arrToolData) {
        // Cleared before the look-up, so a repeated call doesn't pile up offsets and an item
        // without a row ends with an empty list.
        item.arrExtraP.clear();
        const ToolRow* row = catalogue.Find(item.id);
        if (!row) {
            missing.push_back(item.id);
            continue;
        }
        for (Cell off : FootprintOffsets(row->occupy))
            item.arrExtraP.push_back({static_cast<float>(off.x), static_cast<float>(off.y)});
    }
    return missing;
}

const ToolRow* Catalogue::Find(int id) const {
    // The result points into the map, so it is valid only while that row stays in the catalogue.
    auto it = toolData.find(std::to_string(id));
    return it == toolData.end() ? nullptr : &it->second;
}

FaceBoard::FaceBoard(int width, int height)
    : m_width(width),
      m_height(height),
      m_blocked(static_cast<std::size_t>(width > 0 && height > 0 ? width * height : 0), 0) {
    // The member initialisers run before this check, so they size the vector to 0 for a bad width
    // or height instead of converting a negative product to a huge size_t.
    if (width <= 0 || height <= 0) throw std::invalid_argument("a face needs a positive size");
}

FaceBoard FaceBoard::FromRows(const std::vector<const char*>& rowsTopFirst) {
    const int height = static_cast<int>(rowsTopFirst.size());
    // An empty list gives width 0, which the constructor below rejects by throwing.
    const int width = height > 0 ? static_cast<int>(std::string_view(rowsTopFirst[0]).size()) : 0;
    FaceBoard board(width, height);
    for (int r = 0; r < height; ++r) {
        const std::string_view row = rowsTopFirst[static_cast<std::size_t>(r)];
        if (static_cast<int>(row.size()) != width) throw std::invalid_argument("ragged rows");
        // Rows come top first while y grows upwards: of 3 rows, r = 0 becomes y = 2.
        const int y = height - 1 - r;
        for (int x = 0; x < width; ++x) {
            const char ch = row[static_cast<std::size_t>(x)];
            if (ch == '#')
                board.SetBlocked({x, y}, true);
            else if (ch == 'S')
                board.SetStart(Cell{x, y});
            else if (ch != '.')
                throw std::invalid_argument("unknown board character");
        }
    }
    return board;
}

int FaceBoard::FreeCount() const {
    int n = 0;
    for (std::uint8_t b : m_blocked) n += b == 0;
    return n;
}

// Steps one cell at a time until the next is blocked or off the board. On the row "S..#." a right
// swipe from x = 0 stops at x = 2 and appends x = 1 and 2; `from` itself is not appended, and
// earlier contents of `entered` are kept.
Cell FaceBoard::Slide(Cell from, Swipe swipe, std::vector<Cell>* entered) const {
    const Cell step = SwipeStep(swipe);
    Cell at = from;
    for (;;) {
        const Cell next{at.x + step.x, at.y + step.y};
        if (!Free(next)) return at;
        at = next;
        if (entered) entered->push_back(at);
    }
}

}  // namespace levels
