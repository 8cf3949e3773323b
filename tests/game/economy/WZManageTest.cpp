// The economy's rules: diamond and coin amounts at the edges of their formulas, the rounding
// and text of fractional diamonds, weighted draws, time texts, queue positions, skin pieces,
// the once-only analytics events and the economy switch. Small tables built here show each
// case; the shipped document is used where its content matters.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameData.h"
#include "economy/MyUIJson.h"
#include "economy/WZManage.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "game/sdk/SdkTestSupport.h"
#include "sdk/Sdk.h"
#include "sdk/SdkAb.h"
#include "sdk/SdkJournal.h"

namespace {

::SkinExchangeChild Skin(const std::string& title, int game, const std::string& grade) {
    ::SkinExchangeChild row;
    // These rows set only the title, game and grade; every other field keeps its default, so tests
    // built on them must not depend on anything else in a row.
    row.title = title;
    row.type = game;
    row.grade = grade;
    return row;
}

::SkinExchange Game(int id, int priority) {
    ::SkinExchange row;
    // The id doubles as the key under which a test stores the row, and the priority decides its
    // place among the default games.
    row.id = id;
    row.priority = priority;
    return row;
}

// One analytics event as text. The defaulted comparison lets a whole list of events be checked
// with a single EXPECT_EQ, so order and missing entries count as well as content.
struct Event {
    std::string name, value1, value2;
    bool operator==(const Event&) const = default;
};
// gtest finds this by argument-dependent lookup and uses it in failure messages, so a mismatch
// prints as name(value1,value2) instead of raw bytes.
void PrintTo(const Event& e, std::ostream* out) { *out << e.name << "(" << e.value1 << "," << e.value2 << ")"; }

// The events committed since the journal was last cleared.
std::vector<Event> Sent() {
    std::vector<Event> events;
    for (const auto& e : sdk::SdkJournal::Events()) events.push_back({e["name"], e["value1"], e["value2"]});
    return events;
}
// For tests in which the order and number of events matter but their values do not.
std::vector<std::string> SentNames() {
    std::vector<std::string> names;
    for (const Event& e : Sent()) names.push_back(e.name);
    return names;
}

// Gives each test the same start: a scripted bridge, a started SDK, an empty journal, a new
// record, no tables and a fixed random sequence. The economy keeps its state in statics, so
// whatever the constructor sets must be undone in the destructor.
class WZManageTest : public sdktest::SdkTest {
protected:
    WZManageTest() {
        bridge = UseScriptedBridge();
        sdk::Sdk::OnGameInit();
        // Cleared after the SDK has started, so that events committed during the start cannot show
        // up in Sent().
        sdk::SdkJournal::Clear();
        // App only points at this member. Tests change the record directly and the economy code
        // sees it at once, but the pointer must not outlive the fixture.
        App::gameData = &record;
        WZManage::isForecOpen.reset();
        MyUIJson::config = nullptr;
        // With no tables loaded this has to be harmless; it replaces the index that an earlier
        // test may have left in the statics.
        WZManage::Init();
        // A fixed seed makes every run draw the same numbers. Tests that demand that each possible
        // value turns up within 300 draws would otherwise fail now and then.
        engine::Random::Seed(20261223);
    }
    ~WZManageTest() override {
        // The destructor body runs before the members are destroyed, so the pointer is cleared
        // while the record still exists.
        App::gameData = nullptr;
        MyUIJson::config = nullptr;
        WZManage::isForecOpen.reset();
        WZManage::Init();
        // Returns the generator to system seeding so that tests outside this fixture do not
        // inherit its sequence.
        engine::Random::SeedFromSystem();
    }

    // Makes `tables` the loaded configuration and builds the skin index from it.
    UIConfigData& Use(std::shared_ptr<UIConfigData> tables) {
        // Ownership is shared: a test that passes a copy of its pointer can go on editing the same
        // tables afterwards. Edits to weights take effect on the next draw, but added skins need
        // another WZManage::Init() to enter the index.
        MyUIJson::config = std::move(tables);
        WZManage::Init();
        return *MyUIJson::config;
    }
    // Three games, all skins of grade B: 1 with A1..A3, 2 with B1, B2, 3 with C1, C2; equal
    // weights in every band, and every drop yields 1 piece.
    UIConfigData& UseThreeGames() {
        auto t = std::make_shared<UIConfigData>();
        for (const auto& s : {Skin("A1", 1, "B"), Skin("A2", 1, "B"), Skin("A3", 1, "B"), Skin("B1", 2, "B"),
                              Skin("B2", 2, "B"), Skin("C1", 3, "B"), Skin("C2", 3, "B")})
            t->SkinExchangeChild[s.title] = s;
        // The band keys come from the default list of a new UIConfigData. Each row has three
        // weight lists, whose lengths match the 3, 2 and 2 skins of the games.
        for (const std::string& band : t->SkinWeightKeyList) t->SkinWeight[band] = {band, {1, 1, 1}, {1, 1}, {1, 1}};
        // One boundary, one amount and one weight list: whatever the skin's count, the only
        // possible drop is 1 piece.
        for (const char* grade : {"S", "A", "B"}) t->SkinProductionWeight[grade] = {grade, "0", "1", {"1"}};
        // Set before Use(), because Init() checks the chosen games against the tables and clears a
        // choice that names an unknown one.
        record.arrSelectSkinId = {1, 2, 3};
        return Use(std::move(t));
    }
    // Stored dates are OLE automation dates, which count in days. Going through the clock's own
    // AddSeconds avoids converting seconds to days by hand.
    double SecondsAgo(double seconds) const { return engine::Clock::Now().AddSeconds(-seconds).ToOADate(); }

