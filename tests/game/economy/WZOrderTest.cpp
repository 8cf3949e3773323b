// The redeem orders on the injected clock: the redeem buttons' checks and payments, making an
// order, and the life of an order from red through yellow to green or gray, with the ad
// layer's counts scripted on the bridge and play time credited by the level controller.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameData.h"
#include "economy/MyUIJson.h"
#include "economy/WZManage.h"
#include "economy/WZOrder.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "game/sdk/SdkTestSupport.h"
#include "puzzle/GameManager.h"
#include "sdk/Sdk.h"
#include "sdk/SdkJournal.h"

namespace {

constexpr int kGame = 4;

struct Redeem {
    std::string kind, result;
    bool operator==(const Redeem&) const = default;
};
void PrintTo(const Redeem& r, std::ostream* out) { *out << "c_redeem(" << r.kind << "," << r.result << ")"; }

class WZOrderTest : public sdktest::SdkTest {
protected:
    WZOrderTest() {
        bridge = UseScriptedBridge();
        sdk::Sdk::OnGameInit();
        App::gameData = &record;
        record.hasSendEvent = {"gb02_aduser"};  // the once-only "gb" events are sent
        MyUIJson::config = nullptr;
        WZManage::Init();
        engine::Random::Seed(20261225);
        sdk::SdkJournal::Clear();
    }
    ~WZOrderTest() override {
        App::gameData = nullptr;
        MyUIJson::config = nullptr;
        WZManage::Init();
        engine::Random::SeedFromSystem();
    }

    // The ad layer's totals: rewarded plus full-screen ads.
    void SetAds(int rewarded, int full) {
        bridge->ints["RewardAdTimes"] = rewarded;
        bridge->ints["FullAdTimes"] = full;
    }
    std::vector<Redeem> RedeemEvents() const {
        std::vector<Redeem> events;
        for (const auto& e : sdk::SdkJournal::Events())
            if (e["name"] == "c_redeem") events.push_back({e["value1"], e["value2"]});
        return events;
    }
    bool Sent(const std::string& name) const {
        for (const std::string& n : record.hasSendEvent)
            if (n == name) return true;
        return false;
    }
    OrderData& MakeRedOrder(bool isLevel = false) {
        if (isLevel) record.level = 99;
        record.zuanShi = 10000;
        EXPECT_TRUE(WZOrder::MakeOrder(kGame, isLevel));
        return WZOrder::Orders(kGame).back();
    }

