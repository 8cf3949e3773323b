// The desktop's ads in a headless game, through --ads: the skip button's rewarded ad skips
// the face when it is watched, and with --ads close or --ads none the face stays, nothing is
// paid, and play goes on.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DesktopAdsE2eTest : public ::testing::Test {
protected:
    DesktopAdsE2eTest() {
        dir =
            fs::temp_directory_path() / ("boxpaint-ads-" + std::to_string(::getpid()) + "-" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DesktopAdsE2eTest() override { fs::remove_all(dir); }

    // Level 1: its front face solved, then back and forth on the right face over tiles already
    // painted until the skip button slides in, which is tapped at frame 1000; then, from
    // frame 1310, the face is solved.
    testsupport::ProgramRun PlaySkip(const std::string& ads) {
        std::ofstream script(dir / "run.jsonl");
        script << "{\"at\": 300, \"solve_face\": true}\n";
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
        return testsupport::RunProgram(BOXPAINT_BINARY, "--headless --economy off" + ads + " --data-dir " +
                                                            (dir / "data").string() + " --script " +
                                                            (dir / "run.jsonl").string());
    }
    json Read(const std::string& name) const {
        std::ifstream in(dir / name);
        return json::parse(in);
    }
    static int Calls(const json& dump, const std::string& call, int position) {
        int n = 0;
        for (const json& entry : dump["ads"])
            if (entry["call"] == call && entry["position"] == position) ++n;
        return n;
    }

    fs::path dir;
};

TEST_F(DesktopAdsE2eTest, TheSkipButtonsAdSkipsTheFaceOnlyWhenItIsWatched) {
    struct Case {
        const char* ads;  // the option as given
        int faceAfterAd;  // the face shown 5 s after the tap
    };
    const Case cases[] = {
        {"", 2},  // headless: watch by default
        {" --ads watch", 2},
        {" --ads close", 1},
        {" --ads none", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        fs::remove_all(dir / "data");
        const auto run = PlaySkip(c.ads);
        ASSERT_EQ(run.status, 0) << run.output;
        const json afterAd = Read("after-ad.json");
        EXPECT_EQ(Calls(afterAd, "Load2ShowRewardAd", 305), 1) << "the skip button asked for its ad";
        EXPECT_EQ(afterAd["level"]["showingDir"], c.faceAfterAd);
        EXPECT_FALSE(afterAd["level"]["isWin"]);
        EXPECT_EQ(afterAd["log"]["errors"], 0) << afterAd["log"]["last"].dump(1);
        // Play goes on: the face shown is solved by hand, and the box turns on.
        const json later = Read("later.json");
        EXPECT_EQ(later["level"]["showingDir"], c.faceAfterAd + 1);
    }
}

}  // namespace
