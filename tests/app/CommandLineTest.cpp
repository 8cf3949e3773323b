// The command line: every option in both spellings, defaults, help and version, and the
// errors (unknown, missing, repeated, malformed) that must exit with status 2.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommandLine.h"

namespace {

using boxpaint::app::ClockStart;
using boxpaint::app::CommandLineExit;
using boxpaint::app::CommandLineResult;
using boxpaint::app::AdsChoice;
using boxpaint::app::EconomyMode;
using boxpaint::app::Options;
using boxpaint::app::ParseCommandLine;

// The parser is handed the version by its caller, so the tests can use a made-up one and look for
// it in the output.
constexpr const char* kVersion = "1.2.3-test";

// The list holds only the arguments after the program name; an empty list is a plain start.
CommandLineResult Parse(const std::vector<std::string>& args) { return ParseCommandLine(args, kVersion); }

// Brackets make empty values and spaces visible in a failure trace: {"--frames", " 5"} becomes
// "[--frames] [ 5]".
std::string Join(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += (text.empty() ? "" : " ") + ("[" + arg + "]");
    return text;
}

TEST(CommandLineTest, NoArgumentsGiveTheDefaults) {
    const CommandLineResult result = Parse({});
    // The result holds either options or an exit. get_if gives null for the other kind, so the
    // ASSERT must come before the pointer is used.
    const Options* options = std::get_if<Options>(&result);
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->frames.has_value());
    // Settings nobody asked for stay unset and are not filled in by the parser, so later code can
    // tell a default from a choice. AdsModeOf depends on this for the ads.
    EXPECT_FALSE(options->fps);
    EXPECT_TRUE(options->vsync);
    EXPECT_EQ(options->windowWidth, 426);
    EXPECT_EQ(options->windowHeight, 693);
    EXPECT_EQ(options->scene, "Scenes/Main");
    EXPECT_FALSE(options->dataDir.has_value());
    EXPECT_TRUE(options->assetRoots.empty());
    EXPECT_EQ(options->economy, EconomyMode::Remote);
    EXPECT_FALSE(options->ads.has_value());
    EXPECT_FALSE(options->language.has_value());
    EXPECT_FALSE(options->clock.has_value());
    EXPECT_FALSE(options->script.has_value());
    EXPECT_FALSE(options->dumpState.has_value());
    EXPECT_FALSE(options->screenshot.has_value());
}

// One option with one valid value, and the change it must make to a default Options.
struct AcceptedCase {
    std::string option;  // without "--"
    std::string value;
    std::function<void(Options&)> expect;  // turns the defaults into the expected options
};

