#pragma once
// ScrollRect: moves a content rectangle inside a viewport by dragging, with inertia and an
// elastic (or clamped) edge. The content's anchoredPosition is the scroll position; the
// content is expected to be a child of the viewport (the ScrollRect's own rectangle when no
// viewport is set), unscaled.
//   normalizedPosition: 0..1 per axis, (0, 0) shows the lower-left end of the content,
//   (1, 1) the upper-right end (so a vertical list at 1 shows its top).
// onValueChanged fires with the normalized position in the LateUpdate in which the
// position or the bounds changed.

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"
#include "engine/RectTransform.h"

namespace engine {

enum class ScrollMovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Behaviour, public DragHandler, public PotentialDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back (Elastic)
    bool inertia = true;
    float decelerationRate = 0.135f;  // the velocity left after one second
    Event<glm::vec2> onValueChanged;

    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 value);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    glm::vec2 Velocity() const { return m_velocity; }
    void SetVelocity(glm::vec2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return m_dragging; }

    // The content's anchoredPosition (axes that do not scroll are left as they are).
    glm::vec2 ContentPosition() const;
    void SetContentPosition(glm::vec2 position);

    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Fields(FieldVisitor& v) override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    RectTransform* ViewRect() const;
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetNormalizedPosition(float value, int axis);
    bool ScrollsAlong(int axis) const { return axis == 0 ? horizontal : vertical; }

    Bounds m_view, m_content;
    Bounds m_prevView, m_prevContent;
    glm::vec2 m_prevPosition{0.0f};
    bool m_hasPrev = false;
    glm::vec2 m_velocity{0.0f};
    bool m_dragging = false;
    glm::vec2 m_pointerStart{0.0f};
    glm::vec2 m_contentStart{0.0f};
    const Camera* m_dragCamera = nullptr;
};

}  // namespace engine
