#pragma once
// CameraControl55: places the perspective game camera for three views (menu, game, victory)
// at a distance that fits the box of the level to the screen, and glides between them.
// The level controller reaches it as GameManager::CameraControl.
//
// The camera stands on the -z side of the box and looks towards +z. Distances come from
// getShiPei: the larger of the box's width and height, relative to a 5 x 6 reference box,
// scales a base distance per view; a screen taller than 852 x 1386 moves the camera back in
// proportion (a wider one keeps the design distance). fieldOfView is chosen so that these
// distances frame every level's box.

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class CameraControl55 : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> cameraNode;  // the camera (set by the scene)
    glm::vec3 lookAtP{0.0f};                    // point the camera looks at
    glm::vec3 toP{0.0f};                        // position the camera glides to
    float ratio = 0.1f;                         // share of the remaining way covered each frame
    bool isRun = false;                         // a glide is running

    float cameraGameZ = -19.5f;     // base distance of the game view
    float cameraMenuZ = -28.0f;     // base distance of the menu view
    float cameraVictoryZ = -35.0f;  // base distance of the victory view
    float configScreenW = 852.0f;   // reference screen, pixels
    float configScreenH = 1386.0f;
    float configHouseW = 5.0f;  // reference box, cells
    float configHouseH = 6.0f;

    // Vertical field of view (degrees) given to the Camera on cameraNode when this wakes.
    // At 45 degrees on the 852 x 1386 screen the face in play spans 58 % (3 x 3 x 3) to 70 %
    // (10 x 7 x 10) of the width in the game view, and the ground slab, 1.4 wider than the
    // box, keeps at least 4 % of the width free on each side; the menu view is farther back.
    float fieldOfView = 45.0f;

    // Registers as GameManager::CameraControl and sets the camera's field of view.
    void Awake() override;
    // One step of the glide while isRun.
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    // Menu view: level with the box, 2 units above its middle. With isImmediately the camera
    // is put there at once, otherwise it glides.
    void setMainCameta(bool isImmediately);
    // Game view: level with the middle of the box.
    void reSetCameta();
    // Victory view: from 13 units higher, looking down at the middle of the box.
    void runVictoryCamera();
    // The camera's z for base distance cameraType on this screen (negative); posY is unused.
    float getShiPei(float cameraType, float posY) const;
    // Moves the camera by `ratio` of the way to toP and turns it to lookAtP; the glide ends
    // within 0.01 of toP.
    void lerpCameraP();

private:
    // The level size (X, Y, Z) of the level controller.
    glm::vec3 LevelSize() const;
    void StartGlide(const glm::vec3& look, const glm::vec3& to, float share);
    // Turns cameraNode to face `target`, world +y up.
    void LookAt(const glm::vec3& target);
};