    GameData record;
    sdktest::ScriptedBridge* bridge = nullptr;
};

// ---- diamonds of a level and of a gift

TEST_F(WZManageTest, TheFirstLevelGives150OnceThenTheFormula) {
    // The first call pays the flat 150 and clears the flag; the loop below then sees only the
    // formula. GetLevelDiamond does not credit the balance, so all 200 draws are made at balance
    // 0.
    EXPECT_FLOAT_EQ(WZManage::GetLevelDiamond(), 150);
    EXPECT_FALSE(record.isFistLevelDiamond);
    for (int i = 0; i < 200; ++i) {
        const float d = WZManage::GetLevelDiamond();
        ASSERT_GE(d, 400);
        ASSERT_LE(d, 660);
        ASSERT_EQ(std::fmod(d, 10.0f), 0) << d;
    }
    // Amounts floored to tens need no decimals, so the number of shown decimals stays where it
    // was.
    EXPECT_EQ(record.diamondBaoLiuCount, 0);
}

TEST_F(WZManageTest, TheLevelFormulaAtTheEdgesOfTheDivisorDraw) {
    struct Case {
        double balance;
        float r;
        float diamonds;
        int decimals;  // shown decimals afterwards, from 0
    };
    // The amount starts as (10000 - balance) / (15 + r), with r from 0 to 10. At 9999.5 and r =
    // 7.2 that is 0.5 / 22.2 = 0.0225; from 9999 on it is cut to 40 %, giving 0.00901, and one
    // significant digit leaves 0.009.
    const Case cases[] = {
        {0, 0, 660, 0},         // 666.67 floored to tens
        {0, 10, 400, 0},        //
        {9900, 0, 6, 0},        // 6.67 loses its fraction
        {9900, 10, 4, 0},       //
        {9990, 0, 0.6f, 1},     // 0.667: one significant digit
        {9990, 10, 0.4f, 1},    //
        {9998.9, 0, 0.07f, 2},  // below 9999: no cut
        {9999, 0, 0.02f, 2},    // 0.0667 cut to 40 %
        {9999.5, 0, 0.01f, 2},  // 0.0133
        {9999.5, 5, 0.01f, 2},  // exactly 0.01
        {9999.5, 7.2f, 0.009f, 3},
        {9999.5, 10, 0.008f, 3},
    };
    for (const Case& c : cases) {
        // The count of shown decimals only ever rises, so without this reset a case would report
        // the decimals of an earlier one.
        record.diamondBaoLiuCount = 0;
        EXPECT_FLOAT_EQ(WZManage::LevelDiamondFor(c.balance, c.r), c.diamonds) << c.balance << " r=" << c.r;
        EXPECT_EQ(record.diamondBaoLiuCount, c.decimals) << c.balance << " r=" << c.r;
    }
    record.diamondBaoLiuCount = 2;
    WZManage::LevelDiamondFor(9990, 0);
    EXPECT_EQ(record.diamondBaoLiuCount, 2) << "the shown decimals never fall";
}

TEST_F(WZManageTest, DrawnLevelDiamondsNearTheLimitTakeOnlyTheirRoundedValues) {
    struct Case {
        double balance;
        std::set<float> allowed;
        int minDecimals;
    };
    // The sets follow from the ends of the divisor. At 9900 the amount runs from 100 / 25 = 4 to
    // 100 / 15 = 6.67, and dropping the fraction leaves 4, 5 and 6.
    const Case cases[] = {
        {9900, {4, 5, 6}, 0},
        {9990, {0.4f, 0.5f, 0.6f}, 1},
        {9999.5, {0.008f, 0.009f, 0.01f}, 2},
    };
    // With the flag still set, the first draw would put 150 into the set.
    record.isFistLevelDiamond = false;
    for (const Case& c : cases) {
        record.zuanShi = c.balance;
        record.diamondBaoLiuCount = 0;
        std::set<float> seen;
        for (int i = 0; i < 300; ++i) seen.insert(WZManage::GetLevelDiamond());
        // Equality asks for two things: no value outside the set, and each value in it drawn at
        // least once. The floats are compared exactly, so the rounding must yield the very float
        // nearest to 0.4 or 0.009.
        EXPECT_EQ(seen, c.allowed) << c.balance;
        EXPECT_GE(record.diamondBaoLiuCount, c.minDecimals) << c.balance;
    }
}

TEST_F(WZManageTest, FromTheLastWaveEveryLevelGivesTheSmallestAmount) {
    // This is the float nearest to 9999.95; floats of this size are about 0.001 apart. The double
    // 9999.95 lies slightly below it, and the first balance in the loop checks that it still
    // counts as the last wave.
    EXPECT_EQ(WZManage::GetLastWaveDiamond(), 9999.9501953125f);
    record.isFistLevelDiamond = false;
    for (double balance : {9999.95, 9999.9501953125, 10000.0, 25000.0}) {
        record.zuanShi = balance;
        record.diamondBaoLiuCount = 0;
        EXPECT_FLOAT_EQ(WZManage::GetLevelDiamond(), 0.001f) << balance;
        EXPECT_EQ(record.diamondBaoLiuCount, 3) << balance;
    }
    // Crediting level rewards from 9999.95 reaches 10000 within 50 of them.
    record.zuanShi = 9999.95;
    int levels = 0;
    // The float 0.001 is a hair above 0.001, so 50 credits cover the missing 0.05. The limit of 60
    // ends the loop if the reward should ever be 0.
    while (record.zuanShi < 10000 && levels < 60) {
        record.zuanShi += WZManage::GetLevelDiamond();
        ++levels;
    }
    EXPECT_LE(levels, 50);
    EXPECT_GE(record.zuanShi, 10000);
}

TEST_F(WZManageTest, GiftDiamonds) {
    record.isFistLevelDiamond = false;
    struct Case {
        double balance;
        float gift;
    };
    // Below 9800 a gift is a third of what is missing to 10000, floored to tens: at 9750, 250 / 3
    // = 83.3 gives 80, and at 9790, 210 / 3 gives 70.
    const Case cases[] = {{0, 3330}, {9000, 330}, {9750, 80}, {9790, 70}};
    for (const Case& c : cases) {
        record.zuanShi = c.balance;
        EXPECT_FLOAT_EQ(WZManage::GetGiftDiamond(), c.gift) << c.balance;
    }
    EXPECT_EQ(record.diamondBaoLiuCount, 0) << "a gift below 9800 is not rounded to decimals";

    // From 9800 on: three level rewards, 200 / (15..25) = 8..13 each.
    record.zuanShi = 9800;
    std::set<float> seen;
    for (int i = 0; i < 300; ++i) seen.insert(WZManage::GetGiftDiamond());
    // Only multiples of 3 appear, because one level reward is drawn and tripled. Three separate
    // draws could add up to sums such as 25.
    EXPECT_EQ(seen, (std::set<float>{24, 27, 30, 33, 36, 39}));

    // ...with the level reward's own effects: on a new record, three times the first 150.
    record.isFistLevelDiamond = true;
    EXPECT_FLOAT_EQ(WZManage::GetGiftDiamond(), 450);
    EXPECT_FALSE(record.isFistLevelDiamond);
}

TEST_F(WZManageTest, CoinsOfALevelFallAtTheirThresholds) {
    // Each threshold is tested with the last whole coin below it and the value itself, which
    // already belongs to the lower reward. All these numbers are exact as floats.
    const std::pair<float, float> cases[] = {{0, 10000},      {999999, 10000}, {1000000, 1000},
                                             {1198999, 1000}, {1199000, 0},    {5000000, 0}};
    for (const auto& [coins, reward] : cases) {
        record.jinBi = coins;
        EXPECT_EQ(WZManage::GetLevelCoin(), reward) << coins;
    }
}

TEST_F(WZManageTest, FreeDrawsAndGiftsEndAtTheirCounts) {
    // Both counts stand at the last value that is still free: a third diamond draw and a second
    // gift are free, the next ones are not.
    record.diamondMoreFreeCount = 2;
    record.giftCount = 1;
    EXPECT_TRUE(WZManage::GetDiamondMoreIsFree());
    EXPECT_TRUE(WZManage::GetGiftIsFree());
    record.diamondMoreFreeCount = 3;
    record.giftCount = 2;
    EXPECT_FALSE(WZManage::GetDiamondMoreIsFree());
    EXPECT_FALSE(WZManage::GetGiftIsFree());
}

// ---- texts

TEST_F(WZManageTest, CoinAndDiamondTexts) {
    // The fraction is cut towards zero, not rounded, so 1500.9 shows 1500. A value between -1 and
    // 0 must show as 0 without a minus sign.
    const std::pair<float, const char*> coins[] = {
        {1500.9f, "1500"}, {0.7f, "0"}, {-2.5f, "-2"}, {-0.5f, "0"}, {1199000, "1199000"}};
    for (const auto& [count, text] : coins) EXPECT_EQ(WZManage::GetJinBiStr(count), text) << count;

    struct Case {
        double count;
        int decimals;
        const char* text;
    };
    // Unlike coins, diamonds are rounded, which can carry through all digits: 9.9996 becomes
    // 10.000. Trailing zeros are kept, and a negative value that rounds to zero loses its sign.
    const Case diamonds[] = {
        {12.345, 0, "12"},
        {12.345, 3, "12.345"},
        {12.345, 1, "12.3"},
        {12.345, 2, "12.35"},  // half away from zero on the decimal value
        {0.5, 0, "1"},
        {2.5, 0, "3"},
        {0.0005, 3, "0.001"},
        {9.9996, 3, "10.000"},
        {0, 3, "0.000"},
        {0.0001, 2, "0.00"},
        {9999.951, 3, "9999.951"},
        {1234567, 0, "1234567"},
        {0.25, 7, "0.250"},  // at most 3 decimals
        {-0.0004, 3, "0.000"},
    };
    for (const Case& c : diamonds) {
        record.diamondBaoLiuCount = c.decimals;
        EXPECT_EQ(WZManage::GetDiamondStr(c.count), c.text) << c.count << " with " << c.decimals;
    }
    record.zuanShi = 9999.5;
    record.diamondBaoLiuCount = 2;
    // Without an argument the text is made from the record's own balance, here padded to its two
    // shown decimals.
    EXPECT_EQ(WZManage::GetDiamondStr(), "9999.50");
}

TEST_F(WZManageTest, TimeTexts) {
    // Hours run on past a day instead of wrapping: 90061 = 25 * 3600 + 61 gives 25:01:01. Part
    // seconds are dropped, and negative times show as zero.
    const std::pair<double, const char*> hms[] = {{90061, "25:01:01"},  {86400, "24:00:00"}, {360000, "100:00:00"},
                                                  {3599.5, "00:59:59"}, {59.9, "00:00:59"},  {0.5, "00:00:00"},
                                                  {0, "00:00:00"},      {-5, "00:00:00"}};
    for (const auto& [t, text] : hms) EXPECT_EQ(WZManage::ChangToTimeStr(t), text) << t;
    // This form has no hours, so they go into the minutes: 3725 = 62 * 60 + 5 gives 62:05.
    const std::pair<double, const char*> ms[] = {{3725, "62:05"}, {300, "05:00"}, {59.9, "00:59"},
                                                 {0.5, "00:00"},  {0, "00:00"},   {-1, "00:00"}};
    for (const auto& [t, text] : ms) EXPECT_EQ(WZManage::ChangToTimeStr2(t), text) << t;
}

TEST_F(WZManageTest, TimeLeftRunsOnTheClockFromAStoredDate) {
    // Half seconds keep the cases clear of the whole-second boundaries.
    EXPECT_EQ(WZManage::GetLeftTimeStr(SecondsAgo(3600.5), 86400), "22:59:59");
    // 300 - 60.5 leaves 239.5 seconds, shown as 3 minutes and 59 whole seconds.
    EXPECT_EQ(WZManage::GetLeftTimeStr2(SecondsAgo(60.5), 300), "03:59");
    EXPECT_EQ(WZManage::GetLeftTimeStr2(SecondsAgo(300.5), 300), "00:00");
    EXPECT_FALSE(WZManage::CheckOrderTimeOver(SecondsAgo(86399.5), 86400));
    EXPECT_TRUE(WZManage::CheckOrderTimeOver(SecondsAgo(86400.5), 86400));

    // The second half keeps one stored date and moves the clock instead, as happens while the game
    // runs.
    const double start = SecondsAgo(0);
    engine::Clock::Advance(299.5);
    // Half a second is left here. The text already reads 00:00 because part seconds are dropped,
    // while the order is not over yet; callers must not take a zero text for the end.
    EXPECT_EQ(WZManage::GetLeftTimeStr2(start, 300), "00:00");
    EXPECT_FALSE(WZManage::CheckOrderTimeOver(start, 300));
    engine::Clock::Advance(1);
    EXPECT_TRUE(WZManage::CheckOrderTimeOver(start, 300));
}

// ---- weighted draws

TEST_F(WZManageTest, TheWeightWalkReturnsTheFirstIndexReachingTheDraw) {
    struct IntCase {
        std::vector<int> weights;
        int r;
        int index;
    };
    // The walk adds up weights and stops at the first index whose sum reaches r. For {3, 2} a draw
    // of 3 stops at index 0, since 3 >= 3, and a draw of 4 goes on to the sum 5 at index 1. An
    // empty list gives 0.
    const IntCase ints[] = {
        {{}, 0, 0},     {{0, 0, 0}, 0, 0}, {{0, 5}, 0, 0},  // a draw of 0 stops at index 0
        {{3, 2}, 3, 0}, {{3, 2}, 4, 1},    {{0, 0, 7}, 1, 2},
    };
    for (const IntCase& c : ints) EXPECT_EQ(WZManage::WeightIndexFor(c.weights, c.r), c.index) << "r=" << c.r;

    struct FloatCase {
        std::vector<float> weights;
        float r;
        int index;
    };
    // The same walk over floats. Index 1 adds nothing to the sum, so a draw just above 0.5 passes
    // over it and lands on index 2.
    const FloatCase floats[] = {
        {{}, 0.3f, 0}, {{0, 0}, 0, 0}, {{0.5f, 0, 0.5f}, 0.5f, 0}, {{0.5f, 0, 0.5f}, 0.6f, 2}, {{0.5f, 0, 0.5f}, 1, 2},
    };
    for (const FloatCase& c : floats) EXPECT_EQ(WZManage::WeightIndexFor(c.weights, c.r), c.index) << "r=" << c.r;
}

TEST_F(WZManageTest, WeightedDrawsOverIntsAndFloats) {
    std::set<int> fromInts, fromFloats;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(WZManage::GetWeightIndex(std::vector<int>{0, 0, 0}), 0);
        EXPECT_EQ(WZManage::GetWeightIndex(std::vector<int>{}), 0);
        EXPECT_EQ(WZManage::GetWeightIndex(std::vector<float>{0, 0}), 0);
        // Index 1 can never come up: the sum is still 0 there, and a draw of 0 has already stopped
        // at index 0.
        fromInts.insert(WZManage::GetWeightIndex(std::vector<int>{0, 0, 4}));
        fromFloats.insert(WZManage::GetWeightIndex(std::vector<float>{0, 1.5f, 0, 0.5f}));
    }
    EXPECT_EQ(fromInts, (std::set<int>{0, 2})) << "r = 0 draws index 0 despite its zero weight";
    EXPECT_EQ(fromFloats, (std::set<int>{1, 3}));
}

