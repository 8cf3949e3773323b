/*
 * Scrolls a content rect inside a view rect by dragging, by inertia and by code. UpdateBounds
 * measures both rects in the view's local space, and the rest of the code works from those bounds,
 * so they have to be refreshed after the content moves. The drag handlers place the content
 * directly, while LateUpdate runs the glide and the spring back, derives the velocity during a
 * drag and reports changes. Positions are the content's anchored position; normalized positions
 * run from 0 at the low edge to 1 at the high edge.
 */
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/RectTransformUtility.h"
#include "engine/Time.h"

namespace engine {

namespace {

// How far an edge dragged `overStretching` past its limit is shown: less and less the
// further it goes, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    // Guards the division below. With a view of 100, a drag 100 past the limit shows as (1 - 1 /
    // 1.55) * 100, about 35.
    if (viewSize <= 0.0f) return 0.0f;
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// A critically damped spring towards target, as used for the elastic edge.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A rational approximation of exp(-x), which stays between 0 and 1 for long frames too, so a
    // big dt can't make the spring explode.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both sides agree when the output has passed the target in the direction of travel. Stopping
    // there keeps the edge from swinging back and forth.
    if ((target - current > 0.0f) == (output > target)) {  // overshot
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(&GetTransform());
}

// Leaves the bounds as they were without a view; without content, the content bounds equal the
// view's, so nothing can scroll.
void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view) return;
    const engine::Rect vr = view->GetRect();
    m_view = {vr.Min(), vr.Max()};
    if (!c) {
        m_content = m_view;
        return;
    }
    const engine::Rect cr = c->GetRect();
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (glm::vec2 corner : {cr.Min(), cr.Max(), glm::vec2(cr.x, cr.y + cr.height), glm::vec2(cr.x + cr.width, cr.y)}) {
        const glm::vec2 p = glm::vec2(view->InverseTransformPoint(c->TransformPoint(glm::vec3(corner, 0.0f))));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view behaves as if it were as large, grown around its pivot.
    const glm::vec2 pivot = c->Pivot();
    // The pivot splits the missing length. For a view 100 high, content 40 high and pivot y 1, the
    // low edge drops by 60 and the top stays, so short content rests at the top.
    for (int axis = 0; axis < 2; ++axis) {
        const float missing = m_view.Size()[axis] - (hi[axis] - lo[axis]);
        if (missing > 0.0f) {
            lo[axis] -= missing * pivot[axis];
            hi[axis] += missing * (1.0f - pivot[axis]);
        }
    }
    m_content = {lo, hi};
}

// The correction that closes a gap between content and view once the content has moved by delta.
// With a view of 0 to 100 and content of -50 to 150, a delta of 70 puts the low edge at 20, so the
// offset is -20. Depends on UpdateBounds having grown small content to the view's size.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == ScrollMovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!ScrollsAlong(axis)) continue;
        const float lo = m_content.min[axis] + delta[axis], hi = m_content.max[axis] + delta[axis];
        if (lo > m_view.min[axis]) {
            offset[axis] = m_view.min[axis] - lo;
        } else if (hi < m_view.max[axis]) {
            offset[axis] = m_view.max[axis] - hi;
        }
    }
    return offset;
}

glm::vec2 ScrollRect::ContentPosition() const {
    const RectTransform* c = content.Get();
    return c ? c->AnchoredPosition() : glm::vec2(0.0f);
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const glm::vec2 now = c->AnchoredPosition();
    // An axis that is switched off keeps its present value, whatever the caller computed for it.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position == now) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
}

