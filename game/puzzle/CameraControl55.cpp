/*
 * Places the camera in front of the level and eases it between the menu, game and victory views.
 * Each view sets a look point and a target position, with the distance fitted to level size and
 * screen shape; Update then moves the camera frame by frame until it arrives.
 */
#include "puzzle/CameraControl55.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/App.h"
#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "puzzle/GameManager.h"

void CameraControl55::Awake() {
    if (App::GameManager) App::GameManager->CameraControl = this;
    if (cameraNode)
        if (auto* camera = cameraNode->GetGameObject().GetComponent<engine::Camera>())
            camera->fieldOfView = fieldOfView;
}

void CameraControl55::Update() {
    if (isRun) lerpCameraP();
}

void CameraControl55::Fields(engine::FieldVisitor& v) {
    v("cameraNode", cameraNode);
    v("fieldOfView", fieldOfView);
}

glm::vec3 CameraControl55::LevelSize() const { return App::GameManager ? App::GameManager->size : glm::vec3(0.0f); }

float CameraControl55::getShiPei(float cameraType, float /*posY*/) const {
    const glm::vec3 s = LevelSize();
    const float screenW = static_cast<float>(engine::Screen::Width());
    const float screenH = static_cast<float>(engine::Screen::Height());
    // A screen taller than the design moves the camera back; a wider one (a desktop window, a
    // tablet) keeps the design distance, since moving closer would cut the box off at the top
    // and bottom.
    const float r = std::max(1.0f, (screenH / screenW) / (configScreenH / configScreenW));
    // The wider of the two horizontal sides counts. Width and height each give a distance, and the
    // larger one wins so that both fit; the result is negated because the camera stands at
    // negative z.
    const float m = std::max(s.x, s.z);
    float a = r * std::abs(m * cameraType / configHouseW);
    if (m >= 9.0f) a *= 0.85f;
    const float b = r * std::abs(s.y * cameraType / configHouseH);
    return -std::max(a, b);
}

void CameraControl55::setMainCameta(bool isImmediately) {
    const float y = LevelSize().y * 0.5f + 2.0f;
    const glm::vec3 look(0.0f, y, 0.0f);
    const glm::vec3 to(0.0f, y, getShiPei(cameraMenuZ, 0.0f));
    if (!isImmediately) {
        StartGlide(look, to, 0.1f);
        return;
    }
    // isRun is left alone here: a glide still running finds itself at the new target and ends on
    // the next Update.
    lookAtP = look;
    toP = to;
    if (!cameraNode) return;
    cameraNode->SetPosition(toP);
    LookAt(lookAtP);
}

void CameraControl55::reSetCameta() {
    const float y = LevelSize().y * 0.5f;
    StartGlide({0.0f, y, 0.0f}, {0.0f, y, getShiPei(cameraGameZ, 0.0f)}, 0.1f);
}

void CameraControl55::runVictoryCamera() {
    const float y = LevelSize().y * 0.5f;
    // Only the camera rises, not the look point, so the view tilts down: a level 8 high is watched
    // at height 4 from height 17.
    StartGlide({0.0f, y, 0.0f}, {0.0f, y + 13.0f, getShiPei(cameraVictoryZ, 0.0f)}, 0.05f);
}

void CameraControl55::StartGlide(const glm::vec3& look, const glm::vec3& to, float share) {
    lookAtP = look;
    toP = to;
    ratio = share;
    isRun = true;
}

void CameraControl55::lerpCameraP() {
    if (!cameraNode) {
        isRun = false;
        return;
    }
    // Each frame covers a fixed share of the remaining way, so speed follows the frame rate. At
    // 0.1, 10 units shrink to 9, then 8.1, and fall below 0.01 after 66 frames.
    const glm::vec3 p = glm::mix(cameraNode->Position(), toP, ratio);
    cameraNode->SetPosition(p);
    LookAt(lookAtP);
    if (glm::distance(p, toP) < 0.01f) isRun = false;
}

void CameraControl55::LookAt(const glm::vec3& target) {
    const glm::vec3 dir = target - cameraNode->Position();
    // Normalizing a zero vector would give an invalid rotation, so a camera standing on its target
    // keeps the one it has.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // The camera looks along its +z (left-handed), world +y up.
    cameraNode->SetRotation(glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0.0f, 1.0f, 0.0f)));
}
