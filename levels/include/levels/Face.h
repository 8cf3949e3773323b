#pragma once
// The four side faces and how they cut the flat grid of X + Z columns and 2Y rows:
// front x < X, y >= Y; right x >= X, y >= Y; back x < X, y < Y; left x >= X, y < Y.

#include <array>
#include <string_view>

#include "levels/Cell.h"

namespace levels {

// In the order the faces are shown; the names are the ones the game uses.
enum class Face : int { font = 0, right = 1, back = 2, left = 3 };

inline constexpr std::array<Face, 4> kFaces{Face::font, Face::right, Face::back, Face::left};

std::string_view FaceName(Face face);

// The block of the grid that belongs to one face.
struct FaceRect {
    int x0 = 0;
    int y0 = 0;
    int width = 0;
    int height = 0;

    bool Contains(Cell grid) const {
        return grid.x >= x0 && grid.x < x0 + width && grid.y >= y0 && grid.y < y0 + height;
    }
    Cell ToLocal(Cell grid) const { return {grid.x - x0, grid.y - y0}; }
    Cell ToGrid(Cell local) const { return {local.x + x0, local.y + y0}; }
};

FaceRect FaceRectOf(Face face, int setX, int setY, int setZ);

// The face of a grid cell (x, y) of a box setX wide and setY high (the cell is assumed to lie
// on the grid). T is int for cells; the game keeps cells as floats and compares in floats.
template <typename T>
constexpr Face FaceOfCell(T x, T y, T setX, T setY) {
    if (x < setX) return y >= setY ? Face::font : Face::back;
    return y >= setY ? Face::right : Face::left;
}

inline Face FaceOf(Cell grid, int setX, int setY) { return FaceOfCell(grid.x, grid.y, setX, setY); }

bool OnGrid(Cell grid, int setX, int setY, int setZ);

}  // namespace levels
