/*
 * Carries a button click from the template event to the screen's MyClick, and holds small helpers
 * for screens. Both click entries pass ClickAllowed first and end in Dispatch; OnClick puts a
 * press animation between the two and holds uiBtnIsPrass up meanwhile. Callbacks that run later
 * reach the screen, button or label through engine::Ref and test it for null.
 */
#include "ui/BaseUI.h"

#include <cmath>
#include <memory>

#include "core/App.h"
#include "core/AudioManage.h"
#include "core/MusicEnum.h"
#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "puzzle/GameManager.h"
#include "sdk/Sdk.h"

namespace {

constexpr float kPressScale = 0.94f;
constexpr float kPressHalf = 0.1f;  // seconds down, and as many back up

}  // namespace

// [SECTION] clicks

bool BaseUI::ClickAllowed() const {
    if (uiBtnIsPrass) {
        engine::Log::Info("uiBtnIsPrass");
        return false;
    }
    // Without a GameManager the two level guards are skipped and only the press flag can refuse a
    // click.
    const GameManager* gm = App::GameManager;
    if (gm && gm->interval() > 0.0f) {
        engine::Log::Info("interval");
        return false;
    }
    if (gm && gm->isPlayAnction()) {
        engine::Log::Info("isPlayAnction");
        return false;
    }
    return true;
}

// Touches no member after MyClick, since the handler may have destroyed this screen; keep it that
// way.
void BaseUI::Dispatch(const std::string& btnTag, engine::GameObject* obj) {
    MyClick(btnTag, obj);
    if (App::AudioManage) App::AudioManage->PlayEffect(MusicEnum::button);
}

void BaseUI::OnClick(engine::GameObject* obj) {
    if (!ClickAllowed()) return;
    if (!obj) {
        engine::Log::Warning("OnClick without a clicked object on ", GetGameObject().Name());
        return;
    }
    // Raised only after the null check, because from here on it takes the sequence's callback or
    // its kill to lower it again.
    uiBtnIsPrass = true;
    engine::Transform& t = obj->GetTransform();
    // The second tween returns to exactly this scale: 1.0 goes to 0.94 and back to 1.0. The flag
    // keeps a second press on this screen from starting at a half-shrunk scale.
    const glm::vec3 scale = t.LocalScale();
    const engine::Ref<BaseUI> self(this);
    const engine::Ref<engine::GameObject> clicked(obj);
    engine::SequenceRef press = engine::Tweens::Sequence();
    press.Append(engine::Tweens::Scale(t, scale * kPressScale, kPressHalf).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::Scale(t, scale, kPressHalf).SetEase(engine::Ease::Linear))
        .AppendCallback([self, clicked, name = obj->Name()] {
            BaseUI* ui = self.Get();
            if (!ui) return;
            // The name was copied at the press, so the click still counts if the button is gone by
            // now; MyClick then gets a null object.
            ui->Dispatch(name, clicked.Get());
            // Looked up again because MyClick may destroy the screen. Lowering the flag last
            // refuses clicks made while the handler runs.
            if (BaseUI* still = self.Get()) still->uiBtnIsPrass = false;
        })
        // A press whose animation is killed (its button destroyed, say) must not leave the
        // screen refusing every later click.
        .OnKill([self] {
            if (BaseUI* ui = self.Get()) ui->uiBtnIsPrass = false;
        });
}

// Unlike OnClick, a null object is still dispatched, with an empty tag.
void BaseUI::OnClickNoAnction(engine::GameObject* obj) {
    if (!ClickAllowed()) return;
    Dispatch(obj ? obj->Name() : std::string(), obj);
}

void BaseUI::ClickByName(const std::string& btnTag) { MyClick(btnTag, nullptr); }

void BaseUI::MyClick(const std::string& btnTag, engine::GameObject* /*obj*/) {
    engine::Log::Info("点击了", btnTag, "未处理");
}

void BaseUI::RegisterMethods() {
    // Templates name these strings as "method", so changing one breaks their wiring.
    engine::RegisterMethod<BaseUI>("OnClick", &BaseUI::OnClick);
    engine::RegisterMethod<BaseUI>("OnClickNoAnction", &BaseUI::OnClickNoAnction);
}

// [SECTION] helpers

engine::TweenRef BaseUI::JumpScoreEffect(engine::Text* text, float fromScor, float toScore, float time, float delayTime,
                                         std::function<void()> cb, std::function<void(float)> upCb) {
    const engine::Ref<engine::Text> label(text);
    engine::TweenRef tween = engine::Tweens::Value(fromScor, toScore, time, [label, upCb](float value) {
        // If the label is destroyed the count goes on without it and upCb still gets its values.
        // Rounding is upwards: 3.2 shows as 4, -3.2 as -3.
        if (engine::Text* t = label.Get())
            t->SetText(std::to_string(static_cast<long long>(std::ceil(static_cast<double>(value)))));
        if (upCb) upCb(value);
    });
    tween.SetDelay(delayTime);
    if (cb) tween.OnComplete(std::move(cb));
    return tween;
}

void BaseUI::SetState(engine::Transform* btn, bool isGray, bool isText) {
    if (!btn) return;
    // A node without a Button still gets the material change below.
    if (auto* button = btn->GetGameObject().GetComponent<engine::Button>()) button->interactable = !isGray;
    // A missing grey material leaves the default one: the button then looks normal.
    const std::shared_ptr<engine::Material> gray =
        isGray ? engine::Resources::Load<engine::Material>("shader/gray") : nullptr;
    for (engine::Image* image : btn->GetGameObject().GetComponentsInChildren<engine::Image>()) {
        image->material = gray;
        image->SetVerticesDirty();
    }
    // Texts keep their current material here, so greying done with isText must also be undone with
    // isText.
    if (!isText) return;
    for (engine::Text* text : btn->GetGameObject().GetComponentsInChildren<engine::Text>()) {
        text->material = gray;
        text->SetVerticesDirty();
    }
}

std::uint64_t BaseUI::SetDelay(std::function<void()> callback, float delayTime) {
    return StartDelay(delayTime, std::move(callback));
}

void BaseUI::ShiPeiNotchScreen(engine::Transform* node) {
    const std::int32_t notch = sdk::Sdk::GetNotchScreen();
    engine::Log::Info("适配刘海屏！！", notch);
    // The cast yields null both for a null node and for one that is not a RectTransform.
    auto* rect = dynamic_cast<engine::RectTransform*>(node);
    if (!rect) return;
    const glm::vec2 at = rect->AnchoredPosition();
    // Relative to the current position, so repeated calls add up. A notch of 80 moves y from -10
    // to -50.
    rect->SetAnchoredPosition({at.x, at.y - static_cast<float>(notch) * 0.5f});
}
