/*
 * Runs the diamond offer as a chain of steps, each started by the end of the one before. A spin
 * goes through ChouJiang, Run, OnReelStopped, ShowBadge and CountUp to GetReward; a decline goes
 * straight to GetReward, and a failed ad goes straight to Close. The steps share toIndex, the
 * drawn cell that selects from the config tables, and willGet, the amount that is finally
 * credited. _chosen admits one choice and _leaving one closing, so the continuation cannot run
 * twice.
 */
#include "ui/screens/UIDiamondMore55.h"

#include <any>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <utility>

#include "core/App.h"
#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "economy/WZManage.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "sdk/SDKManager.h"
#include "ui/EUITYPE.h"
#include "ui/screens/GiftBird.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UIEffect55.h"

namespace {

constexpr float kSpinTime = 3.0f;
constexpr float kSpinOvershoot = 0.2f;
constexpr float kBadgeDelay = 0.4f;
constexpr float kBadgeTime = 0.5f;
constexpr float kBadgeDrop = 50.0f;
constexpr float kCountTime = 0.5f;

// The shortest text that reads back as the same number ("1.1", "2", "150", "0.004").
std::string NumberText(float value) {
    // The shortest form of a float takes far fewer than 32 characters, so the error code is not
    // examined. to_chars writes no terminator, which is why the string is built from the end
    // pointer.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

void SetShown(const engine::Ref<engine::Transform>& t, bool shown) {
    if (t) t->GetGameObject().SetActive(shown);
}

std::string DiamondUpBalance() { return App::gameData ? WZManage::GetDiamondStr() : std::string(); }

}  // namespace

void UIDiamondMore55::Init(const std::vector<std::any>& param) {
    if (param.empty()) return;
    // The pointer form of any_cast yields null for another type instead of throwing, so a wrong
    // parameter leaves closeCb as it was.
    if (const auto* next = std::any_cast<std::function<void()>>(&param[0])) closeCb = *next;
}

void UIDiamondMore55::OnEnter() {
    UIBaseAni55::OnEnter();
    willGet = WZManage::GetLevelDiamond();
    if (willGetText) willGetText->SetText("+" + NumberText(willGet));
    if (spine) spine->GetGameObject().SetActive(false);
    sdk::SDKManager::OnUIShow(sdk::FullAdsType::noDouble);
    SetDelay([] { screens::PlayEffect(MusicEnum::reward_show); }, 0.5f);

    // A free spin cannot be declined; a paid one can.
    const bool free = WZManage::GetDiamondMoreIsFree();
    for (const engine::Ref<engine::Transform>& button : {chouJiangBtn, chouJiangBtnFree, closeBtn})
        if (button) SetState(button.Get(), false, false);
    SetShown(chouJiangBtnFree, free);
    SetShown(chouJiangBtn, !free);
    SetShown(closeBtn, !free);
    if (oneNode) oneNode->SetActive(false);
    if (fanBeiImg) fanBeiImg->GetGameObject().SetActive(false);
    screens::PauseGiftBird();
    if (!free) sdk::SDKManager::OnUIShow(sdk::RewardAdsType::doubleDollar);
}

// The window is one strip wide, so its centre lies at x + 0.5, and the extra 0.5 here brings the
// middle of the cell there. With 5 turns, cell 0 gives 5 + 0.5 + 0.5/9 = 5.56, cell 4 gives
// exactly 6.0 and cell 8 gives 6.44.
float UIDiamondMore55::ReelOffset(int index) const {
    return static_cast<float>(turns) + 0.5f + (static_cast<float>(index) + 0.5f) / static_cast<float>(kCells);
}

void UIDiamondMore55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnMore") {
        if (_chosen) return;
        _chosen = true;
        // Raised before ChouJiang, which compares the count with 1: the first free spin takes it
        // from 0 to 1 and is recognised there.
        if (App::gameData) App::gameData->diamondMoreFreeCount += 1;
        ChouJiang();
        GrayButtons();
        WZManage::SendEvent("diamond_up", std::string("1"), DiamondUpBalance());
    } else if (btnTag == "btnAdMore") {
        if (_chosen) return;
        // Asking for the ad does not set _chosen. Both callbacks test it again instead, so the
        // first one to act wins and a later one, or one that finds the screen gone, does nothing.
        const engine::Ref<UIDiamondMore55> self(this);
        sdk::SDKManager::OnAdClick(
            sdk::RewardAdsType::doubleDollar,
            [self] {
                UIDiamondMore55* screen = self.Get();
                if (!screen || screen->_chosen) return;
                screen->_chosen = true;
                WZManage::SendEvent("diamond_up", std::string("1"), DiamondUpBalance());
                screen->ChouJiang();
                screen->GrayButtons();
            },
            [self] {
                // Closed early or not available: no spin and no reward, and the game goes on.
                UIDiamondMore55* screen = self.Get();
                if (!screen || screen->_chosen) return;
                screen->_chosen = true;
                screen->GrayButtons();
                screen->Close(Leave::AdFailed);
            });
    } else if (btnTag == "btnNoThanks") {
        if (_chosen) return;
        _chosen = true;
        GrayButtons();
        // With an effect layer the credit happens inside this call, so the event below reports the
        // balance including the offer. The spin events are sent before their credit.
        GetReward(false);
        WZManage::SendEvent("diamond_up", std::string("2"), DiamondUpBalance());
    } else {
        UIBaseAni55::MyClick(btnTag, obj);
    }
}

