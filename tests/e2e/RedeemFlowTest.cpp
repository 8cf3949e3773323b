// Redeem orders in the real executable, headless, on the injectable clock, as a player makes
// them: coins bought into diamonds through their flights, a level order and a diamond order
// each through the player-ID screen and the confirmation, ads watched through the desktop's
// stand-in (--ads watch) on a yellow order's speed-up button, which the ad layer counts for
// the red orders too; a day passed with advance_clock. Each dump's record shows the orders.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ScriptedRun.h"

namespace {

constexpr double kStart = 46447.0 + 10.0 / 24.0;  // 2027-03-01 10:00, the clock's start, as a date stamp
constexpr int kGame = 2;                          // the middle tab, shown on opening
constexpr const char* kPage = "UIWithdraw/page1/";
enum State { red, yellow, green, gray };

class RedeemFlowTest : public testsupport::ScriptedRun {
protected:
    RedeemFlowTest() : ScriptedRun("redeem") {}

    // A player who chose games 1, 2, 3 and did the tutorial, with `more` members on top.
    void Store(const json& more) {
        json record{{"hasAgree", true}, {"arrSelectSkinId", {1, 2, 3}}, {"hasGuide", 1}};
        record.update(more);
        StoreRecord(record);
    }
    // Each action `wait` frames after the one before; the first opens the redeem page from
    // the top bar once the game is up.
    void At(int wait, json action) {
        frame += wait;
        action["at"] = frame;
        script.push_back(action.dump());
    }
    void Click(int wait, const std::string& target) { At(wait, {{"click", target}}); }
    void Dump(int wait, const std::string& name) {
        At(wait, {{"dump", (dir / (name + ".json")).string()}});
        dumpFrames[name] = frame;
    }
    // The player-ID screen from `button`, an ID typed into its field, then the confirmation's OK;
    // each popup refuses taps while it opens.
    void MakeOrder(const std::string& button) {
        Click(10, kPage + button);
        Click(130, "UIEnterID/content/input");
        At(10, {{"text", "PLAYER-2027"}});
        Click(10, "UIEnterID/content/btnSubmit");
        Click(180, "UIOrderTip/content/btnOk");
    }
    // A speed-up ad on the first yellow row, watched to its end (3 s) and the page refreshed.
    void WatchAd() { Click(10, std::string(kPage) + "list/content/rowYellow/btnAdSub"); }
    testsupport::ProgramRun Play() {
        At(10, {{"quit", true}});
        return ScriptedRun::Play(script, "--economy on --ads watch --clock 2027-03-01T10:00");
    }
    json Read(const std::string& name) const { return ScriptedRun::Read(name + ".json"); }
    static const json& Orders(const json& dump) { return dump["record"]["dicGameOrderData"][std::to_string(kGame)]; }
    static std::vector<int> States(const json& dump) {
        std::vector<int> states;
        for (const json& order : Orders(dump)) states.push_back(order["state"].get<int>());
        return states;
    }
    // The "c_redeem" events (kind, result) in the order sent.
    static std::vector<std::pair<std::string, std::string>> Redeems(const json& dump) {
        std::vector<std::pair<std::string, std::string>> sent;
        for (const json& event : dump["events"])
            if (event["name"] == "c_redeem") sent.emplace_back(event["value1"], event["value2"]);
        return sent;
    }

