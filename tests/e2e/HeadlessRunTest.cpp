// The boxpaint executable run headless as CI and players run it: exit statuses, the state
// dump's layout, scripts with errors.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using RunResult = testsupport::ProgramRun;

RunResult RunBoxpaint(const std::string& args) { return testsupport::RunProgram(BOXPAINT_BINARY, args); }

// Each test gets a folder of its own under the system's temporary directory, and scripts, dumps
// and the program's data folder are placed in it through Path.
class HeadlessRunTest : public ::testing::Test {
protected:
    HeadlessRunTest() {
        // GoogleTest sets the current test before it constructs the fixture, so the name can be
        // read here. Two simultaneous runs of the same test would share one folder.
        dir = fs::temp_directory_path() /
              ("boxpaint-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached the destructor; its old dump or prefs.json could
        // otherwise satisfy this run's checks.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~HeadlessRunTest() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the program starts.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    // A missing or malformed file makes parse throw, which GoogleTest reports as a failure of the
    // test.
    nlohmann::json ReadJson(const std::string& name) const {
        std::ifstream in(dir / name);
        return nlohmann::json::parse(in);
    }
    fs::path dir;
};

TEST_F(HeadlessRunTest, FramesRunWritesADumpWithEveryMemberInOrder) {
    const RunResult r =
        RunBoxpaint("--headless --frames 120 --data-dir " + Path("data") + " --dump-state " + Path("state.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json dump = ReadJson("state.json");
    std::vector<std::string> members;
    for (const auto& [key, value] : dump.items()) members.push_back(key);
    // nlohmann::json sorts keys on reading; the file order is checked on the raw text.
    EXPECT_EQ(members.size(), 7u);
    std::ifstream raw(dir / "state.json");
    std::stringstream text;
    text << raw.rdbuf();
    std::size_t at = 0;
    for (const char* name :
         {"\"record\"", "\"level\"", "\"screens\"", "\"sounds\"", "\"events\"", "\"ads\"", "\"log\""}) {
        // Each search starts where the previous name was found, so a name that occurs only before
        // its predecessor gives npos and fails.
        const std::size_t found = text.str().find(name, at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found;
    }
    EXPECT_EQ(dump["log"]["errors"], 0);
    EXPECT_TRUE(dump["log"]["last"].is_array());
    EXPECT_TRUE(fs::exists(dir / "data" / "boxpaint.log"));
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.json"));  // saved when the run quit
}

TEST_F(HeadlessRunTest, ScriptDumpsMidRunAndQuits) {
    // With no --frames on the command line, the quit at 9 is what has to end the run, after the
    // dump at 5.
    Write("run.jsonl",
          "# a comment\n{\"at\": 5, \"dump\": \"" + Path("mid.json") + "\"}\n{\"at\": 9, \"quit\": true}\n");
    const RunResult r = RunBoxpaint("--headless --data-dir " + Path("data") + " --script " + Path("run.jsonl"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(ReadJson("mid.json").contains("log"));
}

TEST_F(HeadlessRunTest, BadInputFailsWithStatusTwoAndSaysWhere) {
    // The first line is valid and the second is not, so the message has to carry line number 2.
    Write("bad.jsonl", "{\"at\": 1, \"quit\": true}\n{\"at\": 2, \"swipe\": \"sideways\"}\n");
    const RunResult script = RunBoxpaint("--headless --frames 3 --script " + Path("bad.jsonl"));
    EXPECT_EQ(script.status, 2);
    EXPECT_NE(script.output.find("bad.jsonl:2:"), std::string::npos) << script.output;

    const RunResult option = RunBoxpaint("--headless --frobnicate");
    EXPECT_EQ(option.status, 2);
    EXPECT_NE(option.output.find("--frobnicate"), std::string::npos) << option.output;

    const RunResult value = RunBoxpaint("--headless --frames many");
    EXPECT_EQ(value.status, 2);

    const RunResult help = RunBoxpaint("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--dump-state"), std::string::npos);
}

TEST_F(HeadlessRunTest, MissingSceneIsAnError) {
    // The arguments themselves are well formed here, so the expected status is 1, not the 2 that
    // bad input gives.
    const RunResult r = RunBoxpaint("--headless --frames 1 --data-dir " + Path("data") + " --scene Scenes/Nowhere");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("Scenes/Nowhere"), std::string::npos) << r.output;
}

}  // namespace
