/*
 * Reads a script of one JSON object per line into a list of actions sorted by frame. LoadScript
 * reads the file into memory, ParseScript goes through it line by line, and ParseLine checks the
 * members before ParseAction builds the typed action. Inside a line a fault is thrown as
 * LineError; ParseScript catches it and adds the file name and line, so callers get a ScriptError
 * as a value. The first faulty line ends the parse. The folders of dump and screenshot files are
 * checked last, once the whole script has parsed.
 */
#include "Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "PathChecks.h"

namespace boxpaint::app {

namespace {

using Json = nlohmann::ordered_json;

// ParseLine accepts these names and no others as actions. A name added here needs its branch in
// ParseAction, and the text of the "no action" message lists them again.
constexpr std::array<std::string_view, 12> kActionNames = {
    "swipe", "touch",         "key",  "click",      "solve_face", "solve_level",
    "pause", "advance_clock", "text", "screenshot", "dump",       "quit",
};

bool IsActionName(std::string_view name) {
    return std::find(kActionNames.begin(), kActionNames.end(), name) != kActionNames.end();
}

// Thrown inside one line's parse and turned into a ScriptError with that line.
struct LineError {
    std::string message;
};

// Returns a view into the caller's text, so that text must outlive the result. The carriage return
// in the set removes what a Windows line ending leaves after getline.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The reference points into the JSON value and lives no longer than it does.
const std::string& RequireString(const Json& value, std::string_view member) {
    if (!value.is_string()) throw LineError{"\"" + std::string(member) + "\" must be a string"};
    return value.get_ref<const std::string&>();
}

const std::string& RequireNonEmptyString(const Json& value, std::string_view member) {
    const std::string& text = RequireString(value, member);
    if (text.empty()) throw LineError{"\"" + std::string(member) + "\" must not be empty"};
    return text;
}

// For actions that carry no data: true is the only value with a meaning, and false gets its own
// message because it looks like a way to switch the action off.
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
    // The parser stores a non-negative integer as unsigned, so this is the usual path. A value
    // above the signed maximum, such as 9223372036854775808, would turn negative in the cast and
    // is refused first.
    if (at.is_number_unsigned()) {
        if (at.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw LineError{"\"at\" is out of range"};
        }
        return static_cast<std::int64_t>(at.get<std::uint64_t>());
    }
    // What reaches this point is a negative integer when it comes from the parser.
    if (at.is_number_integer()) {
        const auto frame = at.get<std::int64_t>();
        if (frame < 0) throw LineError{"\"at\" must not be negative, got " + std::to_string(frame)};
        return frame;
    }
    // A fraction, an exponent or an integer too big for 64 bits is stored as floating point. So
    // 10.0 is refused too, although its value is whole.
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

double ParseCoordinate(const Json& value, std::string_view what) {
    const double coordinate = RequireNumber(value, what);
    // The limit itself is allowed. The message spells the number out, so it has to follow a change
    // of kMaxTouchCoordinate.
    if (std::abs(coordinate) > kMaxTouchCoordinate) {
        throw LineError{std::string(what) + " must lie within -100000 and 100000 pixels, got " + value.dump()};
    }
    return coordinate;
}

glm::vec2 ParsePosition(const Json& value) {
    if (!value.is_array() || value.size() != 2) {
        throw LineError{"\"touch\" must be [x, y] in screen pixels"};
    }
    // Braces evaluate from left to right, so a fault in x is reported before one in y.
    return {static_cast<float>(ParseCoordinate(value[0], "\"touch\" x")),
            static_cast<float>(ParseCoordinate(value[1], "\"touch\" y"))};
}

std::string ParseKey(const Json& value) {
    const std::string& key = RequireNonEmptyString(value, "key");
    // The match is exact, including case. The returned string is a copy, so it does not depend on
    // the JSON object.
    if (std::find(kScriptKeys.begin(), kScriptKeys.end(), key) != kScriptKeys.end()) return key;
    std::string known;
    for (std::string_view name : kScriptKeys) known += (known.empty() ? "" : ", ") + std::string(name);
    throw LineError{"unknown key \"" + key + "\" (the keys are " + known + ")"};
}

// A screen identifier, then '/', then an object name or relative path; no empty segment.
std::string ParseClickTarget(const Json& value) {
    const std::string& target = RequireNonEmptyString(value, "click");
    const bool hasSlash = target.find('/') != std::string::npos;
    // "UIGame/btnMenu" passes, and so does a longer path such as "A/B/C". "/B", "A/" and "A//B"
    // each have an empty segment. Calling front and back is valid because the string is known not
    // to be empty.
    const bool emptySegment = target.front() == '/' || target.back() == '/' || target.find("//") != std::string::npos;
    if (!hasSlash || emptySegment) {
        throw LineError{"\"click\" must be SCREEN/OBJECT (e.g. UIGame/btnMenu), got \"" + target + "\""};
    }
    return target;
}

// What a keyboard types: printable characters. A line break or another control character
// would end or upset the field's editing (Return is a key of its own).
std::string ParseTypedText(const Json& value) {
    const std::string& text = RequireNonEmptyString(value, "text");
    for (const char c : text) {
        // char may be signed, so bytes of 0x80 and above could compare as negative and look like
        // control characters. As unsigned they pass, which lets UTF-8 text through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            throw LineError{"\"text\" must hold printable characters only (press Return with \"key\"), got " +
                            Json(text).dump()};
    }
    return text;
}

// Builds the typed action from the member called name. ParseLine has already found that member in
// the object, so at does not throw, and the value's type and range are checked here.
Action ParseAction(const Json& object, std::string_view name, ActionSource source) {
    const Json& value = object.at(std::string(name));
    if (name == "swipe") return SwipeAction{source, ParseDirection(value)};
    if (name == "touch") {
        // The position is read before the phase, so when both are wrong the position is the one
        // reported.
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
        // Unlike the solve actions, both values are meaningful here: true pauses and false
        // resumes.
        if (!value.is_boolean()) throw LineError{"\"pause\" must be true or false"};
        return PauseAction{source, value.get<bool>()};
    }
    if (name == "advance_clock") {
        const double seconds = RequireNumber(value, "\"advance_clock\"");
        // Zero is allowed.
        if (seconds < 0.0) throw LineError{"\"advance_clock\" must not be negative, got " + value.dump()};
        return AdvanceClockAction{source, seconds};
    }
    if (name == "text") return TextAction{source, ParseTypedText(value)};
    if (name == "screenshot") return ScreenshotAction{source, RequireNonEmptyString(value, name)};
    if (name == "dump") return DumpAction{source, RequireNonEmptyString(value, name)};
    // What remains is "quit", as ParseLine lets no unknown name through. A new action without a
    // branch above would end up here as a quit.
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
    // The callback watches the keys and returns true throughout, so nothing is dropped from the
    // result. It notes the duplicate instead of throwing, which lets a syntax error later in the
    // line be reported first.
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
    // Valid JSON of another kind, such as [1] or 5, parses without an exception and is stopped
    // here.
    if (!object.is_object()) throw LineError{"expected a JSON object, got " + std::string(object.type_name())};
    if (duplicate) throw LineError{"member \"" + *duplicate + "\" appears twice"};

    std::vector<std::string> actions;
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        // These two accompany an action and are not actions themselves. Whether the phase fits is
        // decided below, once the action is known.
        if (key == "at" || key == "phase") continue;
        if (!IsActionName(key)) throw LineError{"unknown member \"" + key + "\""};
        actions.push_back(key);
    }
    // Reads "at" before the actions are counted, so a line lacking both is told about the frame
    // first.
    const ActionSource source{ParseFrame(object), lineNumber};
    if (actions.empty())
        throw LineError{
            "no action (expected one of swipe, touch, key, click, solve_face, "
            "solve_level, pause, advance_clock, text, screenshot, dump, quit)"};
    if (actions.size() > 1) {
        // The ordered JSON type keeps the members as written, so the two names appear in the order
        // of the line.
        throw LineError{"more than one action: \"" + actions[0] + "\" and \"" + actions[1] + "\""};
    }
    if (object.contains("phase") && actions.front() != "touch") {
        throw LineError{"\"phase\" belongs to \"touch\" only"};
    }
    return ParseAction(object, actions.front(), source);
}

