// The top bar in the real executable, headless, as a player meets it with the economy on: it
// is shown over the game from the first level, its settings button opens the settings, its
// balance buttons lead to the redeem page (whose template comes later: one missing-template
// line, and play goes on), and with the economy off it is never there.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ScriptedRun.h"

namespace {

class TopBarFlowTest : public testsupport::ScriptedRun {
protected:
    TopBarFlowTest() : ScriptedRun("topbar") {
        // A player who has chosen the games and done the tutorial: no first-start popup.
        StoreRecord({{"hasAgree", true}, {"arrSelectSkinId", {1}}, {"hasGuide", 1}});
    }

    testsupport::ProgramRun Play(const std::vector<std::string>& script, const std::string& economy) {
        return ScriptedRun::Play(script, "--economy " + economy);
    }
};

TEST_F(TopBarFlowTest, WithTheEconomyOnTheBarIsOverTheGameAndItsButtonsWork) {
    const auto run =
        Play({Dump(400, "bar.json"), "{\"at\": 401, \"click\": \"UIGameTop/zuanShi\"}", Dump(460, "redeem.json"),
              "{\"at\": 520, \"click\": \"UIWithdraw/content/btnBack\"}",
              "{\"at\": 600, \"click\": \"UIGameTop/btnSet\"}", Dump(660, "set.json"), "{\"at\": 661, \"quit\": true}"},
             "on");
    ASSERT_EQ(run.status, 0) << run.output;
    const json bar = Read("bar.json");
    EXPECT_TRUE(Visible(bar, "Main", "UIGame"));
    EXPECT_TRUE(Visible(bar, "Main", "UIGameTop"));
    EXPECT_TRUE(Visible(Read("redeem.json"), "Pop", "UIWithdraw")) << "the balance leads to the redeem page";
    const json set = Read("set.json");
    EXPECT_FALSE(Visible(set, "Pop", "UIWithdraw")) << "its back button closed it";
    EXPECT_TRUE(Visible(set, "Pop", "UISet")) << "the bar's settings button";
    EXPECT_TRUE(Visible(set, "Main", "UIGameTop"));
    EXPECT_EQ(Count(run.output, "资源错误"), 0);
    EXPECT_EQ(Count(run.output, "UIPrefabs/UIGameTop"), 0);
    EXPECT_EQ(Count(run.output, "UIPrefabs/UIEffect"), 0);
}

TEST_F(TopBarFlowTest, WithTheEconomyOffThereIsNoBar) {
    const auto run = Play({Dump(400, "plain.json"), "{\"at\": 401, \"quit\": true}"}, "off");
    ASSERT_EQ(run.status, 0) << run.output;
    const json plain = Read("plain.json");
    EXPECT_TRUE(Visible(plain, "Main", "UIGame"));
    EXPECT_FALSE(Visible(plain, "Main", "UIGameTop"));
    EXPECT_EQ(plain["screens"]["registered"].dump().find("UIGameTop"), std::string::npos);
}

}  // namespace
