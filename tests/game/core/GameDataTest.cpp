// The player record's stored text: member order and number forms of a fresh record, the
// members a stored text may lack or add, integer map keys, texts that are not records, and
// members outside their range.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/LocalManage.h"

namespace {

// Fixes the stored text form of the player record and how tolerant reading it back is. ToText and
// FromText are checked against exact text and in round trips, and comparing two texts often stands
// in for comparing whole records. Reading has two kinds of failure: text of the wrong shape or
// type throws and the whole record is refused, while a number or list outside its range resets
// just that member to its default. ReadRecord is called directly where the list of reported
// problems matters.
TEST(GameDataTest, FreshRecordIsStoredWithEveryMemberInDeclarationOrder) {
    // The whole text is compared, so adding, renaming or moving a member breaks this test.
    // Floating-point members keep a decimal point even at whole values, as in 100.0, while
    // integers such as money have none.
    EXPECT_EQ(LocalManage::ToText(GameData()),
              R"({"SoundEnabled":true,"MusicEnabled":true,"TapEnabled":true,"level":0,"smallLevel":[],)"
              R"("isNextStr":0.0,"hasGuide":0,"money":0,"hasAgree":false,"arrSelectSkinId":[],"jinBi":0.0,)"
              R"("zuanShi":0.0,"diamondMoreFreeCount":0,"giftCount":0,"isFistLevelDiamond":true,)"
              R"("diamondBaoLiuCount":0,"dicSkinCount":{},"dicGameOrderData":{},"tiXianLevel":100.0,)"
              R"("WZIsOpen":true,"isMultiLanguage":false,"hasSendEvent":[],"allZuanShi":0.0,"hasFiveStar":false})");
}

TEST(GameDataTest, RestBringsBackEveryDefault) {
    GameData d;
    d.level = 9;
    d.smallLevel = {0, 1};
    d.dicGameOrderData[4].push_back(OrderData{});
    d.tiXianLevel = 300;
    d.isFistLevelDiamond = false;
    d.Rest();
    // Comparing texts covers every stored member, but a reset is proven only for those changed
    // above; a new member needs its own assignment here.
    EXPECT_EQ(LocalManage::ToText(d), LocalManage::ToText(GameData()));
}

TEST(GameDataTest, OrdersAndSkinsAreStoredWithTheirMembersInOrder) {
    GameData d;
    d.dicSkinCount["Knight"] = SkinChildData{2.5f, 46000.25, 1};
    // Key 12 is inserted before 3 on purpose. Sorted as text, "12" would come before "3", so the
    // expected output tells numeric order from text order.
    d.dicGameOrderData[12] = {OrderData{45000.5, OrderEnum::green, 3, 0.75f, true, 12.5f}};
    d.dicGameOrderData[3] = {};
    const std::string text = LocalManage::ToText(d);
    EXPECT_NE(text.find(R"("dicSkinCount":{"Knight":{"count":2.5,"startTime":46000.25,"hasAdCount":1}})"),
              std::string::npos)
        << text;
    // Integer keys as their decimal text, in numeric order; the state as its number.
    EXPECT_NE(text.find(R"("dicGameOrderData":{"3":[],"12":[{"startTime":45000.5,"state":2,"hasAdCount":3,)"
                        R"("queueRat":0.75,"isLevel":true,"hasTime":12.5}]})"),
              std::string::npos)
        << text;
}

TEST(GameDataTest, FloatsAreStoredAsTheirShortestDecimal) {
    GameData d;
    // Widened to double, 0.1f would print as 0.10000000149011612. The comma in the patterns below
    // makes sure that no further digits follow.
    d.jinBi = 0.1f;
    d.allZuanShi = 1234.56f;
    const std::string text = LocalManage::ToText(d);
    EXPECT_NE(text.find(R"("jinBi":0.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("allZuanShi":1234.56,)"), std::string::npos) << text;
    const GameData back = LocalManage::FromText(text);
    EXPECT_EQ(back.jinBi, 0.1f);
    EXPECT_EQ(back.allZuanShi, 1234.56f);
}

TEST(GameDataTest, EveryFieldSurvivesTextAndBack) {
    // Every member gets a value other than its default, so one that FromText loses falls back and
    // changes the second text. A member that ToText left out would be missing from both texts; the
    // fresh record test catches that.
    GameData d;
    d.SoundEnabled = false;
    d.MusicEnabled = false;
    d.TapEnabled = false;
    d.level = 361;
    d.smallLevel = {0, 1, 2};
    d.isNextStr = 46014.4166666667;
    d.hasGuide = 1;
    d.money = 5;
    d.hasAgree = true;
    d.arrSelectSkinId = {4, 1, 6};
    d.jinBi = 1250.5f;
    d.zuanShi = 9876.54321;
    d.diamondMoreFreeCount = 2;
    d.giftCount = 1;
    d.isFistLevelDiamond = false;
    d.diamondBaoLiuCount = 2;
    d.dicSkinCount["a b"] = SkinChildData{3, 46001.5, 2};
    // A negative key must survive as well, being written as "-1" and parsed back to the integer.
    d.dicGameOrderData[-1] = {OrderData{1.5, OrderEnum::gray, 0, 0, false, 0}};
    d.dicGameOrderData[7] = {OrderData{2.5, OrderEnum::red, 40, 0, true, 0},
                             OrderData{3.5, OrderEnum::yellow, 1, 0.5f, false, 60.25f}};
    d.tiXianLevel = 300;
    d.WZIsOpen = false;
    d.isMultiLanguage = true;
    d.hasSendEvent = {"diamond_1000", "order_first"};
    d.allZuanShi = 20000;
    d.hasFiveStar = true;
    const std::string text = LocalManage::ToText(d);
    const GameData back = LocalManage::FromText(text);
    EXPECT_EQ(LocalManage::ToText(back), text);
    ASSERT_EQ(back.dicGameOrderData.count(7), 1u);
    EXPECT_EQ(back.dicGameOrderData.at(7)[1].state, OrderEnum::yellow);
    EXPECT_EQ(back.dicGameOrderData.at(-1)[0].state, OrderEnum::gray);
    EXPECT_EQ(back.isNextStr, d.isNextStr);
    EXPECT_EQ(back.zuanShi, d.zuanShi);
}

TEST(GameDataTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    // A record of an older build: no hasFiveStar, allZuanShi, tiXianLevel or isFistLevelDiamond,
    // members in another order, one member no build knows, an order with only its state.
    const GameData d = LocalManage::FromText(R"({"level":42,"SoundEnabled":false,"retired":{"x":1},"zuanShi":150.5,)"
                                             R"("dicGameOrderData":{"5":[{"state":1}]}})");
    EXPECT_EQ(d.level, 42);
    EXPECT_FALSE(d.SoundEnabled);
    EXPECT_EQ(d.zuanShi, 150.5);
    EXPECT_FALSE(d.hasFiveStar);
    EXPECT_EQ(d.allZuanShi, 0.0f);
    EXPECT_EQ(d.tiXianLevel, 100.0f);
    EXPECT_TRUE(d.isFistLevelDiamond);
    EXPECT_TRUE(d.MusicEnabled);
    // These stop the test before at(5)[0] could read an order that is not there.
    ASSERT_EQ(d.dicGameOrderData.count(5), 1u);
    ASSERT_EQ(d.dicGameOrderData.at(5).size(), 1u);
    EXPECT_EQ(d.dicGameOrderData.at(5)[0].state, OrderEnum::yellow);
    EXPECT_EQ(d.dicGameOrderData.at(5)[0].hasTime, 0.0f);
}

TEST(GameDataTest, TextsThatAreNotRecordsAreRefused) {
    const char* const cases[] = {
        "",
        "not json",
        R"({"level":3)",                       // cut off
        "[1,2,3]",                             // not an object
        R"({"level":"seven"})",                // wrong type
        R"({"SoundEnabled":1})",               // a number is not a switch
        R"({"smallLevel":{"0":1}})",           // a map where a list belongs
        R"({"dicGameOrderData":{"x":[]}})",    // a key that is not an integer
        R"({"dicGameOrderData":{"12a":[]}})",  // nor is this one
        R"({"dicGameOrderData":{"1":[5]}})",   // an order that is not an object
        R"({"dicSkinCount":{"a":{"count":"many"}}})",
    };
    for (const char* text : cases) {
        // The caught type is the base of the library's parse and type errors, so refusals such as
        // the bad integer keys must derive from it too.
        EXPECT_THROW(LocalManage::FromText(text), nlohmann::json::exception) << text;
    }
}

// One row of the table below. For nested values the member is a full path:
// dicGameOrderData["5"][1].state points at the second order under key 5, because the first is
// valid.
struct RangeCase {
    const char* text;    // a stored record with one member out of range
    const char* member;  // the problem names it
};

TEST(GameDataTest, MembersOutOfRangeKeepTheirDefaultsAndAreNamed) {
    // The level rows fail for different reasons: 2147483647 fits an int but exceeds kMaxLevel,
    // 1e20 does not fit at all, and 3.5 is not whole. For allZuanShi, 1e39 is beyond the largest
    // float, about 3.4e38.
    const RangeCase cases[] = {
        {R"({"level":-5})", "level"},
        {R"({"level":1e20})", "level"},
        {R"({"level":2147483647})", "level"},
        {R"({"level":3.5})", "level"},
        {R"({"smallLevel":[7,-1,99]})", "smallLevel"},
        {R"({"smallLevel":[0,1,1]})", "smallLevel"},
        {R"({"smallLevel":[2,0]})", "smallLevel"},  // faces are reached in order only
        {R"({"smallLevel":[0,1.5]})", "smallLevel"},
        {R"({"isNextStr":-1})", "isNextStr"},
        {R"({"isNextStr":1e300})", "isNextStr"},
        {R"({"hasGuide":2})", "hasGuide"},
        {R"({"money":-1})", "money"},
        {R"({"arrSelectSkinId":[1,1]})", "arrSelectSkinId"},
        {R"({"arrSelectSkinId":[-4]})", "arrSelectSkinId"},
        {R"({"jinBi":1e300})", "jinBi"},
        {R"({"jinBi":-0.5})", "jinBi"},
        {R"({"zuanShi":-3})", "zuanShi"},
        {R"({"diamondMoreFreeCount":-1})", "diamondMoreFreeCount"},
        {R"({"giftCount":1e10})", "giftCount"},
        {R"({"diamondBaoLiuCount":1000000})", "diamondBaoLiuCount"},
        {R"({"tiXianLevel":-100})", "tiXianLevel"},
        {R"({"allZuanShi":1e39})", "allZuanShi"},
        {R"({"dicSkinCount":{"Knight":{"count":-2,"hasAdCount":1}}})", R"(dicSkinCount["Knight"].count)"},
        {R"({"dicGameOrderData":{"5":[{"state":1},{"state":9,"hasAdCount":4}]}})", R"(dicGameOrderData["5"][1].state)"},
        {R"({"dicGameOrderData":{"5":[{"hasTime":-1}]}})", R"(dicGameOrderData["5"][0].hasTime)"},
        {R"({"dicGameOrderData":{"5":[{"hasAdCount":-7}]}})", R"(dicGameOrderData["5"][0].hasAdCount)"},
    };
    const GameData defaults;
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Each bad member sits beside a good one, which is still read.
        std::string text = c.text;
        // Position 1 is just after the opening brace, so {"level":-5} becomes
        // {"hasFiveStar":true,"level":-5}.
        text.insert(1, R"("hasFiveStar":true,)");
        std::vector<std::string> problems;
        GameData d;
        ReadRecord(nlohmann::ordered_json::parse(text), d, &problems);
        // One problem per member, not per bad element: [7,-1,99] is still reported once.
        ASSERT_EQ(problems.size(), 1u);
        // Tests that the problem starts with the member's path; the colon stops a longer name from
        // matching.
        EXPECT_EQ(problems[0].rfind(std::string(c.member) + ": ", 0), 0u) << problems[0];
        EXPECT_TRUE(d.hasFiveStar);

        // What is stored back is within range.
        std::vector<std::string> again;
        GameData back;
        ReadRecord(nlohmann::ordered_json::parse(LocalManage::ToText(d)), back, &again);
        // The streamed again[0] is evaluated only when the check fails, so an empty list is not
        // indexed.
        EXPECT_TRUE(again.empty()) << again[0];
        // The JSON library writes infinity and NaN as null, so this would reveal a number that
        // overflowed while being read.
        EXPECT_EQ(LocalManage::ToText(d).find("null"), std::string::npos);
    }

