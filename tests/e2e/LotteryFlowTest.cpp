// The diamond lottery and the rating popup in the whole game, played headless with the
// economy on: a new player's first face, its free spin and the turn that follows; the rating
// popup after a lottery on the second level, whose close button real taps reach only after 5 s.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ScriptedRun.h"

namespace {

class LotteryFlowTest : public testsupport::ScriptedRun {
protected:
    LotteryFlowTest() : ScriptedRun("lottery") {}

    static std::string At(int frame, const std::string& action) {
        return "{\"at\": " + std::to_string(frame) + ", " + action + "}";
    }
    // A tap on `target` every `every` frames in [from, to): a tap on a screen that is not
    // open only logs a warning, so the taps reach the screen whenever it is there.
    static void Taps(std::vector<std::string>& script, const std::string& target, int from, int to, int every = 20) {
        for (int frame = from; frame < to; frame += every) script.push_back(Click(frame, target));
    }
    testsupport::ProgramRun Play(std::vector<std::string> script) {
        return ScriptedRun::Play(std::move(script), "--economy on");
    }
    // A stored record for the next start, as the game writes it.
    void StoreRecord(const json& record) const { ScriptedRun::StoreRecord(record, {{"InitOpenAds", {{"int", 1}}}}); }
    static int Count(const json& list, const std::string& value) {
        return static_cast<int>(std::count(list.begin(), list.end(), value));
    }
};

TEST_F(LotteryFlowTest, ANewPlayersFirstFaceOpensTheLotteryAndItsFreeSpinCreditsTenTimesTheOffer) {
    // A new player who has chosen their games (the first start's choice and welcome pack are
    // the chests' tests).
    StoreRecord({{"hasAgree", true}, {"arrSelectSkinId", {3, 1, 5}}});
    std::vector<std::string> script{At(300, "\"solve_face\": true"), Dump(480, "open.json"), Dump(1100, "after.json"),
                                    At(1101, "\"quit\": true")};
    Taps(script, "UIDiamondMore/btnMore", 480, 1000);
    const auto run = Play(script);
    ASSERT_EQ(run.status, 0) << run.output;

    // The face is done and the lottery is open; the box waits for it.
    const json open = Read("open.json");
    EXPECT_EQ(Visible(open, "Pop"), std::vector<std::string>{"UIDiamondMore"});
    EXPECT_EQ(open["record"]["smallLevel"], json::array({0}));
    EXPECT_EQ(open["record"]["zuanShi"], 0.0);

    // The free spin landed on 10x of the first offer (150), the lottery closed and the box
    // turned to the next face.
    const json after = Read("after.json");
    EXPECT_TRUE(Visible(after, "Pop").empty());
    EXPECT_EQ(after["record"]["zuanShi"], 1500.0);
    EXPECT_EQ(after["record"]["diamondMoreFreeCount"], 1);
    EXPECT_EQ(after["record"]["smallLevel"], json::array({0, 1}));
    EXPECT_EQ(after["level"]["showingDir"], 1);
    EXPECT_EQ(Count(after["sounds"], "reward_show"), 1);
    EXPECT_EQ(Count(after["sounds"], "diamond_roll"), 1);
    int spins = 0;
    for (const json& event : after["events"])
        if (event["name"] == "diamond_up") {
            ++spins;
            EXPECT_EQ(event["value1"], "1");
        }
    EXPECT_EQ(spins, 1);
}

TEST_F(LotteryFlowTest, OnTheSecondLevelTheRatingFollowsTheLotteryAndItsCloseWorksOnlyAfterFiveSeconds) {
    // The desktop bridge's remote switches allow the rating; the second level's first face.
    StoreRecord({{"hasAgree", true},
                 {"level", 1},
                 {"smallLevel", {0}},
                 {"diamondMoreFreeCount", 1},
                 {"isFistLevelDiamond", false},
                 {"arrSelectSkinId", {3, 1, 5}}});
    std::vector<std::string> script{At(300, "\"solve_face\": true"), Dump(2400, "end.json"),
                                    At(2401, "\"quit\": true")};
    Taps(script, "UIDiamondMore/btnMore", 380, 1000);
    // A tap on the close button every half second from before the popup can open, each frame
    // dumped first: the popup stays through its first 5 s and closes at the first tap after.
    constexpr int kFrom = 600, kTo = 2200, kEvery = 30;
    for (int frame = kFrom; frame < kTo; frame += 10) script.push_back(Dump(frame, std::to_string(frame) + ".json"));
    Taps(script, "UIFiveStar/btnClose", kFrom, kTo, kEvery);
    const auto run = Play(script);
    ASSERT_EQ(run.status, 0) << run.output;

    const auto rating = [&](int frame) {
        return Visible(Read(std::to_string(frame) + ".json"), "Pop") == std::vector<std::string>{"UIFiveStar"};
    };
    int opened = -1, closed = -1;
    for (int frame = kFrom; frame < kTo && closed < 0; frame += 10) {
        if (opened < 0 && rating(frame)) opened = frame;
        if (opened >= 0 && !rating(frame)) closed = frame;
    }
    ASSERT_GT(opened, kFrom) << "the rating follows the lottery";
    ASSERT_GT(closed, 0) << "no tap ever closed it";
    // Taps came every half second: ten of them within the first 5 s found nothing to press.
    EXPECT_GE(closed - opened, 5 * 60);
    // The first tap once the button has grown (0.5 s) closes it: the press (0.2 s) and the
    // closing (0.45 s) later it is gone.
    EXPECT_LE(closed - opened, 5 * 60 + 30 + kEvery + 12 + 27 + 10);
    const json end = Read("end.json");
    EXPECT_TRUE(Visible(end, "Pop").empty());
    EXPECT_FALSE(end["record"]["hasFiveStar"]) << "closing records no rating";
    EXPECT_EQ(end["record"]["level"], 1);
    EXPECT_EQ(end["level"]["showingDir"], 1);
}

}  // namespace
