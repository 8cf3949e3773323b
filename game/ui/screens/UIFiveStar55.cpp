/*
 * Asks for a star rating and leads the player to one of two follow-ups, depending on the star
 * tapped. OnEnter resets the view to the bare question and pauses the flying gift; a star tap goes
 * through RefreshStar, which swaps the question for the matching text and button. The follow-up
 * buttons record the rating before they leave for the store or the mail, and each closing branch
 * here restores the gift.
 */
#include "ui/screens/UIFiveStar55.h"

#include <glm/glm.hpp>

#include "core/App.h"
#include "core/GameData.h"
#include "core/LocalManage.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "sdk/SDKManager.h"
#include "ui/screens/GiftBird.h"

namespace {

constexpr float kStarStep = 0.05f;
constexpr float kGrowTime = 0.5f;

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void UIFiveStar55::OnEnter() {
    UIBaseAni55::OnEnter();
    RefreshStar(-1);
    SetShown(whatDoYou, true);
    for (const engine::Ref<engine::GameObject>& go : {wouldYouLick, btnFeedbackText, btnEvaluateUs, btnFeedback})
        SetShown(go, false);
    if (engine::Transform* close = btnClose.Get()) {
        // Scale 0 has no area for a tap to land on.
        close->SetLocalScale(glm::vec3(0.0f));
        // The reference is read again when the timer fires, because the button may be gone by
        // then. Growth takes 0.5 s, so the button has its full size 5.5 s after opening.
        SetDelay(
            [this] {
                if (engine::Transform* t = btnClose.Get())
                    engine::Tweens::Scale(*t, 1.0f, kGrowTime).SetEase(engine::Ease::OutBack).SetOwner(*this);
            },
            kCloseDelay);
    }
    screens::PauseGiftBird();
}

void UIFiveStar55::RefreshStar(int index) {
    for (int i = 0; i < static_cast<int>(arrStar.size()); ++i) {
        engine::GameObject* star = arrStar[static_cast<std::size_t>(i)].Get();
        engine::Transform* lit = star ? star->GetTransform().GetChild(0) : nullptr;
        if (!lit) continue;
        // With index 2, stars 0 to 2 are lit and 3 and 4 are switched off; with -1 no star passes
        // the test.
        const bool on = i <= index;
        lit->GetGameObject().SetActive(on);
        if (!on) continue;
        lit->SetLocalScale(glm::vec3(0.0f));
        // Star i waits i * 0.05 s: the fifth starts after 0.2 s and is full size at 0.7 s.
        engine::Tweens::Scale(*lit, 1.0f, kGrowTime)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(static_cast<float>(i) * kStarStep)
            .SetOwner(*this);
    }
    // The index counts from zero, so 4 is the fifth star. The -1 from OnEnter matches neither
    // branch and leaves the question showing.
    if (index == 4) {
        SetShown(whatDoYou, false);
        SetShown(wouldYouLick, true);
        SetShown(btnEvaluateUs, true);
    } else if (index >= 0) {
        SetShown(whatDoYou, false);
        SetShown(btnFeedbackText, true);
        SetShown(btnFeedback, true);
    }
}

void UIFiveStar55::RecordRated() {
    if (!App::gameData) return;
    App::gameData->hasFiveStar = true;
    if (App::LocalManage) App::LocalManage->SaveData();
}

void UIFiveStar55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    // Captures nothing, so it can run after the popup has closed. It undoes the pause made in
    // OnEnter, so a new way of closing has to pass it too.
    const auto resume = [] { screens::RestoreGiftBird(); };
    if (btnTag == "starGray") {
        if (hasUse) return;
        for (std::size_t i = 0; i < arrStar.size(); ++i) {
            // All stars share one tag, so the tapped one is found by object identity. The choice
            // is used up only on a match; an object outside arrStar leaves hasUse as it was.
            if (arrStar[i].Get() != obj) continue;
            hasUse = true;
            RefreshStar(static_cast<int>(i));
            return;
        }
    } else if (btnTag == "btnEvaluateUs") {
        RecordRated();
        sdk::SDKManager::Jump2GpMark();
        CloseAni(resume);
    } else if (btnTag == "btnfeedback") {
        RecordRated();
        sdk::SDKManager::Jump2Email("");
        CloseAni(resume);
    } else if (btnTag == "btnClose") {
        CloseAni(resume);
    } else {
        UIBaseAni55::MyClick(btnTag, obj);
    }
}

void UIFiveStar55::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    v("whatDoYou", whatDoYou);
    v("wouldYouLick", wouldYouLick);
    v("btnFeedbackText", btnFeedbackText);
    v("arrStar", arrStar);
    v("btnEvaluateUs", btnEvaluateUs);
    v("btnFeedback", btnFeedback);
    v("btnClose", btnClose);
}

void UIFiveStar55::Register() { engine::ComponentRegistry::Register<UIFiveStar55>("UIFiveStar55"); }
