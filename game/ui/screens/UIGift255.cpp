/*
 * Offers a diamond gift in a box that opens, claimed either for free or after an advertisement.
 * OnEnter fixes the amount and the kind of offer, MyClick routes the buttons, and Claim sends the
 * amount through the effect layer, whose callback closes the popup. Claim and Decline both set
 * m_closing, so whichever comes first settles the popup and the other has no effect.
 */
#include "ui/screens/UIGift255.h"

#include <charconv>

#include "core/App.h"
#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "economy/WZManage.h"
#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "puzzle/GameManager.h"
#include "puzzle/MapManage55.h"
#include "puzzle/NiaoGift55.h"
#include "sdk/SDKManager.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UIEffect55.h"

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

std::string UIGift255::OfferText(float amount) {
    // The shortest digits that read back as the same float; offers lie between 0.001 and 10000.
    char buffer[32];
    // Fixed format avoids exponents: 0.25 becomes "+0.25" and 10000 becomes "+10000". A float
    // needs at most nine significant digits, so 32 characters are ample for the range above.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed);
    return "+" + std::string(buffer, end.ptr);
}

void UIGift255::CloseFlyingGift() {
    if (const GameManager* gm = App::GameManager)
        if (gm->MapManage && gm->MapManage->niaoCom) gm->MapManage->niaoCom->CloseGift();
    if (UIManager* ui = screens::Ui()) {
        // If a claim is already under way, Decline returns at once and the popup closes when its
        // diamonds have landed.
        if (auto* popup = ui->GetCom<UIGift255>(EUITYPE::UIGift2)) popup->Decline();
        ui->CloseUI(EUITYPE::UIGuideNiao);
    }
}

void UIGift255::OnEnter() {
    UIBaseAni55::OnEnter();
    SetDelay([] { screens::PlayEffect(MusicEnum::reward_show); }, 0.5f);
    // Holds the box still until the 0.8 s timer below sets the speed back to 1.
    if (baoXiang) baoXiang->timeScale = 0.0f;

    // Fetched once and kept, so the amount shown is the same one that Claim credits.
    willGet = WZManage::GetGiftDiamond();
    if (willGetText) willGetText->SetText(OfferText(willGet));
    if (countNode) {
        // Only the width starts at zero, so the amount unfolds sideways; after the 2 s delay and
        // 0.3 s of growth it is fully open at 2.3 s.
        countNode->SetLocalScale({0.0f, 1.0f, 1.0f});
        engine::Tweens::Scale(*countNode, 1.0f, 0.3f).SetDelay(2.0f);
    }

    // Asked once and kept, so the buttons and the advertisement report below agree on the kind of
    // offer.
    const bool free = WZManage::GetGiftIsFree();
    SetShown(btnClaim.Get(), free);
    SetShown(btnAdClaim.Get(), !free);
    if (nothanksBtn) nothanksBtn->GetGameObject().SetActive(!free);

    SetDelay(
        [this] {
            if (!baoXiang) return;
            baoXiang->timeScale = 1.0f;
            baoXiang->SetAnimation(0, "lihe", false);
            // Queued behind the opening animation, which plays once; this one then loops.
            baoXiang->AddAnimation(0, "lihe2", true);
        },
        0.8f);
    if (!free) sdk::SDKManager::OnUIShow(sdk::RewardAdsType::giftAD);
}

void UIGift255::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (m_closing) return;
    if (btnTag == "btnClaim") {
        if (App::gameData) App::gameData->giftCount += 1;
        Claim();
        return;
    }
    if (btnTag == "btnAdClaim") {
        // The reward may arrive after the popup has gone (declined meanwhile): then nothing.
        engine::Ref<UIGift255> self(this);
        sdk::SDKManager::OnAdClick(sdk::RewardAdsType::giftAD, [self] {
            if (UIGift255* popup = self.Get(); popup && !popup->m_closing) popup->Claim();
        });
        return;
    }
    if (btnTag == "btnClose") {
        Decline();
        return;
    }
    UIBaseAni55::MyClick(btnTag, obj);
}

void UIGift255::Claim() {
    // Set before the flight starts, because the popup stays on screen while the icons fly and a
    // second tap must not credit the gift again.
    m_closing = true;
    engine::Ref<UIGift255> self(this);
    // The flight can outlast the popup, so the callback goes through the reference and does
    // nothing if the popup has gone.
    auto close = [self] {
        if (UIGift255* popup = self.Get()) popup->CloseAni(nullptr);
    };
    UIEffect55* effect = UIEffect55::Find();
    if (!effect) {
        close();
        return;
    }
    // Without a marked start point the icons leave from the popup's own position.
    const glm::vec3 from = zuanShiP ? zuanShiP->Position() : GetTransform().Position();
    effect->AddZuanShiEffect(from, willGet, close, false);
}

void UIGift255::Decline() {
    if (m_closing) return;
    m_closing = true;
    CloseAni(nullptr);
}

void UIGift255::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    v("willGetText", willGetText);
    v("baoXiang", baoXiang);
    v("zuanShiP", zuanShiP);
    v("countNode", countNode);
    v("willGet", willGet);
    v("btnAdClaim", btnAdClaim);
    v("btnClaim", btnClaim);
}

void UIGift255::Register() { engine::ComponentRegistry::Register<UIGift255>("UIGift255"); }