    // A long value is shown cut short.
    std::string longList = R"({"smallLevel":[)";
    // Gives 1001 ones, some 2000 characters, which the problem text must not repeat in full.
    for (int i = 0; i < 1000; ++i) longList += "1,";
    longList += "1]}";
    std::vector<std::string> problems;
    GameData d;
    ReadRecord(nlohmann::ordered_json::parse(longList), d, &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_LT(problems[0].size(), 200u) << problems[0];

    // The values that were reset, one by one.
    const auto read = [](const char* text) { return LocalManage::FromText(text); };
    EXPECT_EQ(read(R"({"level":-5,"hasGuide":1})").level, defaults.level);
    EXPECT_EQ(read(R"({"level":-5,"hasGuide":1})").hasGuide, 1);
    EXPECT_TRUE(read(R"({"smallLevel":[7,-1,99]})").smallLevel.empty());
    EXPECT_EQ(read(R"({"jinBi":1e300})").jinBi, 0.0f);
    // Only the bad state is reset; the order itself and its other two values stay.
    const GameData orders = read(R"({"dicGameOrderData":{"5":[{"state":9,"hasAdCount":4,"hasTime":30}]}})");
    EXPECT_EQ(orders.dicGameOrderData.at(5).at(0).state, OrderEnum::red);
    EXPECT_EQ(orders.dicGameOrderData.at(5).at(0).hasAdCount, 4);
    EXPECT_EQ(orders.dicGameOrderData.at(5).at(0).hasTime, 30.0f);
}

TEST(GameDataTest, TheEdgesOfEachRangeAreInside) {
    std::vector<std::string> problems;
    GameData d;
    // The skin ids 9, 2, 5 show that this list needs no order, only distinct ids, unlike
    // smallLevel, which must count up from 0.
    ReadRecord(nlohmann::ordered_json::parse(
                   R"({"level":715827880,"smallLevel":[0,1,2,3],"isNextStr":2958465.99,"hasGuide":1,)"
                   R"("arrSelectSkinId":[9,2,5],"jinBi":3.4e38,"zuanShi":0,"diamondBaoLiuCount":3,)"
                   R"("tiXianLevel":12.0,"dicGameOrderData":{"1":[{"state":3,"startTime":0}]}})"),
               d, &problems);
    EXPECT_TRUE(problems.empty()) << problems[0];
    EXPECT_EQ(d.level, GameData::kMaxLevel);
    EXPECT_EQ(d.smallLevel, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(d.arrSelectSkinId, (std::vector<int>{9, 2, 5}));
    EXPECT_EQ(d.dicGameOrderData.at(1).at(0).state, OrderEnum::gray);
    EXPECT_EQ(d.diamondBaoLiuCount, 3);
    EXPECT_EQ(d.tiXianLevel, 12.0f);
}

}  // namespace
