// The game played headless through the automation interface, as a player would: the loading
// screen and the consent popup, a whole level, the next level, resuming a level after a
// restart, and desktop keys.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/LevelOneTaps.h"
#include "support/ScriptedRun.h"

namespace {

using nlohmann::json;

class GameFlowTest : public testsupport::ScriptedRun {
protected:
    GameFlowTest() : ScriptedRun("flow") {}

    // Runs the game headless on this test's data folder with the script lines given.
    testsupport::ProgramRun Play(const std::vector<std::string>& script, const std::string& extra = "--economy off") {
        return ScriptedRun::Play(script, extra);
    }
    // The player record as stored in the preferences file (written on pause and quit).
    json StoredRecord() const {
        const json prefs = Read("data/prefs.json");
        return json::parse(prefs.at("values").at("LocalData").at("string").get<std::string>());
    }
};

std::vector<std::string> Names(const json& list) { return list.get<std::vector<std::string>>(); }

TEST_F(GameFlowTest, FirstStartPassesTheLoadingScreenAndStartsLevelOne) {
    const auto run = Play({Dump(240, "loading.json"), Dump(300, "game.json"), "{\"at\": 301, \"quit\": true}"});
    ASSERT_EQ(run.status, 0) << run.output;

    // The desktop bridge is ready at once: the bar fills in 15 / 3.5 = 4.3 s.
    const json loading = Read("loading.json");
    EXPECT_EQ(Names(loading["screens"]["visible"]["Middle"]), std::vector<std::string>{"UILoading"});
    EXPECT_FALSE(loading["record"]["hasAgree"]);

    const json game = Read("game.json");
    EXPECT_TRUE(Names(game["screens"]["visible"]["Middle"]).empty());
    EXPECT_EQ(Names(game["screens"]["visible"]["Main"]), std::vector<std::string>{"UIGame"});
    EXPECT_EQ(game["level"]["level"], 0);
    EXPECT_EQ(game["level"]["showingDir"], 0);
    EXPECT_FALSE(game["level"]["isWin"]);
    EXPECT_EQ(game["record"]["smallLevel"], json::array({0}));
    EXPECT_EQ(Names(game["sounds"]), std::vector<std::string>{"bgmGame"});
    EXPECT_EQ(game["log"]["errors"], 0) << game["log"]["last"].dump(1);
    EXPECT_TRUE(StoredRecord()["hasAgree"]);
}

TEST_F(GameFlowTest, RemovingTheTickShowsTheConsentPopupAndAgreeingStartsTheGame) {
    const auto run = Play({"{\"at\": 30, \"click\": \"UILoading/btnAgree\"}", Dump(300, "popup.json"),
                           "{\"at\": 310, \"click\": \"UIAgree/btnYes\"}", Dump(420, "game.json"),
                           "{\"at\": 421, \"quit\": true}"});
    ASSERT_EQ(run.status, 0) << run.output;

    const json popup = Read("popup.json");
    EXPECT_EQ(Names(popup["screens"]["visible"]["Pop"]), std::vector<std::string>{"UIAgree"});
    EXPECT_TRUE(Names(popup["screens"]["visible"]["Main"]).empty()) << "the game waits behind the popup";
    EXPECT_FALSE(popup["record"]["hasAgree"]);

    const json game = Read("game.json");
    EXPECT_TRUE(Names(game["screens"]["visible"]["Pop"]).empty());
    EXPECT_EQ(Names(game["screens"]["visible"]["Main"]), std::vector<std::string>{"UIGame"});
    EXPECT_TRUE(game["record"]["hasAgree"]);
}

TEST_F(GameFlowTest, SolvingLevelOneWinsItAndTheMenuButtonStartsTheNext) {
    const auto run = Play({"{\"at\": 300, \"solve_level\": true}", Dump(2400, "won.json"),
                           "{\"at\": 2410, \"click\": \"UIGame/btnMenu\"}", Dump(2500, "next.json"),
                           "{\"at\": 2501, \"quit\": true}"});
    ASSERT_EQ(run.status, 0) << run.output;

    const json won = Read("won.json");
    EXPECT_TRUE(won["level"]["isWin"]);
    EXPECT_EQ(won["record"]["level"], 1);
    EXPECT_EQ(won["record"]["smallLevel"], json::array());
    // Each of the first three faces ends with the fireworks (yanhua, adopt) and the turn
    // (zhuanChang); the fourth with the win. Runs of slide1 are one entry here.
    std::vector<std::string> sounds = Names(won["sounds"]);
    sounds.erase(std::unique(sounds.begin(), sounds.end(),
                             [](const std::string& a, const std::string& b) { return a == b && a == "slide1"; }),
                 sounds.end());
    const std::vector<std::string> face = {"slide1", "yanhua", "adopt", "zhuanChang"};
    std::vector<std::string> expected = {"bgmGame"};
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), face.begin(), face.end());
    expected.insert(expected.end(), {"slide1", "win"});
    EXPECT_EQ(sounds, expected) << won["sounds"];
    // The victory writes its one error-level line, "胜利"; nothing else goes wrong.
    EXPECT_EQ(won["log"]["errors"], 1) << won["log"]["last"].dump(1);
    EXPECT_NE(won["log"]["last"].dump().find("胜利"), std::string::npos);

    const json next = Read("next.json");
    EXPECT_FALSE(next["level"]["isWin"]);
    EXPECT_EQ(next["level"]["level"], 1);
    EXPECT_EQ(next["level"]["showingDir"], 0);
    EXPECT_EQ(next["record"]["smallLevel"], json::array({0}));
}