    GameData record;
    sdktest::ScriptedBridge* bridge = nullptr;
};

// ---- redeem buttons and making an order

TEST_F(WZOrderTest, TheLevelOrderOpensAtTheHundredthLevelAndOnlyOnce) {
    record.level = 98;
    EXPECT_FALSE(WZOrder::CheckLevelOrder());
    record.level = 99;
    EXPECT_TRUE(WZOrder::CheckLevelOrder());
    EXPECT_EQ(RedeemEvents(), (std::vector<Redeem>{{"3", "1"}, {"3", "2"}}));

    ASSERT_TRUE(WZOrder::LevelOrderOpen());
    record.zuanShi = 50;
    ASSERT_TRUE(WZOrder::MakeOrder(kGame, true));
    EXPECT_FLOAT_EQ(record.tiXianLevel, 200);
    EXPECT_DOUBLE_EQ(record.zuanShi, 50);  // the level order costs no diamonds
    EXPECT_TRUE(Sent("gb12_lvcash"));
    EXPECT_FALSE(WZOrder::LevelOrderOpen());
    EXPECT_FALSE(WZOrder::MakeOrder(kGame, true));  // a second confirmation makes nothing
    ASSERT_EQ(WZOrder::Orders(kGame).size(), 1u);
    EXPECT_TRUE(WZOrder::Orders(kGame)[0].isLevel);
}

TEST_F(WZOrderTest, TheDiamondOrderNeedsTenThousandAndResetsTheShownDecimals) {
    record.zuanShi = 9999.999;
    EXPECT_FALSE(WZOrder::CheckDiamondOrder());
    EXPECT_FALSE(WZOrder::MakeOrder(kGame, false));
    EXPECT_TRUE(WZOrder::Orders(kGame).empty());
    record.zuanShi = 10000.5;
    record.diamondBaoLiuCount = 3;
    EXPECT_TRUE(WZOrder::CheckDiamondOrder());
    EXPECT_EQ(RedeemEvents(), (std::vector<Redeem>{{"1", "1"}, {"1", "2"}}));

    SetAds(70, 10);
    ASSERT_TRUE(WZOrder::MakeOrder(kGame, false));
    EXPECT_DOUBLE_EQ(record.zuanShi, 0.5);
    EXPECT_EQ(record.diamondBaoLiuCount, 0);
    const OrderData& order = WZOrder::Orders(kGame).back();
    EXPECT_EQ(order.state, OrderEnum::red);
    EXPECT_EQ(order.hasAdCount, 80);  // the baseline
    EXPECT_DOUBLE_EQ(order.startTime, engine::Clock::NowOADate());
    EXPECT_FALSE(order.isLevel);
    // The first diamond order and every later one have their own event.
    EXPECT_TRUE(Sent("gb08_cash11"));
    EXPECT_FALSE(Sent("gb10_cash21"));
    record.zuanShi = 10000;
    ASSERT_TRUE(WZOrder::MakeOrder(kGame, false));
    EXPECT_TRUE(Sent("gb10_cash21"));
    EXPECT_EQ(WZOrder::Orders(kGame).size(), 2u);
}

TEST_F(WZOrderTest, CoinOffersAreRefusedBelowTheirPriceAndPaidAtIt) {
    struct Case {
        std::size_t offer;
        float coins;
        bool accepted;
        float coinsAfter;
    };
    const Case cases[] = {
        {0, 1199999, false, 1199999},
        {0, 1200000, true, 0},
        {1, 1999999, false, 1999999},
        {1, 2500000, true, 500000},
    };
    for (const Case& c : cases) {
        record.jinBi = c.coins;
        EXPECT_EQ(WZOrder::ChangeCoin(c.offer), c.accepted) << c.offer << " with " << c.coins;
        EXPECT_FLOAT_EQ(record.jinBi, c.coinsAfter) << c.offer << " with " << c.coins;
    }
    // Only the first offer reports.
    EXPECT_EQ(RedeemEvents(), (std::vector<Redeem>{{"2", "1"}, {"2", "2"}}));
    EXPECT_DOUBLE_EQ(record.zuanShi, 0);  // the diamonds come with the flight
}

// ---- the life of an order

TEST_F(WZOrderTest, ARedOrderMadeWithEightyAdsNeedsFiftyMore) {
    SetAds(60, 20);
    OrderData& order = MakeRedOrder();
    SetAds(100, 29);  // 49 since the order
    EXPECT_EQ(WZOrder::RedAdCount(order), 49);
    EXPECT_EQ(WZOrder::Advance(order), OrderEnum::red);
    EXPECT_EQ(order.state, OrderEnum::red);
    EXPECT_TRUE(Sent("gb08_cash12"));

    engine::Clock::Advance(3600);
    SetAds(100, 30);
    const double now = engine::Clock::NowOADate();
    EXPECT_EQ(WZOrder::Advance(order), OrderEnum::red);  // shown red one last time
    EXPECT_EQ(order.state, OrderEnum::yellow);
    EXPECT_EQ(order.hasAdCount, 0);
    EXPECT_DOUBLE_EQ(order.startTime, now);
    EXPECT_FLOAT_EQ(order.hasTime, 0);
    EXPECT_EQ(WZOrder::Advance(order), OrderEnum::yellow);
    EXPECT_TRUE(Sent("gb08_cash13"));
}

TEST_F(WZOrderTest, ARedOrderTurnsGrayAfterADayWithFortyNineAds) {
    SetAds(0, 0);
    OrderData& order = MakeRedOrder();
    order.hasTime = 500;  // play time credited meanwhile does not keep it
    SetAds(49, 0);
    engine::Clock::Advance(86399);
    EXPECT_EQ(WZOrder::Advance(order), OrderEnum::red);
    EXPECT_EQ(order.state, OrderEnum::red);
    engine::Clock::Advance(1);
    WZOrder::Advance(order);
    EXPECT_EQ(order.state, OrderEnum::gray);
    EXPECT_DOUBLE_EQ(order.startTime, 0);
    EXPECT_EQ(order.hasAdCount, 0);
    EXPECT_FLOAT_EQ(order.hasTime, 0);
    SetAds(500, 0);  // nothing brings it back
    engine::Clock::Advance(86400 * 3);
    EXPECT_EQ(WZOrder::Advance(order), OrderEnum::gray);
    EXPECT_EQ(order.state, OrderEnum::gray);
}

TEST_F(WZOrderTest, AYellowOrderTurnsGreenOnPlayTimeAndAdsReachingADay) {
    SetAds(0, 0);
    OrderData& made = MakeRedOrder();
    SetAds(50, 0);
    WZOrder::Advance(made);
    ASSERT_EQ(made.state, OrderEnum::yellow);

    GameManager gm;  // credits every order with each frame's duration
    OrderData& order = WZOrder::Orders(kGame).back();
    for (int ad = 0; ad < 20; ++ad) ASSERT_TRUE(WZOrder::SpeedUp(order));
    EXPECT_FLOAT_EQ(order.hasTime, 72000);
    EXPECT_FALSE(WZOrder::CanSpeedUp(order));
    EXPECT_FALSE(WZOrder::SpeedUp(order));  // the twenty-first ad of the day does nothing
    EXPECT_FLOAT_EQ(order.hasTime, 72000);

    for (int frame = 0; frame < 13; ++frame) gm.Update(1000);  // 13000 s of play
    EXPECT_DOUBLE_EQ(WZOrder::YellowLeft(order), 1400);
    EXPECT_EQ(WZOrder::Advance(order), OrderEnum::yellow);
    EXPECT_EQ(order.state, OrderEnum::yellow);

    // The next day the order takes ads again; one more reaches the day.
    engine::Clock::Advance(86400);
    GameManager nextDay;  // the new-day check clears the day's ads
    EXPECT_EQ(order.hasAdCount, 0);
    ASSERT_TRUE(WZOrder::CanSpeedUp(order));
    ASSERT_TRUE(WZOrder::SpeedUp(order));
    EXPECT_LE(WZOrder::YellowLeft(order), 0);
    const double now = engine::Clock::NowOADate();
    EXPECT_EQ(WZOrder::Advance(order), OrderEnum::yellow);
    EXPECT_EQ(order.state, OrderEnum::green);
    EXPECT_DOUBLE_EQ(order.startTime, now);
    EXPECT_EQ(order.hasAdCount, 0);
    EXPECT_FLOAT_EQ(order.hasTime, 0);
    EXPECT_NE(std::find(WZManage::arrQueueRat.begin(), WZManage::arrQueueRat.end(), order.queueRat),
              WZManage::arrQueueRat.end());

    // Green: the queue slides from day 0's value to day 1's, and is 1 past the rows.
    auto tables = std::make_shared<UIConfigData>();
    tables->queue[0] = {0, 1000};
    tables->queue[1] = {1, 800};
    MyUIJson::config = tables;
    order.queueRat = 1;
    EXPECT_EQ(WZOrder::Advance(order), OrderEnum::green);
    EXPECT_TRUE(Sent("gb08_cash14"));
    EXPECT_EQ(WZManage::GetQueue(order.startTime, order.queueRat), 1000);
    engine::Clock::Advance(43200);
    EXPECT_EQ(WZManage::GetQueue(order.startTime, order.queueRat), 900);
    engine::Clock::Advance(43200);
    EXPECT_EQ(WZManage::GetQueue(order.startTime, order.queueRat), 800);
    engine::Clock::Advance(86400);
    EXPECT_EQ(WZManage::GetQueue(order.startTime, order.queueRat), 1);
    EXPECT_EQ(order.state, OrderEnum::green);
}

}  // namespace
