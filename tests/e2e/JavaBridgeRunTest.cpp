// The whole game over real JNI: `boxpaint --headless --bridge java` starts, loads, plays a
// level and skips a face with a rewarded ad that the SDK's Java stand-in shows, rewards and
// closes from its own threads. Without a Java virtual machine or the stand-in's jar, the game
// says why and plays on the empty bridge.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class JavaBridgeRunTest : public ::testing::Test {
protected:
    JavaBridgeRunTest() {
        dir = fs::temp_directory_path() /
              ("boxpaint-jni-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~JavaBridgeRunTest() override { fs::remove_all(dir); }

    // Level 1: the front face solved; back and forth on the right face until the skip button
    // slides in, tapped at frame 1000; the face after the ad solved from frame 1310.
    testsupport::ProgramRun PlaySkip(const std::string& prefix, const std::string& options) {
        std::ofstream script(dir / "run.jsonl");
        script << "{\"at\": 60, \"dump\": \"" << (dir / "loading.json").string() << "\"}\n"
               << "{\"at\": 290, \"dump\": \"" << (dir / "loaded.json").string() << "\"}\n"
               << "{\"at\": 300, \"solve_face\": true}\n";
        const char* swipes[] = {"left",  "right", "left", "right", "left", "right", "left",
                                "right", "up",    "down", "up",    "down", "up",    "down"};
        int at = 400;
        for (const char* swipe : swipes) {
            script << "{\"at\": " << at << ", \"swipe\": \"" << swipe << "\"}\n";
            at += 40;
        }
        script << "{\"at\": 1000, \"click\": \"UIGame/btnNext\"}\n"
               << "{\"at\": 1300, \"dump\": \"" << (dir / "after-ad.json").string() << "\"}\n"
               << "{\"at\": 1310, \"solve_face\": true}\n"
               << "{\"at\": 1900, \"dump\": \"" << (dir / "later.json").string() << "\"}\n"
               << "{\"at\": 1901, \"quit\": true}\n";
        script.close();
        return testsupport::RunProgram(prefix + BOXPAINT_BINARY,
                                       "--headless --economy off --bridge java " + options + " --data-dir " +
                                           (dir / "data").string() + " --script " + (dir / "run.jsonl").string());
    }
    json Read(const std::string& name) const {
        std::ifstream in(dir / name);
        return json::parse(in);
    }
    std::string Log() const {
        std::ifstream in(dir / "data" / "boxpaint.log");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int Calls(const json& dump, const std::string& call, int position) {
        int n = 0;
        for (const json& entry : dump["ads"])
            if (entry["call"] == call && entry["position"] == position) ++n;
        return n;
    }

    fs::path dir;
};

TEST_F(JavaBridgeRunTest, TheGamePlaysALevelAndSkipsAFaceWithARewardedAdOverJni) {
    // The headless game runs faster than real time: the stand-in's calls wait for its threads
    // to answer, so the answers arrive in the next frame rather than after a real-time delay.
    const auto run = PlaySkip("JAVA_TOOL_OPTIONS=-Dboxpaint.sdkstub.joined=true ", "");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = Log();
    EXPECT_NE(log.find("Java virtual machine started"), std::string::npos);
    EXPECT_NE(log.find("SdkMgr:bridge:sdk::AndroidProxy"), std::string::npos);
    // The loading screen, then the level: the stand-in's answers let loading end.
    const json loading = Read("loading.json");
    EXPECT_EQ(loading["screens"]["visible"]["Middle"], json::array({"UILoading"})) << loading["screens"].dump();
    const json loaded = Read("loaded.json");
    EXPECT_EQ(loaded["screens"]["visible"]["Middle"], json::array()) << loaded["screens"].dump();
    EXPECT_EQ(loaded["screens"]["visible"]["Main"][0], "UIGame") << loaded["screens"].dump();
    // The skip's rewarded ad went to Java, was rewarded from the stand-in's thread, and the
    // reward reached the game: the face was skipped.
    const json afterAd = Read("after-ad.json");
    EXPECT_EQ(Calls(afterAd, "Load2ShowRewardAd", 305), 1);
    EXPECT_EQ(afterAd["level"]["showingDir"], 2);
    EXPECT_EQ(afterAd["log"]["errors"], 0) << afterAd["log"]["last"].dump(1);
    EXPECT_NE(log.find("--OnRewarded,305"), std::string::npos);
    const json later = Read("later.json");
    EXPECT_EQ(later["level"]["showingDir"], 3);
}

TEST_F(JavaBridgeRunTest, WhenTheBridgeCannotStartTheGameSaysWhyAndPlaysOnTheEmptyBridge) {
    struct Case {
        const char* name;
        std::string prefix;
        std::string options;
        std::string why;
    };
    const Case cases[] = {
        {"no virtual machine", "JAVA_HOME=" + (dir / "no-jdk").string() + " ", "",
         "--bridge java: the Java virtual machine did not start: cannot load the Java virtual machine " +
             (dir / "no-jdk").string()},
        {"no jar", "", "--classpath " + (dir / "nothing.jar").string(),
         "--bridge java: no SDK stand-in at " + (dir / "nothing.jar").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "data");
        const auto run = PlaySkip(c.prefix, c.options);
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string log = Log();
        EXPECT_NE(log.find(c.why), std::string::npos) << log.substr(0, 2000);
        EXPECT_NE(log.find("SdkMgr->Init Failed Use EmptyProxy:"), std::string::npos);
        EXPECT_NE(log.find("SdkMgr:bridge:sdk::EmptyProxy"), std::string::npos);
        // The empty bridge pays its ads at once: the face is skipped all the same.
        EXPECT_EQ(Read("after-ad.json")["level"]["showingDir"], 2);
    }
}

}  // namespace
