/*
 * Offers extra skin pieces for a watched ad and plays a staged entrance. Init takes the skin's row
 * and the follow-up action; OnEnter puts every animated part into its start state and fixes the
 * amount; Entrance then brings the parts in by nested delays. A claim goes through the SDK
 * manager's ad callback to Claimed, which writes the records and closes. Both ways out share
 * _leaving, so the popup is left once.
 */
#include "ui/screens/UIMorePieces55.h"

#include <charconv>
#include <utility>

#include "core/App.h"
#include "core/GameData.h"
#include "core/MusicEnum.h"
#include "economy/MyUIJson.h"
#include "economy/WZManage.h"
#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "sdk/SDKManager.h"
#include "ui/screens/ScreenServices.h"

namespace {

constexpr float kStepTime = 0.3f;
constexpr float kSecondDelay = 0.15f;
constexpr float kThirdDelay = 0.3f;

std::string NumberText(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// Sets the colour to white as well as the alpha to 0. The later fades change the alpha alone, so
// labels and picture end up white whatever tint the template gave them.
void Transparent(engine::Graphic* graphic) {
    if (graphic) graphic->SetColor(engine::Color{1, 1, 1, 0});
}

// Fades a label in through SetColor: a text keeps its vertex colours until its mesh is marked
// for rebuilding, which a plain alpha tween does not do.
engine::TweenRef FadeIn(engine::Text& text, float duration) {
    // The tween may still step after the label is gone, so it holds a Ref and checks it each time.
    const engine::Ref<engine::Text> label(&text);
    return engine::Tweens::Value(text.color.a, 1.0f, duration, [label](float a) {
        if (engine::Text* t = label.Get()) t->SetColor(engine::Color{t->color.r, t->color.g, t->color.b, a});
    });
}

// Adds the group if the object has none, and later calls find that same one. OnEnter's alpha of 0
// and the fade in Entrance therefore act on one component.
engine::CanvasGroup& Group(engine::Transform& t) {
    engine::GameObject& go = t.GetGameObject();
    if (auto* group = go.GetComponent<engine::CanvasGroup>()) return *group;
    return *go.AddComponent<engine::CanvasGroup>();
}

}  // namespace

// The pointer form of any_cast gives null for another type, so an unsuitable parameter is passed
// over instead of throwing. The title has to arrive as a std::string; a string literal stored in
// the std::any would not match.
void UIMorePieces55::Init(const std::vector<std::any>& param) {
    if (!param.empty())
        if (const auto* title = std::any_cast<std::string>(&param[0])) {
            // An unloaded table is treated like an unknown title: an error is logged and data
            // keeps its empty title, which the rest of the popup reads as "no skin".
            const SkinExchangeChild* row = MyUIJson::config ? MyUIJson::config->SkinExchangeChild.Find(*title) : nullptr;
            if (row)
                data = *row;
            else
                engine::Log::Error("UIMorePieces: no skin ", *title);
        }
    if (param.size() > 1)
        if (const auto* next = std::any_cast<std::function<void()>>(&param[1])) closeCb = *next;
    sdk::SDKManager::OnUIShow(sdk::RewardAdsType::getExtraSkin);
}

void UIMorePieces55::OnEnter() {
    UIBaseAni55::OnEnter();
    SetDelay([] { screens::PlayEffect(MusicEnum::reward_show); }, 0.5f);
    if (titleTra) titleTra->SetLocalScale(glm::vec3(1.5f));
    Transparent(titleText.Get());
    Transparent(antiTitleText.Get());
    if (confirmBtn) {
        confirmBtn->SetLocalScale(glm::vec3(0.5f));
        Group(*confirmBtn).alpha = 0.0f;
    }
    // Flat in x only, so the pieces unfold sideways.
    if (debrisTra) debrisTra->SetLocalScale(glm::vec3(0.0f, 1.0f, 1.0f));
    // All effects go off first; Entrance switches on the one for the grade.
    for (const engine::Ref<engine::GameObject>& effect : turnEffect)
        if (effect) effect->SetActive(false);
    if (engine::Image* picture = ShowImg.Get()) {
        Transparent(picture);
        if (!data.title.empty()) {
            const std::string path = skinUrl + data.piecesImg;
            picture->SetSprite(engine::Resources::Load<engine::Sprite>(path));
            if (!picture->sprite) engine::Log::Error("资源错误 ", path);
        }
    }
    // The amount is fetched once and kept, so Claimed credits exactly what the label shows.
    // Without a skin it is 0.
    willGet = data.title.empty() ? 0.0f : WZManage::GetProduceSkinCount(data);
    if (debrisText) debrisText->SetText(NumberText(willGet));
    // Entrance animates from the values set above, so they have to be in place before this.
    SetDelay([this] { Entrance(); }, 0.0f);
}

void UIMorePieces55::Entrance() {
    if (titleTra) engine::Tweens::Scale(*titleTra, 1.0f, kStepTime).SetOwner(*this);
    if (titleText) FadeIn(*titleText, kStepTime).SetOwner(*this);
    screens::PlayEffect(MusicEnum::skin_show);
    // "S" gives 0, "A" gives 1, and any other grade, an empty one included, gives 2. The size
    // check lets a template carry fewer effects.
    const std::size_t which = data.grade == "S" ? 0 : data.grade == "A" ? 1 : 2;
    if (which < turnEffect.size() && turnEffect[which]) turnEffect[which]->SetActive(true);
    SetDelay(
        [this] {
            if (antiTitleText) FadeIn(*antiTitleText, kStepTime).SetOwner(*this);
            if (confirmBtn) {
                engine::Tweens::Fade(Group(*confirmBtn), 1.0f, kStepTime).SetEase(engine::Ease::OutCubic).SetOwner(*this);
                engine::Tweens::Scale(*confirmBtn, 1.0f, kStepTime).SetOwner(*this);
            }
            SetDelay(
                [this] {
                    if (debrisTra) engine::Tweens::Scale(*debrisTra, 1.0f, kStepTime).SetOwner(*this);
                    if (ShowImg) engine::Tweens::Fade(*ShowImg, 1.0f, kStepTime).SetOwner(*this);
                },
                kThirdDelay);
        },
        kSecondDelay);
}

void UIMorePieces55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnClaim") {
        // Without a skin there is nothing to credit, so no ad is asked for.
        if (_leaving || data.title.empty()) return;
        // The ad can end after the popup is gone. The callback therefore holds a Ref, not a bare
        // this, and does nothing when the popup no longer exists.
        const engine::Ref<UIMorePieces55> self(this);
        sdk::SDKManager::OnAdClick(sdk::RewardAdsType::getExtraSkin, [self] {
            if (UIMorePieces55* popup = self.Get()) popup->Claimed();
        });
    } else if (btnTag == "btnClose") {
        if (_leaving) return;
        _leaving = true;
        // The follow-up action is not passed on: it belongs to a claim.
        CloseAni(nullptr);
    } else {
        UIBaseAni55::MyClick(btnTag, obj);
    }
}

