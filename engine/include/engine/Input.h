#pragma once
// Input: touches and keys as behaviours read them during a frame.
// Backends (the window, the automation interface) queue raw events; at the start of each
// frame the queue becomes this frame's touches and key states. Each finger changes phase at
// most once per frame (moves of one frame are merged), so a press and a release that arrive
// together are seen as Began in one frame and Ended in the next: no event is lost.

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class TouchEvent { Down, Move, Up };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin at the lower left, y up
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // ---- fed by backends
    void QueueTouch(int fingerId, glm::vec2 position, TouchEvent event);
    // A drag played one event a frame: the press at `from` reaches the next frame, then
    // `moves` equal steps to `to` on the frames after, then the release. A drag queued while
    // another plays follows it.
    void QueueDrag(int fingerId, glm::vec2 from, glm::vec2 to, int moves);
    // A queued drag has events not yet turned into a frame's touches.
    bool DragPending() const { return !m_drag.empty(); }
    void QueueKey(std::string_view keyName, bool down);
    // Text typed on the keyboard (UTF-8), as the platform's text input delivers it.
    void QueueText(std::string_view utf8);
    // Turns queued events into this frame's state; the runtime calls it first in a frame.
    void BeginFrame();

    // ---- read by behaviours (also through the static facade below)
    const std::vector<Touch>& Touches() const { return m_touches; }
    bool MultiTouchEnabled() const { return m_multiTouch; }
    // Off: only the first finger down is reported until it is lifted.
    void SetMultiTouchEnabled(bool enabled) { m_multiTouch = enabled; }
    bool KeyHeld(std::string_view name) const;
    bool KeyPressedThisFrame(std::string_view name) const;
    bool KeyReleasedThisFrame(std::string_view name) const;
    // The text typed since the previous frame (UTF-8; empty when nothing was typed).
    const std::string& TextThisFrame() const { return m_text; }
    // An input field being edited asks for text input; the window backend switches the
    // platform's text input (an on-screen keyboard on phones) to follow TextInputWanted().
    void StartTextInput() { m_textInputWanted = true; }
    void StopTextInput() { m_textInputWanted = false; }
    bool TextInputWanted() const { return m_textInputWanted; }

    static Input& Current();
    static int TouchCount() { return static_cast<int>(Current().m_touches.size()); }
    static Touch GetTouch(int index) { return Current().m_touches.at(static_cast<std::size_t>(index)); }
    static bool GetKey(std::string_view name) { return Current().KeyHeld(name); }
    static bool GetKeyDown(std::string_view name) { return Current().KeyPressedThisFrame(name); }
    static bool GetKeyUp(std::string_view name) { return Current().KeyReleasedThisFrame(name); }
    static void SetMultiTouch(bool enabled) { Current().SetMultiTouchEnabled(enabled); }

private:
    struct QueuedTouch {
        int fingerId;
        glm::vec2 position;
        TouchEvent event;
    };
    struct QueuedKey {
        std::string name;
        bool down;
    };
    void AdvanceFinger(int fingerId);

    std::deque<QueuedTouch> m_touchQueue;
    std::deque<QueuedTouch> m_drag;  // the front is in m_touchQueue for the coming frame
    std::deque<QueuedKey> m_keyQueue;
    std::vector<Touch> m_touches;
    std::set<std::string, std::less<>> m_held, m_pressed, m_released;
    bool m_multiTouch = true;
    int m_primaryFinger = -1;  // the reported finger while multi-touch is off
    std::string m_textQueue;
    std::string m_text;
    bool m_textInputWanted = false;
};

}  // namespace engine
