/*
 * Fades a whole page in or out while scaling its content. The scale tween is owned by the page and
 * its completion ends the animation: it releases the hold on the play-animation counter, then runs
 * the caller's callback. Closing does the same but first closes the page through the manager.
 */
#include "ui/UIBaseAniFull55.h"

#include "engine/CanvasGroup.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "ui/UIManager.h"

namespace {

constexpr float kPageTime = 0.5f;

engine::CanvasGroup& GroupOf(engine::GameObject& go) {
    if (auto* group = go.GetComponent<engine::CanvasGroup>()) return *group;
    return *go.AddComponent<engine::CanvasGroup>();
}

}  // namespace

void UIBaseAniFull55::OnEnter() {
    UIBase::OnEnter();
    OpenAni(nullptr);
}

void UIBaseAniFull55::OpenAni(std::function<void()> cb) {
    auto hold = HoldPlayAnction();
    GroupOf(GetGameObject()).alpha = 0.0f;
    // The page turns transparent at once, but its tweens start from this delayed call, so it is
    // not seen at full opacity in between.
    SetDelay(
        [this, hold, cb] {
            engine::Tweens::Fade(GroupOf(GetGameObject()), 1.0f, kPageTime);
            engine::Transform* page = content.Get();
            if (!page) {
                // Without content there is no scale tween whose completion could finish the
                // opening, so the hold and cb are settled here while the fade goes on.
                engine::Log::Error(GetGameObject().Name(), ": content is not set");
                hold->Release();
                if (cb) cb();
                return;
            }
            page->SetLocalScale(glm::vec3(0.8f));
            engine::Tweens::Scale(*page, 1.0f, kPageTime)
                .SetEase(engine::Ease::OutBounce)
                .SetOwner(*this)
                .OnComplete([hold, cb] {
                    hold->Release();
                    if (cb) cb();
                });
        },
        0.0f);
}

void UIBaseAniFull55::CloseAni(std::function<void()> cb) {
    auto hold = HoldPlayAnction();
    engine::Tweens::Fade(GroupOf(GetGameObject()), 0.0f, kPageTime);
    // The completion is the page's delayed work, owned by it like the routine below.
    auto close = [this, hold, cb] {
        if (UIManager::Instance) UIManager::Instance->CloseUI(this);
        hold->Release();
        if (cb) cb();
    };
    if (engine::Transform* page = content.Get()) {
        // Both branches run the same closing work after kPageTime, so the fade gets its 0.5 s even
        // when there is no content to scale.
        engine::Tweens::Scale(*page, 1.2f, kPageTime)
            .SetEase(engine::Ease::Linear)
            .SetOwner(*this)
            .OnComplete(std::move(close));
    } else {
        engine::Log::Error(GetGameObject().Name(), ": content is not set");
        SetDelay(std::move(close), kPageTime);
    }
}

void UIBaseAniFull55::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v("content", content);
}
