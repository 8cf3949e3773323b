#include "Script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

namespace boxpaint::app {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::string_view, 11> kActionNames = {
    "swipe", "touch",         "key",        "click", "solve_face", "solve_level",
    "pause", "advance_clock", "screenshot", "dump",  "quit",
};

bool IsActionName(std::string_view name) {
    return std::find(kActionNames.begin(), kActionNames.end(), name) != kActionNames.end();
}

// Thrown inside one line's parse and turned into a ScriptError with that line.
struct LineError {
    std::string message;
};

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsAsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

const std::string& RequireString(const Json& value, std::string_view member) {
    if (!value.is_string()) throw LineError{"\"" + std::string(member) + "\" must be a string"};
    return value.get_ref<const std::string&>();
}

const std::string& RequireNonEmptyString(const Json& value, std::string_view member) {
    const std::string& text = RequireString(value, member);
    if (text.empty()) throw LineError{"\"" + std::string(member) + "\" must not be empty"};
    return text;
}

void RequireTrue(const Json& value, std::string_view member) {
    if (!value.is_boolean()) throw LineError{"\"" + std::string(member) + "\" must be true"};
    if (!value.get<bool>()) throw LineError{"\"" + std::string(member) + "\" must be true, not false"};
}

double RequireNumber(const Json& value, std::string_view what) {
    if (!value.is_number()) throw LineError{std::string(what) + " must be a number"};
    const double number = value.get<double>();
    if (!std::isfinite(number)) throw LineError{std::string(what) + " must be finite"};
    return number;
}

std::int64_t ParseFrame(const Json& object) {
    const auto it = object.find("at");
    if (it == object.end()) throw LineError{"missing \"at\" (the frame of the action)"};
    const Json& at = *it;
    if (at.is_number_unsigned()) {
        if (at.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw LineError{"\"at\" is out of range"};
        }
        return static_cast<std::int64_t>(at.get<std::uint64_t>());
    }
    if (at.is_number_integer()) {
        const auto frame = at.get<std::int64_t>();
        if (frame < 0) throw LineError{"\"at\" must not be negative, got " + std::to_string(frame)};
        return frame;
    }
    if (at.is_number()) throw LineError{"\"at\" must be an integer frame, got " + at.dump()};
    throw LineError{"\"at\" must be an integer frame"};
}

SwipeDirection ParseDirection(const Json& value) {
    const std::string& text = RequireString(value, "swipe");
    if (text == "up") return SwipeDirection::Up;
    if (text == "down") return SwipeDirection::Down;
    if (text == "left") return SwipeDirection::Left;
    if (text == "right") return SwipeDirection::Right;
    throw LineError{"\"swipe\" must be up, down, left or right, got \"" + text + "\""};
}

engine::TouchEvent ParsePhase(const Json& object) {
    const auto it = object.find("phase");
    if (it == object.end()) throw LineError{"\"touch\" needs \"phase\": down, move or up"};
    const std::string& text = RequireString(*it, "phase");
    if (text == "down") return engine::TouchEvent::Down;
    if (text == "move") return engine::TouchEvent::Move;
    if (text == "up") return engine::TouchEvent::Up;
    throw LineError{"\"phase\" must be down, move or up, got \"" + text + "\""};
}

glm::vec2 ParsePosition(const Json& value) {
    if (!value.is_array() || value.size() != 2) {
        throw LineError{"\"touch\" must be [x, y] in screen pixels"};
    }
    return {static_cast<float>(RequireNumber(value[0], "\"touch\" x")),
            static_cast<float>(RequireNumber(value[1], "\"touch\" y"))};
}

std::string ParseKey(const Json& value) {
    const std::string& key = RequireNonEmptyString(value, "key");
    if (key.size() > 32) throw LineError{"\"key\" is longer than 32 characters"};
    bool hasVisible = false;
    for (char c : key) {
        if (IsAsciiLetterOrDigit(c)) {
            hasVisible = true;
        } else if (c != ' ') {
            throw LineError{"\"key\" may hold only letters, digits and spaces, got \"" + key + "\""};
        }
    }
    if (!hasVisible) throw LineError{"\"key\" must name a key"};
    return key;
}

// A screen identifier, then '/', then an object name or relative path; no empty segment.
std::string ParseClickTarget(const Json& value) {
    const std::string& target = RequireNonEmptyString(value, "click");
    const bool hasSlash = target.find('/') != std::string::npos;
    const bool emptySegment = target.front() == '/' || target.back() == '/' || target.find("//") != std::string::npos;
    if (!hasSlash || emptySegment) {
        throw LineError{"\"click\" must be SCREEN/OBJECT (e.g. UIGame/btnMenu), got \"" + target + "\""};
    }
    return target;
}

Action ParseAction(const Json& object, std::string_view name, ActionSource source) {
    const Json& value = object.at(std::string(name));
    if (name == "swipe") return SwipeAction{source, ParseDirection(value)};
    if (name == "touch") {
        const glm::vec2 position = ParsePosition(value);
        return TouchAction{source, position, ParsePhase(object)};
    }
    if (name == "key") return KeyAction{source, ParseKey(value)};
    if (name == "click") return ClickAction{source, ParseClickTarget(value)};
    if (name == "solve_face") {
        RequireTrue(value, name);
        return SolveFaceAction{source};
    }
    if (name == "solve_level") {
        RequireTrue(value, name);
        return SolveLevelAction{source};
    }
    if (name == "pause") {
        if (!value.is_boolean()) throw LineError{"\"pause\" must be true or false"};
        return PauseAction{source, value.get<bool>()};
    }
    if (name == "advance_clock") {
        const double seconds = RequireNumber(value, "\"advance_clock\"");
        if (seconds < 0.0) throw LineError{"\"advance_clock\" must not be negative, got " + value.dump()};
        return AdvanceClockAction{source, seconds};
    }
    if (name == "screenshot") return ScreenshotAction{source, RequireNonEmptyString(value, name)};
    if (name == "dump") return DumpAction{source, RequireNonEmptyString(value, name)};
    RequireTrue(value, name);
    return QuitAction{source};
}

// nlohmann's message without its "[json.exception...] " prefix and its own "line 1, " (a
// script line is always its line 1).
std::string DescribeParseError(const nlohmann::json::exception& error) {
    std::string message = error.what();
    if (const std::size_t bracket = message.find("] "); bracket != std::string::npos) {
        message.erase(0, bracket + 2);
    }
    if (const std::size_t line = message.find("line 1, "); line != std::string::npos) {
        message.erase(line, 8);
    }
    return "malformed JSON: " + message;
}

Action ParseLine(std::string_view text, int lineNumber) {
    std::optional<std::string> duplicate;
    // Top-level keys arrive at depth 1; a repeated one would otherwise silently replace the first.
    std::vector<std::string> keys;
    const Json::parser_callback_t callback = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key && depth == 1) {
            const std::string& key = parsed.get_ref<const std::string&>();
            if (!duplicate && std::find(keys.begin(), keys.end(), key) != keys.end()) duplicate = key;
            keys.push_back(key);
        }
        return true;
    };
    Json object;
    try {
        object = Json::parse(text.begin(), text.end(), callback);
    } catch (const nlohmann::json::exception& error) {
        throw LineError{DescribeParseError(error)};
    }
    if (!object.is_object()) throw LineError{"expected a JSON object, got " + std::string(object.type_name())};
    if (duplicate) throw LineError{"member \"" + *duplicate + "\" appears twice"};

    std::vector<std::string> actions;
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (key == "at" || key == "phase") continue;
        if (!IsActionName(key)) throw LineError{"unknown member \"" + key + "\""};
        actions.push_back(key);
    }
    const ActionSource source{ParseFrame(object), lineNumber};
    if (actions.empty())
        throw LineError{
            "no action (expected one of swipe, touch, key, click, solve_face, "
            "solve_level, pause, advance_clock, screenshot, dump, quit)"};
    if (actions.size() > 1) {
        throw LineError{"more than one action: \"" + actions[0] + "\" and \"" + actions[1] + "\""};
    }
    if (object.contains("phase") && actions.front() != "touch") {
        throw LineError{"\"phase\" belongs to \"touch\" only"};
    }
    return ParseAction(object, actions.front(), source);
}

}  // namespace

