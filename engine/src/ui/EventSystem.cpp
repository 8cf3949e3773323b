/*
 * Turns touches into press, drag, release and click callbacks on interface objects. Once a frame
 * the current system matches the touches with its stored pointer states, and Press, Move and
 * Release carry each state from touch down to touch up. Press picks the targets from a raycast,
 * and the later steps keep sending to these same targets even when the finger leaves them. One
 * shared reference names the current system; the others stay idle until it is disabled. Automation
 * taps join the same path by queueing touches in the input.
 */
#include "engine/EventSystem.h"

#include <algorithm>
#include <string>

#include "engine/Automation.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace engine {

namespace {

// Holds a Ref rather than a raw pointer, and sits in a function so that it is built on first use.
Ref<EventSystem>& CurrentRef() {
    static Ref<EventSystem> current;
    return current;
}

// The first component on the object that implements H and is switched on.
template <class H>
H* HandlerOn(const GameObject& object) {
    for (const auto& c : object.Components()) {
        auto* handler = dynamic_cast<H*>(c.get());
        if (!handler) continue;
        // Components that are not a Behaviour have no enabled state to ask for, so they count as
        // switched on.
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
        return handler;
    }
    return nullptr;
}

// The object, from `from` up through its parents, with a handler H.
template <class H>
GameObject* HandlerObject(GameObject* from) {
    // A hit often lands on a child, such as the label of a button, while the handler sits on a
    // parent. The nearest handler wins, and a null `from` gives null.
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent())
        if (HandlerOn<H>(t->GetGameObject())) return &t->GetGameObject();
    return nullptr;
}

// The handler is looked up at the moment of sending, so a target destroyed or switched off since
// the press gets nothing.
template <class H, class Fn>
void Send(const Ref<GameObject>& target, Fn&& fn) {
    if (GameObject* go = target.Get())
        if (H* handler = HandlerOn<H>(*go)) fn(*handler);
}

// The viewport origin is a fraction of the screen and is scaled to pixels here. Points on the
// edges count as inside.
bool InViewport(const Camera& camera, glm::vec2 p) {
    const float x = camera.viewport.x * static_cast<float>(Screen::Width());
    const float y = camera.viewport.y * static_cast<float>(Screen::Height());
    return p.x >= x && p.y >= y && p.x <= x + camera.PixelWidth() && p.y <= y + camera.PixelHeight();
}

// Depth first, this object first; destroyed objects are skipped, inactive ones are not.
GameObject* FindByName(GameObject& root, std::string_view name) {
    GameObject* found = nullptr;
    root.VisitTree(true, [&](const GameObject& go) {
        // The visitor hands out const references although root itself is mutable, hence the cast.
        if (!go.IsDestroying() && go.Name() == name) found = const_cast<GameObject*>(&go);
        return found == nullptr;
    });
    return found;
}

GameObject* FindInWorld(std::string_view name) {
    for (Transform* root : World::Current().Roots())
        if (GameObject* go = FindByName(root->GetGameObject(), name)) return go;
    return nullptr;
}

// Finds "panel/ok" first as an exact path from the screen, then as "ok" under the first object
// called "panel" in each child's subtree. A plain name skips the exact lookup and is searched at
// any depth.
GameObject* FindBelow(GameObject& screen, std::string_view rest) {
    if (rest.empty()) return &screen;
    if (Transform* t = screen.GetTransform().Find(rest); t && rest.find('/') != std::string_view::npos)
        return &t->GetGameObject();
    const std::size_t slash = rest.find('/');
    // A name anywhere below (depth first), or a path from such a name.
    for (const Transform* child : screen.GetTransform().Children()) {
        // Without a slash, substr(0, npos) is the whole of rest.
        GameObject* first = FindByName(child->GetGameObject(), rest.substr(0, slash));
        if (!first) continue;
        if (slash == std::string_view::npos) return first;
        if (Transform* t = first->GetTransform().Find(rest.substr(slash + 1))) return &t->GetGameObject();
    }
    return nullptr;
}

}  // namespace

// [SECTION] raycasts

EventSystem* EventSystem::Current() { return CurrentRef().Get(); }

