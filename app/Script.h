#pragma once
// The automation script: one JSON object a line, each with "at" (the frame, counted from 0,
// before whose update the action runs) and exactly one action. Blank lines and lines starting
// with '#' or '//' are skipped. Parsing only validates and converts; running the actions is
// the automation interface's job.

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Input.h"

namespace boxpaint::app {

// Where an action runs and where it came from.
struct ActionSource {
    std::int64_t frame = 0;
    int line = 0;  // 1-based line of the script file

    bool operator==(const ActionSource&) const = default;
};

enum class SwipeDirection { Up, Down, Left, Right };

// A real touch sequence across the screen.
struct SwipeAction : ActionSource {
    SwipeDirection direction = SwipeDirection::Up;
    bool operator==(const SwipeAction&) const = default;
};

// One raw touch event in screen pixels, origin at the lower left, y up.
struct TouchAction : ActionSource {
    glm::vec2 position{0.0f};
    engine::TouchEvent phase = engine::TouchEvent::Down;
    bool operator==(const TouchAction&) const = default;
};

// The keys a script may press: those the program reads (the slider's arrows and W, A, S, D;
// an input field's Return, Keypad Enter and Backspace), spelled as the window reports them.
inline constexpr std::array<std::string_view, 11> kScriptKeys = {
    "Left", "Right", "Up", "Down", "A", "D", "W", "S", "Return", "Keypad Enter", "Backspace",
};

// Touch coordinates beyond this many pixels from the origin are refused: no screen is that
// large, and a float would no longer hold them to the pixel.
inline constexpr double kMaxTouchCoordinate = 100000.0;

// A key press and release of one of kScriptKeys.
struct KeyAction : ActionSource {
    std::string key;
    bool operator==(const KeyAction&) const = default;
};

// A real tap at the centre of an object: "SCREEN/NAME" or "SCREEN/relative/path".
struct ClickAction : ActionSource {
    std::string target;
    bool operator==(const ClickAction&) const = default;
};

// The solver's swipes for the face being shown.
struct SolveFaceAction : ActionSource {
    bool operator==(const SolveFaceAction&) const = default;
};

// The solver's swipes for every remaining face of the level.
struct SolveLevelAction : ActionSource {
    bool operator==(const SolveLevelAction&) const = default;
};

// true: the application goes to the background; false: back to the foreground.
struct PauseAction : ActionSource {
    bool paused = true;
    bool operator==(const PauseAction&) const = default;
};

// Moves the injectable local clock forward.
struct AdvanceClockAction : ActionSource {
    double seconds = 0.0;
    bool operator==(const AdvanceClockAction&) const = default;
};

// Text typed on the keyboard (UTF-8) into the focused input field.
struct TextAction : ActionSource {
    std::string text;
    bool operator==(const TextAction&) const = default;
};

// A PNG of the frame.
struct ScreenshotAction : ActionSource {
    std::string file;
    bool operator==(const ScreenshotAction&) const = default;
};

// The state dump, written now.
struct DumpAction : ActionSource {
    std::string file;
    bool operator==(const DumpAction&) const = default;
};

// Quits as the application does.
struct QuitAction : ActionSource {
    bool operator==(const QuitAction&) const = default;
};

using Action = std::variant<SwipeAction, TouchAction, KeyAction, ClickAction, SolveFaceAction, SolveLevelAction,
                            PauseAction, AdvanceClockAction, TextAction, ScreenshotAction, DumpAction, QuitAction>;

const ActionSource& SourceOf(const Action& action);

struct ScriptError {
    std::string file;
    int line = 0;  // 0 when the error concerns the whole file
    std::string message;

    // "FILE:LINE: message", or "FILE: message" without a line.
    std::string Text() const;
};

// The actions sorted by frame (stable: actions of one frame keep file order), or the first error.
using ScriptResult = std::variant<std::vector<Action>, ScriptError>;

// Larger script files are refused unread.
inline constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

// `fileName` is used only in errors.
ScriptResult ParseScript(std::istream& in, const std::string& fileName);
// Reads a regular file of at most kMaxScriptBytes (a device, a pipe or a folder is refused
// without reading from it) and parses it. A dump or screenshot that names a folder that does
// not exist is refused at its line, as a bad line is.
ScriptResult LoadScript(const std::filesystem::path& path);

}  // namespace boxpaint::app
