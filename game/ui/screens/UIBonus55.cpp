/*
 * Runs a round of chest openings in which each chest has a state that decides which of its buttons
 * shows. OnEnter records places and states, and RefreshAll draws them. A click leads to
 * OpenAnction, whose chain of tween and delays ends in the reward screen; that screen's callback
 * enters AfterClaim, which either leaves or refreshes for the next pick. The lists
 * arrBaoXiangInitP and arrStatu run parallel to arrBaoXiang and are filled only in OnEnter, so
 * everything that indexes them needs the entry loop to have run.
 */
#include "ui/screens/UIBonus55.h"

#include <any>
#include <functional>
#include <vector>

#include "core/App.h"
#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "economy/WZManage.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "sdk/SDKManager.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UIGame55.h"

namespace {

constexpr int kAdButton = 1;    // child index of "btnAdOpen" in a chest
constexpr int kFreeButton = 2;  // child index of "btnOpen"

// A missing parent or an index past the last child is ignored, so a chest without one of its
// buttons or effects causes no error here.
void SetChildShown(engine::Transform* parent, int index, bool shown) {
    if (!parent || index >= parent->ChildCount()) return;
    parent->GetChild(index)->GetGameObject().SetActive(shown);
}

engine::TweenRef ScaleLinear(engine::Transform& t, float end, float duration) {
    return engine::Tweens::Scale(t, end, duration).SetEase(engine::Ease::Linear);
}

// Looks the game screen up at the moment it runs, and does nothing when there is no UI manager or
// no game screen.
void ShowMenuButton() {
    if (UIManager* ui = screens::Ui())
        if (UIGame55* game = ui->GetCom<UIGame55>(EUITYPE::UIGame)) game->ShowMenuBtn();
}

}  // namespace

void UIBonus55::OnEnter() {
    UIBase::OnEnter();
    SetDelay([] { screens::PlayEffect(MusicEnum::reward_show); }, 0.5f);
    OpenAni([this] { RefreshAll(); });
    for (std::size_t i = 0; i < arrBaoXiang.size(); ++i) {
        engine::Transform* chest = arrBaoXiang[i].Get();
        // A null chest gets an entry too, so index i means the same chest in all three lists.
        arrBaoXiangInitP.push_back(chest ? chest->LocalPosition() : glm::vec3(0.0f));
        arrStatu.push_back(BtnStatu::free);
        // The chests wait still for a second before they start to bob.
        if (engine::SkeletonAnimation* anim = AnimOf(static_cast<int>(i))) {
            anim->timeScale = 0.0f;
            SetDelay(
                [ref = engine::Ref<engine::SkeletonAnimation>(anim)] {
                    if (ref) ref->timeScale = 1.0f;
                },
                1.0f);
        }
    }
    sdk::SDKManager::OnUIShow(sdk::FullAdsType::noGetBox);
}

void UIBonus55::RefreshAll() {
    // On the first showing no chest has an ad button yet, so the rewarded video is reported only
    // once a chest has been opened.
    if (hasOpenCount > 0) sdk::SDKManager::OnUIShow(sdk::RewardAdsType::getExtraBox);
    for (std::size_t i = 0; i < arrBaoXiang.size(); ++i) {
        engine::Transform* chest = arrBaoXiang[i].Get();
        if (!chest) continue;
        // The place is set at once, only the size is animated: chests that OpenAnction shrank to 0
        // grow back where they stand. An opened chest comes back as well, but its state hid
        // matches neither button.
        chest->SetLocalPosition(arrBaoXiangInitP[i]);
        ScaleLinear(*chest, 1.0f, 0.3f);
        SetChildShown(chest, kFreeButton, arrStatu[i] == BtnStatu::free);
        SetChildShown(chest, kAdButton, arrStatu[i] == BtnStatu::needAd);
        if (engine::SkeletonAnimation* anim = AnimOf(static_cast<int>(i))) {
            // Children 0 and 1 are switched on while a chest opens; they are put out again here
            // before the chest is shown anew.
            SetChildShown(&anim->GetTransform(), 0, false);
            SetChildShown(&anim->GetTransform(), 1, false);
        }
    }
    if (engine::Transform* art = title.Get()) ScaleLinear(*art, 1.0f, 0.3f);
    if (engine::Transform* button = btnContinue.Get()) {
        if (isShowContinue)
            ScaleLinear(*button, 1.0f, 0.3f);
        else
            button->SetLocalScale(glm::vec3(0.0f));
    }
}

void UIBonus55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnOpen") {
        const int index = ChestOf(btnTag, obj);
        // OpenAnction sets the state to hid at once, so a second press on the same chest is
        // refused by this test.
        if (index >= 0 && arrStatu[index] == BtnStatu::free) OpenAnction(index);
        return;
    }
    if (btnTag == "btnAdOpen") {
        const int index = ChestOf(btnTag, obj);
        if (index < 0 || arrStatu[index] != BtnStatu::needAd) return;
        // The chest opens only for a video watched to its end; otherwise it stays closed
        // with its ad button, and can be tried again.
        sdk::SDKManager::OnAdClick(sdk::RewardAdsType::getExtraBox, [self = engine::Ref<UIBonus55>(this), index] {
            // Time may have passed since the press, so the screen and the chest's state are tested
            // again; a repeated callback finds hid and does nothing.
            if (!self || self->arrStatu[index] != BtnStatu::needAd) return;
            self->hasLookAd = true;
            self->OpenAnction(index);
        });
        return;
    }
    if (btnTag == "btnContinue") {
        if (!isShowContinue) return;
        if (!hasLookAd) sdk::SDKManager::OnAdClick(sdk::FullAdsType::noGetBox);
        Leave();
        return;
    }
    UIBaseAni55::MyClick(btnTag, obj);
}