void UIDiamondMore55::GrayButtons() {
    for (const engine::Ref<engine::Transform>& button : {chouJiangBtn, chouJiangBtnFree, closeBtn})
        if (button) SetState(button.Get(), true, false);
}

void UIDiamondMore55::ChouJiang() {
    // The result is fixed before the reel moves; the animation only leads to it. Cell 8 has weight
    // 0 in ratConfig, and the override below sets it regardless of the draw.
    toIndex = WZManage::GetWeightIndex(ratConfig);
    // The player's first free spin always shows the top multiplier.
    if (App::gameData && App::gameData->diamondMoreFreeCount == 1) toIndex = kCells - 1;
    Run();
}

void UIDiamondMore55::Run() {
    screens::PlayEffect(MusicEnum::diamond_roll);
    engine::RawImage* reel = rollBar.Get();
    // Without a reel the drawn cell still counts: the chain goes on at once with the badge.
    if (!reel) {
        OnReelStopped();
        return;
    }
    const engine::Ref<engine::RawImage> bar(reel);
    // Starts from the reel's current offset and moves x only. OutBack carries it slightly past the
    // cell before it settles, and OnReelStopped runs after that.
    engine::Tweens::Value(reel->uvRect.x, ReelOffset(toIndex), kSpinTime,
                          [bar](float x) {
                              if (engine::RawImage* r = bar.Get()) r->SetUvRect(engine::Rect{x, 0.0f, 1.0f, 1.0f});
                          })
        .SetEase(engine::Ease::OutBack, kSpinOvershoot)
        .SetTarget(*reel)
        .SetOwner(*this)
        .OnComplete([this] { OnReelStopped(); });
}

void UIDiamondMore55::OnReelStopped() {
    if (App::AudioManage) App::AudioManage->TapMIDIUM();
    if (oneNode) oneNode->SetActive(toIndex == 0);
    SetDelay([this] { ShowBadge(); }, kBadgeDelay);
}

void UIDiamondMore55::ShowBadge() {
    engine::Image* badge = fanBeiImg.Get();
    // A missing badge skips the bounce but not the reward, since CountUp is what leads to the
    // credit.
    if (!badge) {
        CountUp();
        return;
    }
    // The number must be in its shortest form to match the picture names: 10.0 gives
    // "UIRes/chouJiang/x10" and 1.5 gives "UIRes/chouJiang/x1.5".
    const std::string picture = fanBeiImgUrl + "x" + NumberText(config[static_cast<std::size_t>(toIndex)]);
    badge->SetSprite(engine::Resources::Load<engine::Sprite>(picture));
    if (!badge->sprite) engine::Log::Error("资源错误 ", picture);
    badge->SetNativeSize();
    engine::GameObject& go = badge->GetGameObject();
    go.SetActive(true);
    engine::Transform& t = go.GetTransform();
    // The resting place is read before the badge is raised by 50, because the move tween needs it
    // as its end point.
    const glm::vec3 place = t.LocalPosition();
    t.SetLocalPosition(place + glm::vec3(0.0f, kBadgeDrop, 0.0f));
    t.SetLocalScale(glm::vec3(2.0f));
    engine::Tweens::LocalMove(t, place, kBadgeTime).SetEase(engine::Ease::OutBounce).SetOwner(*this);
    // Move and scale last equally long, and CountUp hangs on just one of them so that the reward
    // is counted and credited once.
    engine::Tweens::Scale(t, 1.0f, kBadgeTime).SetEase(engine::Ease::OutBounce).SetOwner(*this).OnComplete([this] {
        CountUp();
    });
}