// Each case runs as "--opt value" and as "--opt=value"; everything else must stay default.
TEST(CommandLineTest, EveryOptionIsAcceptedInBothSpellings) {
    // The values sit on the edges of what is accepted: a frame count beyond 32 bits, fps up to
    // exactly 1000, a language code of 16 characters, and the largest unsigned 64-bit seed. Values
    // just past several of these edges are in the error table below. Cases such as "vsync on" and
    // "economy remote" equal the default and show that naming it is allowed.
    const std::vector<AcceptedCase> cases = {
        {"frames", "1", [](Options& o) { o.frames = 1; }},
        {"frames", "9000000000", [](Options& o) { o.frames = 9000000000LL; }},
        {"fps", "30", [](Options& o) { o.fps = 30.0; }},
        {"fps", "59.94", [](Options& o) { o.fps = 59.94; }},
        {"fps", "0.5", [](Options& o) { o.fps = 0.5; }},
        {"fps", "1000", [](Options& o) { o.fps = 1000.0; }},
        {"vsync", "off", [](Options& o) { o.vsync = false; }},
        {"vsync", "on", [](Options& o) { o.vsync = true; }},
        {"window", "800x600",
         [](Options& o) {
             o.windowWidth = 800;
             o.windowHeight = 600;
         }},
        {"window", "1x1",
         [](Options& o) {
             // One pixel each way is the smallest window; a zero on either side is an error.
             o.windowWidth = 1;
             o.windowHeight = 1;
         }},
        {"scene", "Scenes/Other", [](Options& o) { o.scene = "Scenes/Other"; }},
        {"scene", "a=b", [](Options& o) { o.scene = "a=b"; }},  // only the first '=' splits
        {"data-dir", "/tmp/bp data", [](Options& o) { o.dataDir = "/tmp/bp data"; }},
        {"assets", "extra", [](Options& o) { o.assetRoots = {"extra"}; }},
        {"economy", "on", [](Options& o) { o.economy = EconomyMode::On; }},
        {"economy", "off", [](Options& o) { o.economy = EconomyMode::Off; }},
        {"economy", "remote", [](Options& o) { o.economy = EconomyMode::Remote; }},
        {"ads", "watch", [](Options& o) { o.ads = AdsChoice::Watch; }},
        {"ads", "close", [](Options& o) { o.ads = AdsChoice::Close; }},
        {"ads", "none", [](Options& o) { o.ads = AdsChoice::None; }},
        {"lang", "en", [](Options& o) { o.language = "en"; }},
        {"lang", "pt-BR", [](Options& o) { o.language = "pt-BR"; }},
        {"lang", "zh_Hans", [](Options& o) { o.language = "zh_Hans"; }},
        {"lang", "abcdefghij123456", [](Options& o) { o.language = "abcdefghij123456"; }},
        {"clock", "2026-12-23",
         [](Options& o) {
             // ClockStart keeps the text as typed beside the parsed numbers. Time fields left out
             // here stay at the struct's own defaults.
             o.clock = ClockStart{"2026-12-23", 2026, 12, 23};
         }},
        {"clock", "2026-12-23T10:05",
         [](Options& o) { o.clock = ClockStart{"2026-12-23T10:05", 2026, 12, 23, 10, 5}; }},
        {"clock", "2026-01-02 03:04:05",
         [](Options& o) { o.clock = ClockStart{"2026-01-02 03:04:05", 2026, 1, 2, 3, 4, 5}; }},
        {"clock", "2024-02-29T23:59:59.999",
         [](Options& o) { o.clock = ClockStart{"2024-02-29T23:59:59.999", 2024, 2, 29, 23, 59, 59, 999}; }},
        {"clock", "2000-02-29",
         [](Options& o) {
             // The year 2000 is divisible by 400 and so has a 29 February; 1900 is divisible by
             // 100 but not by 400, and its 29 February is among the errors.
             o.clock = ClockStart{"2000-02-29", 2000, 2, 29};
         }},
        {"script", "run.jsonl", [](Options& o) { o.script = "run.jsonl"; }},
        {"dump-state", "out/state.json", [](Options& o) { o.dumpState = "out/state.json"; }},
        {"screenshot", "last.png", [](Options& o) { o.screenshot = "last.png"; }},
        {"seed", "0", [](Options& o) { o.seed = 0; }},
        {"seed", "18446744073709551615", [](Options& o) { o.seed = 18446744073709551615ULL; }},
        {"report-url", "http://127.0.0.1:8080", [](Options& o) { o.reportUrl = "http://127.0.0.1:8080"; }},
        {"report-url", "https://stats.example/wz/", [](Options& o) { o.reportUrl = "https://stats.example/wz/"; }},
        {"bridge", "java", [](Options& o) { o.javaBridge = true; }},
    };
    for (const AcceptedCase& c : cases) {
        // A new Options for each case keeps one case's change from leaking into the next.
        Options expected;
        c.expect(expected);
        // The first form is two arguments, the second a single one. For the scene "a=b" the second
        // is "--scene=a=b", where the later '=' belongs to the value.
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--" + c.option, c.value},
                                                     std::vector<std::string>{"--" + c.option + "=" + c.value}}) {
            SCOPED_TRACE(Join(args));
            const CommandLineResult result = Parse(args);
            const Options* options = std::get_if<Options>(&result);
            // The message is evaluated only when the pointer is null, and then the result does
            // hold an exit, so std::get cannot throw here.
            ASSERT_NE(options, nullptr) << std::get<CommandLineExit>(result).text;
            // Comparing the whole struct also catches an option that changes a field other than
            // its own. A new field has to take part in operator== to be covered.
            EXPECT_TRUE(*options == expected);
        }
    }
}

TEST(CommandLineTest, OptionsCombineAndAssetRootsKeepTheirOrder) {
    // Both spellings are mixed in one line. --assets may be repeated and collects its values,
    // whereas a second --scene, --fps or --headless is an error.
    const CommandLineResult result = Parse({"--headless", "--frames", "120", "--assets=first", "--fps=30", "--assets",
                                            "second", "--dump-state", "state.json", "--assets", "third"});
    const Options* options = std::get_if<Options>(&result);
    ASSERT_NE(options, nullptr) << std::get<CommandLineExit>(result).text;
    Options expected;
    expected.headless = true;
    expected.frames = 120;
    expected.fps = 30.0;
    expected.dumpState = "state.json";
    expected.assetRoots = {"first", "second", "third"};
    EXPECT_TRUE(*options == expected);
}

