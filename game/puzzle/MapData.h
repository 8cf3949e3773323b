#pragma once
// Level data: the faces of the box, one level file (MapData with its items MapDataOne), the
// tool catalogue (ConfigData of toolData rows) and the painting target of one face
// (MianData).
//
// All positions are cells of one flat grid (X + Z) columns wide and 2Y rows high, with
// X, Y, Z = setX, setY, setZ. The grid is cut into four blocks, one per face:
//   font:  x <  X, y >= Y      right: x >= X, y >= Y
//   back:  x <  X, y <  Y      left:  x >= X, y <  Y
// Within every face, as the player sees it, x grows to the right and y upwards.
//
// The records are filled from the level library (levels/), which the level tools validate the
// pack with: the game reads, expands and cuts into faces exactly what the validator checks.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "levels/Catalogue.h"
#include "levels/Face.h"
#include "levels/Level.h"

// The four side faces, shown in this order during a level.
enum class dirEunm : int { font = 0, right = 1, back = 2, left = 3 };
static_assert(static_cast<int>(levels::Face::font) == static_cast<int>(dirEunm::font) &&
              static_cast<int>(levels::Face::right) == static_cast<int>(dirEunm::right) &&
              static_cast<int>(levels::Face::back) == static_cast<int>(dirEunm::back) &&
              static_cast<int>(levels::Face::left) == static_cast<int>(dirEunm::left));

// One item of a level: an obstacle, or the slider start (id 1).
struct MapDataOne {
    int id = 0;
    // The other cells the item covers, as offsets from (x, y); replaced from the catalogue's
    // footprint when the level is loaded, whatever the file holds.
    std::vector<glm::vec2> arrExtraP;
    int x = 0;  // anchor cell
    int y = 0;
};

// One level file.
struct MapData {
    int setX = 0;  // width of the front and back faces
    int setY = 0;  // height of every face
    int setZ = 0;  // width of the right and left faces
    std::vector<MapDataOne> arrToolData;
};

// One catalogue row.
// One catalogue row: id, name, model, img (template "MapPrefab/prefab/" + img, texture
// "Prefab/MapPrefab/texture/" + img), zIndex, hasDirection, occupy (the footprint code) and
// hasCount, exactly as the level library reads it; the game reads only id, img and occupy.
using toolData = levels::ToolRow;

// The tool catalogue ("myJson.json").
struct ConfigData {
    ConfigData();
    std::map<int, ::toolData> toolData;  // rows by id (JSON member names are the ids as text)
    std::vector<int> toolDataKeyList;    // 1 to 17 by default; not read by the game
};

// The painting target of one face.
struct MianData {
    int needPaintCount = 0;             // tiles of the face that must be painted
    std::optional<glm::vec2> huaKuaiP;  // grid cell of the slider start; absent: no slider
};

// Which face a grid cell (x, y) belongs to, for a level of width X and height Y: the level
// library's rule, compared in floats.
inline dirEunm FaceOfCell(float x, float y, float X, float Y) {
    return static_cast<dirEunm>(levels::FaceOfCell(x, y, X, Y));
}

// The game's records of what the level library read.
MapData ToMapData(const levels::Level& level);
ConfigData ToConfigData(const levels::Catalogue& catalogue);
// The level library's catalogue of the game's rows, for checking a level against them.
levels::Catalogue ToCatalogue(const ConfigData& config);

// A level document read by the level library (levels::ReadLevel): a missing or null member
// keeps its default; a document of the wrong shape or types raises nlohmann::json::type_error.
void from_json(const nlohmann::json& j, MapData& d);
