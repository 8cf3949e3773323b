/*
 * Keeps the background in step with the scene: in each LateUpdate refreshY moves bgNode to where
 * the reference point canKaoPiont appears on the canvas, and refreshX slides two copies of the
 * picture sideways with the scene's yaw. onChangBG separately applies the theme's colour and
 * sprite. Awake records this object in the level controller if there is one by then.
 */
#include "puzzle/UIBG55.h"

#include <string>

#include "core/App.h"
#include "engine/Color.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransformUtility.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "puzzle/CameraControl55.h"
#include "puzzle/GameManager.h"

void UIBG55::Awake() {
    if (App::GameManager) App::GameManager->UIBG = this;
}

void UIBG55::Fields(engine::FieldVisitor& v) {
    v("canCom", canCom);
    v("bgNode", bgNode);
    v("bg1", bg1);
    v("bg2", bg2);
    v("canKaoPiont", canKaoPiont);
    v("uiBgCamera", uiBgCamera);
    v("sceneNode", sceneNode);
    v("mainCamera", mainCamera);
    v("width", width);
}

void UIBG55::LateUpdate() {
    refreshY();
    refreshX();
}

// An index outside the colour list, or a colour that does not parse, leaves the camera's
// background as it was; the sprite is looked up all the same, and a failed load keeps the old
// picture.
void UIBG55::onChangBG() {
    if (!App::GameManager) return;
    const int t = App::GameManager->themeColor;
    const auto& colours = App::GameManager->arrThemeColor;
    if (uiBgCamera && t >= 0 && t < static_cast<int>(colours.size()))
        if (auto colour = engine::ParseHtmlColor(colours[static_cast<std::size_t>(t)]))
            uiBgCamera->backgroundColor = *colour;
    const std::string path = "uiBgImg/" + std::to_string(t);
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    if (!sprite) {
        engine::Log::Error("资源错误 ", path);
        return;
    }
    for (engine::Transform* copy : {bg1.Get(), bg2.Get()})
        if (copy)
            if (auto* image = copy->GetGameObject().GetComponent<engine::Image>()) image->SetSprite(sprite);
}

// An assigned mainCamera takes precedence over the one on the camera control's node.
engine::Camera* UIBG55::MainCamera() const {
    if (mainCamera) return mainCamera.Get();
    CameraControl55* control = App::GameManager ? App::GameManager->CameraControl : nullptr;
    if (!control || !control->cameraNode) return nullptr;
    return control->cameraNode->GetGameObject().GetComponent<engine::Camera>();
}

// Projects the point to the screen with the main camera, maps that pixel into canCom through
// uiBgCamera, then turns the local point back into a world position. A failed step gives the zero
// vector.
glm::vec3 UIBG55::GetWordToUIP(const glm::vec3& wordP) const {
    engine::Camera* camera = MainCamera();
    if (!camera || !canCom) return glm::vec3(0.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(wordP);
    glm::vec2 local(0.0f);
    if (!engine::RectTransformUtility::ScreenPointToLocalPoint(*canCom, glm::vec2(screen), uiBgCamera.Get(), local))
        return glm::vec3(0.0f);
    return canCom->TransformPoint(glm::vec3(local, 0.0f));
}

void UIBG55::refreshY() {
    if (!bgNode || !canKaoPiont) return;
    bgNode->SetPosition(GetWordToUIP(canKaoPiont->Position()));
}

void UIBG55::refreshX() {
    if (!sceneNode) return;
    const float w = static_cast<float>(width);
    // One correction by 2w is enough up to 3w from zero; a yaw between -360 and 360 degrees gives
    // at most 2w.
    const auto wrap = [w](float v) {
        if (v > w) v -= 2.0f * w;
        if (v < -w) v += 2.0f * w;
        return v;
    };
    // A full turn shifts the copies by one width. With w 1000 and a yaw of 90, a is 250: bg1
    // stands at 250 and bg2 wraps from 1250 to -750, still 1000 apart.
    const float a = sceneNode->LocalEulerAngles().y * w / 360.0f;
    if (bg1) bg1->SetLocalPosition({wrap(a), 0.0f, 0.0f});
    if (bg2) bg2->SetLocalPosition({wrap(a + w), 0.0f, 0.0f});
}
