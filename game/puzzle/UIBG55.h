#pragma once
// UIBG55: keeps the flat background picture (on its own canvas, drawn by a second camera)
// in step with the 3D scene: it gives the picture the level's theme, holds it at the height
// of a reference point of the scene as the main camera glides, and scrolls it sideways with
// the box's yaw so that a full turn moves it by exactly one picture width. Two copies side
// by side make the scroll seamless. The level controller reaches it as GameManager::UIBG.

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

class UIBG55 : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> canCom;   // the background canvas (the picture's plane)
    engine::Ref<engine::Transform> bgNode;       // holder of the two copies; follows canKaoPiont
    engine::Ref<engine::Transform> bg1, bg2;     // the two copies, each with an Image
    engine::Ref<engine::Transform> canKaoPiont;  // reference point in the 3D scene
    engine::Ref<engine::Camera> uiBgCamera;      // the camera that draws the background canvas
    engine::Ref<engine::Transform> sceneNode;    // the turning object whose yaw drives the scroll
    // The camera of the 3D scene; when not set, the camera of GameManager::CameraControl.
    engine::Ref<engine::Camera> mainCamera;
    int width = 1638;  // width of one picture copy, canvas units

    // Registers as GameManager::UIBG.
    void Awake() override;
    // refreshY, then refreshX.
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

    // The level's theme: the clear colour of uiBgCamera and the picture "uiBgImg/{theme}".
    void onChangBG();
    // The point of the canvas plane that lies on screen where world point wordP lies (the
    // zero vector when it cannot be found).
    glm::vec3 GetWordToUIP(const glm::vec3& wordP) const;
    // bgNode follows canKaoPiont on screen.
    void refreshY();
    // The sideways scroll from sceneNode's yaw.
    void refreshX();

private:
    engine::Camera* MainCamera() const;
};
