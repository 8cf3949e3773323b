// The executable's start and end as a shell sees them: what is refused before anything is
// touched (status 2), a window that cannot open, the --lang codes, and the end by a signal
// (the record saved, then 128 + the signal).

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test gets its own folder under the system's temporary folder, named from the process id and
// the test's name so that runs side by side do not meet. It holds an empty folder "bare" and a
// plain file "file"; "data" and "nowhere" are left out on purpose, so a test can tell from their
// presence what the program created.
class StartAndStopTest : public ::testing::Test {
protected:
    StartAndStopTest() {
        dir =
            fs::temp_directory_path() / ("boxpaint-start-" + std::to_string(::getpid()) + "-" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Process ids are reused: a leftover "data" or "won.json" from an earlier run would upset
        // the existence checks.
        fs::remove_all(dir);
        fs::create_directories(dir / "bare");
        std::ofstream(dir / "file") << "x";
    }
    ~StartAndStopTest() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    // `env` is pasted straight before the binary's path, so a value that is not empty must end in
    // a space.
    testsupport::ProgramRun Run(const std::string& args, const std::string& env = "") const {
        return testsupport::RunProgram(env + BOXPAINT_BINARY, args + " --data-dir " + Path("data"));
    }
    static std::size_t Count(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    fs::path dir;
};

TEST_F(StartAndStopTest, UnusablePathsAreRefusedBeforeAnythingIsWritten) {
    // Opening a pipe for reading blocks until a writer comes, so the program has to check the
    // file's kind first or this case would hang.
    ASSERT_EQ(::mkfifo(Path("pipe.jsonl").c_str(), 0600), 0);
    Write("dump.jsonl", "{\"at\": 1, \"dump\": \"" + Path("nowhere/mid.json") + "\"}\n");
    // The first line is valid and the second is not, so the expected "keys.jsonl:2" also proves
    // that the reported line number is the right one.
    Write("keys.jsonl", "{\"at\": 1, \"key\": \"Left\"}\n{\"at\": 2, \"key\": \"F13\"}\n");
    // 1e39 fits a double but lies beyond the largest float, about 3.4e38.
    Write("far.jsonl", "{\"at\": 1, \"touch\": [1e39, 5], \"phase\": \"down\"}\n");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--assets " + Path("nowhere"), "--assets: the folder '" + Path("nowhere") + "' does not exist"},
        {"--assets " + Path("file"), "is not a folder"},
        {"--dump-state " + Path("nowhere/state.json"), "--dump-state: the folder '" + Path("nowhere")},
        {"--screenshot " + Path("nowhere/last.png"), "--screenshot: the folder"},
        {"--script /dev/zero", "/dev/zero: is not a regular file"},
        {"--script " + Path("pipe.jsonl"), "pipe.jsonl: is not a regular file"},
        {"--script " + Path("dump.jsonl"), "dump.jsonl:1: \"dump\": the folder"},
        {"--script " + Path("keys.jsonl"), "keys.jsonl:2: unknown key \"F13\" (the keys are Left, Right"},
        {"--script " + Path("far.jsonl"), "far.jsonl:1: \"touch\" x must lie within"},
    };
    for (const auto& [args, mention] : cases) {
        SCOPED_TRACE(args);
        // The frame limit lets the run end by itself should a bad path be accepted after all.
        const auto run = Run("--headless --frames 5 " + args);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(mention), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir / "data")) << "the data folder was touched";
        EXPECT_FALSE(fs::exists(dir / "nowhere"));
    }
}

TEST_F(StartAndStopTest, AnAssetsFolderWithoutResourcesRunsWithAWarning) {
    const auto run = Run("--headless --frames 2 --assets " + Path("bare"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, "[warning] --assets " + Path("bare") + ": no Resources/ folder"), 1u) << run.output;
}

// Without a display SDL cannot start, with one the size is refused: both end the run.
TEST_F(StartAndStopTest, AWindowThatCannotOpenEndsTheRunWithStatusTwo) {
    // The first round uses whatever display the machine has; the second names a video driver SDL
    // does not know, so its start fails even where there is a display.
    for (const std::string& env : {std::string(), std::string("env SDL_VIDEODRIVER=boxpaint-none ")}) {
        SCOPED_TRACE(env);
        const auto run = Run("--window 99999x99999 --frames 5 --screenshot " + Path("last.png"), env);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("boxpaint: no window: "), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir / "last.png"));
    }
}

