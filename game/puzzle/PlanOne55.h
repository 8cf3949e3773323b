#pragma once
// PlanOne55: one floor tile of the box. It knows its face, whether an obstacle covers it
// (the slider may not enter it then) and whether it is painted; its first child is the
// visible square whose material takes the colour: white when free and unpainted, the level's
// wall colour when painted or under an obstacle.

#include <optional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "puzzle/MapData.h"

class PlanOne55 : public engine::Behaviour {
public:
    engine::Transform* renderNode = nullptr;  // the first child, whose material is coloured
    dirEunm dir = dirEunm::font;              // the tile's face
    std::optional<int> addId;                 // catalogue id of the covering obstacle
    bool canMove = true;                      // the slider may enter the tile
    bool hasBePaint = false;                  // the tile is painted

    // Resets the tile for face `dir`: free, turned outward for that face, unpainted.
    void init(dirEunm dir);
    // Marks the tile as covered by obstacle `addId` (wall colour, closed to the slider).
    void addCubChild(int addId);
    // Paints (true) or clears (false) the tile. A new painting is reported to the level
    // controller before the tile's state changes. Returns whether a new tile was painted;
    // a tile under an obstacle, or one already painted, is left alone and gives false.
    bool changeColor(bool isPaint);
    // Shows the tile as painted without reporting it (faces already done in a resumed level).
    void ChangeHasPaiontColor();

private:
    void SetColor(bool wall);
};
