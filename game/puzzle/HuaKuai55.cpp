/*
 * Slides the slider over the tiles of one face and paints them. Init prepares a pooled object and
 * lets it grow, which paints the start tile. HuaKuaiMove then moves one tile at a time, and each
 * finished step calls it again with the same direction until the way is blocked or the face is
 * over. isMove admits one step at a time, and isPaint and hasMove gather what a whole slide
 * achieved. OnDie shrinks the slider and returns it to the pool.
 */
#include "puzzle/HuaKuai55.h"

#include <string>

#include "core/App.h"
#include "core/AudioManage.h"
#include "core/MusicEnum.h"
#include "core/PoolManage.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/TrailRenderer.h"
#include "engine/Tweens.h"
#include "puzzle/GameManager.h"
#include "puzzle/HouseOne55.h"
#include "puzzle/MapManage55.h"
#include "puzzle/PlanOne55.h"

void HuaKuai55::Init(const glm::vec2& p, dirEunm face, PlanOne55* creatorPlan) {
    engine::Transform& t = GetTransform();
    // Read on first use only: OnDie leaves a pooled slider shrunk to 0.3, and reading the scale
    // again would make that its full size.
    if (!hasInit) {
        hasInit = true;
        initScale = t.LocalScale();
        cubContent = t.ChildCount() > 0 ? t.GetChild(0) : nullptr;
        tuoWeiNode = t.ChildCount() > 1 ? t.GetChild(1) : nullptr;
    }
    // A slider from the pool starts like a new one; a shrink still running from its last
    // face must not park it again.
    engine::Tweens::Kill(t);
    noPaint = 0;
    isPaint = false;
    hasMove = false;
    isMove = false;
    _stepCarry = 0.0f;

    GameManager* gm = App::GameManager;
    // Registering here is how GameManager::toNextMian and HouseOne55::recycleAll find the slider
    // in play.
    if (gm) gm->HuaKuai = this;
    P = p;
    mapManage = gm ? gm->MapManage : nullptr;
    dir = face;
    if (gm) t.SetLocalEulerAngles(gm->getPlanDir(face));
    GetGameObject().SetActive(true);
    ChangColor();
    CreatorAnction(creatorPlan);
    ChangePiFu();
}

void HuaKuai55::ChangColor() {
    const GameManager* gm = App::GameManager;
    if (!tuoWeiNode || !gm) return;
    const int index = gm->huaKuaiColor;
    if (index < 0 || index >= static_cast<int>(gm->arrTuoWeiColor.size())) return;
    const auto color = engine::ParseHtmlColor(gm->arrTuoWeiColor[static_cast<std::size_t>(index)]);
    if (!color) return;
    engine::GameObject& trail = tuoWeiNode->GetGameObject();
    for (engine::ParticleSystem* ps : trail.GetComponentsInChildren<engine::ParticleSystem>(true))
        ps->startColor = *color;
    for (engine::TrailRenderer* tr : trail.GetComponentsInChildren<engine::TrailRenderer>(true))
        tr->startColor = *color;
}

void HuaKuai55::CreatorAnction(PlanOne55* creatorPlan) {
    engine::Transform& t = GetTransform();
    t.SetLocalScale(glm::vec3(0.0f));
    engine::Ref<PlanOne55> plan(creatorPlan);
    // The start tile is painted once the slider has grown, through a Ref that is tested first
    // because the tile may be gone by then.
    engine::Tweens::Scale(t, initScale, kGrowTime).SetEase(engine::Ease::OutBack).OnComplete([plan] {
        if (plan) plan->changeColor(true);
    });
}

void HuaKuai55::ChangePiFu() {
    const GameManager* gm = App::GameManager;
    if (!cubContent || !gm) return;
    auto texture = engine::Resources::Load<engine::Texture>("huaKuaiImg/" + std::to_string(gm->huaKuaiColor));
    auto* renderer = cubContent->GetGameObject().GetComponent<engine::MeshRenderer>();
    if (texture && renderer) renderer->OwnMaterial()->mainTexture = texture;
}

void HuaKuai55::HuaKuaiMove(const glm::vec2& d, bool isStart) {
    // A move asked for during a step is dropped, not queued.
    if (isMove) return;
    GameManager* gm = App::GameManager;
    if (!gm) return;
    // The box has moved on (or the level is won): this slider's face is over.
    if (dir != gm->showingDir || gm->isWin) {
        OnDie();
        return;
    }
    if (gm->UIGame) gm->UIGame->OnHuaKuaiMove();
    isMove = true;
    const glm::vec2 next = P + d;
    HouseOne55* house = mapManage ? mapManage->house : nullptr;
    PlanOne55* tile = house ? house->planAt(static_cast<int>(next.x), static_cast<int>(next.y)) : nullptr;
    // The tile must also lie on this face, because grid neighbours can belong to another: in a box
    // 5 wide, column 4 is the edge of font and column 5 already belongs to right.
    if (tile && tile->canMove && tile->dir == dir) {
        hasMove = true;
        if (isStart) {
            isPaint = false;
            if (App::AudioManage) App::AudioManage->PlayEffect(MusicEnum::slide1);
            // Called before the step's tween exists, since it completes the tweens running on this
            // transform and would otherwise cut the step short.
            MoveStartScale(d);
        }
        // P moves to the target cell as the step starts, so during the step it is ahead of the
        // visible position.
        P = next;
        engine::Ref<PlanOne55> target(tile);
        engine::TweenRef step =
            engine::Tweens::LocalMove(GetTransform(), tile->GetTransform().LocalPosition(), kStepTime);
        step.OnComplete([this, target, d, step] {
            // Painting comes first, as it may finish the face or the level, which the next
            // HuaKuaiMove call checks. isMove must be false before that call, or it would return
            // at once and the slide would stop after one tile.
            if (target && target->changeColor(true)) isPaint = true;
            isMove = false;
            _stepCarry = step.Leftover();
            HuaKuaiMove(d, false);
        });
        // A continuation step takes over the time its predecessor left in this frame; this
        // may end it at once (a frame longer than a step), which runs the next step too.
        const float carry = isStart ? 0.0f : _stepCarry;
        // Taken out before Advance, which may run the callback and store the next step's carry in
        // the same field.
        _stepCarry = 0.0f;
        step.Advance(carry);
        return;
    }
    // Blocked: the move ends here.
    if (hasMove) {
        // Pushing against a wall without moving does not count. A slide that painted something
        // resets noPaint; from kSkipAfter fruitless slides in a row on, each further one asks for
        // the skip button again.
        hasMove = false;
        if (isPaint) {
            noPaint = 0;
        } else if (++noPaint >= kSkipAfter && gm->UIGame) {
            gm->UIGame->ShowSkip();
        }
    }
    _stepCarry = 0.0f;
    MoveStop();
    isMove = false;
}

void HuaKuai55::MoveStartScale(const glm::vec2& d) {
    engine::Transform& t = GetTransform();
    engine::Tweens::Complete(t);
    // Stretches along the direction of travel: wider and lower for a sideways slide, narrower and
    // taller for a vertical one.
    const glm::vec3 squash = d.x != 0 ? glm::vec3(1.2f, 0.8f, 1.0f) : glm::vec3(0.8f, 1.8f, 1.0f);
    engine::Tweens::Scale(t, squash, 0.1f).SetEase(engine::Ease::OutBack);
}

void HuaKuai55::MoveStop() {
    engine::Tweens::Scale(GetTransform(), glm::vec3(1.0f), 0.2f).SetEase(engine::Ease::OutBack);
}

void HuaKuai55::OnDie() {
    // Unregisters at once and not when the shrink ends, and only if this slider is still the
    // registered one, so that a successor already placed keeps its entry.
    if (GameManager* gm = App::GameManager; gm && gm->HuaKuai == this) gm->HuaKuai = nullptr;
    engine::GameObject* self = &GetGameObject();
    engine::Tweens::Scale(GetTransform(), glm::vec3(0.3f), kDieTime).SetEase(engine::Ease::OutBack).OnComplete([self] {
        if (App::PoolManage) App::PoolManage->PushPrefabByName(self);
    });
}

void HuaKuai55::OnDestroy() {
    // Keeps the controller from holding a pointer to a destroyed slider, again without touching a
    // successor's entry.
    if (GameManager* gm = App::GameManager; gm && gm->HuaKuai == this) gm->HuaKuai = nullptr;
}
