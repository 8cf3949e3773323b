/*
 * Shows the welcome pack's diamonds and pays them out through the effect layer. OnEnter reads the
 * amount into addCount, and MyClick hands that same value to the flight. The flight's callback
 * starts the closing animation, and AfterClose runs behind it to bring the swipe hand back and
 * open the tutorial if it is still due.
 */
#include "ui/screens/UIDiamond55.h"

#include <glm/glm.hpp>

#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "economy/WZManage.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "sdk/SdkText.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIGame55.h"

namespace {

// The game screen's swipe hand, scaled to `scale`.
void ScaleGuideHand(float scale) {
    UIManager* ui = screens::Ui();
    UIGame55* game = ui ? ui->GetCom<UIGame55>(EUITYPE::UIGame) : nullptr;
    if (game && game->guide) game->guide->GetTransform().SetLocalScale(glm::vec3(scale));
}

// A free function that looks the game screen up again, so it needs nothing from the pack's screen
// when it runs.
void AfterClose() {
    ScaleGuideHand(1.0f);
    if (App::gameData && App::gameData->hasGuide == 0) screens::OpenUI(EUITYPE::UIGuide);
}

}  // namespace

void UIDiamond55::OnEnter() {
    UIBaseAni55::OnEnter();
    addCount = WZManage::GetLiBaoDiamond();
    if (zuanShiText) zuanShiText->SetText("+" + sdk::ValueText(addCount));
    SetDelay([] { screens::PlayEffect(MusicEnum::gift_show); }, 0.5f);
    ScaleGuideHand(0.0f);
}

void UIDiamond55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag != "btnClaim") {
        UIBaseAni55::MyClick(btnTag, obj);
        return;
    }
    if (hasClaim) return;  // the pack is credited once
    // Set before the flight starts, so a second tap while the diamonds are still flying stops at
    // the check above.
    hasClaim = true;
    UIEffect55* effect = UIEffect55::Find();
    if (!effect) {
        engine::Log::Error("UIDiamond55: no effect layer, the pack is not credited");
        CloseAni(&AfterClose);
        return;
    }
    const glm::vec3 from = zuanShiIcon ? zuanShiIcon->Position() : GetTransform().Position();
    // The callback holds a Ref and tests it, because the screen may be gone by the time the flight
    // ends.
    effect->AddZuanShiEffect(from, addCount, [self = engine::Ref<UIDiamond55>(this)] {
        if (self) self->CloseAni(&AfterClose);
    });
}

void UIDiamond55::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    v("zuanShiText", zuanShiText);
    v("zuanShiIcon", zuanShiIcon);
}

void UIDiamond55::Register() { engine::ComponentRegistry::Register<UIDiamond55>("UIDiamond55"); }