// Returns the hits with the topmost first, so callers take front() as the object under the point.
// Both loops run backwards because canvases and graphics are listed in draw order and what is
// drawn last lies on top.
std::vector<UiRaycastHit> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    std::vector<UiRaycastHit> hits;
    if (!Runtime::HasCurrent()) return hits;
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    std::vector<Graphic*> graphics;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        // Placement is refreshed before the tests, since the point is compared with the canvas as
        // it stands now.
        canvas->UpdateRootPlacement();
        const Camera* camera = canvas->DrawingCamera();
        // A canvas without a drawing camera has no viewport to limit it.
        if (camera && !InViewport(*camera, screenPoint)) continue;
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            // The cheap flags are tested first; the group, shape and mask tests follow for the
            // graphics that remain.
            if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
            if (!CanvasGroup::EffectiveBlocksRaycasts(graphic->GetGameObject())) continue;
            if (!graphic->Raycast(screenPoint, camera)) continue;
            if (!RectMask2D::IsVisibleAt(graphic->GetGameObject(), screenPoint, camera)) continue;
            hits.push_back({&graphic->GetGameObject(), graphic, canvas, camera});
        }
    }
    return hits;
}

// False also when no current touch has this finger id.
bool EventSystem::IsPointerOverGameObject(int fingerId) {
    if (!Runtime::HasCurrent()) return false;
    for (const Touch& t : Input::Current().Touches())
        if (t.fingerId == fingerId) return !RaycastAll(t.position).empty();
    return false;
}

// Gives the object that took the press, or null once the pointer has been removed. Update removes
// it before Release, so callbacks sent from there already see null.
GameObject* EventSystem::PressedObject(int fingerId) const {
    auto it = m_pointers.find(fingerId);
    return it == m_pointers.end() ? nullptr : it->second.event.pressed.Get();
}

// [SECTION] pointer events

