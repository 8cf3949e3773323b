#pragma once
// The command line of boxpaint: parsed into Options, or into a text to print and an exit
// status (help, version, or an error). Parsing has no side effects, so main() decides where
// the text goes and tests can drive every case.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace boxpaint::app {

// How the economy switch is decided: forced on or off, or left to the remote setting.
enum class EconomyMode { On, Off, Remote };

// How the desktop's ads answer: each runs to its end after its countdown, is closed at once
// without reward, or none is ever available.
enum class AdsChoice { Watch, Close, None };

// The start of the injectable clock as given: the text and its fields (local time).
// Fields missing from the text are zero.
struct ClockStart {
    std::string text;
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const ClockStart&) const = default;
};

struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames;  // run this many frames, then quit
    // Frame rate of the fixed step; absent: 60 headless, and windowed runs follow real time.
    std::optional<double> fps;
    // With a window: the swap waits for the display's refresh where it can (--vsync on).
    bool vsync = true;
    int windowWidth = 426;
    int windowHeight = 693;
    std::string scene = "Scenes/Main";
    std::optional<std::filesystem::path> dataDir;
    std::vector<std::filesystem::path> assetRoots;  // searched first, in this order
    EconomyMode economy = EconomyMode::Remote;
    // Absent: watch in headless and scripted runs, and a player's own choice in a window.
    std::optional<AdsChoice> ads;
    std::optional<std::string> language;
    std::optional<ClockStart> clock;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dumpState;
    std::optional<std::filesystem::path> screenshot;
    // Seeds every random source of the run; absent: seeded from the system.
    std::optional<std::uint64_t> seed;
    // Base URL of the online-time service; absent: the preference decides.
    std::optional<std::string> reportUrl;
    // --bridge java: the SDK's Java stand-in over JNI; classpath: its jar or the jar's folder.
    bool javaBridge = false;
    std::optional<std::filesystem::path> classpath;

    bool operator==(const Options&) const = default;
};

// Print `text` (no trailing newline) and exit with `status`: 0 for help and version, which go
// to standard output; 2 for an error, which goes to standard error.
struct CommandLineExit {
    std::string text;
    int status = 0;
};

using CommandLineResult = std::variant<Options, CommandLineExit>;

// `args` excludes the program name; `version` is what --version prints after "boxpaint ".
// Arguments are read left to right, and the first of --help, --version or an error decides
// the result.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args, std::string_view version);

// What the desktop's ads do in the run: "watch", "close" or "none" as --ads says; without
// it "watch" when nobody is there to close an ad (--headless, or a --script playing), else
// "player" (each ad waits for the player).
std::string AdsModeOf(const Options& options);

// The --help text: usage and every option with its meaning.
std::string CommandLineHelp();

// Reads "YYYY-MM-DD", optionally followed by 'T' or ' ' and "HH:MM", ":SS" and ".mmm"
// (exactly three digits); nothing may follow. Checks the calendar (leap years included).
std::optional<ClockStart> ParseClockStart(std::string_view text);

}  // namespace boxpaint::app
