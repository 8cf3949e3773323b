#pragma once
// HouseOne55: the box. It builds the floor tiles of the four faces from the level size,
// places the obstacles and the slider from the level's items, keeps the tiles by grid cell
// and returns every piece to the object pools when the box is torn down. Tiles stand with
// their pivots on the box's outline, turned outward, rows from height 0.5 to Y - 0.5.

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "puzzle/MapData.h"

class PlanOne55;
class ToolOne55;

class HouseOne55 : public engine::Behaviour {
public:
    std::map<int, std::map<int, PlanOne55*>> dicPlan;    // tiles by grid column x, then row y
    std::map<int, std::vector<ToolOne55*>> dicMianTool;  // obstacles by face value

    // Pool names of the box pieces (templates under "Prefab/MapPrefab/prefab/").
    static constexpr const char* kPlan = "MapPrefab/prefab/plan";
    static constexpr const char* kRoof = "MapPrefab/prefab/wuDing";
    static constexpr const char* kGround = "MapPrefab/prefab/di";
    static constexpr const char* kSlider = "MapPrefab/prefab/huaKuai";

    // Builds every tile, the roof and the ground slab for size (X, Y, Z). The old tiles
    // must have been returned with recycleAll.
    void creatorMapBg(const glm::vec3& size);
    // Places the obstacles of the level (the slider items are skipped).
    void creatorMap(const MapData& mapData);
    // Places the slider of the face being shown, if that face has one.
    void creatorHuaKuai();
    // Every obstacle takes its shown or hidden look over `time` seconds (0: at once).
    void refreshMian(float time);
    // Returns every piece of the box to its pool.
    void recycleAll();
    // Whether a tile exists at grid cell (x, y).
    bool checkDicPlan(int x, int y) const;
    // The tile at (x, y), or nullptr.
    PlanOne55* planAt(int x, int y) const;

    // Local position of the tile at grid cell (x, y) for level size (X, Y, Z).
    static glm::vec3 PlanLocalPosition(int x, int y, const glm::vec3& size);
};
