#pragma once
// One face seen on its own: a width x height board of tiles, some under obstacles, and the
// slider's start when the face has one. Coordinates are local to the face: x grows to the
// right and y upwards as the player sees the face.

#include <cstdint>
#include <optional>
#include <vector>

#include "levels/Cell.h"
#include "levels/Swipe.h"

namespace levels {

class FaceBoard {
public:
    FaceBoard() = default;
    FaceBoard(int width, int height);

    // Builds a board from rows written top row first: '.' free, '#' blocked, 'S' the start.
    static FaceBoard FromRows(const std::vector<const char*>& rowsTopFirst);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int CellCount() const { return m_width * m_height; }
    bool Inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < m_width && c.y < m_height; }
    int Index(Cell c) const { return c.y * m_width + c.x; }
    Cell CellAt(int index) const { return {index % m_width, index / m_width}; }

    bool Blocked(Cell c) const { return m_blocked[static_cast<std::size_t>(Index(c))] != 0; }
    void SetBlocked(Cell c, bool blocked) { m_blocked[static_cast<std::size_t>(Index(c))] = blocked; }
    // A tile the slider may enter: on the board and not under an obstacle.
    bool Free(Cell c) const { return Inside(c) && !Blocked(c); }
    // The painting target: tiles not under an obstacle (the start tile included).
    int FreeCount() const;

    const std::optional<Cell>& Start() const { return m_start; }
    void SetStart(std::optional<Cell> start) { m_start = start; }

    // Where one swipe from `from` stops; every cell entered is appended to `entered` when given.
    // A swipe into a blocked cell or the border returns `from` unchanged.
    Cell Slide(Cell from, Swipe swipe, std::vector<Cell>* entered = nullptr) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_blocked;
    std::optional<Cell> m_start;
};

}  // namespace levels
