/*
 * Turns the box about its vertical axis and gives the ground its theme textures. The yaw is driven
 * either by tweens, for the turn between faces and the spin after a victory, or by LateUpdate
 * during a drag. roundTo decides between them: while it holds a value, LateUpdate writes the yaw.
 * A drag therefore kills the tween first, and restRotation ends both.
 */
#include "puzzle/MapManage55.h"

#include <string>

#include "core/App.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/Tweens.h"
#include "puzzle/GameManager.h"
#include "puzzle/HouseOne55.h"
#include "puzzle/NiaoGift55.h"

namespace {

// The texture at `path` as the main texture of the renderer on `node` (its own material, so
// other users of a shared material keep theirs). A missing texture is logged and skipped.
void SetMainTexture(engine::Transform& node, const std::string& path) {
    auto* renderer = node.GetGameObject().GetComponent<engine::Renderer>();
    if (!renderer) return;
    auto texture = engine::Resources::Load<engine::Texture>(path);
    if (!texture) {
        engine::Log::Error("资源错误 ", path);
        return;
    }
    renderer->OwnMaterial()->mainTexture = std::move(texture);
}

}  // namespace

void MapManage55::Awake() {
    if (App::GameManager) App::GameManager->MapManage = this;
    // A house that is already set stays; the serialized reference comes next, and the children are
    // searched last.
    if (!house) house = m_houseRef ? m_houseRef.Get() : GetGameObject().GetComponentInChildren<HouseOne55>(true);
    if (niaoCom) niaoCom->GetGameObject().SetActive(false);
}

void MapManage55::Fields(engine::FieldVisitor& v) {
    v("plan", plan);
    v("house", m_houseRef);
    v("niaoCom", niaoCom);
}

void MapManage55::LateUpdate() {
    if (!roundTo) return;
    // Each frame keeps nine tenths of the old yaw: from 0 towards 90 it gives 9, then 17.1.
    roundToNow = roundToNow * 0.9f + *roundTo * 0.1f;
    GetTransform().SetLocalEulerAngles({0.0f, roundToNow, 0.0f});
}

void MapManage55::restRotation() {
    engine::Tweens::Kill(GetTransform());
    const int dir = App::GameManager ? static_cast<int>(App::GameManager->showingDir) : 0;
    GetTransform().SetLocalEulerAngles({0.0f, static_cast<float>(dir) * 90.0f, 0.0f});
    // With a target left in place, LateUpdate would overwrite the yaw just set.
    roundTo.reset();
    isRotate = false;
}

void MapManage55::runRotate(std::function<void()> cb) {
    if (isRotate) return;
    isRotate = true;
    // The turn is relative, so it adds 90 degrees to whatever yaw the box has when it starts.
    engine::Tweens::LocalRotate(GetTransform(), {0.0f, 90.0f, 0.0f}, kRotateTime)
        .SetRelative()
        .OnComplete([this, cb = std::move(cb)] {
            // Cleared before cb runs, so that cb itself may start another turn.
            isRotate = false;
            if (cb) cb();
        });
    if (house) house->refreshMian(kRotateTime);
}

void MapManage55::victoryRun(float time, int count, std::function<void(int)> cb) {
    engine::Tweens::LocalRotate(GetTransform(), {0.0f, 90.0f, 0.0f}, time)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, time, count, cb = std::move(cb)] {
            // The next turn starts before cb, so a cb that calls restRotation stops that turn too.
            // From a time of 1 s the turns last 1, 1.1 and 1.21 s.
            victoryRun(time * 1.1f, count + 1, cb);
            if (cb) cb(count);
        });
}

void MapManage55::victoryTouchRound(float d) {
    engine::Tweens::Kill(GetTransform());
    // The first drag starts from the yaw the spin had reached, so the box doesn't jump. Later
    // drags add to the target: d = 30 moves it by 20 degrees.
    if (!roundTo) {
        roundTo = GetTransform().LocalEulerAngles().y;
        roundToNow = *roundTo;
    }
    *roundTo += d / 1.5f;
}

void MapManage55::changPlanShow() {
    if (!plan || !App::GameManager) return;
    const std::string theme = std::to_string(App::GameManager->themeColor);
    SetMainTexture(*plan, "uiBgImg/" + theme + "-plan");
    for (engine::Transform* child : plan->Children()) SetMainTexture(*child, "uiBgImg/" + theme + "-tree");
}
