#pragma once
// HuaKuai55: the slider block the player steers. A move (one swipe) slides it cell by cell
// across the face it belongs to until the next cell is not a free tile of that face, each
// step a 0.02 s tween; every tile it enters is painted through the tile, which reports to
// the level controller. It removes itself when its face is no longer shown.

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "puzzle/MapData.h"

class MapManage55;
class PlanOne55;

class HuaKuai55 : public engine::Behaviour {
public:
    static constexpr float kStepTime = 0.02f;  // one cell
    static constexpr float kGrowTime = 0.4f;   // the growth of a new slider
    static constexpr float kDieTime = 0.8f;    // the shrink before it goes back to its pool
    static constexpr int kSkipAfter = 5;       // moves painting nothing before the skip offer

    glm::vec2 P{0.0f};                        // grid cell
    MapManage55* mapManage = nullptr;         // the box rotation, holder of the box
    dirEunm dir = dirEunm::font;              // the slider's face
    bool isMove = false;                      // a step is in progress
    glm::vec3 initScale{1.0f};                // local scale at the first Init
    bool hasInit = false;                     // the first-time part of Init has run
    engine::Transform* tuoWeiNode = nullptr;  // second child: the trail
    engine::Transform* cubContent = nullptr;  // first child: the body
    int noPaint = 0;                          // consecutive moves that painted no new tile
    bool isPaint = false;                     // the present move painted a new tile
    bool hasMove = false;                     // the present move made a step

    // Sets the slider up on cell p of face dir, standing on tile creatorPlan; it grows in
    // 0.4 s and then paints its start tile.
    void Init(const glm::vec2& p, dirEunm dir, PlanOne55* creatorPlan);
    // One step in direction d ((+-1, 0) or (0, +-1)); isStart for the step of a swipe.
    void HuaKuaiMove(const glm::vec2& d, bool isStart);
    // The squash at the start of a move.
    void MoveStartScale(const glm::vec2& d);
    // The bounce back when a move ends.
    void MoveStop();
    // Leaves the level controller, shrinks and goes back to its pool.
    void OnDie();
    // Trail colour of the level.
    void ChangColor();
    // Grows from nothing, then paints creatorPlan.
    void CreatorAnction(PlanOne55* creatorPlan);
    // Body texture "huaKuaiImg/{colour}".
    void ChangePiFu();

    void OnDestroy() override;

private:
    // Time the step that just ended ran past its end in its frame; the next step of the
    // same move starts that far in, so the block keeps an even speed at any frame rate.
    float _stepCarry = 0.0f;
};
