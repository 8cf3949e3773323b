// The skin page in the real executable, headless, on the injectable clock: opened from the
// top bar's alternating skin button, a tab chosen, an ad watched on a card through the
// extra-pieces popup and the desktop's stand-in (--ads watch), the card's five-minute
// cool-down, and the popup closed without a claim. The saved record shows the pieces.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ScriptedRun.h"

namespace {

// The first card of the first page: the first skin of the first picked game.
constexpr const char* kCard = "UISkinExchange/page/Viewport/pageOne/card/btnClaim";
constexpr const char* kFirstSkin = "Lantern Keeper";  // game 1's first skin, grade S (100 pieces)

class SkinPageFlowTest : public testsupport::ScriptedRun {
protected:
    SkinPageFlowTest() : ScriptedRun("skins") {
        StoreRecord({{"hasAgree", true}, {"arrSelectSkinId", {1, 2, 3}}, {"hasGuide", 1}});
    }

    void At(int at, json action) {
        action["at"] = at;
        script.push_back(action.dump());
    }
    void Dump(int at, const std::string& name) { At(at, {{"dump", Path(name + ".json")}}); }
    json Read(const std::string& name) const { return ScriptedRun::Read(name + ".json"); }
    static const json& Skin(const json& dump) { return dump["record"]["dicSkinCount"][kFirstSkin]; }

    std::vector<std::string> script;
};

TEST_F(SkinPageFlowTest, ATabsCardTakesAnAdForPiecesThenCoolsDownFiveMinutes) {
    // The top bar shows its redeem and skin buttons by turns, 3 s each: taps through one
    // whole turn, of which those out of the skin button's turn are refused.
    for (int at = 401; at < 590; at += 30) At(at, {{"click", "UIGameTop/topNode/btnRow/btnRedeem"}});
    Dump(700, "opened");
    At(710, {{"click", kCard}});  // the middle tab is shown: the first page stands aside
    Dump(800, "aside");
    At(810, {{"click", "UISkinExchange/btnGameOne"}});  // the first tab
    At(870, {{"click", kCard}});
    Dump(900, "popup");
    At(1010, {{"click", "UIMorePieces/content/btnClaim"}});  // the popup refuses taps while it opens
    Dump(1300, "claimed");
    At(1310, {{"advance_clock", 280}});
    At(1320, {{"click", kCard}});
    Dump(1400, "cooling");
    At(1410, {{"advance_clock", 20}});
    At(1480, {{"click", kCard}});
    Dump(1560, "again");
    At(1660, {{"click", "UIMorePieces/content/btnClose"}});
    Dump(1760, "closed");
    At(1770, {{"quit", true}});
    const auto run = Play(script, "--economy on --ads watch --clock 2027-03-01T10:00");
    ASSERT_EQ(run.status, 0) << run.output;

    const json opened = Read("opened");
    EXPECT_TRUE(Visible(opened, "Middle", "UISkinExchange"));
    EXPECT_FALSE(Visible(opened, "Pop", "UIWithdraw")) << "no tap reached the redeem button beneath";
    EXPECT_NE(run.output.find("click: UIGameTop/topNode/btnRow/btnRedeem is scaled to nothing"), std::string::npos);

    EXPECT_FALSE(Visible(Read("aside"), "Pop", "UIMorePieces")) << "the first page is not shown yet";
    EXPECT_EQ(Skin(Read("aside"))["count"], 0);
    const json popup = Read("popup");
    EXPECT_TRUE(Visible(popup, "Pop", "UIMorePieces")) << "the first tab brought its page in";
    EXPECT_EQ(Skin(popup)["count"], 0) << "nothing before the ad";

    // Claimed after the watched ad: one drop of pieces, one of today's five ads, the time.
    const json claimed = Read("claimed");
    EXPECT_FALSE(Visible(claimed, "Pop", "UIMorePieces"));
    const double pieces = Skin(claimed)["count"];
    EXPECT_GT(pieces, 0);
    EXPECT_LT(pieces, 100);
    EXPECT_EQ(Skin(claimed)["hasAdCount"], 1);
    EXPECT_GT(Skin(claimed)["startTime"].get<double>(), 46447.0 + 10.0 / 24.0);
    bool watched = false;
    for (const json& ad : claimed["ads"]) watched = watched || ad["call"] == "Load2ShowRewardAd";
    EXPECT_TRUE(watched);

    // Under five minutes since the ad the button does nothing; past them it opens the popup.
    EXPECT_FALSE(Visible(Read("cooling"), "Pop", "UIMorePieces"));
    EXPECT_TRUE(Visible(Read("again"), "Pop", "UIMorePieces"));
    const json closed = Read("closed");
    EXPECT_FALSE(Visible(closed, "Pop", "UIMorePieces"));
    EXPECT_EQ(Skin(closed)["count"], pieces) << "closed without a claim";
    EXPECT_EQ(Skin(closed)["hasAdCount"], 1);
}

}  // namespace