// ---- queue

TEST_F(WZManageTest, TheQueuePositionSlidesThroughEachDay) {
    auto tables = std::make_shared<UIConfigData>();
    // Keyed by day number: the queue starts day 0 at 1000 and day 1 at 800. Day 2 has no row,
    // which the cases below use.
    tables->queue[0] = {0, 1000};
    tables->queue[1] = {1, 800};
    Use(tables);
    struct Case {
        double daysAgo;
        float rat;
        int position;
    };
    // Between two days the position moves in a straight line, then the factor applies: a quarter
    // into day 0 it is 950, times 0.3 gives 285. At 1.5 days it is halfway from 800 to 1, which is
    // 400.5 and shows as 401.
    const Case cases[] = {
        {0, 1, 1000}, {0.5, 1, 900},  {1, 1, 800},      {1.5, 1, 401},  // towards a day without a row: 1
        {5, 1, 1},    {0, 0.8f, 800}, {0.5, 0.8f, 720}, {0.25, 0.3f, 285},
    };
    for (const Case& c : cases) {
        // Dates count in days, so a fraction of a day can be subtracted directly.
        const double start = engine::Clock::NowOADate() - c.daysAgo;
        EXPECT_EQ(WZManage::GetQueue(start, c.rat), c.position) << c.daysAgo << " days, factor " << c.rat;
    }
}

