#pragma once
// Automation hooks: the named pieces of state and the actions that the command line's
// script and state dump reach. The engine keeps only the registry; whoever owns a piece of
// state (the game, the toolkit) registers a provider for it, so the engine stays free of
// what the names mean.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::automation {

// The script's swipe: a drag of kSwipeDistance pixels from the screen centre in kSwipeMoves
// moves, one a frame, then the release (Input::QueueDrag).
inline constexpr int kSwipeMoves = 4;
inline constexpr float kSwipeDistance = 60.0f;

using DumpProvider = std::function<nlohmann::json()>;
// An action handler receives the script line's JSON object; it returns false when it could
// not act (it logs why).
using ActionHandler = std::function<bool(const nlohmann::json& action)>;

void SetDumpProvider(std::string member, DumpProvider provider);
void ClearDumpProvider(std::string_view member);
// The member's current value, or `fallback` when nothing provides it.
nlohmann::json DumpMember(std::string_view member, nlohmann::json fallback);

void SetActionHandler(std::string action, ActionHandler handler);
void ClearActionHandler(std::string_view action);
bool HasActionHandler(std::string_view action);
// Runs the handler; without one, logs "<action>: not available yet" as a warning.
bool RunAction(std::string_view action, const nlohmann::json& args);

}  // namespace engine::automation
