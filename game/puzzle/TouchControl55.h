#pragma once
// TouchControl55: recognises swipes from TouchTool55's events. A swipe of 20 pixels or more
// sends the slider one cell direction along the grid; after a victory horizontal drags spin
// the box instead. On desktops the arrow keys and W, A, S, D do what a swipe that way does.
// Input is refused while the level controller's input lock runs and while the touch is over
// an interface element.

#include <optional>

#include <glm/glm.hpp>

#include "puzzle/TouchTool55.h"
#include "engine/Behaviour.h"

class TouchControl55 : public engine::Behaviour {
public:
    std::optional<glm::vec3> startP;       // start point of the swipe being measured
    std::optional<glm::vec3> touchRoundP;  // the finger's previous position, for the drag spin
    int cdIndex = 0;                       // move events since startP was last taken
    int cdCount = 2;                       // move events after which startP is taken again

    // Shortest swipe, in screen pixels.
    static constexpr float kSwipeMin = 20.0f;

    // Subscribes to TouchTool55's events.
    void Start() override;
    // Desktop keys: a press of an arrow key or W, A, S, D is a swipe that way.
    void Update() override;
    // Unsubscribes (the events are static and outlive this component).
    void OnDestroy() override;

    // Not over the interface and the input lock not running.
    bool getCanControl() const;
    void mouseDown(const glm::vec3& pos, int id);
    void mouseMove(const glm::vec3& pos, int id);
    void mouseUp(const glm::vec3& pos, int id);
    // Turns a swipe vector (screen pixels, y up) into a slider move; nothing without a
    // swipe start, after a victory or without a slider.
    void doMove(const glm::vec3& d);
    // A key move in grid direction (+-1, 0) or (0, +-1), under the same guards as a swipe,
    // and refused while a popup lies over the game or a screen animation runs.
    void keyMove(const glm::vec2& dir);

private:
    TouchTool55::TouchEvent::Handle m_down, m_move, m_up;
    // The slider move of a swipe or key, after the guards that both share.
    void MoveSlider(const glm::vec2& dir);
};