TEST_F(WZManageTest, QueueFactorsAreDrawnFromTheirList) {
    std::set<float> seen;
    for (int i = 0; i < 300; ++i) seen.insert(WZManage::GetQueueRat());
    // All five factors must turn up, and nothing else.
    EXPECT_EQ(seen, (std::set<float>{1, 0.8f, 0.6f, 0.4f, 0.3f}));
}

// ---- skin pieces

TEST_F(WZManageTest, TheWeightBandFollowsTheDiamondProgress) {
    UseThreeGames();
    // Progress is the balance divided by 10000, and a band includes its lower end: 5999.99 is
    // still in the first band, while 6000 is exactly 0.6 and opens the next.
    const std::pair<double, const char*> cases[] = {
        {0, "0,0.6"},      {5999.99, "0,0.6"}, {6000, "0.6,0.7"},  {9499.99, "0.9,0.95"},
        {9990, "0.999,1"}, {10000, "0.999,1"}, {30000, "0.999,1"},  // past the bands: the last
    };
    for (const auto& [balance, band] : cases) {
        record.zuanShi = balance;
        EXPECT_EQ(WZManage::GetSkinWeightKey(), band) << balance;
    }
    // With no bands to choose from the key is empty rather than an error.
    MyUIJson::config->SkinWeightKeyList.clear();
    EXPECT_EQ(WZManage::GetSkinWeightKey(), "");
}