glm::vec2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = m_content.Size()[axis] - m_view.Size()[axis];
        // Nothing is hidden, so the division is skipped and the position snaps to one of the ends.
        if (hidden <= 0.0f) {
            result[axis] = m_view.min[axis] > m_content.min[axis] ? 1.0f : 0.0f;
        } else {
            // A view of 0 to 100 over content of -50 to 150 hides 100 and gives (0 + 50) / 100 =
            // 0.5.
            result[axis] = (m_view.min[axis] - m_content.min[axis]) / hidden;
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// Inverts the formula of NormalizedPosition: finds where the content's low edge has to be and
// shifts by the difference. The value isn't limited to 0 to 1 here.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float hidden = m_content.Size()[axis] - m_view.Size()[axis];
    const float wantedMin = m_view.min[axis] - value * hidden;
    glm::vec2 position = c->AnchoredPosition();
    const float moved = wantedMin - m_content.min[axis];
    // Moves this small are dropped, and the velocity is then kept as well.
    if (std::abs(moved) < 0.01f) return;
    position[axis] += moved;
    c->SetAnchoredPosition(position);
    // A glide still running would carry the content away from the position just set.
    m_velocity[axis] = 0.0f;
    UpdateBounds();
}

// A press stops a running glide, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEvent&) { m_velocity = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEvent& event) {
    RectTransform* view = ViewRect();
    if (!view || !content) return;
    UpdateBounds();
    m_dragCamera = event.camera;
    // Without a hit on the view's plane there is no start point to measure from, so the drag
    // doesn't begin.
    if (!RectTransformUtility::ScreenPointToLocalPoint(*view, event.position, m_dragCamera, m_pointerStart)) return;
    m_contentStart = content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEvent& event) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!m_dragging || !view || !c) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPoint(*view, event.position, m_dragCamera, local)) return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so rounding and edge
    // corrections don't add up.
    glm::vec2 position = m_contentStart + (local - m_pointerStart);
    // Keep the content inside the view (clamped) or let the edge give way (elastic).
    const glm::vec2 offset = CalculateOffset(position - c->AnchoredPosition());
    // The full offset puts the content at its limit; elastic movement then gives part of it back.
    // In a view of 100, an offset of -20 is undone by about 9.9, so a pull of 20 shows as 9.9.
    position += offset;
    if (movementType == ScrollMovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], m_view.Size()[axis]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEvent&) { m_dragging = false; }

void ScrollRect::OnEnable() {
    // Makes the next LateUpdate record a baseline without raising onValueChanged.
    m_hasPrev = false;
    UpdateBounds();
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    // Skipped while the pointer holds the content, and for a dt of 0, which would move nothing.
    if (!m_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || m_velocity != glm::vec2(0.0f))) {
        glm::vec2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (!ScrollsAlong(axis)) {
                m_velocity[axis] = 0.0f;
                continue;
            }
            if (movementType == ScrollMovementType::Elastic && offset[axis] != 0.0f) {
                float speed = m_velocity[axis];
                // The spring aims at the limit itself, and the speed left from a glide goes into
                // it, so the content runs on past the edge before it returns.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                m_velocity[axis] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: a rate
                // of 0.1 leaves a tenth of the speed after one second, in however many frames.
                m_velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(m_velocity[axis]) < 1.0f) m_velocity[axis] = 0.0f;
                position[axis] += m_velocity[axis] * dt;
            } else {
                m_velocity[axis] = 0.0f;
            }
        }
        // The bounds still describe the content before this step, so the step is passed as the
        // delta.
        if (movementType == ScrollMovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
        SetContentPosition(position);
    }
    // Has to run before the block below overwrites m_prevPosition. Blending smooths uneven pointer
    // events: a dt of 0.02 takes over 20% of the difference, and 0.1 or more all of it.
    if (m_dragging && inertia && dt > 0.0f && m_hasPrev) {
        const glm::vec2 newVelocity = (c->AnchoredPosition() - m_prevPosition) / dt;
        m_velocity = m_velocity + (newVelocity - m_velocity) * std::min(1.0f, dt * 10.0f);
    }
    // Comparing with stored values also catches moves and resizes made elsewhere. They are stored
    // before the event is raised, so a listener that moves the content causes another event in the
    // next frame.
    if (!m_hasPrev || m_view != m_prevView || m_content != m_prevContent || c->AnchoredPosition() != m_prevPosition) {
        const bool first = !m_hasPrev;
        m_hasPrev = true;
        m_prevView = m_view;
        m_prevContent = m_content;
        m_prevPosition = c->AnchoredPosition();
        if (!first) onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::Fields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    onValueChanged.Visit(v, "onValueChanged");
}

}  // namespace engine
