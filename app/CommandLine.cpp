/*
 * Turns the argument list into Options, or into a text and an exit status. ParseCommandLine splits
 * an argument into name and value, looks the name up in kOptions and passes the value to
 * ApplyValue, which checks it and stores it in the matching field. An ApplyValue failure comes
 * back as a phrase saying what was expected, and ParseCommandLine wraps it into the full message.
 * The same kOptions table feeds CommandLineHelp, so parsing and help share one list of names.
 * ParseClockStart reads its text through a position that the small readers move forward.
 */
#include "CommandLine.h"

#include <array>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/HttpRequest.h"

namespace boxpaint::app {

namespace {

// A new option needs an enumerator here and a row in kOptions. One that takes a value also needs a
// case in ApplyValue; a flag is handled in ParseCommandLine itself.
enum class OptionId {
    Headless,
    Frames,
    Fps,
    Vsync,
    Window,
    Scene,
    DataDir,
    Assets,
    Economy,
    Ads,
    Lang,
    Clock,
    Script,
    DumpState,
    Screenshot,
    Seed,
    ReportUrl,
    Bridge,
    Classpath,
    Help,
    Version,
};

// One row of the option table. An empty value is more than a help detail: ParseCommandLine takes
// it as the mark of a flag and then refuses any value.
struct OptionInfo {
    OptionId id;
    std::string_view name;   // without the leading "--"
    std::string_view value;  // placeholder in the help text; empty for a flag
    std::string_view help;
    // When false, a second use of the option is an error. It is true for --assets, whose values
    // add up in a list instead of replacing each other.
    bool repeatable = false;
};

// Upper limit of --fps, itself allowed. The help text and the error message spell the number out,
// so the three must change together.
constexpr double kMaxFps = 1000.0;

// The order of the rows is the order of the help text; lookup goes by name and does not depend on
// it.
constexpr std::array kOptions = {
    OptionInfo{OptionId::Headless, "headless", "",
               "no window, GL or sound; fixed time step; quits after --frames or a quit action"},
    OptionInfo{OptionId::Frames, "frames", "N", "run N frames (N >= 1), then quit"},
    OptionInfo{OptionId::Fps, "fps", "F", "frame rate of the fixed time step, above 0 and at most 1000 (default 60); with a window, each frame then steps by 1/F whatever the real time"},
    OptionInfo{OptionId::Vsync, "vsync", "on|off",
               "with a window: on (default) lets the display's refresh pace the frames where it offers vsync; "
               "off, or where it does not, the game sleeps to its frame rate (60 a second) and shows each frame at once"},
    OptionInfo{OptionId::Window, "window", "WxH",
               "window size in pixels (default 426x693); a window that cannot open ends the run (status 2)"},
    OptionInfo{OptionId::Scene, "scene", "NAME", "the scene to load (default Scenes/Main)"},
    OptionInfo{OptionId::DataDir, "data-dir", "DIR",
               "the writable data folder (preferences, saved record, log), used by one game at a time"},
    OptionInfo{OptionId::Assets, "assets", "DIR",
               "an extra resource root, searched first (may be repeated; earlier ones first); the folder must "
               "exist, and the game's resources are in its Resources/ folder",
               true},
    OptionInfo{OptionId::Economy, "economy", "on|off|remote",
               "force the economy switch on or off, or leave it to the remote setting (default)"},
    OptionInfo{OptionId::Ads, "ads", "watch|close|none",
               "the desktop's ads: each runs to its end after its countdown (3 s rewarded, 2 s full-screen) and "
               "pays, is closed at once without reward, or none is ever available; default watch with --headless "
               "or --script, else each ad waits for the player to watch it or close it"},
    OptionInfo{OptionId::Lang, "lang", "CODE",
               "the system language to report, a standard code such as en, ja, pt-BR or id (case, and '-' or '_' "
               "before a region, do not matter); a language without translation shows English"},
    OptionInfo{OptionId::Clock, "clock", "TIME",
               "start the injectable clock at this local time: YYYY-MM-DD[THH:MM[:SS[.mmm]]]"},
    OptionInfo{OptionId::Script, "script", "FILE",
               "run the timed actions of this file (one JSON object a line; a regular file of at most 16 MiB)"},
    OptionInfo{OptionId::DumpState, "dump-state", "FILE",
               "write the state dump when the run ends (into a folder that exists)"},
    OptionInfo{OptionId::Screenshot, "screenshot", "FILE",
               "with a window: write a PNG of the last frame when the run ends (into a folder that exists)"},
    OptionInfo{OptionId::Seed, "seed", "N",
               "seed every random source with N (0 to 2^64-1): the same script and seed give the same dump"},
    OptionInfo{OptionId::ReportUrl, "report-url", "URL",
               "base URL of the online-time service (http:// or https://; \"/wz/\" is added unless the path ends "
               "in it); default: the \"reportUrl\" preference, and with neither, no reporting"},
    OptionInfo{OptionId::Bridge, "bridge", "java",
               "talk to the Java stand-in of the phone's native SDK over JNI, in an embedded Java virtual machine "
               "(JAVA_HOME names the JDK; default the one the build found); if it cannot start, the game says why "
               "and runs on the empty bridge"},
    OptionInfo{OptionId::Classpath, "classpath", "DIR|JAR",
               "with --bridge java: the stand-in's jar, or the folder holding boxpaint-sdkstub.jar (default: the "
               "program's folder)"},
    OptionInfo{OptionId::Help, "help", "", "print this help and exit"},
    OptionInfo{OptionId::Version, "version", "", "print the version and exit"},
};

// How a run ends, as --help tells it.
constexpr const char* kExitStatusHelp =
    "Exit status: 0 when the run ends; 1 when the scene does not load or the final dump or\n"
    "screenshot cannot be written; 2 when the command line, a path it names, the script, the\n"
    "window or the data folder cannot be used (in use by another game, not a folder, not\n"
    "writable): nothing is played; 3 when the player record could not be saved (the last\n"
    "save failed; the folder keeps the last good save); 128 + N after signal N.";

// Linear search for an exact, case-sensitive match; abbreviations are not accepted. The pointer
// refers to the constant table, so it stays valid for the whole run. Null means no such option.
const OptionInfo* FindOption(std::string_view name) {
    for (const OptionInfo& option : kOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// Status 2 is the one the help text gives for a command line that cannot be used.
CommandLineExit Error(const std::string& message) { return {"boxpaint: " + message + "\ntry 'boxpaint --help'", 2}; }

// Whole-string integer; no sign, no spaces.
template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
    // from_chars would accept a minus sign for a signed type, so the first character must be a
    // digit. That gives signed and unsigned types the same rule: "-5" and "+5" both fail here, and
    // "007" reads as 7.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for Int sets ec, and trailing characters leave end short of the text, as
    // in "12a", where it stops after "12". Both count as no number.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Unlike ParseInteger this lets a minus sign and an exponent through: "-2" and "1e2" are numbers
// here, and the caller checks the range.
std::optional<double> ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as valid numbers, so finiteness needs its own test.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Plain ASCII comparisons, so the answer does not depend on the locale and any char value may be
// passed.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Checks the form only, not whether the language exists: "pt-BR" passes, and so does "zz"; "en US"
// fails on the space.
bool IsLanguageCode(std::string_view text) {
    if (text.empty() || text.size() > 16) return false;
    for (char c : text) {
        if (!IsLetter(c) && !IsDigit(c) && c != '-' && c != '_') return false;
    }
    return true;
}

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not, since it divides by 100 but not by
// 400.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, because it becomes the array index without a check; ParseClockStart
// tests it first.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[static_cast<std::size_t>(month - 1)];
}

// Reads exactly `count` digits at `pos` and moves past them.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, std::size_t count) {
    // Too little text is a failure, not a shorter number. pos stays where it was on any failure.
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (!IsDigit(c)) return std::nullopt;
        // Builds the number from the left: "693" gives 6, then 69, then 693. The callers ask for
        // at most four digits, so an int cannot overflow.
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

// Steps over one expected character. At the end of the text, or on another character, it returns
// false and leaves pos alone.
bool ReadChar(std::string_view text, std::size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected) return false;
    ++pos;
    return true;
}

// The result of applying one option's value: empty on success, else what was expected.
using ValueError = std::optional<std::string>;

// Checks one value and stores it. A case writes to options only after its checks have passed, so a
// refused value leaves the options as they were.
ValueError ApplyValue(OptionId id, const std::string& value, Options& options) {
    switch (id) {
        case OptionId::Frames: {
            const auto frames = ParseInteger<std::int64_t>(value);
            if (!frames || *frames < 1) return "an integer of at least 1";
            options.frames = *frames;
            return std::nullopt;
        }
        case OptionId::Fps: {
            const auto fps = ParseNumber(value);
            // Zero is refused because a step of 1/F needs a positive rate; 0.5 is allowed and
            // 1000.5 is not.
            if (!fps || *fps <= 0.0 || *fps > kMaxFps) return "a number above 0 and at most 1000";
            options.fps = *fps;
            return std::nullopt;
        }
        case OptionId::Vsync:
            if (value == "on") {
                options.vsync = true;
            } else if (value == "off") {
                options.vsync = false;
            } else {
                return "on or off";
            }
            return std::nullopt;
        case OptionId::Window: {
            // Splits at the first lower-case x: "800x600" gives "800" and "600". In "800x600x2"
            // the second part is "600x2", which ParseInteger refuses, and "800x" fails on its
            // empty second part.
            const std::size_t x = value.find('x');
            if (x == std::string::npos) return "WIDTHxHEIGHT, both positive integers";
            const auto width = ParseInteger<int>(std::string_view(value).substr(0, x));
            const auto height = ParseInteger<int>(std::string_view(value).substr(x + 1));
            if (!width || !height || *width < 1 || *height < 1) {
                return "WIDTHxHEIGHT, both positive integers";
            }
            options.windowWidth = *width;
            options.windowHeight = *height;
            return std::nullopt;
        }
        case OptionId::Scene:
            if (value.empty()) return "a scene name";
            options.scene = value;
            return std::nullopt;
        case OptionId::DataDir:
            if (value.empty()) return "a folder";
            options.dataDir = value;
            return std::nullopt;
        case OptionId::Assets:
            if (value.empty()) return "a folder";
            // Appends, so the folders keep the order of the command line, which is also their
            // search order.
            options.assetRoots.emplace_back(value);
            return std::nullopt;
        case OptionId::Economy:
            if (value == "on") {
                options.economy = EconomyMode::On;
            } else if (value == "off") {
                options.economy = EconomyMode::Off;
            } else if (value == "remote") {
                options.economy = EconomyMode::Remote;
            } else {
                return "on, off or remote";
            }
            return std::nullopt;
        case OptionId::Ads:
            if (value == "watch") {
                options.ads = AdsChoice::Watch;
            } else if (value == "close") {
                options.ads = AdsChoice::Close;
            } else if (value == "none") {
                options.ads = AdsChoice::None;
            } else {
                return "watch, close or none";
            }
            return std::nullopt;
        case OptionId::Lang:
            // The wording repeats the limits in IsLanguageCode, so a change there belongs here as
            // well.
            if (!IsLanguageCode(value)) return "1 to 16 letters, digits, '-' or '_'";
            options.language = value;
            return std::nullopt;
        case OptionId::Clock: {
            auto clock = ParseClockStart(value);
            if (!clock) return "a local time YYYY-MM-DD[THH:MM[:SS[.mmm]]]";
            options.clock = std::move(*clock);
            return std::nullopt;
        }
        case OptionId::Script:
        case OptionId::DumpState:
        case OptionId::Screenshot: {
            if (value.empty()) return "a file name";
            // The three file options share one rule, so only the destination field differs.
            // Whether the path can be used is left to a later check; nothing on disk is looked at
            // here.
            auto& target = id == OptionId::Script      ? options.script
                           : id == OptionId::DumpState ? options.dumpState
                                                       : options.screenshot;
            target = value;
            return std::nullopt;
        }
        case OptionId::Seed: {
            // The full unsigned 64-bit range is valid, zero included, and one more than the
            // maximum overflows and is refused.
            const auto seed = ParseInteger<std::uint64_t>(value);
            if (!seed) return "an integer from 0 to 18446744073709551615";
            options.seed = *seed;
            return std::nullopt;
        }
        case OptionId::ReportUrl:
            // An empty result from CheckUrl means that it found nothing to object to.
            if (!engine::HttpRequest::CheckUrl(value).empty()) return "an http:// or https:// URL with a host";
            options.reportUrl = value;
            return std::nullopt;
        case OptionId::Bridge:
            // "java" is the one accepted value, so the expected text is that word itself. Without
            // the option javaBridge stays false.
            if (value != "java") return "java";
            options.javaBridge = true;
            return std::nullopt;
        case OptionId::Classpath:
            if (value.empty()) return "a jar or a folder";
            options.classpath = value;
            return std::nullopt;
        // Flags are dealt with before ApplyValue is called. Listing them keeps the switch
        // complete, so a compiler can warn when a new enumerator has no case.
        case OptionId::Headless:
        case OptionId::Help:
        case OptionId::Version:
            break;
    }
    return "no value";
}

}  // namespace

// Walks the text once, with pos at the next unread character. "2024-02-29T23:59" passes the date
// at pos 10, the time at pos 16, and ends there with seconds and milliseconds still zero. Each
// optional part opens only when text remains, so a part cannot be given without the ones before
// it.
std::optional<ClockStart> ParseClockStart(std::string_view text) {
    ClockStart clock;
    std::size_t pos = 0;
    const auto year = ReadDigits(text, pos, 4);
    if (!year || !ReadChar(text, pos, '-')) return std::nullopt;
    const auto month = ReadDigits(text, pos, 2);
    if (!month || !ReadChar(text, pos, '-')) return std::nullopt;
    const auto day = ReadDigits(text, pos, 2);
    if (!day) return std::nullopt;
    // The order matters: the month is proved to be 1 to 12 before DaysInMonth uses it as an index.
    // 2023-02-29 stops here, because that February has 28 days.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) {
        return std::nullopt;
    }
    clock.year = *year;
    clock.month = *month;
    clock.day = *day;