    int frame = 401;
    std::map<std::string, int> dumpFrames;
    std::vector<std::string> script{R"({"at": 401, "click": "UIGameTop/zuanShi"})"};
};

TEST_F(RedeemFlowTest, OrdersMoveOnAdsPlayTimeAndTheClock) {
    // A yellow order waiting out its last five hours and two minutes.
    const double yellowStart = 86400 - 5 * 3600 - 120;
    Store({{"zuanShi", 9990},
           {"jinBi", 3200000},
           {"level", 99},
           {"dicGameOrderData",
            {{std::to_string(kGame),
              {{{"startTime", kStart}, {"state", yellow}, {"hasAdCount", 0}, {"hasTime", yellowStart}}}}}}});
    Click(120, std::string(kPage) + "tiXianNode/btnChange");  // 9990 diamonds: refused
    Click(20, std::string(kPage) + "coinOffers/coinNode1/btnChangeCoin1");
    Click(150, std::string(kPage) + "coinOffers/coinNode2/btnChangeCoin2");
    Click(150, std::string(kPage) + "coinOffers/coinNode1/btnChangeCoin1");  // no coins left: refused
    Dump(30, "coins");
    MakeOrder("tiXianNode_LV/btnChangeLV");
    Click(60, std::string(kPage) + "tiXianNode_LV/btnChangeLV");  // once only: the section is gone
    Dump(20, "level");
    WatchAd();
    Dump(390, "ad1");
    MakeOrder("tiXianNode/btnChange");
    // The row test control counts 5 ads more for an order: 45 for each red order, the level
    // order (the template row) and the diamond order (the newest, a copy of it).
    frame += 60;  // the confirmation closes
    for (const char* row : {"rowRed", "rowRed(Clone)"})
        for (int i = 0; i < 9; ++i) Click(30, std::string(kPage) + "list/content/" + row + "/addRedAdCount");
    Dump(30, "counted");
    for (int ad = 2; ad <= 5; ++ad) {
        WatchAd();
        Dump(390, "ad" + std::to_string(ad));
    }
    Dump(90 * 60, "later");
    At(10, {{"advance_clock", 86400 - 300}});
    Dump(90, "nearlyADay");
    At(10, {{"advance_clock", 300}});
    Dump(90, "aDay");
    const auto run = Play();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    // Coins into diamonds, credited by their flights (the balance goes up with each); then
    // refused without coins.
    const json coins = Read("coins");
    EXPECT_EQ(coins["record"]["jinBi"], 0);
    EXPECT_EQ(coins["record"]["zuanShi"], 10005);
    EXPECT_EQ(Redeems(coins), (std::vector<std::pair<std::string, std::string>>{{"1", "1"}, {"2", "2"}, {"2", "1"}}));
    std::vector<std::string> credited;
    for (const json& event : coins["events"])
        if (event["name"] == "get_diamond") credited.push_back(event["value1"]);
    EXPECT_EQ(credited, (std::vector<std::string>{"9995", "10005"}));
    EXPECT_FALSE(Visible(coins, "Pop", "UIEnterID")) << "9990 diamonds opened no order";

    // The level order: made once, paid with the level step; its button is then gone.
    const json level = Read("level");
    EXPECT_EQ(States(level), (std::vector<int>{yellow, red}));
    EXPECT_TRUE(Orders(level)[1]["isLevel"]);
    EXPECT_EQ(Orders(level)[1]["hasAdCount"], 0) << "no ad shown before it";
    EXPECT_EQ(level["record"]["tiXianLevel"], 200);
    EXPECT_FALSE(Visible(level, "Pop", "UIEnterID"));
    EXPECT_NE(run.output.find("click: UIWithdraw/page1/tiXianNode_LV/btnChangeLV is not active"), std::string::npos);

    // Each ad on the yellow order takes an hour off, on top of the play time between.
    const double before = Orders(coins)[0]["hasTime"];
    for (int ad = 1; ad <= 5; ++ad) {
        const std::string name = "ad" + std::to_string(ad);
        SCOPED_TRACE(name);
        const json dump = Read(name);
        const json& first = Orders(dump)[0];
        const double played = (dumpFrames[name] - dumpFrames["coins"]) / 60.0;
        // The record keeps hasTime as a float: near a day, each frame's 1/60 s is rounded
        // to a multiple of 1/128 s, so the play time counts a few hundredths short.
        const double gained = first["hasTime"].get<double>() - before - 3600.0 * ad;
        EXPECT_GT(gained, 0.9 * played);
        EXPECT_LT(gained, played + 0.05);
        EXPECT_EQ(first["hasAdCount"], ad) << "one of today's twenty";
        EXPECT_EQ(first["state"], yellow);
    }

    // The diamond order: 10000 diamonds paid, counted from the one ad already shown.
    const json counted = Read("counted");
    EXPECT_EQ(States(counted), (std::vector<int>{yellow, red, red}));
    EXPECT_EQ(counted["record"]["zuanShi"], 5);
    EXPECT_FALSE(Orders(counted)[2]["isLevel"]);
    EXPECT_EQ(Orders(counted)[1]["hasAdCount"], -45) << "the level order: 45 ads counted";
    EXPECT_EQ(Orders(counted)[2]["hasAdCount"], 1 - 45) << "the diamond order: made after one ad, 45 counted";

    // Four more ads: the level order reaches 50 and turns yellow, the diamond order stays red at 49.
    EXPECT_EQ(States(Read("ad4")), (std::vector<int>{yellow, red, red}));
    const json fifty = Read("ad5");
    EXPECT_EQ(States(fifty), (std::vector<int>{yellow, yellow, red}));
    EXPECT_EQ(Orders(fifty)[1]["hasAdCount"], 0);
    EXPECT_LT(Orders(fifty)[1]["hasTime"].get<double>(), 10.0) << "its wait starts from nothing";

    // The old yellow order reaches 86400 seconds with play time and turns green in the queue.
    EXPECT_LT(Orders(fifty)[0]["hasTime"].get<double>(), 86400);
    const json later = Read("later");
    EXPECT_EQ(States(later), (std::vector<int>{green, yellow, red}));
    const double rat = Orders(later)[0]["queueRat"];
    const std::vector<double> rats{1, 0.8, 0.6, 0.4, 0.3};
    EXPECT_NE(std::find(rats.begin(), rats.end(), rat), rats.end()) << rat;
    EXPECT_GT(Orders(later)[0]["startTime"].get<double>(), kStart) << "queued from the moment it turned green";

    // A day on the clock: the red order with 49 ads expires at 24 hours, not before; the
    // yellow order waits on play time only and the green one stays queued.
    EXPECT_EQ(States(Read("nearlyADay")), (std::vector<int>{green, yellow, red}));
    const json aDay = Read("aDay");
    EXPECT_EQ(States(aDay), (std::vector<int>{green, yellow, gray}));
    EXPECT_EQ(Orders(aDay)[2]["startTime"], 0);
    EXPECT_EQ(Orders(aDay)[2]["hasAdCount"], 0);
}

TEST_F(RedeemFlowTest, BelowTheirThresholdsTheRedeemButtonsRefuse) {
    Store({{"zuanShi", 9999}, {"jinBi", 1999999}, {"level", 98}});
    for (const char* button : {"tiXianNode_LV/btnChangeLV", "tiXianNode/btnChange", "coinOffers/coinNode2/btnChangeCoin2"})
        Click(120, kPage + std::string(button));
    Dump(200, "refused");
    const auto run = Play();
    ASSERT_EQ(run.status, 0) << run.output;
    const json refused = Read("refused");
    EXPECT_FALSE(Visible(refused, "Pop", "UIEnterID"));
    EXPECT_TRUE(Visible(refused, "Pop", "UIWithdraw"));
    EXPECT_EQ(refused["record"]["jinBi"], 1999999);
    EXPECT_EQ(refused["record"]["zuanShi"], 9999);
    EXPECT_EQ(refused["record"]["tiXianLevel"], 100);
    EXPECT_EQ(Redeems(refused), (std::vector<std::pair<std::string, std::string>>{{"3", "1"}, {"1", "1"}}));
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace
