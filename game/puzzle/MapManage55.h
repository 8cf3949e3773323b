#pragma once
// MapManage55: the scene component on the object that turns the box. It sets the box to the
// face being shown, makes the quarter turn from one face to the next, spins the box without
// end after a victory (and lets the player drag it round), and dresses the ground in the
// level's theme. The level controller reaches it as GameManager::MapManage.
//
// Axes: yaw 0 shows the front face; +90 degrees about y brings the next face to the front,
// so face `showingDir` is shown at yaw showingDir * 90.

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class HouseOne55;
class NiaoGift55;

class MapManage55 : public engine::Behaviour {
public:
    // Scene references.
    engine::Ref<engine::Transform> plan;  // the ground; its children are decorations
    // The box: the "house" field, else the first HouseOne55 among the children.
    HouseOne55* house = nullptr;
    engine::Ref<NiaoGift55> niaoCom;  // the flying gift, hidden on wake

    glm::vec3 size{0.0f};   // level size (X, Y, Z), copied by the level controller at each load
    bool isRotate = false;  // a face-to-face turn is running
    // Target yaw of the drag spin after a victory, in degrees; absent while no drag is active.
    std::optional<float> roundTo;
    float roundToNow = 0.0f;  // present yaw of the drag spin (follows roundTo, 10 % a frame)

    // Duration of the quarter turn between faces, seconds.
    static constexpr float kRotateTime = 0.4f;

    // Registers as GameManager::MapManage and hides niaoCom.
    void Awake() override;
    // The drag spin: eases the yaw towards roundTo.
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

    // Stops any tween of this object, shows the face being shown at once, ends the drag spin
    // and clears isRotate.
    void restRotation();
    // The quarter turn to the next face (0.4 s); cb runs when it is done. Ignored, callback
    // and all, while a turn is running. The controller has already advanced showingDir.
    void runRotate(std::function<void()> cb);
    // One quarter turn of the endless victory spin over `time` seconds (linear); when it is
    // done the next one starts with time * 1.1 and count + 1, then cb(count) runs.
    void victoryRun(float time, int count, std::function<void(int)> cb);
    // Adds a drag of d screen pixels (previous x - present x) to the spin after a victory:
    // the victory spin stops and the target yaw moves by d / 1.5 degrees.
    void victoryTouchRound(float d);
    // Gives the ground and its decorations the textures of the level's theme.
    void changPlanShow();

private:
    engine::Ref<HouseOne55> m_houseRef;  // the serialized "house" reference
};
