#pragma once
// An integer cell, either on the level's flat grid or local to one face.

namespace levels {

struct Cell {
    int x = 0;
    int y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace levels