    if (pos < text.size()) {
        // A space may stand in for the T; in a shell such a value has to be quoted to stay one
        // argument.
        if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
        ++pos;
        const auto hour = ReadDigits(text, pos, 2);
        if (!hour || !ReadChar(text, pos, ':')) return std::nullopt;
        const auto minute = ReadDigits(text, pos, 2);
        // Hour 24 and, further down, second 60 are refused, so midnight is written as 00:00 of the
        // next day.
        if (!minute || *hour > 23 || *minute > 59) return std::nullopt;
        clock.hour = *hour;
        clock.minute = *minute;
        if (pos < text.size()) {
            if (!ReadChar(text, pos, ':')) return std::nullopt;
            const auto second = ReadDigits(text, pos, 2);
            if (!second || *second > 59) return std::nullopt;
            clock.second = *second;
            if (pos < text.size()) {
                if (!ReadChar(text, pos, '.')) return std::nullopt;
                // Three digits are required, so no scaling is needed: ".500" is 500 milliseconds,
                // while ".5" is refused rather than read as 5.
                const auto millisecond = ReadDigits(text, pos, 3);
                if (!millisecond) return std::nullopt;
                clock.millisecond = *millisecond;
            }
        }
    }
    // Catches what follows a complete time, such as a zone letter after the milliseconds.
    if (pos != text.size()) return std::nullopt;
    clock.text = std::string(text);
    return clock;
}