const ActionSource& SourceOf(const Action& action) {
    return std::visit([](const auto& a) -> const ActionSource& { return a; }, action);
}

std::string ScriptError::Text() const {
    if (line <= 0) return file + ": " + message;
    return file + ":" + std::to_string(line) + ": " + message;
}

ScriptResult ParseScript(std::istream& in, const std::string& fileName) {
    std::vector<Action> actions;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::string_view text = line;
        // A byte order mark some editors put at the start of the file.
        if (lineNumber == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        text = Trim(text);
        if (text.empty() || text.front() == '#' || text.substr(0, 2) == "//") continue;
        try {
            actions.push_back(ParseLine(text, lineNumber));
        } catch (const LineError& error) {
            return ScriptError{fileName, lineNumber, error.message};
        }
    }
    if (in.bad()) return ScriptError{fileName, 0, "read error after line " + std::to_string(lineNumber)};
    std::stable_sort(actions.begin(), actions.end(),
                     [](const Action& a, const Action& b) { return SourceOf(a).frame < SourceOf(b).frame; });
    return actions;
}

ScriptResult LoadScript(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return ScriptError{name, 0, "is a folder, not a script file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return ScriptError{name, 0, "cannot open the script file"};
    return ParseScript(in, name);
}

}  // namespace boxpaint::app