TEST_F(WZManageTest, CompletionAndPiecesPerGrade) {
    auto tables = std::make_shared<UIConfigData>();
    for (const auto& s : {Skin("Sun", 1, "S"), Skin("Ace", 1, "A"), Skin("Bee", 1, "B")})
        tables->SkinExchangeChild[s.title] = s;
    Use(tables);
    struct Case {
        const char* skin;
        float count;
        bool complete;
    };
    // A skin counts as complete once no more than 0.1 is missing from its need of 100, 75 or 50
    // pieces: 74.9 completes grade A, while 49.85 still lacks 0.15 for grade B.
    const Case cases[] = {{"Sun", 99.8f, false},  {"Sun", 99.9f, true}, {"Ace", 74.8f, false}, {"Ace", 74.9f, true},
                          {"Bee", 49.85f, false}, {"Bee", 50, true},    {"Bee", 60, true}};
    for (const Case& c : cases) {
        record.dicSkinCount[c.skin].count = c.count;
        EXPECT_EQ(WZManage::GetSkinIsMax(c.skin), c.complete) << c.skin << " at " << c.count;
    }
    EXPECT_EQ(WZManage::GetSkinNeedCount(tables->SkinExchangeChild.at("Sun")), 100);
    EXPECT_EQ(WZManage::GetSkinNeedCount(tables->SkinExchangeChild.at("Ace")), 75);
    EXPECT_EQ(WZManage::GetSkinNeedCount(tables->SkinExchangeChild.at("Bee")), 50);

    // With the entries gone, a skin the record does not know counts as 0 pieces. The ASSERT that
    // follows protects the later at(), which throws on a missing key.
    record.dicSkinCount.clear();
    EXPECT_FALSE(WZManage::GetSkinIsMax("Bee"));
    ASSERT_EQ(record.dicSkinCount.count("Bee"), 1u) << "reading a skin creates its entry";
    WZManage::AddSkinCount("Bee", 30);
    WZManage::AddSkinCount("Bee", 30);
    EXPECT_FLOAT_EQ(record.dicSkinCount.at("Bee").count, 60) << "crediting is not capped";
}

TEST_F(WZManageTest, PiecesOfADropByBandAndNeverCompletingTheSkin) {
    auto tables = std::make_shared<UIConfigData>();
    tables->SkinExchangeChild["Bee"] = Skin("Bee", 1, "B");
    Use(tables);
    // arrRang holds the boundaries of the count, arrProduce the possible amounts, and arr_string
    // one weight list per band with a weight for each amount.
    struct Case {
        const char* arrRang;
        const char* arrProduce;
        std::vector<std::string> arr_string;
        float count;
        float pieces;
    };
    // At a count of 20 the skin lies between 10 and 40, which is band 1; its list "0,1,0" picks
    // the second amount, 0.4. A drop that would bring the count to the full need is replaced by 0,
    // as with 49.5 + 1.
    const Case cases[] = {
        {"0,50", "1", {"1"}, 49.5f, 0},  // 49.5 + 1 reaches 50
        {"0,50", "0.4", {"1"}, 49.5f, 0.4f},
        {"0,50", "1", {"1"}, 49, 0},  // exactly completing counts as reaching
        {"0,10,40", "1,0.4,5", {"1,0,0", "0,1,0"}, 5, 1},
        {"0,10,40", "1,0.4,5", {"1,0,0", "0,1,0"}, 20, 0.4f},
        {"0,10,40", "1,0.4,5", {"1,0,0", "0,1,0"}, 40, 1},  // past the last boundary: band 0
        {"0", "2,3", {"0,1"}, 0, 3},                        // one boundary: band 0
    };
    for (const Case& c : cases) {
        // The tables are shared with the loaded configuration, so replacing the row here is
        // enough; no new Init() is needed.
        tables->SkinProductionWeight["B"] = {"B", c.arrRang, c.arrProduce, c.arr_string};
        record.dicSkinCount["Bee"].count = c.count;
        EXPECT_FLOAT_EQ(WZManage::GetProduceSkinCount(tables->SkinExchangeChild.at("Bee")), c.pieces)
            << c.arrRang << " at " << c.count;
    }
    // The 0.4 drop leaves 0.1 missing: the skin is complete.
    tables->SkinProductionWeight["B"] = {"B", "0,50", "0.4", {"1"}};
    // 49.5 + 0.4 = 49.9 stays under the need of 50, so the drop is given, and it is within the 0.1
    // that completion allows. This is how a skin can be finished although no drop reaches the
    // need.
    record.dicSkinCount["Bee"].count = 49.5f;
    WZManage::AddSkinCount("Bee", WZManage::GetProduceSkinCount(tables->SkinExchangeChild.at("Bee")));
    EXPECT_TRUE(WZManage::GetSkinIsMax("Bee"));
}

