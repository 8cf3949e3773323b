#pragma once
// Pointer events of the interface: the event system sends each event to the first object,
// from the one under the touch up through its parents, that has a component implementing
// the matching handler interface. Components implement the interfaces they need, e.g.
//   class Button : public Graphic..., public PointerClickHandler { void OnPointerClick(...) };

#include <glm/glm.hpp>

#include "engine/Object.h"

namespace engine {

class Camera;
class GameObject;

struct PointerEvent {
    int fingerId = 0;
    glm::vec2 position{0.0f};        // screen pixels, y up
    glm::vec2 delta{0.0f};           // since the previous event of this touch
    glm::vec2 pressPosition{0.0f};   // where the touch began
    Ref<GameObject> pressed;         // the object that received the press (down handler)
    Ref<GameObject> raycastTarget;   // the graphic's object first hit at press time
    const Camera* camera = nullptr;  // the camera of the canvas hit (nullptr: overlay)
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

// A press and release on the same object without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& event) = 0;
    virtual void OnDrag(PointerEvent& event) = 0;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

}  // namespace engine