// Reads the whole script into `text`; the fault when it is no regular file, too large or
// unreadable. Opening does not wait (a pipe without a writer would), and the type and size
// are taken from the file opened, not from its name.
std::optional<std::string> ReadScriptFile(const std::filesystem::path& path, std::string& text) {
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "cannot open the script file: " + std::generic_category().message(errno);
    // Closes the descriptor on every return below, the error returns included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return "cannot read the script file: " + std::generic_category().message(errno);
    if (S_ISDIR(info.st_mode)) return "is a folder, not a script file";
    if (!S_ISREG(info.st_mode)) return "is not a regular file (a device, a pipe or a socket); a script must be a file";
    // Shifting by 20 divides by 1048576: a limit of 16777216 bytes is shown as 16 MiB.
    const std::string limit = std::to_string(kMaxScriptBytes >> 20) + " MiB";
    // A file of exactly the limit is accepted. st_size is signed, so it is converted before the
    // comparison.
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxScriptBytes)
        return "is larger than " + limit + " (" + std::to_string(info.st_size) + " bytes); a script must be smaller";
    // The size may change while reading: the limit holds for what is read, too.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; nothing is lost, so it is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return "cannot read the script file: " + std::generic_category().message(errno);
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Tested after each block, so the text exceeds the limit by at most one buffer before the
        // read gives up.
        if (text.size() > kMaxScriptBytes) return "is larger than " + limit + "; a script must be smaller";
    }
    return std::nullopt;
}

