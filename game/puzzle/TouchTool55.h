#pragma once
// TouchTool55: reads the engine's touches every frame and republishes them as three static
// events (down, move, up) carrying the touch position in screen pixels (z = 0) and the
// touch's index. A finger held still counts as a move.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"

class TouchTool55 : public engine::Behaviour {
public:
    using Handler = std::function<void(const glm::vec3& pos, int id)>;

    // A multicast list of handlers. Add returns a handle that Remove takes; adding and
    // removing are safe while the event is being raised (a raise runs over a snapshot).
    class TouchEvent {
    public:
        using Handle = std::shared_ptr<const Handler>;
        Handle Add(Handler handler);
        void Remove(const Handle& handle);
        bool HasHandlers() const;
        void Raise(const glm::vec3& pos, int id) const;

    private:
        mutable std::mutex m_mutex;
        std::vector<Handle> m_handlers;
    };

    static TouchEvent onDown;
    static TouchEvent onMove;
    static TouchEvent onUp;

    // Raise the matching event if it has handlers.
    void mouseDown(const glm::vec3& pos, int id);
    void mouseMove(const glm::vec3& pos, int id);
    void mouseUp(const glm::vec3& pos, int id);

    // Whether the first touch is over an element of the interface.
    static bool IsTouchUI();

    // Polls the touches: began -> down, moved or stationary -> move, ended or cancelled -> up.
    void Update() override;
};