void UIDiamondMore55::CountUp() {
    const float multiplier = config[static_cast<std::size_t>(toIndex)];
    // The new offer is what the player will see: the product at the decimals shown.
    const float from = willGet;
    // The product is formatted and parsed back, so the credited amount equals the text on the
    // label and not a value with hidden extra decimals.
    const float to = std::strtof(WZManage::GetDiamondStr(static_cast<double>(willGet) * multiplier).c_str(), nullptr);
    const engine::Ref<engine::Text> label = willGetText;
    engine::Tweens::Value(from, to, kCountTime,
                          [label](float value) {
                              if (engine::Text* text = label.Get()) text->SetText("+" + WZManage::GetDiamondStr(value));
                          })
        .SetOwner(*this)
        .OnComplete([this, to] {
            // Must precede GetReward, which credits willGet; until here it still holds the offer
            // before multiplication.
            willGet = to;
            if (engine::SkeletonAnimation* celebration = spine.Get()) {
                celebration->GetGameObject().SetActive(true);
                celebration->SetAnimation(0, spineConfig[static_cast<std::size_t>(toIndex)], false);
                // The celebration's hiding runs on its own timer beside the reward flight; neither
                // waits for the other.
                SetDelay(
                    [this] {
                        if (spine) spine->GetGameObject().SetActive(false);
                    },
                    hidTime[static_cast<std::size_t>(toIndex)]);
            }
            GetReward(true);
        });
}

// Credits willGet in both cases: the plain offer after a decline, the multiplied one after a spin.
// The flag only decides which Leave value reaches Close.
void UIDiamondMore55::GetReward(bool isGetMore) {
    const Leave how = isGetMore ? Leave::Spun : Leave::Declined;
    UIEffect55* effect = UIEffect55::Find();
    if (!effect) {
        engine::Log::Error("UIDiamondMore: no effect layer to credit ", willGet, " diamonds");
        // With no effect layer nothing is credited, but the screen still closes so that the
        // continuation runs and the game is not stuck.
        Close(how);
        return;
    }
    const glm::vec3 from = zuanShiNode ? zuanShiNode->Position() : GetGameObject().GetTransform().Position();
    const engine::Ref<UIDiamondMore55> self(this);
    effect->AddZuanShiEffect(
        from, willGet,
        [self, how] {
            if (UIDiamondMore55* screen = self.Get()) screen->Close(how);
        },
        false);
}

void UIDiamondMore55::Close(Leave how) {
    if (_leaving) return;
    _leaving = true;
    // The first face of the first level was just finished: the bird's tutorial flight follows.
    // Judged before the continuation runs, since the turn it starts records the next face.
    const GameData* data = App::gameData;
    const bool firstFace = data && data->level == 0 && data->smallLevel.size() == 1;
    // The screen is gone when the callback runs; it keeps only what it needs.
    CloseAni([next = std::exchange(closeCb, nullptr), how, firstFace]() mutable {
        if (next) next();
        if (firstFace) screens::StartGiftTutorialFlight();
        screens::RestoreGiftBird();
        if (how == Leave::AdFailed) return;
        // The rating popup takes precedence over the full-screen ad, so a decline leads to one of
        // them and not both. A spin without a rating due ends here with neither.
        if (WZManage::GetIsFiveStar()) {
            screens::OpenUI(EUITYPE::UIFiveStar);
            return;
        }
        if (how == Leave::Declined) sdk::SDKManager::OnAdClick(sdk::FullAdsType::noDouble);
    });
}

// willGet, toIndex and closeCb are left out because they are set while the screen runs, not on the
// template.
void UIDiamondMore55::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    v("willGetText", willGetText);
    v("chouJiangBtn", chouJiangBtn);
    v("chouJiangBtnFree", chouJiangBtnFree);
    v("closeBtn", closeBtn);
    v("zuanShiNode", zuanShiNode);
    v("spine", spine);
    v("rollBar", rollBar);
    v("oneNode", oneNode);
    v("fanBeiImg", fanBeiImg);
}

void UIDiamondMore55::Register() { engine::ComponentRegistry::Register<UIDiamondMore55>("UIDiamondMore55"); }
