/*
 * Fills a scroll view with items and moves its content by script. Awake hooks the value-changed
 * event; Start measures the view and builds the items. Scroll requests and snaps go through
 * MoveTo, which places the content at once or leaves a target, velocity and time for Update to
 * work off frame by frame. isDraging and m_Moving keep a drag, a scripted move and the snap from
 * overriding one another.
 */
#include "ui/widgets/ScrollTool55.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace {
constexpr float kNear = 0.001f;
constexpr float kSnapSpeed = 150.0f;
}  // namespace

glm::vec3 ScrollTool55::ContentLocal() const {
    const engine::RectTransform* c = content.Get();
    if (!c) return glm::vec3(0.0f);
    return glm::vec3(c->AnchoredPosition(), c->LocalPosition().z);
}

void ScrollTool55::SetContentLocal(const glm::vec3& p) {
    if (engine::RectTransform* c = content.Get()) c->SetAnchoredPosition(glm::vec2(p));
}

void ScrollTool55::Awake() {
    onValueChanged.AddListener([this](glm::vec2) { OnValueChanged(); });
}

void ScrollTool55::Start() { Init(); }

void ScrollTool55::Init() {
    if (horizontal && vertical) {
        engine::Log::Error("only vertical or horizontal!");
        return;
    }
    engine::RectTransform* view = viewport.Get();
    if (!view) view = dynamic_cast<engine::RectTransform*>(&GetTransform());
    const engine::Rect r = view ? view->GetRect() : engine::Rect{};
    // Has to be set before AddChild, which hands this view to each item's init; GetScale returns
    // min while it is 0.
    halfContent = (horizontal ? r.width : r.height) * 0.5f;
    AddChild();
}

// Meant to run once: a second call would append another set of items, as neither the content nor
// arrSkinChildOne is cleared first.
void ScrollTool55::AddChild() {
    engine::RectTransform* c = content.Get();
    if (!c || count <= 0) return;
    const auto prefab = engine::Resources::Load<engine::Prefab>(kItemTemplate);
    if (!prefab) {
        engine::Log::Error("资源错误", kItemTemplate);
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* item = engine::Instantiate(*prefab, c);
        skinChildOne55* child = item ? item->GetComponent<skinChildOne55>() : nullptr;
        if (!child) continue;
        arrSkinChildOne.emplace_back(child);
        child->init(i, this);
    }
}

void ScrollTool55::RefreshChild(int toIndex, int chooseIndex) {
    for (const auto& child : arrSkinChildOne)
        if (child) child->refresh(toIndex, chooseIndex);
}

void ScrollTool55::ScrollToIndex(int index, float num) {
    engine::RectTransform* c = content.Get();
    if (!c || index < 0 || index >= c->ChildCount()) return;
    const glm::vec3 p = c->GetChild(index)->LocalPosition();
    // With halfContent 300, an item at x 700 gives offset 400; the content goes to -400 and the
    // item appears at 300, the centre. Items within the first half view give a negative offset,
    // which is raised to 0 below.
    const float offset = horizontal ? p.x - halfContent : -p.y;
    ScrollByOffset(std::max(0.0f, offset), num);
}

void ScrollTool55::ScrollByOffset(float offset, float time) { MoveTo(offset, time, -1.0f); }

void ScrollTool55::_ScrollByOffset(float offset, float time) { MoveTo(offset, time, kSnapSpeed); }

// The time alone decides whether the move is immediate; speed matters only after that test.
void ScrollTool55::MoveTo(float offset, float time, float speed) {
    if (!content) return;
    const int axis = vertical ? 1 : 0;
    glm::vec3 target = ContentLocal();
    target[axis] = vertical ? offset : -offset;
    m_MoveTargetPosition = target;
    if (time < kNear) {
        m_Moving = false;
        StopMovement();
        SetContentLocal(target);
        return;
    }
    const float distance = target[axis] - ContentLocal()[axis];
    // This also lets the snapping come to rest: once the content sits on its target, further value
    // changes start no new move.
    if (std::abs(distance) < kNear) return;
    // A negative speed asks for the one that takes exactly `time`.
    const float magnitude = speed < 0.0f ? std::abs(distance) / time : speed;
    m_Velocity0 = glm::vec2(0.0f);
    m_Velocity0[axis] = distance < 0.0f ? -magnitude : magnitude;
    m_MoveTime = time;
    m_Moving = true;
    StopMovement();  // the view's own inertia would fight the move
}

void ScrollTool55::Update() {
    if (!m_Moving || !content) return;
    const float dt = engine::Time::DeltaTime();
    const int axis = vertical ? 1 : 0;
    glm::vec3 p = ContentLocal();
    const float left = m_MoveTargetPosition[axis] - p[axis];
    // At 150 units per second and a 0.1 s frame the step is 15; with 10 left, the content lands on
    // the target instead.
    const float step = m_Velocity0[axis] * dt;
    // Never past the target.
    p[axis] = std::abs(step) >= std::abs(left) ? m_MoveTargetPosition[axis] : p[axis] + step;
    SetContentLocal(p);
    StopMovement();
    m_MoveTime -= dt;
    // Running out of time ends the move where it stands, even short of the target.
    if (std::abs(m_MoveTargetPosition[axis] - p[axis]) < kNear || m_MoveTime <= 0.0f) m_Moving = false;
}

void ScrollTool55::OnBeginDrag(engine::PointerEvent& event) {
    isDraging = true;
    m_Moving = false;  // the player takes over
    engine::ScrollRect::OnBeginDrag(event);
}

void ScrollTool55::OnEndDrag(engine::PointerEvent& event) {
    // The base runs while isDraging is still set, so a value change raised in it starts no snap; a
    // later one can.
    engine::ScrollRect::OnEndDrag(event);
    isDraging = false;
}

void ScrollTool55::OnValueChanged() {
    // A scripted move (ScrollByOffset over a time, or the snap itself) must not be replaced
    // by a snap to the item nearest the position it started from.
    if (isDraging || m_Moving) return;
    ScrollToCurrent();
}

void ScrollTool55::ScrollToCurrent() {
    engine::RectTransform* c = content.Get();
    if (!c || c->ChildCount() == 0) return;
    const float contentX = ContentLocal().x;
    float best = 9999.0f;
    float bestX = 0.0f;
    for (const engine::Transform* child : c->Children()) {
        const float x = child->LocalPosition().x;
        // With content x -380 and halfContent 300, items at 600 and 700 are 80 and 20 from the
        // centre, so 700 wins and the content glides to -400. On a tie the earlier child stays.
        const float distance = std::abs(contentX + x - halfContent);
        if (distance < best) {
            best = distance;
            bestX = x;
        }
    }
    if (best == 9999.0f) return;
    // The 999 s are only a ceiling: at kSnapSpeed a gap of 300 units closes in 2 s.
    _ScrollByOffset(std::max(0.0f, bestX - halfContent), 999.0f);
}

float ScrollTool55::GetScale(const engine::Transform& child, float min) const {
    if (halfContent == 0.0f) return min;
    const float distance = std::abs(ContentLocal().x + child.LocalPosition().x - halfContent);
    // With halfContent 300 and min 0.5, an item 75 from the centre gets 0.75, and one 150 or more
    // away gets 0.5.
    return std::max(min, 1.0f - distance / halfContent);
}

void ScrollTool55::Fields(engine::FieldVisitor& v) {
    engine::ScrollRect::Fields(v);
    v("count", count);
}