TEST_F(WZManageTest, AChoiceNamingAGameTheTablesLackIsClearedAndMadeAgain) {
    record.arrSelectSkinId = {1, 2, 3};
    UseThreeGames();
    EXPECT_EQ(record.arrSelectSkinId, (std::vector<int>{1, 2, 3}));

    record.arrSelectSkinId = {1, 77, 3};
    // Compared as a difference, because the log may already hold errors from the setup.
    const int errorsBefore = engine::Log::ErrorCount();
    WZManage::Init();
    // One unknown game clears the whole choice; the known games 1 and 3 are not kept.
    EXPECT_TRUE(record.arrSelectSkinId.empty());
    EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore + 1);
    EXPECT_NE(engine::Log::LastLines().back().find("game 77"), std::string::npos) << engine::Log::LastLines().back();
    // Drawing with the cleared choice draws nothing rather than failing.
    EXPECT_TRUE(WZManage::GetArrSkinId().empty());
}

TEST_F(WZManageTest, EachSlotDrawsFromItsOwnWeightList) {
    UIConfigData& tables = UseThreeGames();
    // The index of skins per game was built inside UseThreeGames(), so game 4 can be drawn only
    // after the Init() below.
    tables.SkinExchangeChild["D1"] = Skin("D1", 4, "B");
    tables.SkinExchangeChild["D2"] = Skin("D2", 4, "B");
    WZManage::Init();
    // The result of a draw follows this order: slot n holds a skin of the n-th chosen game.
    record.arrSelectSkinId = {1, 2, 3, 4};
    // Slot 0 can never draw A2, slot 1 mostly draws B2, slots 2 and 3 (the third list) always
    // their first skin.
    tables.SkinWeight.at("0,0.6") = {"0,0.6", {1, 0, 1000}, {0, 1000}, {1000, 0}};
    std::set<std::string> slot0, slot1, slot2, slot3;
    for (int i = 0; i < 100; ++i) {
        const std::vector<std::string> drawn = WZManage::GetArrSkinId();
        ASSERT_EQ(drawn.size(), 4u);
        slot0.insert(drawn[0]);
        slot1.insert(drawn[1]);
        slot2.insert(drawn[2]);
        slot3.insert(drawn[3]);
    }
    EXPECT_TRUE(slot0.count("A3") && !slot0.count("A2"));
    // B1 may appear too, because a draw of 0 stops at index 0 even though its weight is 0. So the
    // check asks only that B2 comes up and that no skin of another game does.
    EXPECT_TRUE(slot1.count("B2") && !slot1.count("C1"));
    EXPECT_EQ(slot2, std::set<std::string>{"C1"});
    EXPECT_EQ(slot3, std::set<std::string>{"D1"});
}

TEST_F(WZManageTest, CompleteSkinsAreZeroedInTheTableAndNoLongerDrawn) {
    UIConfigData& tables = UseThreeGames();
    // The weights belong to A1, A2 and A3 by position, so the order of the titles in the index
    // must match the order of the weights.
    tables.SkinWeight.at("0,0.6").arr_int = {5, 5, 10};
    record.dicSkinCount["A2"].count = 50;
    std::set<std::string> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(WZManage::GetArrSkinId().at(0));
    // The draw writes the 0 for A2 into the loaded tables themselves, not into a copy, so it is
    // still there for later draws.
    EXPECT_EQ(tables.SkinWeight.at("0,0.6").arr_int, (std::vector<int>{5, 0, 10}));
    EXPECT_EQ(drawn, (std::set<std::string>{"A1", "A3"}));

    // Every skin of game 2 complete: its weights are all 0 and the draw gives its first skin.
    record.dicSkinCount["B1"].count = 50;
    // Lacks only 0.05, which counts as complete, so both weights of game 2 become 0.
    record.dicSkinCount["B2"].count = 49.95f;
    EXPECT_EQ(WZManage::GetArrSkinId().at(1), "B1");
    EXPECT_EQ(tables.SkinWeight.at("0,0.6").arr2_int, (std::vector<int>{0, 0}));
}

TEST_F(WZManageTest, TheTestDrawsCreditTenRoundsOfPieces) {
    UseThreeGames();
    WZManage::GetTest();
    float total = 0;
    for (const auto& [title, skin] : record.dicSkinCount) total += skin.count;
    // The sum is exact because each game gets only 10 pieces. That is far from the 50 a skin
    // needs, so no drop is turned into 0 for completing one.
    EXPECT_FLOAT_EQ(total, 30);  // 10 rounds, 3 games, 1 piece each
    for (const char* game : {"A", "B", "C"}) {
        float perGame = 0;
        // The first letter of a title tells its game in these tables, so the pieces can be summed
        // per game whichever skins were drawn.
        for (const auto& [title, skin] : record.dicSkinCount)
            if (title[0] == game[0]) perGame += skin.count;
        EXPECT_FLOAT_EQ(perGame, 10) << game;
    }
}

// ---- the shipped document