std::string AdsModeOf(const Options& options) {
    if (options.ads) {
        // Every choice returns, so the code below runs only when --ads was not given.
        switch (*options.ads) {
            case AdsChoice::Watch:
                return "watch";
            case AdsChoice::Close:
                return "close";
            case AdsChoice::None:
                return "none";
        }
    }
    // The || binds tighter than the ?:, so either condition alone selects "watch".
    return options.headless || options.script ? "watch" : "player";
}

std::string CommandLineHelp() {
    std::ostringstream out;
    out << "usage: boxpaint [options]\n"
           "\n"
           "Plays boxpaint. Every option is optional; a value may follow as the next\n"
           "argument (--fps 30) or after '=' (--fps=30).\n"
           "\n"
           "options:\n";
    // Option and placeholder go into the left column and the explanation starts at kColumn. The
    // explanations are not wrapped; a long one runs on as a single line.
    for (const OptionInfo& option : kOptions) {
        std::string left = "  --" + std::string(option.name);
        if (!option.value.empty()) left += " " + std::string(option.value);
        out << left;
        constexpr std::size_t kColumn = 28;
        // At least two spaces must separate the columns. "  --fps F" has 9 characters and gets 19
        // spaces; anything longer than 26 moves its explanation to the next line, indented by 28.
        if (left.size() + 2 > kColumn) {
            out << "\n" << std::string(kColumn, ' ');
        } else {
            out << std::string(kColumn - left.size(), ' ');
        }
        out << option.help << "\n";
    }
    // BOXPAINT_CONTENT_FROM_BINARY has to be a string literal, because it is joined with its
    // neighbours at compile time.
    out << "\n"
           "Resources are looked up in each --assets folder, in the order given, then in\n"
           "the content folder beside the program: <folder of boxpaint>/" BOXPAINT_CONTENT_FROM_BINARY
           "\n"
           "(where an installed game keeps it; the build tree has the same layout).\n"
           "\n"
           "A script line looks like {\"at\": 10, \"swipe\": \"left\"}: the frame, counted from 0,\n"
           "and one action (swipe, touch with phase, key, click, solve_face, solve_level,\n"
           "pause, advance_clock, text, screenshot, dump, quit).\n"
           "\n"
           "SIGTERM and SIGINT (Ctrl-C) end the run as closing the window does: the game saves,\n"
           "writes what --dump-state and --screenshot ask for, and exits with 128 + the signal\n"
           "(143 and 130). A second signal ends it at once.";
    out << "\n\n" << kExitStatusHelp;
    return out.str();
}