void UIMorePieces55::Claimed() {
    // Checked again because the popup may have been closed while the ad ran, and so that a
    // repeated callback credits nothing more.
    if (_leaving || !App::gameData) return;
    _leaving = true;
    // The first claim of a skin creates its entry here.
    SkinChildData& entry = App::gameData->dicSkinCount[data.title];
    entry.hasAdCount += 1;
    entry.startTime = engine::Clock::NowOADate();
    WZManage::AddSkinCount(data.title, willGet);
    // The exchange empties closeCb as it hands the action over, so it cannot be passed on twice.
    CloseAni(std::exchange(closeCb, nullptr));
}

// Only template references are bound. The row, the amount and the action come from Init and
// OnEnter.
void UIMorePieces55::Fields(engine::FieldVisitor& v) {
    UIBaseAni55::Fields(v);
    v("titleTra", titleTra);
    v("titleText", titleText);
    v("antiTitleText", antiTitleText);
    v("confirmBtn", confirmBtn);
    v("cancelBtn", cancelBtn);
    v("turnEffect", turnEffect);
    v("ShowImg", ShowImg);
    v("debrisTra", debrisTra);
    v("debrisText", debrisText);
}

void UIMorePieces55::Register() { engine::ComponentRegistry::Register<UIMorePieces55>("UIMorePieces55"); }