TEST_F(WZManageTest, TheShippedTablesGiveFiveSkinsPerGameAndDefaultGames) {
    MyUIJson::Init();
    ASSERT_TRUE(MyUIJson::config);
    // The index must be rebuilt after loading; the one from the fixture was made without tables.
    WZManage::Init();
    EXPECT_EQ(WZManage::dicGradSkinMax, (std::map<std::string, float>{{"S", 100}, {"A", 75}, {"B", 50}}));
    ASSERT_EQ(WZManage::dicGTypeSkin.size(), 6u);
    for (const auto& [game, titles] : WZManage::dicGTypeSkin) {
        std::vector<std::string> inDocument;
        // Collected in the document's own order and compared as a list, because weights are
        // matched to titles by position: a different order would give a skin another skin's
        // weight.
        for (const auto& [title, row] : MyUIJson::config->SkinExchangeChild)
            if (row.type == game) inDocument.push_back(title);
        EXPECT_EQ(titles, inDocument) << "game " << game;
        EXPECT_EQ(titles.size(), 5u) << "game " << game;
    }

    // Empties the log so that the count below covers just the line written by the choice.
    engine::Log::Reset();
    WZManage::CreatorInitSelect();  // priorities: game 3 first, then 1, then 5
    EXPECT_EQ(record.arrSelectSkinId, (std::vector<int>{3, 1, 5}));
    EXPECT_EQ(sdktest::CountLog("[3,1,5]"), 1);
    // A choice that already exists is left alone, even with a single game in it.
    record.arrSelectSkinId = {6};
    WZManage::CreatorInitSelect();
    EXPECT_EQ(record.arrSelectSkinId, std::vector<int>{6});

    record.arrSelectSkinId = {3, 1, 5};
    const std::vector<std::string> drawn = WZManage::GetArrSkinId();
    ASSERT_EQ(drawn.size(), 3u);
    for (std::size_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(MyUIJson::config->SkinExchangeChild.at(drawn[slot]).type, record.arrSelectSkinId[slot]);
}

TEST_F(WZManageTest, DefaultGamesFollowPriorityWithTiesInIdOrder) {
    auto tables = std::make_shared<UIConfigData>();
    // The lowest priority number comes first: game 4, then games 2, 3 and 5, tied at 3. Three
    // games are chosen, so 5 loses the tie by its id and game 1 comes too late.
    for (const auto& g : {Game(1, 9), Game(2, 3), Game(3, 3), Game(4, 1), Game(5, 3)}) tables->SkinExchange[g.id] = g;
    Use(tables);
    WZManage::CreatorInitSelect();
    EXPECT_EQ(record.arrSelectSkinId, (std::vector<int>{4, 2, 3}));
}

// ---- events

TEST_F(WZManageTest, EventValuesAreSentAsTheirDefaultNumberText) {
    // Text goes out as given, while floats are turned into the shortest usual number text, with an
    // exponent for very small or large values: 0.00001 becomes 1E-05. Values not passed are sent
    // as empty text.
    WZManage::SendEvent("diamond_up", "1", "9999.5");
    WZManage::SendEvent("get_coin", 1500.0f);
    WZManage::SendEvent("extra_bonus", 3.0f, 12.5f);
    WZManage::SendEvent("small", 0.1f, 0.00001f);
    WZManage::SendEvent("big", 2000000.0f, 1e8f);
    WZManage::SendEvent("connection_cube");
    EXPECT_EQ(Sent(), (std::vector<Event>{{"diamond_up", "1", "9999.5"},
                                          {"get_coin", "1500", ""},
                                          {"extra_bonus", "3", "12.5"},
                                          {"small", "0.1", "1E-05"},
                                          {"big", "2000000", "1E+08"},
                                          {"connection_cube", "", ""}}));
    // The events reach the bridge as well as the journal.
    ASSERT_FALSE(bridge->tracked.empty());
    EXPECT_EQ(bridge->tracked.front().src, 512);
}

TEST_F(WZManageTest, OnceOnlyEventsWaitForTheAdUserMark) {
    WZManage::SendEventOnece("gb04_get1");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(record.hasSendEvent.empty()) << "an event held back is not recorded";

    // Only the two events gb01_alluser and gb02_aduser are seen to pass without the mark.
    // gb04_get1 is dropped until gb02_aduser is in the record; it is not queued, so it goes out
    // only when it is sent again afterwards.
    WZManage::SendEventOnece("gb01_alluser");
    WZManage::SendEventOnece("gb04_get1");
    WZManage::SendEventOnece("gb02_aduser");
    WZManage::SendEventOnece("gb04_get1");
    WZManage::SendEventOnece("gb04_get1");
    WZManage::SendEventOnece("gb02_aduser");
    const std::vector<std::string> expected = {"gb01_alluser", "gb02_aduser", "gb04_get1"};
    EXPECT_EQ(SentNames(), expected);
    // The record's list is what makes an event once-only; it holds the sent names in the order of
    // sending.
    EXPECT_EQ(record.hasSendEvent, expected);
    for (const Event& e : Sent()) EXPECT_TRUE(e.value1.empty() && e.value2.empty()) << e.name;

    engine::Log::Reset();
    WZManage::SendEventOnece2("get_0");
    WZManage::SendEventOnece2("get_0");
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"gb01_alluser", "gb02_aduser", "gb04_get1", "get_0"}));
    // The log line, too, is written only for the call that really sends.
    EXPECT_EQ(sdktest::CountLog("[warning] get_0"), 1);
}

TEST_F(WZManageTest, DiamondCreditsSendTheirEventsOnce) {
    // Puts the mark in place, without which the gb events below would be held back.
    record.hasSendEvent = {"gb02_aduser"};
    record.zuanShi = 120.5;
    WZManage::OnGetDiamond();
    WZManage::OnGetDiamond();
    WZManage::OnGetDiamond();
    // Every credit reports the current balance, and at most one of the first two step events
    // follows it: gb04_get1 on the first credit, gb05_get2 on the second, none on the third.
    EXPECT_EQ(Sent(), (std::vector<Event>{{"get_diamond", "120.5", ""},
                                          {"gb04_get1", "", ""},
                                          {"get_diamond", "120.5", ""},
                                          {"gb05_get2", "", ""},
                                          {"get_diamond", "120.5", ""}}));

    sdk::SdkJournal::Clear();
    record.zuanShi = 10000;
    for (int i = 0; i < 4; ++i) WZManage::OnGetDiamond();
    // At 10000 the first credit sends both gb06_getlast and gb07_get100. The later steps then
    // follow one per credit, and the fourth credit finds nothing left to send.
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"get_diamond", "gb06_getlast", "gb07_get100", "get_diamond",
                                                     "gb09_get200", "get_diamond", "gb11_get300", "get_diamond"}));

    sdk::SdkJournal::Clear();
    record.hasSendEvent = {"gb02_aduser", "gb04_get1", "gb05_get2"};
    // Past the last wave at 9999.95 but below 10000, so gb06_getlast goes out without gb07_get100.
    record.zuanShi = 9999.96;
    WZManage::OnGetDiamond();
    record.zuanShi = 9999.9;
    WZManage::OnGetDiamond();
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"get_diamond", "gb06_getlast", "get_diamond"}));
}

