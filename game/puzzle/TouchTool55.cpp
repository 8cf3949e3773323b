/*
 * Polls the engine's touches once a frame and passes each on, by its phase, to the matching static
 * event. Because the events are static, subscribers need no TouchTool55 instance to register. Each
 * event guards its handler list with a mutex but calls the handlers with that mutex free.
 */
#include "puzzle/TouchTool55.h"

#include <algorithm>

#include "engine/EventSystem.h"
#include "engine/Input.h"

TouchTool55::TouchEvent TouchTool55::onDown;
TouchTool55::TouchEvent TouchTool55::onMove;
TouchTool55::TouchEvent TouchTool55::onUp;

// The shared pointer is both the stored handler and its identity, since two std::function objects
// cannot be compared. Adding the same function twice gives two handles, each removed on its own.
TouchTool55::TouchEvent::Handle TouchTool55::TouchEvent::Add(Handler handler) {
    auto handle = std::make_shared<const Handler>(std::move(handler));
    std::lock_guard lock(m_mutex);
    m_handlers.push_back(handle);
    return handle;
}

void TouchTool55::TouchEvent::Remove(const Handle& handle) {
    std::lock_guard lock(m_mutex);
    auto it = std::find(m_handlers.begin(), m_handlers.end(), handle);
    if (it != m_handlers.end()) m_handlers.erase(it);
}

bool TouchTool55::TouchEvent::HasHandlers() const {
    std::lock_guard lock(m_mutex);
    return !m_handlers.empty();
}

// Calling handlers under the lock would block one that calls Add or Remove, as std::mutex is not
// recursive. The copied handles keep handlers alive through the loop; one removed meanwhile still
// gets this event, and one added waits for the next.
void TouchTool55::TouchEvent::Raise(const glm::vec3& pos, int id) const {
    std::vector<Handle> snapshot;
    {
        std::lock_guard lock(m_mutex);
        snapshot = m_handlers;
    }
    for (const Handle& h : snapshot) (*h)(pos, id);
}

void TouchTool55::mouseDown(const glm::vec3& pos, int id) {
    if (onDown.HasHandlers()) onDown.Raise(pos, id);
}

void TouchTool55::mouseMove(const glm::vec3& pos, int id) {
    if (onMove.HasHandlers()) onMove.Raise(pos, id);
}

void TouchTool55::mouseUp(const glm::vec3& pos, int id) {
    if (onUp.HasHandlers()) onUp.Raise(pos, id);
}

bool TouchTool55::IsTouchUI() {
    // With no touches there is no touch 0 to ask about.
    if (engine::Input::TouchCount() == 0) return false;
    return engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

void TouchTool55::Update() {
    const int count = engine::Input::TouchCount();
    // Handlers receive the index i in this frame's list, not the fingerId that IsTouchUI uses.
    for (int i = 0; i < count; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        const glm::vec3 pos(touch.position, 0.0f);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                mouseDown(pos, i);
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                mouseMove(pos, i);
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                mouseUp(pos, i);
                break;
        }
    }
}