TEST_F(GameFlowTest, WithTheEconomyOnTheFirstStartThenEveryFaceOpensTheLotteryAndTheWinTheChests) {
    // The first start's choice of games and welcome pack come first. Each face's lottery, the
    // bird hint after the first face and the gift it opens wait for the player: taps on them
    // come every few frames. The chests open after the win.
    std::vector<std::string> script{"{\"at\": 340, \"click\": \"UIChooseGame/btnGameType\"}",
                                    "{\"at\": 380, \"click\": \"UIChooseGame/btnSunmit\"}",
                                    "{\"at\": 480, \"click\": \"UIDiamond/btnClaim\"}",
                                    "{\"at\": 570, \"solve_level\": true}", Dump(3900, "won.json"),
                                    "{\"at\": 3901, \"quit\": true}"};
    for (std::string& tap : testsupport::LevelOnePopupTaps(590, 3600)) script.push_back(std::move(tap));
    const auto run = Play(script, "--economy on");
    ASSERT_EQ(run.status, 0) << run.output;
    const json won = Read("won.json");
    EXPECT_TRUE(won["level"]["isWin"]);
    EXPECT_EQ(won["level"]["showingDir"], 4);
    EXPECT_EQ(won["record"]["level"], 1);
    // One lottery a face: the three free spins of a new player, then a decline.
    std::vector<std::string> choices;
    for (const json& event : won["events"])
        if (event["name"] == "diamond_up") choices.push_back(event["value1"]);
    EXPECT_EQ(choices, (std::vector<std::string>{"1", "1", "1", "2"}));
    EXPECT_EQ(won["record"]["diamondMoreFreeCount"], 3);
    EXPECT_EQ(Names(won["screens"]["visible"]["Pop"]), (std::vector<std::string>{"UIBonus", "UIFiveStar"}))
        << "the rating follows the last lottery of level 1";
}

TEST_F(GameFlowTest, ALevelLeftOnItsThirdFaceResumesThereAfterARestart) {
    // Two faces solved, then the application goes to the background and is closed.
    auto run = Play({"{\"at\": 300, \"solve_face\": true}", "{\"at\": 900, \"solve_face\": true}",
                     Dump(1500, "left.json"), "{\"at\": 1510, \"pause\": true}", "{\"at\": 1520, \"quit\": true}"});
    ASSERT_EQ(run.status, 0) << run.output;
    const json left = Read("left.json");
    ASSERT_EQ(left["level"]["showingDir"], 2) << left["level"];
    EXPECT_EQ(StoredRecord()["smallLevel"], json::array({0, 1, 2}));

    run = Play({Dump(300, "resumed.json"), "{\"at\": 301, \"quit\": true}"});
    ASSERT_EQ(run.status, 0) << run.output;
    const json resumed = Read("resumed.json");
    EXPECT_EQ(resumed["level"]["showingDir"], 2);
    EXPECT_EQ(resumed["record"]["smallLevel"], json::array({0, 1, 2}));
}

TEST_F(GameFlowTest, ArrowKeysMoveTheSliderOnlyAfterLoading) {
    // Keys pressed while the loading screen is up do nothing: no slider yet.
    const auto run = Play({"{\"at\": 100, \"key\": \"Left\"}", Dump(200, "early.json"),
                           "{\"at\": 300, \"key\": \"Left\"}", "{\"at\": 340, \"key\": \"Up\"}",
                           "{\"at\": 380, \"key\": \"Right\"}", "{\"at\": 420, \"key\": \"Down\"}",
                           Dump(470, "moved.json"), "{\"at\": 471, \"quit\": true}"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Names(Read("early.json")["sounds"]).empty());
    const json moved = Read("moved.json");
    const auto sounds = Names(moved["sounds"]);
    EXPECT_GE(std::count(sounds.begin(), sounds.end(), "slide1"), 1) << moved["sounds"];
    // Level 1's front face is finished by its first move: the box has turned on.
    EXPECT_GE(moved["level"]["showingDir"].get<int>(), 1);
}

TEST_F(GameFlowTest, KeysDoNotMoveTheSliderWhileTheSettingsAreOpen) {
    const auto run = Play({"{\"at\": 300, \"click\": \"UIGame/btnSet\"}", "{\"at\": 360, \"key\": \"Left\"}",
                           "{\"at\": 380, \"key\": \"Up\"}", "{\"at\": 400, \"key\": \"Right\"}",
                           "{\"at\": 420, \"key\": \"S\"}", Dump(460, "covered.json"),
                           "{\"at\": 470, \"click\": \"UISet/btnClose\"}", "{\"at\": 540, \"key\": \"Left\"}",
                           "{\"at\": 560, \"key\": \"Up\"}", Dump(620, "free.json"), "{\"at\": 621, \"quit\": true}"});
    ASSERT_EQ(run.status, 0) << run.output;
    const json covered = Read("covered.json");
    EXPECT_EQ(Names(covered["screens"]["visible"]["Pop"]), std::vector<std::string>{"UISet"});
    const auto sounds = Names(covered["sounds"]);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "slide1"), 0) << covered["sounds"];
    EXPECT_EQ(covered["level"]["showingDir"], 0);

    const json free = Read("free.json");
    EXPECT_TRUE(Names(free["screens"]["visible"]["Pop"]).empty());
    const auto later = Names(free["sounds"]);
    EXPECT_GE(std::count(later.begin(), later.end(), "slide1"), 1) << free["sounds"];
    EXPECT_GE(free["level"]["showingDir"].get<int>(), 1);
}

}  // namespace
