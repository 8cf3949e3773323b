// The whole game over real JNI: `boxpaint --headless --bridge java` starts, loads, plays a
// level and skips a face with a rewarded ad that the SDK's Java stand-in shows, rewards and
// closes from its own threads. Without a Java virtual machine or the stand-in's jar, the game
// says why and plays on the empty bridge.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/LevelOneTaps.h"
#include "support/ScriptedRun.h"

namespace {

namespace fs = std::filesystem;

class JavaBridgeRunTest : public testsupport::ScriptedRun {
protected:
    JavaBridgeRunTest() : ScriptedRun("jni") {}

    // Level 1 with the loading screen dumped at frame 60 and the level at 290, then its skip
    // button tapped and the face after the ad solved.
    testsupport::ProgramRun PlaySkip(const std::string& prefix, const std::string& options) {
        std::vector<std::string> script{Dump(60, "loading.json"), Dump(290, "loaded.json")};
        for (std::string& line : testsupport::LevelOneSkipLines(Path("after-ad.json"), Path("later.json")))
            script.push_back(std::move(line));
        return Play(std::move(script), "--economy off --bridge java " + options, prefix);
    }
    std::string Log() const { return Text("data/boxpaint.log"); }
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
    EXPECT_EQ(AdCalls(afterAd, "Load2ShowRewardAd", 305), 1);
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
