#pragma once
// The automation interface: runs the actions of a script before the update of their frame,
// through the same paths a player's input takes (touches and keys enter the engine's input
// queue; pause and quit reach the behaviours as on a phone). Actions that belong to later
// layers (click, solve_face, solve_level, screenshot) go to handlers registered with
// engine::automation; without one they log that they are not available yet.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "Script.h"
#include "engine/Application.h"

namespace boxpaint::app {

class Automation {
public:
    // Swipes start at the centre of `screenSize` (pixels).
    Automation(engine::Application& app, std::vector<Action> actions, glm::vec2 screenSize);

    // Runs everything due before the update of `frame`.
    void BeforeFrame(std::int64_t frame);
    bool Finished() const { return m_next >= m_actions.size() && m_followUps.empty(); }

private:
    void Run(const Action& action);
    void Later(std::int64_t frame, std::function<void()> fn);

    engine::Application& m_app;
    std::vector<Action> m_actions;
    std::size_t m_next = 0;
    glm::vec2 m_screenSize;
    std::int64_t m_frame = 0;
    std::multimap<std::int64_t, std::function<void()>> m_followUps;  // later parts of a swipe or key press
};

}  // namespace boxpaint::app