void EventSystem::Press(PointerState& s) {
    PointerEvent& e = s.event;
    const std::vector<UiRaycastHit> hits = RaycastAll(e.position);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    e.raycastTarget = hit;
    e.camera = hits.empty() ? nullptr : hits.front().camera;
    // The state stays stored with empty targets, so this touch sends nothing later, even if it
    // slides onto an element.
    if (!hit) return;
    // The three targets are found separately and may differ: a button inside a scroll view takes
    // the press and the click while the scroll view takes the drag.
    s.dragTarget = HandlerObject<DragHandler>(hit);
    s.clickTarget = HandlerObject<PointerClickHandler>(hit);
    s.downTarget = HandlerObject<PointerDownHandler>(hit);
    // The click target stands in when nothing handles the press itself.
    e.pressed = s.downTarget ? s.downTarget : s.clickTarget;
    // The drag target hears of the press before the down handler does, and before it is known
    // whether a drag will follow.
    Send<PotentialDragHandler>(s.dragTarget, [&](PotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    Send<PointerDownHandler>(s.downTarget, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(PointerState& s) {
    PointerEvent& e = s.event;
    // The distance is measured from the press point, not from the last frame, so slow movement
    // adds up. With a threshold of 10, going from (0, 0) to (6, 8) gives exactly 10 and starts the
    // drag.
    if (!e.dragging && s.dragTarget && glm::length(e.position - e.pressPosition) >= dragThreshold) {
        e.dragging = true;
        // A press held elsewhere (a button inside a scroll view) lets go: the drag takes over.
        if (s.downTarget && s.downTarget != s.dragTarget && !s.released) {
            // Marked before sending, so that Release does not send a second pointer up.
            s.released = true;
            Send<PointerUpHandler>(s.downTarget, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
        }
        Send<DragHandler>(s.dragTarget, [&](DragHandler& h) { h.OnBeginDrag(e); });
    }
    // The frame that starts the drag also gets its first OnDrag, right after OnBeginDrag.
    if (e.dragging && e.delta != glm::vec2(0.0f)) Send<DragHandler>(s.dragTarget, [&](DragHandler& h) { h.OnDrag(e); });
}

// Ends a pointer in a fixed order: pointer up, click, end of drag. A canceled pointer still gets
// the up and the end of drag, so handlers can leave their pressed or dragging state, but no click.
void EventSystem::Release(PointerState& s, bool canceled) {
    PointerEvent& e = s.event;
    if (!s.released) {
        s.released = true;
        Send<PointerUpHandler>(s.downTarget, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    }
    // A click needs a release over the same click handler as the press. Sliding from a button's
    // label to its icon still counts, since both lead up to the same object. Once a drag has begun
    // there is no click, even if the finger returns.
    if (!canceled && !e.dragging && s.clickTarget) {
        const std::vector<UiRaycastHit> hits = RaycastAll(e.position);
        GameObject* over = hits.empty() ? nullptr : HandlerObject<PointerClickHandler>(hits.front().gameObject);
        if (over && s.clickTarget == over)
            Send<PointerClickHandler>(s.clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging) Send<DragHandler>(s.dragTarget, [&](DragHandler& h) { h.OnEndDrag(e); });
}

void EventSystem::Update() {
    if (Current() != this) return;
    const std::vector<Touch> touches = Input::Current().Touches();
    // Pointers whose touch vanished without an end (a new run, a lost event) are let go.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        const bool live =
            std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
        if (live) {
            ++it;
            continue;
        }
        // The state is copied out and erased first, because Release runs callbacks and still needs
        // the state afterwards.
        PointerState state = it->second;
        it = m_pointers.erase(it);
        Release(state, true);
    }
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            PointerState state;
            state.event.fingerId = touch.fingerId;
            state.event.position = state.event.pressPosition = touch.position;
            m_pointers[touch.fingerId] = state;
            Press(m_pointers[touch.fingerId]);
            // Movement is measured from the next frame on, as the press has just set the position.
            continue;
        }
        auto it = m_pointers.find(touch.fingerId);
        // Touches that began while this system was not current have no state and are ignored until
        // they end.
        if (it == m_pointers.end()) continue;
        PointerState& state = it->second;
        state.event.delta = touch.position - state.event.position;
        state.event.position = touch.position;
        // Runs before the end is handled, so movement in the final frame can still start a drag
        // and prevent the click.
        if (state.event.delta != glm::vec2(0.0f)) Move(state);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            PointerState done = state;
            m_pointers.erase(it);
            Release(done, touch.phase == TouchPhase::Canceled);
        }
    }
}

void EventSystem::OnEnable() {
    // The first system enabled stays current; later ones wait for OnDisable to choose them.
    if (!Current()) CurrentRef() = this;
}

void EventSystem::OnDisable() {
    if (Current() != this) return;
    CurrentRef() = nullptr;
    for (const auto& [id, state] : m_pointers) {
        // Release changes the state it is given, and the loop sees the stored ones as const, so it
        // works on a copy. Treating the pointers as canceled ends presses and drags without
        // clicks.
        PointerState s = state;
        Release(s, true);
    }
    m_pointers.clear();
    // Another enabled event system takes over.
    for (Transform* root : GetGameObject().GetWorld().Roots())
        for (EventSystem* other : root->GetGameObject().GetComponentsInChildren<EventSystem>())
            if (other != this && other->IsActiveAndEnabled()) {
                CurrentRef() = other;
                return;
            }
}

void EventSystem::Fields(FieldVisitor& v) { v("dragThreshold", dragThreshold); }

// [SECTION] automation

bool EventSystem::Tap(std::string_view target) {
    const std::size_t slash = target.find('/');
    const std::string_view screenName = target.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : target.substr(slash + 1);
    GameObject* screen = FindInWorld(screenName);
    GameObject* object = screen ? FindBelow(*screen, rest) : nullptr;
    if (!object) {
        Log::Warning("click: no object ", target);
        return false;
    }
    if (!object->ActiveInHierarchy()) {
        Log::Warning("click: ", target, " is not active");
        return false;
    }
    auto* rect = dynamic_cast<RectTransform*>(&object->GetTransform());
    Canvas* canvas = Canvas::RootCanvasOf(*object);
    if (!rect || !canvas) {
        Log::Warning("click: ", target, " is not an interface element");
        return false;
    }
    // The centre is computed from the canvas placement, which must be up to date before the
    // transform is used.
    canvas->UpdateRootPlacement();
    const glm::vec3 centre = rect->TransformPoint(glm::vec3(rect->GetRect().Center(), 0.0f));
    const glm::vec2 point = RectTransformUtility::WorldToScreenPoint(canvas->DrawingCamera(), centre);
    // Down now and up after it: the input turns them into a press this frame and a release
    // on the next one.
    Input& input = Input::Current();
    input.QueueTouch(0, point, TouchEvent::Down);
    input.QueueTouch(0, point, TouchEvent::Up);
    return true;
}

void EventSystem::RegisterAutomation() {
    automation::SetActionHandler("click", [](const nlohmann::json& action) {
        const auto it = action.find("click");
        if (it == action.end() || !it->is_string()) {
            Log::Warning("click: expected {\"click\": \"SCREEN/object\"}");
            return false;
        }
        return Tap(it->get<std::string>());
    });
}

}  // namespace engine
