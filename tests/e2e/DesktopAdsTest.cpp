// The desktop's ads in a headless game, through --ads: the skip button's rewarded ad skips
// the face when it is watched, and with --ads close or --ads none the face stays, nothing is
// paid, and play goes on.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/LevelOneTaps.h"
#include "support/ScriptedRun.h"

namespace {

namespace fs = std::filesystem;

class DesktopAdsE2eTest : public testsupport::ScriptedRun {
protected:
    DesktopAdsE2eTest() : ScriptedRun("ads") {}

    // Level 1's skip button tapped and its ad shown as `ads` says (the option as given).
    testsupport::ProgramRun PlaySkip(const std::string& ads) {
        return Play(testsupport::LevelOneSkipLines(Path("after-ad.json"), Path("later.json")), "--economy off" + ads);
    }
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
        EXPECT_EQ(AdCalls(afterAd, "Load2ShowRewardAd", 305), 1) << "the skip button asked for its ad";
        EXPECT_EQ(afterAd["level"]["showingDir"], c.faceAfterAd);
        EXPECT_FALSE(afterAd["level"]["isWin"]);
        EXPECT_EQ(afterAd["log"]["errors"], 0) << afterAd["log"]["last"].dump(1);
        // Play goes on: the face shown is solved by hand, and the box turns on.
        const json later = Read("later.json");
        EXPECT_EQ(later["level"]["showingDir"], c.faceAfterAd + 1);
    }
}

}  // namespace
