// Progress that must outlive the process: levels won before a kill are on disk, a second game
// on the same data folder is refused and touches nothing, a disk that refuses writes ends the
// run with the status that says so, and a data folder that cannot be written is refused.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class SavedProgressTest : public ::testing::Test {
protected:
    SavedProgressTest() {
        dir = fs::temp_directory_path() /
              ("boxpaint-saved-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SavedProgressTest() override {
        for (pid_t child : children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
            if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir);
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    fs::path Data() const { return dir / "data"; }

    // Writes the script lines as the file `name`.
    std::string Script(const std::string& name, const std::vector<std::string>& lines) const {
        std::ofstream out(dir / name);
        for (const std::string& line : lines) out << line << "\n";
        return Path(name);
    }
    // Solves `levels` levels one after the other from frame 300, the menu button between
    // them, and quits when the last is won (or plays on until it is killed).
    static std::vector<std::string> WinLevels(int levels, bool quit = true) {
        std::vector<std::string> lines;
        for (int i = 0; i < levels; ++i) {
            const int at = 300 + i * kFramesALevel;
            lines.push_back("{\"at\": " + std::to_string(at) + ", \"solve_level\": true}");
            lines.push_back("{\"at\": " + std::to_string(at + kFramesALevel - 100) +
                            ", \"click\": \"UIGame/btnMenu\"}");
        }
        if (quit) lines.push_back("{\"at\": " + std::to_string(300 + levels * kFramesALevel) + ", \"quit\": true}");
        return lines;
    }
    static constexpr int kFramesALevel = 3000;

    // Starts the game headless in the background on this test's data folder, its output into
    // `output`; the test kills what it started when it ends.
    pid_t Start(const std::string& args, const std::string& output) {
        const std::string command = std::string(BOXPAINT_BINARY) + " --headless --economy off --data-dir " +
                                    Data().string() + " " + args + " >" + Path(output) + " 2>&1";
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        children.push_back(child);
        return child;
    }
    testsupport::ProgramRun Run(const std::string& args, const std::string& before = "") const {
        return testsupport::RunProgram(before + BOXPAINT_BINARY,
                                       "--headless --economy off --data-dir " + Data().string() + " " + args);
    }

    // The player record as the preferences file holds it now; null while there is none.
    json StoredRecord() const {
        const json prefs = json::parse(ReadFile(Data() / "prefs.json"), nullptr, false);
        if (prefs.is_discarded() || !prefs.contains("values") || !prefs["values"].contains("LocalData")) return nullptr;
        return json::parse(prefs["values"]["LocalData"]["string"].get<std::string>());
    }
    // The data folder's names, without the passing temporary files of `writer`'s saves.
    std::set<std::string> DataNames(pid_t writer = 0) const {
        const std::string passing = ".tmp-" + std::to_string(writer) + "-";
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Data())) {
            const std::string name = entry.path().filename().string();
            if (writer == 0 || name.find(passing) == std::string::npos) names.insert(name);
        }
        return names;
    }

    fs::path dir;
    std::vector<pid_t> children;
};

