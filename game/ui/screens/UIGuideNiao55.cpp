/*
 * Steers a hand over a flying bird from the pivot that Init receives. LateUpdate looks the gift up
 * anew through niaoNode, closes the hint when the lookup fails, and otherwise lets the pivot's
 * angle decide about hand and flight. GetWordToUIP carries the bird's position from the game
 * camera's view to the overlay.
 */
#include "ui/screens/UIGuideNiao55.h"

#include "core/App.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"
#include "engine/Transform.h"
#include "puzzle/CameraControl55.h"
#include "puzzle/GameManager.h"
#include "puzzle/NiaoGift55.h"
#include "ui/screens/ScreenServices.h"

void UIGuideNiao55::Init(const std::vector<std::any>& param) {
    UIBase::Init(param);
    if (hand) hand->SetActive(false);
    if (param.empty()) return;
    // The pointer form of any_cast gives null for another type, even a const Transform*; niaoNode
    // then keeps its earlier value.
    if (const auto* pivot = std::any_cast<engine::Transform*>(&param[0])) niaoNode = *pivot;
}

NiaoGift55* UIGuideNiao55::Gift() const {
    return niaoNode ? niaoNode->GetGameObject().GetComponent<NiaoGift55>() : nullptr;
}

void UIGuideNiao55::LateUpdate() {
    NiaoGift55* gift = Gift();
    // The gift has gone (tapped elsewhere, the level won, the economy switched off).
    if (!gift || !niaoNode->GetGameObject().ActiveInHierarchy()) {
        if (UIManager* ui = screens::Ui(); ui && ui->UIHadInVisibleList(this)) ui->CloseUI(this);
        return;
    }
    const float a = gift->PivotAngle();
    // At 100 the hand shows and the bird flies on; at 90 it shows and the flight is held; at 60 it
    // is hidden, yet PauseMove is still called.
    if (hand) hand->SetActive(a > 60.0f && a < 120.0f);
    if (a <= 90.0f) gift->PauseMove();
    engine::Transform* bird = niaoNode->GetChild(0);
    // Moved even while hidden, so the hand appears in the right place.
    if (hand && bird) hand->GetTransform().SetPosition(GetWordToUIP(bird->Position()));
}

glm::vec3 UIGuideNiao55::GetWordToUIP(const glm::vec3& wordP) const {
    const GameManager* gm = App::GameManager;
    const engine::Camera* game = gm && gm->CameraControl && gm->CameraControl->cameraNode
                                     ? gm->CameraControl->cameraNode->GetGameObject().GetComponent<engine::Camera>()
                                     : nullptr;
    if (!game) return GetTransform().Position();
    const glm::vec3 screen = game->WorldToScreenPoint(wordP);
    const engine::Camera* ui = screens::Ui() ? screens::Ui()->UICamera() : nullptr;
    glm::vec2 local{0.0f};
    // Without a hit on the plane the overlay's own position serves, as it does without a game
    // camera.
    if (!engine::RectTransformUtility::ScreenPointToLocalPoint(GetTransform(), glm::vec2(screen), ui, local))
        return GetTransform().Position();
    return GetTransform().TransformPoint(glm::vec3(local, 0.0f));
}

void UIGuideNiao55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "niao") {
        // A gift already gone is skipped, but the hint still closes.
        if (NiaoGift55* gift = Gift()) gift->OnPointerEnterGift();
        screens::CloseUI(EUITYPE::UIGuideNiao);
        return;
    }
    UIBase::MyClick(btnTag, obj);
}

void UIGuideNiao55::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v("hand", hand);
    v("niaoNode", niaoNode);
}

void UIGuideNiao55::Register() { engine::ComponentRegistry::Register<UIGuideNiao55>("UIGuideNiao55"); }