TEST_F(WZManageTest, LifetimeMilestonesAreSentOnceEach) {
    record.zuanShi = 5;
    // Milestones compare the lifetime total with 10000, and reaching one exactly is enough. Unlike
    // the step events, all those passed go out in the same credit; the gb events stay away because
    // the record has no ad user mark.
    record.allZuanShi = 9500;  // exactly 0.95
    WZManage::OnGetDiamond();
    EXPECT_EQ(SentNames(),
              (std::vector<std::string>{"get_diamond", "get_50", "get_60", "get_70", "get_80", "get_90", "get_95"}));

    sdk::SdkJournal::Clear();
    // Forgets what was sent, so that the full row of milestones up to 100 % can appear again.
    record.hasSendEvent.clear();
    record.allZuanShi = 10000;
    WZManage::OnGetDiamond();
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"get_diamond", "get_50", "get_60", "get_70", "get_80", "get_90",
                                                     "get_95", "get_98", "get_99", "get_99.9", "get_100"}));
    sdk::SdkJournal::Clear();
    // Just below twice 10000: everything up to get_100 is recorded already and get_200 is not
    // reached.
    record.allZuanShi = 19999;
    WZManage::OnGetDiamond();
    EXPECT_EQ(SentNames(), std::vector<std::string>{"get_diamond"});
    record.allZuanShi = 30000;
    WZManage::OnGetDiamond();
    // The journal was not cleared in between, so the first get_diamond belongs to the credit at
    // 19999.
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"get_diamond", "get_diamond", "get_200", "get_300"}));
}

// ---- switches

TEST_F(WZManageTest, TheForcedSwitchWinsOverTheRemoteOne) {
    bridge->abContent["eid"] = R"({"wz_state": 1})";
    // New remote content counts only after this call has taken it over.
    sdk::SdkAb::UpdateAllowGameFun();
    EXPECT_TRUE(WZManage::wzIsOpen());
    // The override has three states: unset follows the remote switch, while false and true both
    // win over it. That is why it is cleared with reset() and not with false.
    WZManage::isForecOpen = false;
    EXPECT_FALSE(WZManage::wzIsOpen());
    bridge->abContent["eid"] = R"({"wz_state": 0})";
    sdk::SdkAb::UpdateAllowGameFun();
    WZManage::isForecOpen = true;
    EXPECT_TRUE(WZManage::wzIsOpen());
    WZManage::isForecOpen.reset();
    EXPECT_FALSE(WZManage::wzIsOpen());
}

TEST_F(WZManageTest, TheSwitchListenerNoticesTheEconomyTurningOn) {
    struct Case {
        bool recordedOpen;
        const char* eid;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {false, R"({"wz_state": 1})", {"get_0", "user_change"}},
        {true, R"({"wz_state": 1})", {}},
        {false, R"({"wz_state": 0})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eid);
        // Each case needs its own start, since a delivered switch or a registered listener would
        // carry over to the next. The bridge is fetched again because the old pointer belongs to
        // the previous start.
        Restart();
        bridge = UseScriptedBridge();
        sdk::Sdk::OnGameInit();
        MyUIJson::Init();
        // Assigned in place, so the address that App::gameData was given does not change.
        record = GameData();
        // The state the record last saw. The events mark a change from off to on, so a record that
        // is already open sends none, nor does a switch that stays off.
        record.WZIsOpen = c.recordedOpen;
        // Registered before the content is delivered, so that it is there to notice the change.
        WZManage::ListenerWzIsOpen();
        bridge->abContent["eid"] = c.eid;
        bridge->DeliverAb("eid", false);
        Step();
        EXPECT_EQ(SentNames(), c.events);
        // Checked in every case: the choice of games does not depend on the switch.
        EXPECT_EQ(record.arrSelectSkinId, (std::vector<int>{3, 1, 5})) << "the default games are chosen";
    }
}

TEST_F(WZManageTest, TheRatingOfferNeedsTheSwitchAndAnEarlyLevel) {
    struct Case {
        bool rateOpen;
        int level;
        bool hasFiveStar;
        std::size_t faces;
        bool offered;
    };
    // The offer comes at levels 1, 3 and 9 but not at 2. It is withheld once the five star mark is
    // set, with two entries in smallLevel, or with the switch off, each shown by a case that
    // otherwise matches an offered one.
    const Case cases[] = {
        {true, 1, false, 0, true}, {true, 3, false, 1, true},  {true, 9, false, 0, true},   {true, 2, false, 0, false},
        {true, 1, true, 0, false}, {true, 3, false, 2, false}, {false, 1, false, 0, false},
    };
    for (const Case& c : cases) {
        bridge->abContent["rate"] = c.rateOpen ? R"({"fun_rate_state": 1})" : R"({"fun_rate_switch": 0})";
        record.level = c.level;
        record.hasFiveStar = c.hasFiveStar;
        // Only the number of entries matters to these cases; their values are all 0.
        record.smallLevel.assign(c.faces, 0);
        // Without this reset the switch lines of earlier cases would add to the count of one
        // expected below.
        engine::Log::Reset();
        EXPECT_EQ(WZManage::GetIsFiveStar(), c.offered) << "level " << c.level;
        EXPECT_EQ(sdktest::CountLog(c.rateOpen ? "IsRateOpen  :True" : "IsRateOpen  :False"), 1);
    }
}

}  // namespace
