// Tracking events and ad statistics messages: text forms, order, removal and re-adding, and
// what reaches the bridge and the log.

#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "sdk/AdEvent.h"
#include "sdk/SDKManager.h"
#include "sdk/Sdk.h"
#include "sdk/SdkTrack.h"
#include "sdk/Track.h"

namespace {

using sdk::AdEvent;
using sdk::SdkTrack;
using sdk::Track;

// Checks the text built from event pairs and its way to the bridge. Track and AdEvent messages are
// plain values, so their tests need no runtime, while the commit test runs on the SDK fixture with
// a scripted bridge. Each pair is written as key, comma, value and a closing hash, in the order of
// the places the pairs occupy, which is why removal and re-adding matter.
TEST(TrackTextTest, PairsInOrderWithTheFirstTwoValuesFirst) {
    struct Case {
        const char* what;
        Track track;
        const char* text;
    };
    const sdk::KeyValues extra{{"lv", "3"}, {"mode", "x"}};
    // A missing first value leaves no gap: the second still goes under eb_key2. Shifting 1 by 40
    // gives 1099511627776, which would not fit in 32 bits, so the row fails if the value is
    // narrowed.
    const Case cases[] = {
        {"no values", SdkTrack::Track512("E"), ""},
        {"one number", SdkTrack::Track512("E", 5), "eb_key1,5#"},
        {"both values and extras", SdkTrack::Track512("E", std::string("a"), std::string("b"), &extra),
         "eb_key1,a#eb_key2,b#lv,3#mode,x#"},
        {"second value only", SdkTrack::Track512("E", std::nullopt, std::string("b")), "eb_key2,b#"},
        {"64-bit and float", SdkTrack::Track513("E", std::int64_t{1} << 40, std::optional<std::int64_t>(-2)),
         "eb_key1,1099511627776#eb_key2,-2#"},
        {"float", SdkTrack::Track512("E", 1.5f), "eb_key1,1.5#"},
        {"booleans", Track(512, "E").Put("on", true).Put("off", false), "on,True#off,False#"},
        {"empty key ignored", Track(512, "E").Put("", "v").Put("k", "v"), "k,v#"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.track.Text(), c.text) << c.what;
}

TEST(TrackTextTest, ARemovedPairFreesItsPlaceAndTheNextAddTakesTheMostRecentlyFreed) {
    Track t(512, "E");
    t.Put("a", "1").Put("b", "2").Put("c", "3");
    // An empty optional removes the pair instead of storing an empty value; nullptr does the same
    // below.
    t.Put("b", std::nullopt);
    EXPECT_EQ(t.Text(), "a,1#c,3#");
    t.Put("b", "again");
    EXPECT_EQ(t.Text(), "a,1#b,again#c,3#");

    t.Put("a", nullptr).Put("c", std::nullopt);  // c freed last: it is taken first
    // The places held a, b and c. After a and then c are freed, x takes the third place and y the
    // first, so the text starts with y although x was added earlier.
    t.Put("x", "9").Put("y", "8");
    EXPECT_EQ(t.Text(), "y,8#b,again#x,9#");
    // No freed place is left, so this pair goes to the end.
    t.Put("z", "7");
    EXPECT_EQ(t.Text(), "y,8#b,again#x,9#z,7#");
}

TEST(TrackTextTest, ARepeatedKeyIsAnErrorInBothKindsOfMessage) {
    Track t(512, "E");
    t.Put1("v");
    EXPECT_THROW(t.Put1("w"), std::invalid_argument);
    AdEvent e;
    e.Put1("A").Put2("B");
    EXPECT_EQ(e.ToString(), "ext_key1,A#ext_key2,B#");
    // Put1 and Put share one set of keys, so naming ext_key1 directly collides with the value Put1
    // stored.
    EXPECT_THROW(e.Put("ext_key1", "C"), std::invalid_argument);
}

class TrackCommitTest : public sdktest::SdkTest {};

TEST_F(TrackCommitTest, CommitsReachTheBridgeAndTheGameSideLineIsLogged) {
    sdktest::ScriptedBridge* bridge = UseScriptedBridge();
    sdk::Sdk::OnGameInit();
    SdkTrack::Track512Commit("E", 5);
    sdk::SDKManager::Track512Commit("game_start", std::string("1"), std::nullopt, {{"k", "v"}});
    // Both events are there without a step, so a commit calls the bridge directly. The exact size
    // also shows that OnGameInit tracks nothing itself.
    ASSERT_EQ(bridge->tracked.size(), 2u);
    EXPECT_EQ(bridge->tracked[0].src, 512);
    EXPECT_EQ(bridge->tracked[0].name, "E");
    EXPECT_EQ(bridge->tracked[0].expands, "eb_key1,5#");
    EXPECT_EQ(bridge->tracked[1].expands, "eb_key1,1#k,v#");
    // The absent second value is logged as empty brackets, though the bridge text omits it. The
    // extras follow a newline within the same log entry, so one search matches both parts.
    EXPECT_EQ(
        sdktest::CountLog(
            "SDK>>>>SDK>>>>发送512埋点事件:game_start  ***参数1:[1]  ***参数2:[]\n额外参数Key:k***额外参数Value:v"),
        1);

    sdk::SDKManager::Track513Commit("special", std::string("x"));
    EXPECT_EQ(bridge->tracked.back().src, 513);
    EXPECT_EQ(sdktest::CountLog("513事件为特殊事件"), 1);

    // A repeated key stops the event before it is sent.
    const std::size_t sent = bridge->tracked.size();
    // The first value already occupies eb_key1, so the extra with that key throws while the event
    // is being built, and the exception reaches the caller.
    EXPECT_THROW(sdk::SDKManager::Track512Commit("bad", std::string("1"), std::nullopt, {{"eb_key1", "2"}}),
                 std::invalid_argument);
    EXPECT_EQ(bridge->tracked.size(), sent);
}

}  // namespace
