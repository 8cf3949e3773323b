#pragma once
// ScrollTool55: a scroll view (horizontal or vertical, not both) that fills itself with
// `count` items of the template "Prefab/ElectionChild" and, after the player lets go, glides
// to the item nearest the view's centre. Code can scroll it to an item or by an offset,
// at once (time below 0.001 s) or over a time.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "ui/widgets/skinChildOne55.h"

class ScrollTool55 : public engine::ScrollRect {
public:
    static constexpr const char* kItemTemplate = "Prefab/ElectionChild";

    bool m_Moving = false;
    glm::vec2 m_Velocity0{0.0f};  // units per second while moving
    glm::vec3 m_MoveTargetPosition{0.0f};
    float m_MoveTime = 0;  // seconds left of the move
    bool isDraging = false;
    float halfContent = 0;  // half the view's extent along the scrolling axis
    std::vector<engine::Ref<skinChildOne55>> arrSkinChildOne;
    int count = 21;

    // Checks the direction, measures the view and builds the items (run on the first frame).
    void Init();
    void AddChild();
    void RefreshChild(int toIndex, int chooseIndex);
    // Scrolls so that content child `index` sits at the view's centre (horizontal) or top.
    void ScrollToIndex(int index, float num);
    // The content goes to -offset on x (horizontal) or to offset on y (vertical), at once
    // for a time below 0.001, otherwise at a constant speed that takes `time` seconds.
    void ScrollByOffset(float offset, float time);
    // The same at 150 units per second, for at most `time` seconds.
    void _ScrollByOffset(float offset, float time);
    // The view's value-changed event: snaps to the nearest item unless the player drags or
    // a scripted move is under way.
    void OnValueChanged();
    void ScrollToCurrent();
    // 1 for the item at the view's centre, less the further it is, never below `min`.
    float GetScale(const engine::Transform& child, float min) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // Starts a move of the content to the target of `offset` at `speed` (0: at once).
    void MoveTo(float offset, float time, float speed);
    glm::vec3 ContentLocal() const;
    void SetContentLocal(const glm::vec3& p);
};