TEST_F(SavedProgressTest, LevelsAndFacesWonBeforeAKillAreOnDisk) {
    // Two levels won, two faces of the third finished; then the game idles until it is killed.
    std::vector<std::string> lines = WinLevels(2, false);
    const int third = 300 + 2 * kFramesALevel;
    lines.push_back("{\"at\": " + std::to_string(third) + ", \"solve_face\": true}");
    lines.push_back("{\"at\": " + std::to_string(third + 1200) + ", \"solve_face\": true}");
    const pid_t game = Start("--script " + Script("win.jsonl", lines), "out.txt");
    json record;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (std::chrono::steady_clock::now() < deadline) {
        record = StoredRecord();
        if (record.is_object() && record["level"] == 2 && record["smallLevel"] == json::array({0, 1, 2})) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(game, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(game, &status, 0), game);
    children.clear();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself:\n" << ReadFile(dir / "out.txt");
    ASSERT_TRUE(record.is_object()) << ReadFile(dir / "out.txt");
    EXPECT_EQ(record["level"], 2) << record.dump();
    EXPECT_EQ(record["smallLevel"], json::array({0, 1, 2})) << record.dump();

    // The next start plays on from there.
    const auto next = Run("--frames 300 --dump-state " + Path("next.json"));
    ASSERT_EQ(next.status, 0) << next.output;
    const json dump = json::parse(ReadFile(dir / "next.json"));
    EXPECT_EQ(dump["level"]["level"], 2);
    EXPECT_EQ(dump["level"]["showingDir"], 2);
    EXPECT_EQ(dump["log"]["errors"], 0) << dump["log"]["last"].dump(1);
}

TEST_F(SavedProgressTest, ASecondGameOnTheSameFolderIsRefusedAndTouchesNothing) {
    const pid_t first = Start("--frames 10000000", "first.txt");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Past its start-up: logging, and its first save of the preferences made.
    while (std::chrono::steady_clock::now() < deadline &&
           (ReadFile(Data() / "boxpaint.log").find("resource root") == std::string::npos ||
            !fs::exists(Data() / "prefs.json")))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(Data() / "boxpaint.log")) << ReadFile(dir / "first.txt");
    ASSERT_TRUE(fs::exists(Data() / "prefs.json")) << ReadFile(dir / "first.txt");
    // The first game may be saving meanwhile: its own temporary files come and go.
    const std::set<std::string> before = DataNames(first);
    struct stat logBefore {};
    ASSERT_EQ(::stat((Data() / "boxpaint.log").c_str(), &logBefore), 0);

    const auto second = Run("--frames 10");
    EXPECT_EQ(second.status, 2) << second.output;
    EXPECT_NE(second.output.find("is in use by another process"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find(Data().string()), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("[info]"), std::string::npos) << "the second game started:\n" << second.output;
    EXPECT_EQ(DataNames(first), before);  // no boxpaint.log.1: the first game's log was not moved
    struct stat logAfter {};
    ASSERT_EQ(::stat((Data() / "boxpaint.log").c_str(), &logAfter), 0);
    EXPECT_EQ(logAfter.st_ino, logBefore.st_ino);

    // The lock ends with its holder, however it ends.
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    children.clear();
    const auto third = Run("--frames 10");
    EXPECT_EQ(third.status, 0) << third.output;
    EXPECT_TRUE(fs::exists(Data() / "boxpaint.log.1"));
}

TEST_F(SavedProgressTest, ADiskThatRefusesWritesKeepsTheOldRecordSaysSoOnceAndEndsWithStatusThree) {
    const auto first = Run("--script " + Script("one.jsonl", WinLevels(1)));
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(StoredRecord()["level"], 1);
    const std::string stored = ReadFile(Data() / "prefs.json");
    ASSERT_GT(stored.size(), 512u);

    // A file-size limit of 512 bytes: the lock and the write probe fit, a save does not.
    const auto full = Run("--script " + Script("two.jsonl", WinLevels(2)), "ulimit -f 1; exec ");
    EXPECT_EQ(full.status, 3) << full.output;
    EXPECT_EQ(Count(full.output, "[error] preferences not saved"), 1u) << full.output;
    EXPECT_EQ(Count(full.output, "胜利"), 2u) << "both levels were won:\n" << full.output;
    EXPECT_NE(full.output.find("the player record could not be saved"), std::string::npos) << full.output;
    EXPECT_EQ(ReadFile(Data() / "prefs.json"), stored);

    // With room again the next save point saves.
    const auto room = Run("--frames 10");
    EXPECT_EQ(room.status, 0) << room.output;
    EXPECT_EQ(StoredRecord()["level"], 1);
}

TEST_F(SavedProgressTest, ADataFolderThatCannotBeWrittenIsRefusedAtStart) {
    std::ofstream(dir / "plain") << "keep";
    fs::create_directories(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // A user other than root cannot write a folder without write permission; root can, so the
    // kernel's own /proc stands in for it there.
    const bool lockedWorks = ::access((dir / "locked").c_str(), W_OK) != 0;
    struct Case {
        std::string folder;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {Path("plain"), "is a file, not a folder"},
        {Path("plain") + "/below", "cannot be made"},
        {lockedWorks ? Path("locked") : std::string("/proc"), "cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto run = testsupport::RunProgram(BOXPAINT_BINARY, "--headless --frames 5 --data-dir " + c.folder);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--data-dir"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("[info]"), std::string::npos) << run.output;
    }
    EXPECT_EQ(ReadFile(dir / "plain"), "keep");
    EXPECT_TRUE(fs::is_empty(dir / "locked"));
}

}  // namespace
