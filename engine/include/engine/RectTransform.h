#pragma once
// RectTransform: a Transform for interface elements, placed by anchors in its parent's
// rectangle. The local x and y follow from the anchors, pivot and anchoredPosition; z is kept.

#include "engine/Transform.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform : public Transform {
public:
    glm::vec2 AnchorMin() const { return m_anchorMin; }
    glm::vec2 AnchorMax() const { return m_anchorMax; }
    glm::vec2 Pivot() const { return m_pivot; }
    glm::vec2 AnchoredPosition() const { return m_anchoredPosition; }
    glm::vec2 SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(glm::vec2 v) { m_anchorMin = v; }
    void SetAnchorMax(glm::vec2 v) { m_anchorMax = v; }
    void SetPivot(glm::vec2 v) { m_pivot = v; }
    void SetAnchoredPosition(glm::vec2 v) { m_anchoredPosition = v; }
    void SetSizeDelta(glm::vec2 v) { m_sizeDelta = v; }

    // The rectangle in local space, around the pivot.
    Rect GetRect() const;
    // For a root rectangle that no parent sizes (a canvas): its size is set from outside.
    void SetRootSize(glm::vec2 size) { m_rootSize = size; }
    // Sets sizeDelta so that the rectangle has this size along one axis (0 = x, 1 = y).
    void SetSizeWithCurrentAnchors(int axis, float size);

    glm::vec3 LocalPosition() const override;
    void SetLocalPosition(const glm::vec3& position) override;

    void Fields(FieldVisitor& v) override;

private:
    glm::vec2 ParentRectSize() const;
    // Where the anchors put the pivot before anchoredPosition, in the parent's local space.
    glm::vec2 AnchorReference() const;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_anchoredPosition{0.0f};
    glm::vec2 m_sizeDelta{100.0f};
    glm::vec2 m_rootSize{0.0f};
};

}  // namespace engine