// --classpath without --bridge java is an error, but in the second case the classpath is read
// first. The dependency can therefore be judged only after the whole line has been read.
TEST(CommandLineTest, TheJavaBridgeTakesAClasspathInEitherOrder) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bridge", "java", "--classpath", "lib/sdk.jar"},
          std::vector<std::string>{"--classpath=lib/sdk.jar", "--bridge=java"}}) {
        SCOPED_TRACE(Join(args));
        const CommandLineResult result = Parse(args);
        const Options* options = std::get_if<Options>(&result);
        ASSERT_NE(options, nullptr) << std::get<CommandLineExit>(result).text;
        Options expected;
        expected.javaBridge = true;
        expected.classpath = "lib/sdk.jar";
        EXPECT_TRUE(*options == expected);
    }
}

TEST(CommandLineTest, AdsFollowTheOptionElseWatchWhenNobodyIsThereToCloseThem) {
    // An explicit --ads wins even in a headless or scripted run. Without it, --headless or
    // --script alone gives "watch", and a plain start leaves the ads to the player.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "player"},
        {{"--headless"}, "watch"},
        {{"--script", "run.jsonl"}, "watch"},
        {{"--ads", "watch"}, "watch"},
        {{"--headless", "--ads", "close"}, "close"},
        {{"--script", "run.jsonl", "--ads=none"}, "none"},
    };
    for (const auto& [args, mode] : cases) {
        const CommandLineResult result = Parse(args);
        const Options* options = std::get_if<Options>(&result);
        ASSERT_NE(options, nullptr) << args.size();
        // front() on an empty vector is undefined, so the case without arguments gets an empty
        // label.
        EXPECT_EQ(boxpaint::app::AdsModeOf(*options), mode) << (args.empty() ? "" : args.front());
    }
}

TEST(CommandLineTest, HelpListsEveryOptionAndExitsZero) {
    // The parser returns the help as text with a status, so the test can read it without capturing
    // any output.
    const CommandLineResult result = Parse({"--help"});
    const CommandLineExit* exit = std::get_if<CommandLineExit>(&result);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->status, 0);
    // The spellings include the value placeholders, so a changed placeholder fails here too. A new
    // option needs its entry added by hand, since this list is not derived from the parser.
    for (const char* option : {"--headless", "--frames N", "--fps F", "--vsync on|off", "--window WxH", "--scene NAME", "--data-dir DIR",
                               "--assets DIR", "--economy on|off|remote", "--ads watch|close|none", "--lang CODE", "--clock", "--script FILE",
                               "--dump-state FILE", "--screenshot FILE", "--seed N", "--report-url URL", "--bridge java",
                               "--classpath DIR|JAR", "--help", "--version"}) {
        EXPECT_NE(exit->text.find(option), std::string::npos) << option;
    }
    // The size in the help must agree with the defaults checked in the first test, 426 by 693.
    EXPECT_NE(exit->text.find("default 426x693"), std::string::npos);
}

TEST(CommandLineTest, VersionPrintsTheCallersVersionAndExitsZero) {
    // A valid option before --version does not matter: the result is an exit and the options read
    // so far are dropped.
    const CommandLineResult result = Parse({"--headless", "--version"});
    const CommandLineExit* exit = std::get_if<CommandLineExit>(&result);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->status, 0);
    EXPECT_EQ(exit->text, "boxpaint 1.2.3-test");
}

// Arguments are read left to right: whichever of help or an error comes first decides.
TEST(CommandLineTest, FirstOfHelpOrErrorDecides) {
    // Reading stops at --help, so the unknown option behind it is never reported.
    const CommandLineResult helpFirst = Parse({"--help", "--bogus"});
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(helpFirst));
    EXPECT_EQ(std::get<CommandLineExit>(helpFirst).status, 0);

    // The same two arguments swapped give status 2, because the unknown option is now met first.
    const CommandLineResult errorFirst = Parse({"--bogus", "--help"});
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(errorFirst));
    EXPECT_EQ(std::get<CommandLineExit>(errorFirst).status, 2);
}

// A command line that must be refused. The mentions are looked up as plain substrings, so they fix
// what the message names but not its wording or order.
struct ErrorCase {
    std::vector<std::string> args;
    std::vector<std::string> mentions;  // the text must name these
};