// Counters and states change at once, the visible part follows as a chain: 0.5 s of movement, a
// pause of 0.2 s, then 0.6 s for the opening clip. The reward screen is therefore requested about
// 1.3 s after the press, and the second effect follows 0.3 s later.
void UIBonus55::OpenAnction(int index) {
    engine::Transform* chest = arrBaoXiang[index].Get();
    if (!chest) return;
    ++hasOpenCount;
    // Each callback of the chain carries a copy of the hold until it is released, just before the
    // reward screen is requested.
    auto hold = HoldPlayAnction();
    isShowContinue = true;
    arrStatu[index] = BtnStatu::hid;
    SetChildShown(chest, kFreeButton, false);
    SetChildShown(chest, kAdButton, false);
    screens::PlayEffect(MusicEnum::chest_moving);
    engine::SkeletonAnimation* anim = AnimOf(index);
    if (anim) anim->SetAnimation(0, "tiao", false);

    // Without openP the chest moves to its own place. The tween is still needed, because its
    // completion starts the rest of the chain.
    const glm::vec3 target = openP ? openP->LocalPosition() : chest->LocalPosition();
    engine::TweenRef move = engine::Tweens::LocalMove(*chest, target, 0.5f).SetEase(engine::Ease::Linear);
    for (std::size_t i = 0; i < arrBaoXiang.size(); ++i)
        if (static_cast<int>(i) != index && arrBaoXiang[i]) engine::Tweens::Scale(*arrBaoXiang[i], 0.0f, 0.2f);
    if (title) engine::Tweens::Scale(*title, 0.0f, 0.2f);
    if (btnContinue) engine::Tweens::Scale(*btnContinue, 0.0f, 0.2f);
    // This must come after the opened chest was set to hid, or that chest would turn to needAd
    // too. Opening the middle of three gives needAd, hid, needAd; later openings find no free
    // chest and change nothing here.
    for (BtnStatu& statu : arrStatu)
        if (statu == BtnStatu::free) statu = BtnStatu::needAd;
    // The count already includes this opening, so the first event carries 1.
    WZManage::SendEvent("extra_bonus", static_cast<float>(hasOpenCount),
                        App::gameData ? static_cast<float>(App::gameData->zuanShi) : 0.0f);

    const engine::Ref<engine::SkeletonAnimation> animRef(anim);
    move.OnComplete([this, index, hold, animRef] {
        SetDelay(
            [this, index, hold, animRef] {
                screens::PlayEffect(MusicEnum::chest_open);
                if (animRef) animRef->SetAnimation(0, "kaixiang", false);
                SetDelay(
                    [this, index, hold, animRef] {
                        if (animRef) SetChildShown(&animRef->GetTransform(), 0, true);
                        hold->Release();
                        // The reward screen runs this action at a time of its own, so it holds a
                        // Ref to this screen and tests it.
                        std::function<void()> closCb = [self = engine::Ref<UIBonus55>(this), index] {
                            if (self) self->AfterClaim(index);
                        };
                        if (UIManager* ui = screens::Ui())
                            ui->OpenUI(EUITYPE::UICongrats, std::vector<std::any>{std::move(closCb)});
                        SetDelay(
                            [animRef] {
                                if (animRef) SetChildShown(&animRef->GetTransform(), 1, true);
                            },
                            0.3f);
                    },
                    0.6f);
            },
            0.2f);
    });
}

// Openings are compared with the length of the chest list: with three chests, the first and second
// claim return to the choice and the third leaves.
void UIBonus55::AfterClaim(int index) {
    if (hasOpenCount >= static_cast<int>(arrBaoXiang.size())) {
        Leave();
        return;
    }
    if (engine::Transform* chest = arrBaoXiang[index].Get()) {
        // The chest went to the middle at full size. Sending it home at size 0 first lets
        // RefreshAll grow it there like the others.
        chest->SetLocalPosition(arrBaoXiangInitP[index]);
        chest->SetLocalScale(glm::vec3(0.0f));
    }
    RefreshAll();
}

void UIBonus55::Leave() { CloseAni(&ShowMenuButton); }

// With an object the chest is found by parentage alone, which needs the button to be a direct
// child of the chest. The state is not looked at in that case, so MyClick checks it afterwards.
int UIBonus55::ChestOf(const std::string& btnTag, engine::GameObject* obj) const {
    for (std::size_t i = 0; i < arrBaoXiang.size(); ++i) {
        engine::Transform* chest = arrBaoXiang[i].Get();
        if (!chest) continue;
        if (obj ? obj->GetTransform().Parent() == chest
                : arrStatu[i] == (btnTag == "btnOpen" ? BtnStatu::free : BtnStatu::needAd))
            return static_cast<int>(i);
    }
    return -1;
}

// The index is not checked and must lie within arrBaoXiang; callers pass a loop index or a result
// of ChestOf that is not -1. A null chest gives null.
engine::SkeletonAnimation* UIBonus55::AnimOf(int index) const {
    engine::Transform* chest = arrBaoXiang[index].Get();
    return chest ? chest->GetGameObject().GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
}

void UIBonus55::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    v("arrBaoXiang", arrBaoXiang);
    v("baoXiangParent", baoXiangParent);
    v("openP", openP);
    v("btnContinue", btnContinue);
}

void UIBonus55::Register() { engine::ComponentRegistry::Register<UIBonus55>("UIBonus55"); }
