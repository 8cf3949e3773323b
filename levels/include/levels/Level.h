#pragma once
// One level file: the box size and the items placed on its flat grid.

#include <vector>

#include <nlohmann/json.hpp>

namespace levels {

// A footprint offset as the level file stores it (floats, like the game's 2D vectors).
struct Offset {
    float x = 0;
    float y = 0;
};

// One item: id 1 is the slider start of its face, every other id an obstacle.
struct LevelItem {
    int id = 0;
    int x = 0;
    int y = 0;
    std::vector<Offset> arrExtraP;  // refilled from the catalogue when a level is loaded
};

// The box is setX wide (front, back), setY high and setZ deep (right, left).
struct Level {
    int setX = 0;
    int setY = 0;
    int setZ = 0;
    std::vector<LevelItem> arrToolData;
};

inline constexpr int kSliderId = 1;

// Reading from a document by the engine's one rule (engine/JsonRead.h): a missing or null
// member keeps its default, a member of the wrong type throws nlohmann's type_error.
// ParseLevel (LevelFile.h) checks the shape first and says which member is wrong.
void from_json(const nlohmann::json& j, Offset& offset);
void from_json(const nlohmann::json& j, LevelItem& item);
void from_json(const nlohmann::json& j, Level& level);

}  // namespace levels