TEST(CommandLineTest, BadArgumentsExitTwoNamingTheOptionAndValue) {
    // Quotes around a value in the mentions show that the message repeats it exactly, even when
    // empty: "--frames=" is an empty value, while "--frames" alone is a missing one. "--scene
    // --headless" counts as a missing value because the next argument starts with two dashes, but
    // the "-1" after --frames is taken as a value and refused as malformed. Number limits are
    // crossed by one step where possible: 18446744073709551616 is the largest seed plus one. Clock
    // cases cover impossible dates, incomplete times, fractions that are not three digits, and
    // time zones.
    const std::vector<ErrorCase> cases = {
        // unknown options and positional arguments
        {{"--bogus"}, {"--bogus"}},
        {{"--bogus=1"}, {"--bogus"}},
        {{"--Headless"}, {"--Headless"}},
        {{"-h"}, {"'-h'"}},
        {{"play"}, {"'play'"}},
        {{"--headless", "extra"}, {"'extra'"}},
        {{"--"}, {"'--'"}},
        // missing values
        {{"--frames"}, {"--frames"}},
        {{"--scene", "--headless"}, {"--scene"}},
        {{"--headless", "--script"}, {"--script"}},
        // a flag given a value
        {{"--headless=yes"}, {"--headless"}},
        {{"--version=2"}, {"--version"}},
        // repeated options
        {{"--scene", "a", "--scene", "b"}, {"--scene"}},
        {{"--fps=30", "--fps", "30"}, {"--fps"}},
        {{"--headless", "--headless"}, {"--headless"}},
        // malformed values
        {{"--frames", "0"}, {"--frames", "'0'"}},
        {{"--frames", "-1"}, {"--frames", "'-1'"}},
        {{"--frames", "1.5"}, {"--frames", "'1.5'"}},
        {{"--frames", "ten"}, {"--frames", "'ten'"}},
        {{"--frames", "+5"}, {"--frames", "'+5'"}},
        {{"--frames", " 5"}, {"--frames", "' 5'"}},
        {{"--frames", "99999999999999999999"}, {"--frames", "'99999999999999999999'"}},
        {{"--frames="}, {"--frames", "''"}},
        {{"--fps", "0"}, {"--fps", "'0'"}},
        {{"--fps", "-30"}, {"--fps", "'-30'"}},
        {{"--fps", "1000.5"}, {"--fps", "'1000.5'"}},
        {{"--fps", "30fps"}, {"--fps", "'30fps'"}},
        {{"--fps", "inf"}, {"--fps", "'inf'"}},
        {{"--fps", "nan"}, {"--fps", "'nan'"}},
        {{"--window", "800"}, {"--window", "'800'"}},
        {{"--window", "0x600"}, {"--window", "'0x600'"}},
        {{"--window", "800x0"}, {"--window", "'800x0'"}},
        {{"--window", "800x"}, {"--window", "'800x'"}},
        {{"--window", "x600"}, {"--window", "'x600'"}},
        {{"--window", "-8x6"}, {"--window", "'-8x6'"}},
        {{"--window", "800x600x2"}, {"--window", "'800x600x2'"}},
        {{"--window", "99999999999x600"}, {"--window", "'99999999999x600'"}},
        {{"--scene="}, {"--scene", "''"}},
        {{"--data-dir="}, {"--data-dir", "''"}},
        {{"--assets="}, {"--assets", "''"}},
        {{"--script="}, {"--script", "''"}},
        {{"--seed", "-1"}, {"--seed", "'-1'"}},
        {{"--seed", "18446744073709551616"}, {"--seed", "'18446744073709551616'"}},
        {{"--seed", "1e3"}, {"--seed", "'1e3'"}},
        {{"--seed="}, {"--seed", "''"}},
        {{"--report-url", "ftp://h/wz/"}, {"--report-url", "'ftp://h/wz/'", "http:// or https://"}},
        {{"--report-url", "file:///tmp/wz/"}, {"--report-url", "'file:///tmp/wz/'"}},
        {{"--report-url", "127.0.0.1:8080/wz/"}, {"--report-url", "'127.0.0.1:8080/wz/'"}},
        {{"--report-url="}, {"--report-url", "''"}},
        {{"--vsync", "yes"}, {"--vsync", "'yes'", "on or off"}},
        {{"--vsync", "On"}, {"--vsync", "'On'"}},
        {{"--vsync", "1"}, {"--vsync", "'1'"}},
        {{"--vsync="}, {"--vsync", "''"}},
        {{"--vsync"}, {"--vsync", "on|off"}},
        {{"--vsync", "off", "--vsync=on"}, {"--vsync", "more than once"}},
        {{"--economy", "ON"}, {"--economy", "'ON'"}},
        {{"--economy", "yes"}, {"--economy", "'yes'"}},
        {{"--ads", "skip"}, {"--ads", "'skip'"}},
        {{"--ads", "Watch"}, {"--ads", "'Watch'"}},
        {{"--ads="}, {"--ads", "''"}},
        {{"--ads", "none", "--ads", "watch"}, {"--ads"}},
        {{"--bridge", "jvm"}, {"--bridge", "'jvm'", "java"}},
        {{"--bridge="}, {"--bridge", "''"}},
        {{"--classpath", "sdk.jar"}, {"--classpath needs --bridge java"}},
        {{"--bridge", "java", "--classpath="}, {"--classpath", "''"}},
        {{"--lang="}, {"--lang", "''"}},
        {{"--lang", "en US"}, {"--lang", "'en US'"}},
        {{"--lang", "e.n"}, {"--lang", "'e.n'"}},
        {{"--lang", "abcdefghij1234567"}, {"--lang", "'abcdefghij1234567'"}},
        {{"--clock", "2026-13-01"}, {"--clock", "'2026-13-01'"}},
        {{"--clock", "2026-00-10"}, {"--clock", "'2026-00-10'"}},
        {{"--clock", "2026-04-31"}, {"--clock", "'2026-04-31'"}},
        {{"--clock", "2025-02-29"}, {"--clock", "'2025-02-29'"}},
        {{"--clock", "1900-02-29"}, {"--clock", "'1900-02-29'"}},
        {{"--clock", "2026-12-23T24:00"}, {"--clock", "'2026-12-23T24:00'"}},
        {{"--clock", "2026-12-23T10:60"}, {"--clock", "'2026-12-23T10:60'"}},
        {{"--clock", "2026-12-23T10:00:60"}, {"--clock", "'2026-12-23T10:00:60'"}},
        {{"--clock", "2026-12-23T10"}, {"--clock", "'2026-12-23T10'"}},
        {{"--clock", "2026-12-23T"}, {"--clock", "'2026-12-23T'"}},
        {{"--clock", "2026-12-23t10:00"}, {"--clock", "'2026-12-23t10:00'"}},
        {{"--clock", "2026-12-23T10:00.123"}, {"--clock", "'2026-12-23T10:00.123'"}},
        {{"--clock", "2026-12-23T10:00:00.5"}, {"--clock", "'2026-12-23T10:00:00.5'"}},
        {{"--clock", "2026-12-23T10:00:00.1234"}, {"--clock", "'2026-12-23T10:00:00.1234'"}},
        {{"--clock", "2026-12-23T10:00:00Z"}, {"--clock", "'2026-12-23T10:00:00Z'"}},
        {{"--clock", "2026-12-23T10:00+01:00"}, {"--clock", "'2026-12-23T10:00+01:00'"}},
        {{"--clock", "26-12-23"}, {"--clock", "'26-12-23'"}},
        {{"--clock", "2026/12/23"}, {"--clock", "'2026/12/23'"}},
        {{"--clock", "2026-1-2"}, {"--clock", "'2026-1-2'"}},
        {{"--clock", "0000-01-01"}, {"--clock", "'0000-01-01'"}},
    };
    for (const ErrorCase& c : cases) {
        // The trace names the arguments, since all cases share the same assertions.
        SCOPED_TRACE(Join(c.args));
        const CommandLineResult result = Parse(c.args);
        const CommandLineExit* exit = std::get_if<CommandLineExit>(&result);
        // This must stop the test if a bad line was accepted, because the checks below read
        // through the pointer.
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->status, 2);
        // The full text is printed on a miss, so the wrong wording can be seen directly.
        for (const std::string& mention : c.mentions) {
            EXPECT_NE(exit->text.find(mention), std::string::npos) << exit->text;
        }
        const std::string ending = "try 'boxpaint --help'";
        // A text shorter than the hint would make the unsigned subtraction below wrap around and
        // substr throw, so the length is asserted first.
        ASSERT_GE(exit->text.size(), ending.size());
        // The hint must be the very end of the message, with no newline after it.
        EXPECT_EQ(exit->text.substr(exit->text.size() - ending.size()), ending) << exit->text;
    }
}

}  // namespace
