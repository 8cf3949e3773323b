/*
 * Derives a rectangle from its parent's rectangle, anchors, pivot and size delta at each call.
 * Nothing is cached, so a query recurses up the chain of RectTransform parents and sees their
 * current values.
 */
#include "engine/RectTransform.h"

#include "engine/Fields.h"

namespace engine {

glm::vec2 RectTransform::ParentRectSize() const {
    if (auto* parent = dynamic_cast<const RectTransform*>(Parent())) return parent->GetRect().Size();
    return glm::vec2(0.0f);
}

Rect RectTransform::GetRect() const {
    const bool sizedFromOutside = !dynamic_cast<const RectTransform*>(Parent()) && m_rootSize != glm::vec2(0.0f);
    // With a parent 200 wide, anchors 0.25 and 0.75 and a delta of 20, the width is 200 * 0.5 + 20
    // = 120; a pivot of 0.5 then starts the rectangle at -60.
    const glm::vec2 size = sizedFromOutside ? m_rootSize : ParentRectSize() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    return Rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    auto* parent = dynamic_cast<const RectTransform*>(Parent());
    if (!parent) return glm::vec2(0.0f);
    const Rect pr = parent->GetRect();
    const glm::vec2 lo = pr.Min() + pr.Size() * m_anchorMin;
    const glm::vec2 hi = pr.Min() + pr.Size() * m_anchorMax;
    return lo + (hi - lo) * m_pivot;
}

glm::vec3 RectTransform::LocalPosition() const {
    const glm::vec2 xy = AnchorReference() + m_anchoredPosition;
    return {xy.x, xy.y, m_localPosition.z};
}

void RectTransform::SetLocalPosition(const glm::vec3& position) {
    // The inverse of LocalPosition; later changes to anchors, pivot or parent size move the
    // result.
    m_anchoredPosition = glm::vec2(position) - AnchorReference();
    m_localPosition.z = position.z;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const glm::vec2 parentSize = ParentRectSize();
    // Solves GetRect's size formula for the delta: parent 200, anchors 0 and 1, size 150 gives
    // -50.
    m_sizeDelta[axis] = size - parentSize[axis] * (m_anchorMax[axis] - m_anchorMin[axis]);
}

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", m_anchorMin);
    v("anchorMax", m_anchorMax);
    v("pivot", m_pivot);
    v("anchoredPosition", m_anchoredPosition);
    v("sizeDelta", m_sizeDelta);
}

}  // namespace engine