// The help's examples, standard codes and regional variants reach the column that serves
// them; a language no column serves shows English after exactly one warning.
TEST_F(StartAndStopTest, LanguageCodesMapOntoTheTranslatedColumns) {
    // Each code is paired with the column it should reach. An empty column means the fallback to
    // English with one warning; "(served)", added below for the help's examples, asks only that no
    // warning appears.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"id", "in"},    {"pt-BR", "pt"}, {"EN_us", "en"}, {"fil-PH", "fil"}, {"tl", "fil"},
        {"ja-JP", "ja"}, {"zh", ""},      {"zh-CN", ""},   {"zh_TW", ""},     {"xx", ""},
    };
    const auto help = testsupport::RunProgram(BOXPAINT_BINARY, "--help");
    // If "such as " is missing, `from` is npos and the search from there gives npos too, so the
    // one assertion on `to` covers both.
    const std::size_t from = help.output.find("such as ");
    const std::size_t to = help.output.find(" (", from);
    ASSERT_NE(to, std::string::npos) << help.output;
    std::string examples = help.output.substr(from + 8, to - from - 8);  // "en, ja, pt-BR or id"
    // Turns "en, ja, pt-BR or id" into "en, ja, pt-BR, id", so that splitting at commas yields
    // every code.
    for (std::size_t at; (at = examples.find(" or ")) != std::string::npos;) examples.replace(at, 4, ", ");
    std::istringstream list(examples);
    int named = 0;
    for (std::string code; std::getline(list >> std::ws, code, ',');) {
        cases.push_back({code, "(served)"});
        ++named;
    }
    // Guards against a reworded help text that would leave few or no examples to try.
    EXPECT_GE(named, 3) << examples;

    for (const auto& [code, column] : cases) {
        SCOPED_TRACE(code);
        fs::remove_all(dir / "data");  // no language stored from the run before
        const auto run = Run("--headless --frames 2 --lang " + code);
        ASSERT_EQ(run.status, 0) << run.output;
        const std::size_t warnings = Count(run.output, "no translation serves this language");
        if (column == "(served)") {
            EXPECT_EQ(warnings, 0u) << run.output;
        } else {
            // The newline in the expected text pins the end of the value, so a longer code that
            // merely starts with the column's name does not pass.
            EXPECT_NE(run.output.find("curLanguage: " + (column.empty() ? "en" : column) + "\n"), std::string::npos)
                << run.output;
            EXPECT_EQ(warnings, column.empty() ? 1u : 0u) << run.output;
        }
    }
}

// Starts the game headless on a script, waits for the script's dump to appear, sends
// `sig` and returns the exit status (-1 when it did not exit by itself).
int RunUntilDumpThenSignal(const fs::path& dir, int sig) {
    // The level is solved at frame 300 and the dump written at 2400, so the dump's appearance
    // shows that the solving step is past. The script has no quit line: the signal is what should
    // end the game.
    std::ofstream(dir / "run.jsonl") << "{\"at\": 300, \"solve_level\": true}\n"
                                     << "{\"at\": 2400, \"dump\": \"" << (dir / "won.json").string() << "\"}\n";
    // Built before the fork, so the child only has to make plain system calls before it turns into
    // the game.
    const std::string script = (dir / "run.jsonl").string(), data = (dir / "data").string(),
                      log = (dir / "output.txt").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execl(BOXPAINT_BINARY, BOXPAINT_BINARY, "--headless", "--economy", "off", "--script", script.c_str(),
                "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // One deadline covers both waits, for the dump and for the exit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int raw = 0;
    // With WNOHANG waitpid gives 0 while the game runs, so a game that ends early stops the wait
    // at once.
    while (!fs::exists(dir / "won.json") && std::chrono::steady_clock::now() < deadline &&
           ::waitpid(pid, &raw, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(pid, sig);
    // Polled rather than blocking, so a game that ignores the signal is killed and reaped at the
    // deadline instead of hanging the test.
    while (::waitpid(pid, &raw, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A shell reports 143 both for exit(143) and for death by SIGTERM; WIFEXITED tells them apart,
    // so a game the signal killed outright gives -1.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST_F(StartAndStopTest, ASignalSavesTheRecordThenExitsWith128PlusTheSignal) {
    const std::vector<std::pair<int, std::string>> cases = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}};
    for (const auto& [sig, name] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(dir / "data");
        // Left in place, the first round's dump would end the second round's wait immediately, and
        // the signal would arrive before the level is won.
        fs::remove(dir / "won.json");
        // 143 for SIGTERM (15) and 130 for SIGINT (2).
        EXPECT_EQ(RunUntilDumpThenSignal(dir, sig), 128 + sig);
        std::stringstream output;
        output << std::ifstream(dir / "output.txt").rdbuf();
        EXPECT_NE(output.str().find(name + " received: quitting (saving first)"), std::string::npos) << output.str();
        ASSERT_TRUE(fs::exists(dir / "won.json")) << output.str();
        ASSERT_TRUE(fs::exists(dir / "data" / "prefs.json")) << output.str();
        std::ifstream in(dir / "data" / "prefs.json");
        const json prefs = json::parse(in);
        // The record is JSON text stored as a string inside the preferences' JSON, hence the
        // second parse. `at` throws on a missing key, which fails the test.
        const json record = json::parse(prefs.at("values").at("LocalData").at("string").get<std::string>());
        EXPECT_EQ(record["level"], 1) << "the level won before the signal is saved";
    }
}

}  // namespace
