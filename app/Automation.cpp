/*
 * Plays back a list of timed actions as calls on the engine. BeforeFrame runs the follow-ups that
 * are due, then walks m_actions from m_next and hands the due ones to Run, which picks a branch by
 * the type the variant holds. A key press spans two frames: Run queues the press and leaves the
 * release in m_followUps through Later. The list must be sorted by frame, since the walk stops at
 * the first action that is not due yet.
 */
#include "Automation.h"

#include <type_traits>

#include "StateDump.h"
#include "engine/Automation.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace boxpaint::app {

namespace {

glm::vec2 DirectionOf(SwipeDirection d) {
    switch (d) {
        case SwipeDirection::Up:
            return {0, 1};
        case SwipeDirection::Down:
            return {0, -1};
        case SwipeDirection::Left:
            return {-1, 0};
        case SwipeDirection::Right:
            return {1, 0};
    }
    return {0, 0};
}

}  // namespace

Automation::Automation(engine::Application& app, std::vector<Action> actions, glm::vec2 screenSize)
    : m_app(app), m_actions(std::move(actions)), m_screenSize(screenSize) {}

void Automation::Later(std::int64_t frame, std::function<void()> fn) { m_followUps.emplace(frame, std::move(fn)); }

void Automation::BeforeFrame(std::int64_t frame) {
    // Run schedules follow-ups relative to m_frame, so it is set before anything runs.
    m_frame = frame;
    // Follow-ups first: they continue input that began on an earlier frame.
    while (!m_followUps.empty() && m_followUps.begin()->first <= frame) {
        // The entry leaves the map before the call, so fn may add follow-ups without disturbing
        // the one being run.
        auto fn = std::move(m_followUps.begin()->second);
        m_followUps.erase(m_followUps.begin());
        fn();
    }
    // Overdue actions run too, so a skipped frame number loses nothing. After a quit request the
    // rest stays unrun.
    while (m_next < m_actions.size() && SourceOf(m_actions[m_next]).frame <= frame && !m_app.QuitRequested())
        Run(m_actions[m_next++]);
}

void Automation::Run(const Action& action) {
    engine::Runtime& runtime = m_app.GetRuntime();
    engine::Input& input = runtime.GetInput();
    // An action type without a branch here would be ignored silently, so a new type needs its own.
    std::visit(
        [&](const auto& a) {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, SwipeAction>) {
                const glm::vec2 start = m_screenSize * 0.5f;
                input.QueueDrag(0, start, start + DirectionOf(a.direction) * engine::automation::kSwipeDistance,
                                engine::automation::kSwipeMoves);
            } else if constexpr (std::is_same_v<T, TouchAction>) {
                input.QueueTouch(0, a.position, a.phase);
            } else if constexpr (std::is_same_v<T, KeyAction>) {
                input.QueueKey(a.key, true);
                // A key pressed at frame 10 is released at 11, ahead of that frame's own actions.
                // The key is copied, but input is a reference and must outlive the pending
                // release.
                Later(m_frame + 1, [&input, key = a.key] { input.QueueKey(key, false); });
            } else if constexpr (std::is_same_v<T, ClickAction>) {
                engine::automation::RunAction("click", {{"click", a.target}});
            } else if constexpr (std::is_same_v<T, SolveFaceAction>) {
                engine::automation::RunAction("solve_face", {{"solve_face", true}});
            } else if constexpr (std::is_same_v<T, SolveLevelAction>) {
                engine::automation::RunAction("solve_level", {{"solve_level", true}});
            } else if constexpr (std::is_same_v<T, PauseAction>) {
                runtime.Pause(a.paused);
            } else if constexpr (std::is_same_v<T, AdvanceClockAction>) {
                // Injecting the current time first makes the advance start from now; a clock
                // already injected keeps its time.
                if (!engine::Clock::IsInjected()) engine::Clock::Inject(engine::Clock::Now());
                engine::Clock::Advance(a.seconds);
            } else if constexpr (std::is_same_v<T, TextAction>) {
                // As a keyboard does: text reaches the game only while a field is being edited.
                if (input.TextInputWanted())
                    input.QueueText(a.text);
                else
                    engine::Log::Warning("text: no input field is focused; \"", a.text, "\" was not typed");
            } else if constexpr (std::is_same_v<T, ScreenshotAction>) {
                engine::automation::RunAction("screenshot", {{"screenshot", a.file}});
            } else if constexpr (std::is_same_v<T, DumpAction>) {
                WriteStateDump(a.file);
            } else if constexpr (std::is_same_v<T, QuitAction>) {
                m_app.RequestQuit();
            }
        },
        action);
}

}  // namespace boxpaint::app