// A dump or screenshot of the script goes into a folder that exists, as --dump-state does.
// The fault of the earliest line is reported (the actions are in frame order).
std::optional<ScriptError> CheckOutputFolders(const std::vector<Action>& actions, const std::string& fileName) {
    std::optional<ScriptError> first;
    for (const Action& action : actions) {
        const std::string* file = nullptr;
        std::string_view member;
        if (const auto* dump = std::get_if<DumpAction>(&action)) {
            file = &dump->file;
            member = "dump";
        } else if (const auto* shot = std::get_if<ScreenshotAction>(&action)) {
            file = &shot->file;
            member = "screenshot";
        }
        if (!file || (first && first->line < SourceOf(action).line)) continue;
        if (auto fault = OutputFileFault(*file))
            first = ScriptError{fileName, SourceOf(action).line, "\"" + std::string(member) + "\": " + *fault};
    }
    return first;
}

}  // namespace

const ActionSource& SourceOf(const Action& action) {
    // The explicit return type matters: without it the lambda would return a copy, and SourceOf a
    // reference to something already gone. The result lives as long as the action passed in.
    return std::visit([](const auto& a) -> const ActionSource& { return a; }, action);
}

std::string ScriptError::Text() const {
    if (line <= 0) return file + ": " + message;
    return file + ":" + std::to_string(line) + ": " + message;
}

// Works on any stream and does not look at the disk for the files that actions name; LoadScript
// adds that check.
ScriptResult ParseScript(std::istream& in, const std::string& fileName) {
    std::vector<Action> actions;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments count as well, so the number matches what an editor shows.
        ++lineNumber;
        std::string_view text = line;
        // A byte order mark some editors put at the start of the file.
        if (lineNumber == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        text = Trim(text);
        // Trimming came first, so an indented comment is recognised too. A comment must have the
        // line to itself; after an action it is a JSON error.
        if (text.empty() || text.front() == '#' || text.substr(0, 2) == "//") continue;
        try {
            actions.push_back(ParseLine(text, lineNumber));
        } catch (const LineError& error) {
            return ScriptError{fileName, lineNumber, error.message};
        }
    }
    // getline ends the loop in the same way at the end of the file and on a failed read. bad tells
    // them apart, so a broken read is not taken for a shorter script.
    if (in.bad()) return ScriptError{fileName, 0, "read error after line " + std::to_string(lineNumber)};
    std::stable_sort(actions.begin(), actions.end(),
                     [](const Action& a, const Action& b) { return SourceOf(a).frame < SourceOf(b).frame; });
    return actions;
}

ScriptResult LoadScript(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::string text;
    if (auto fault = ReadScriptFile(path, text)) return ScriptError{name, 0, *fault};
    std::istringstream in(text);
    ScriptResult result = ParseScript(in, name);
    if (auto* actions = std::get_if<std::vector<Action>>(&result)) {
        // Runs only when the whole script has parsed, so a syntax error anywhere is reported ahead
        // of a missing folder.
        if (auto error = CheckOutputFolders(*actions, name)) return *error;
    }
    return result;
}

}  // namespace boxpaint::app