// Stops at the first problem, so one message is reported at a time. The options gathered so far
// are dropped when the result is a CommandLineExit.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args, std::string_view version) {
    Options options;
    // Options already met, by id. Flags are tracked as well, so --headless given twice is an
    // error.
    std::set<OptionId> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Anything that is not "--" plus at least one character ends here. "-x" is reported as an
        // unknown option, while "-", "--", an empty argument and a plain word are unexpected
        // arguments.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            if (!arg.empty() && arg.front() == '-' && arg != "-" && arg != "--") {
                return Error("unknown option '" + arg + "'");
            }
            return Error("unexpected argument '" + arg + "'");
        }
        const std::size_t equals = arg.find('=');
        // For "--fps=30" equals is 5, so the name is the 3 characters from position 2. The first
        // '=' divides, so a value may hold more of them, as a URL with a query does.
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const OptionInfo* option = FindOption(name);
        if (option == nullptr) return Error("unknown option '--" + name + "'");
        const std::string display = "--" + name;

        // insert reports false in second when the id was already there. The test on repeatable
        // comes first, so --assets is not recorded at all.
        if (!option->repeatable && !seen.insert(option->id).second) {
            return Error("option " + display + " is given more than once");
        }
        if (option->value.empty()) {
            // Even an empty value is refused for a flag: "--headless=" fails here.
            if (equals != std::string::npos) {
                return Error("option " + display + " takes no value, got '" + arg + "'");
            }
            if (option->id == OptionId::Help) return CommandLineExit{CommandLineHelp(), 0};
            if (option->id == OptionId::Version) {
                return CommandLineExit{"boxpaint " + std::string(version), 0};
            }
            if (option->id == OptionId::Headless) options.headless = true;
            continue;
        }

        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // Moves i on, so that the loop does not read the value again as an argument.
            value = args[++i];
        } else {
            return Error("option " + display + " needs a value (" + std::string(option->value) + ")");
        }
        if (const ValueError expected = ApplyValue(option->id, value, options)) {
            return Error("invalid value '" + value + "' for " + display + ": expected " + *expected);
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (options.classpath && !options.javaBridge) return Error("option --classpath needs --bridge java");
    return options;
}

}  // namespace boxpaint::app
