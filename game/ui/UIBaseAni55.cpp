/*
 * Plays a popup's opening and closing animation. Opening puts each part that is set into its start
 * state and builds one sequence owned by the popup, whose steps follow one another, while the
 * backdrop, particle and title fades run beside it. Closing starts separate tweens plus two
 * delayed calls, the later of which closes the screen through the manager. Both directions share a
 * hold on the play-animation counter with their callbacks, so the counter drops when the callback
 * releases it or when the last callback owning it is discarded.
 */
#include "ui/UIBaseAni55.h"

#include <memory>

#include "engine/CanvasGroup.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kTint = "_TintColor";
constexpr float kParticleAlpha = 100.0f / 255.0f;
// Elastic ease-out of the popups: amplitude 1, period 0.3 of the tween's duration.
constexpr float kElasticAmplitude = 1.0f;
constexpr float kElasticPeriod = 0.3f;

// Adds the canvas group when the object has none, so a template need not carry one to be faded.
engine::CanvasGroup& GroupOf(engine::GameObject& go) {
    if (auto* group = go.GetComponent<engine::CanvasGroup>()) return *group;
    return *go.AddComponent<engine::CanvasGroup>();
}

engine::TweenRef ElasticScale(engine::Transform& t, float end, float duration) {
    return engine::Tweens::Scale(t, end, duration).SetEase(engine::Ease::OutElastic, kElasticAmplitude, kElasticPeriod);
}

}  // namespace

void UIBaseAni55::OnEnter() {
    UIBase::OnEnter();
    OpenAni(nullptr);
}

void UIBaseAni55::OpenAni(std::function<void()> cb) {
    auto hold = HoldPlayAnction();
    // The timeline's callbacks are the popup's delayed work: they end with it.
    engine::SequenceRef seq = engine::Tweens::Sequence().SetOwner(*this);
    if (engine::Image* backdrop = mask.Get()) {
        backdrop->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
        engine::Tweens::Fade(*backdrop, 0.9f, 0.5f);
    }
    if (engine::GameObject* particles = liZi.Get()) {
        for (engine::ParticleSystem* ps : particles->GetComponentsInChildren<engine::ParticleSystem>()) {
            const std::shared_ptr<engine::Material> material = ps->OwnMaterial();
            engine::Color tint = material->GetColor(kTint);
            // Only alpha is zeroed; the tint keeps its colour and fades up to 100/255, about 0.39,
            // not to full opacity.
            tint.a = 0.0f;
            material->SetColor(kTint, tint);
            engine::Tweens::Fade(*material, kParticleAlpha, 0.5f, kTint);
        }
    }
    if (engine::Transform* art = title.Get()) {
        engine::CanvasGroup& group = GroupOf(art->GetGameObject());
        group.alpha = 0.0f;
        art->SetLocalScale(glm::vec3(2.5f));
        engine::Tweens::Fade(group, 1.0f, 0.6f);
        seq.Append(ElasticScale(*art, 1.0f, 0.6f));
    }
    if (engine::Transform* panel = content.Get()) {
        panel->SetLocalScale(glm::vec3(0.0f));
        // The panel grows on its own, outside the sequence.
        seq.AppendCallback([ref = content] {
            // This step runs later, when the panel may be gone, so the reference is looked up
            // again instead of keeping a pointer. The panel stays invisible at scale 0 until now,
            // then jumps to 0.4 and grows from there.
            if (engine::Transform* t = ref.Get()) {
                t->SetLocalScale(glm::vec3(0.4f));
                ElasticScale(*t, 1.0f, 1.0f);
            }
        });
    }
    // The panel's step only starts a tween and takes no time, so the hold is released while the
    // panel is still growing; waiting for it would keep clicks refused for another second.
    seq.AppendCallback([hold] { hold->Release(); });
    if (engine::Transform* button = doubleBtn.Get()) {
        button->SetLocalScale(glm::vec3(0.0f));
        seq.Append(ElasticScale(*button, 1.0f, 1.2f));
    }
    seq.AppendCallback([cb] {
        if (cb) cb();
    });
    // Appended after cb, so cb does not wait the 1.2 s this button takes to grow.
    if (engine::Transform* button = nothanksBtn.Get()) {
        button->SetLocalScale(glm::vec3(0.0f));
        seq.Append(ElasticScale(*button, 1.0f, 1.2f));
    }
}

void UIBaseAni55::CloseAni(std::function<void()> cb) {
    auto hold = HoldPlayAnction();
    // Starts at 0.2 s and ends at 0.4 s, together with the panel's shrinking and before the close
    // at 0.45 s.
    engine::Tweens::Fade(GroupOf(GetGameObject()), 0.0f, 0.2f).SetDelay(0.2f);
    SetDelay(
        [this] {
            for (const engine::Ref<engine::GameObject>& go : arrList)
                if (go) go->SetActive(false);
        },
        0.3f);
    for (const engine::Ref<engine::Transform>& part : {title, doubleBtn, nothanksBtn})
        if (part) part->GetGameObject().SetActive(false);
    if (engine::Transform* panel = content.Get())
        engine::Tweens::Scale(*panel, 0.3f, 0.4f).SetEase(engine::Ease::InBack, 0.8f);
    if (engine::GameObject* particles = liZi.Get())
        for (engine::ParticleSystem* ps : particles->GetComponentsInChildren<engine::ParticleSystem>())
            engine::Tweens::Fade(*ps->OwnMaterial(), 0.0f, 0.4f, kTint);
    // The order matters: the screen is closed while clicks are still refused, then the counter
    // drops, and cb comes last so that it finds the popup closed and this hold already released.
    SetDelay(
        [this, hold, cb] {
            if (UIManager::Instance) UIManager::Instance->CloseUI(this);
            hold->Release();
            if (cb) cb();
        },
        0.45f);
}

void UIBaseAni55::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v("content", content);
    v("title", title);
    v("mask", mask);
    v("doubleBtn", doubleBtn);
    v("nothanksBtn", nothanksBtn);
    v("liZi", liZi);
    v("arrList", arrList);
}
