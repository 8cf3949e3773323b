#pragma once
// EventSystem: turns this frame's touches (engine::Input) into pointer events for the
// interface. Put one on a scene object; the first one enabled becomes the current one.
//
// Each frame, for each touch: a new touch is raycast against every root canvas, topmost
// first (overlay canvases above camera canvases, a higher sorting order above a lower, later
// siblings above earlier), over the active graphics with raycastTarget set that no
// CanvasGroup keeps from blocking raycasts and no RectMask2D clips away. The first hit
// receives, through the first handler from it up through its parents:
//   OnPointerDown at the press; OnPointerUp at the release (or when a drag takes over from
//   a press handler elsewhere); OnPointerClick when the release lands on the same click
//   handler and no drag began; OnBeginDrag once the touch has moved dragThreshold pixels
//   from where it began, OnDrag with each move, OnEndDrag at the release.
// A drag handler that also implements PotentialDragHandler hears of the press at once (a
// scroll view stops its inertia there).
//
// It also serves the automation action {"click": "SCREEN/rest"}: a real tap (a touch down,
// then up on the next frame, through engine::Input) at the screen point of the centre of
// the object's rectangle. SCREEN names an object anywhere in the world (depth first from the
// roots); rest is an object name anywhere below it (depth first) or a relative path.

#include <map>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"

namespace engine {

class Canvas;
class Graphic;

class PotentialDragHandler {
public:
    virtual ~PotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEvent& event) = 0;
};

struct UiRaycastHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;        // the root canvas
    const Camera* camera = nullptr;  // the canvas's camera, nullptr for an overlay
};

class EventSystem : public Behaviour {
public:
    float dragThreshold = 10.0f;  // pixels

    // The current event system (nullptr when none is enabled).
    static EventSystem* Current();
    // Every interface element under the screen point, topmost first.
    static std::vector<UiRaycastHit> RaycastAll(glm::vec2 screenPoint);
    // True when the touch of this finger (this frame) is over an interface element.
    static bool IsPointerOverGameObject(int fingerId = 0);

    // The object that received the press of this finger (nullptr when none).
    GameObject* PressedObject(int fingerId) const;

    // Queues a tap at the centre of the object named by "SCREEN/rest" (see above); false,
    // with a warning, when it is missing or inactive.
    static bool Tap(std::string_view target);
    // Registers the automation action "click" (done by the runtime).
    static void RegisterAutomation();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;

private:
    struct PointerState {
        PointerEvent event;
        Ref<GameObject> downTarget;   // the object whose down handler got the press
        Ref<GameObject> clickTarget;  // the object whose click handler may get the click
        Ref<GameObject> dragTarget;   // the object whose drag handler gets the drag
        bool released = false;        // pointer up already sent
    };
    void Press(PointerState& state);
    void Move(PointerState& state);
    void Release(PointerState& state, bool canceled);

    std::map<int, PointerState> m_pointers;
};

}  // namespace engine
