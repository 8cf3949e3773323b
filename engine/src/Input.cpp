/*
 * Collects touch, key and text events in queues and turns them into one frame's input state in
 * BeginFrame. AdvanceFinger takes the waiting events of one finger from m_touchQueue and starts or
 * updates its entry in m_touches; a drag feeds that same queue one event per frame. Events that
 * must not share a frame stay queued, so a quick press and release still show up in separate
 * frames.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace engine {

Input& Input::Current() { return Runtime::Current().GetInput(); }

void Input::QueueTouch(int fingerId, glm::vec2 position, TouchEvent event) {
    m_touchQueue.push_back({fingerId, position, event});
}

void Input::QueueDrag(int fingerId, glm::vec2 from, glm::vec2 to, int moves) {
    // Only a drag that finds m_drag empty queues its press at once; a later one is reached by
    // BeginFrame when the drags before it are done.
    const bool idle = m_drag.empty();
    m_drag.push_back({fingerId, from, TouchEvent::Down});
    // At least one move, which also keeps the division below from being by zero. From x = 0 to
    // 100, 4 moves give 25, 50, 75 and 100; with press and release the drag takes six frames.
    const int steps = std::max(moves, 1);
    for (int i = 1; i <= steps; ++i)
        m_drag.push_back(
            {fingerId, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), TouchEvent::Move});
    m_drag.push_back({fingerId, to, TouchEvent::Up});
    if (idle) m_touchQueue.push_back(m_drag.front());
}

void Input::QueueKey(std::string_view keyName, bool down) { m_keyQueue.push_back({std::string(keyName), down}); }

void Input::QueueText(std::string_view utf8) { m_textQueue.append(utf8); }

bool Input::KeyHeld(std::string_view name) const { return m_held.count(name) != 0; }
bool Input::KeyPressedThisFrame(std::string_view name) const { return m_pressed.count(name) != 0; }
bool Input::KeyReleasedThisFrame(std::string_view name) const { return m_released.count(name) != 0; }

void Input::AdvanceFinger(int fingerId) {
    auto touch =
        std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    // Searched afresh after each erase, which may invalidate iterators into the queue.
    auto next = [&] {
        return std::find_if(m_touchQueue.begin(), m_touchQueue.end(),
                            [&](const QueuedTouch& q) { return q.fingerId == fingerId; });
    };
    if (touch == m_touches.end()) {
        // A new touch starts only with a press; stray moves and releases are dropped.
        for (auto q = next(); q != m_touchQueue.end(); q = next()) {
            const QueuedTouch event = *q;
            m_touchQueue.erase(q);
            if (event.event == TouchEvent::Down) {
                m_touches.push_back({fingerId, event.position, glm::vec2(0.0f), TouchPhase::Began});
                // Moves and the release behind this press stay queued, so the touch is seen as
                // Began for a whole frame.
                return;
            }
        }
        return;
    }
    // Several moves in one frame merge into a single delta: from 10 over 15 to 30 gives 20.
    const glm::vec2 before = touch->position;
    touch->phase = TouchPhase::Stationary;
    for (auto q = next(); q != m_touchQueue.end(); q = next()) {
        const QueuedTouch event = *q;
        if (event.event == TouchEvent::Down) break;  // a new press waits for the next frame
        m_touchQueue.erase(q);
        touch->position = event.position;
        // Ended is final for this frame: the check for Moved below changes only a Stationary
        // touch, and later events of the finger stay queued.
        if (event.event == TouchEvent::Up) {
            touch->phase = TouchPhase::Ended;
            break;
        }
    }
    touch->deltaPosition = touch->position - before;
    if (touch->phase == TouchPhase::Stationary && touch->deltaPosition != glm::vec2(0.0f))
        touch->phase = TouchPhase::Moved;
}

void Input::BeginFrame() {
    // Touches that ended last frame are gone now.
    std::erase_if(m_touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // The ids are gathered first because AdvanceFinger changes both m_touches and m_touchQueue.
    std::vector<int> fingers;
    for (const Touch& t : m_touches) fingers.push_back(t.fingerId);
    for (const QueuedTouch& q : m_touchQueue)
        if (std::find(fingers.begin(), fingers.end(), q.fingerId) == fingers.end()) fingers.push_back(q.fingerId);
    for (int finger : fingers) AdvanceFinger(finger);
    // The drag's event of this frame is used; its next one waits for the coming frame.
    if (!m_drag.empty()) {
        m_drag.pop_front();
        if (!m_drag.empty()) m_touchQueue.push_back(m_drag.front());
    }

    if (!m_multiTouch) {
        const bool primaryLive = std::any_of(m_touches.begin(), m_touches.end(),
                                             [&](const Touch& t) { return t.fingerId == m_primaryFinger; });
        // The primary finger keeps its role while its touch is listed, including the frame in
        // which it ends. After that the first touch in the list takes over, or -1 stands for none.
        if (!primaryLive) m_primaryFinger = m_touches.empty() ? -1 : m_touches.front().fingerId;
        std::erase_if(m_touches, [&](const Touch& t) { return t.fingerId != m_primaryFinger; });
    }

    m_text = std::move(m_textQueue);
    // A moved-from string is valid but its content is unspecified, so it is emptied explicitly.
    m_textQueue.clear();

    m_pressed.clear();
    m_released.clear();
    std::set<std::string, std::less<>> changed;
    for (auto q = m_keyQueue.begin(); q != m_keyQueue.end();) {
        if (changed.count(q->name)) {  // one change per key per frame
            ++q;
            continue;
        }
        changed.insert(q->name);
        // A down for a key already held, or an up for one not held, is consumed without being
        // reported, yet still uses up the key's one change for this frame.
        if (q->down && !m_held.count(q->name)) {
            m_held.insert(q->name);
            m_pressed.insert(q->name);
        } else if (!q->down && m_held.count(q->name)) {
            m_held.erase(q->name);
            m_released.insert(q->name);
        }
        q = m_keyQueue.erase(q);
    }
}

}  // namespace engine
