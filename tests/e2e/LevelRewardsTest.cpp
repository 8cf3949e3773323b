// The economy as a new player meets it, played headless through the automation interface:
// the choice of games and the welcome pack at the first start, then a won level's chests,
// the reward screen and the way back to the next level.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/LevelOneTaps.h"
#include "support/ScriptedRun.h"

namespace {

class LevelRewardsTest : public testsupport::ScriptedRun {
protected:
    LevelRewardsTest() : ScriptedRun("rewards") {}

    // Plays the script after the taps that lead through level 1's lotteries, the bird hint and
    // gift after its first face, and the rating popup that follows the last lottery.
    testsupport::ProgramRun Play(std::vector<std::string> script) {
        for (std::string& tap : testsupport::LevelOnePopupTaps(590, 3100)) script.push_back(std::move(tap));
        for (int frame = 2900; frame < 3500; frame += 30) script.push_back(Click(frame, "UIFiveStar/btnClose"));
        return ScriptedRun::Play(std::move(script), "--economy on");
    }
    static bool Heard(const json& dump, const std::string& sound) {
        for (const json& s : dump["sounds"])
            if (s == sound) return true;
        return false;
    }
};

TEST_F(LevelRewardsTest, AFirstStartChoosesGamesTakesTheWelcomePackAndAWonLevelOpensItsChests) {
    const auto run =
        Play({Dump(330, "choose.json"), Click(340, "UIChooseGame/btnGameType"), Click(380, "UIChooseGame/btnSunmit"),
              Dump(440, "pack.json"), Click(480, "UIDiamond/btnClaim"), Dump(700, "play.json"),
              "{\"at\": 710, \"solve_level\": true}", Dump(3600, "chests.json"), Click(3610, "UIBonus/btnOpen"),
              Dump(3800, "reward.json"), Click(3810, "UICongrats/btnClaim"), Dump(4100, "claimed.json"),
              Click(4110, "UIBonus/btnContinue"), Dump(4200, "left.json"), Click(4210, "UIGame/btnMenu"),
              Dump(4300, "next.json"), "{\"at\": 4301, \"quit\": true}"});
    ASSERT_EQ(run.status, 0) << run.output;

    const json choose = Read("choose.json");
    EXPECT_EQ(Visible(choose, "Pop"), std::vector<std::string>{"UIChooseGame"});
    EXPECT_TRUE(choose["record"]["arrSelectSkinId"].empty());

    // The first game was picked; the other two slots are the lowest priorities (ids 3, then 5).
    const json pack = Read("pack.json");
    EXPECT_EQ(Visible(pack, "Pop"), std::vector<std::string>{"UIDiamond"});
    EXPECT_EQ(pack["record"]["arrSelectSkinId"], json::array({1, 3, 5}));
    EXPECT_TRUE(Heard(pack, "bgmGame"));

    const json play = Read("play.json");
    EXPECT_TRUE(Visible(play, "Pop").empty());
    EXPECT_EQ(play["record"]["zuanShi"], 2000);

    const json chests = Read("chests.json");
    EXPECT_TRUE(chests["level"]["isWin"]);
    EXPECT_EQ(Visible(chests, "Pop"), std::vector<std::string>{"UIBonus"});
    EXPECT_TRUE(Heard(chests, "reward_show"));

    const json reward = Read("reward.json");
    EXPECT_EQ(Visible(reward, "Pop"), (std::vector<std::string>{"UICongrats", "UIBonus"}));
    for (const char* sound : {"chest_moving", "chest_open", "chest_reward"}) EXPECT_TRUE(Heard(reward, sound)) << sound;
    EXPECT_EQ(reward["record"]["jinBi"], 0) << "nothing is credited before the claim";

    const json claimed = Read("claimed.json");
    EXPECT_EQ(Visible(claimed, "Pop"), std::vector<std::string>{"UIBonus"});
    EXPECT_EQ(claimed["record"]["jinBi"], 10000);
    EXPECT_GT(claimed["record"]["zuanShi"].get<double>(), reward["record"]["zuanShi"].get<double>());

    EXPECT_TRUE(Visible(Read("left.json"), "Pop").empty());
    // The next-level button came back with the chests gone, and starts level 2.
    const json next = Read("next.json");
    EXPECT_FALSE(next["level"]["isWin"]);
    EXPECT_EQ(next["level"]["level"], 1);
}

TEST_F(LevelRewardsTest, AfterTheFreeChestEachVideoOpensOneMoreAndTheLastClaimLeavesTheChests) {
    // Rewarded videos get time to play to their end (the gaps are longer than a video), and each
    // claim's flights time to reach the top bar before the next chest is tapped.
    const auto run =
        Play({Click(340, "UIChooseGame/btnGameType"), Click(380, "UIChooseGame/btnSunmit"),
              Click(480, "UIDiamond/btnClaim"), "{\"at\": 570, \"solve_level\": true}",
              Click(3410, "UIBonus/baoXiang1/btnOpen"), Click(3610, "UICongrats/btnClaim"),
              Click(3910, "UIBonus/baoXiang0/btnAdOpen"), Dump(4310, "video.json"), Click(4320, "UICongrats/btnClaim"),
              Click(4620, "UIBonus/baoXiang2/btnAdOpen"), Click(5020, "UICongrats/btnClaim"), Dump(5320, "done.json"),
              Click(5330, "UIGame/btnMenu"), Dump(5400, "next.json"), "{\"at\": 5401, \"quit\": true}"});
    ASSERT_EQ(run.status, 0) << run.output;

    EXPECT_EQ(Visible(Read("video.json"), "Pop"), (std::vector<std::string>{"UICongrats", "UIBonus"}));
    const json done = Read("done.json");
    EXPECT_TRUE(Visible(done, "Pop").empty()) << "the last chest's claim closed the chests";
    EXPECT_EQ(done["record"]["jinBi"], 30000) << "three chests, three rewards";
    int videos = 0, fullScreen = 0;
    for (const json& ad : done["ads"]) {
        const std::string call = ad["call"];
        if (ad["position"] == 302 && call == "Load2ShowRewardAd") ++videos;
        if (ad["position"] == 202 && call.find("Show") != std::string::npos) ++fullScreen;
    }
    EXPECT_EQ(videos, 2);
    EXPECT_EQ(fullScreen, 0);
    EXPECT_FALSE(Read("next.json")["level"]["isWin"]) << "the next-level button was there";
}

}  // namespace
