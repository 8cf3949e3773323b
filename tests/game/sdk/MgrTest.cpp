// The facade and bridge manager: bridge choice and its fallback, the log switch, listener
// tables and remote values.

#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "engine/Automation.h"
#include "sdk/AdsManager.h"
#include "sdk/DefaultProxy.h"
#include "sdk/EmptyProxy.h"
#include "sdk/Mgr.h"
#include "sdk/SDKManager.h"
#include "sdk/Sdk.h"
#include "sdk/SdkJournal.h"
#include "sdk/SdkState.h"
#include "sdk/TestMgr.h"

namespace {

using sdk::Mgr;
using sdk::Sdk;

// Checks how Mgr picks a bridge, announces the start to it, and passes calls, listeners and remote
// values through it. Most tests install a factory or a scripted bridge first and then call
// OnGameInit, because the bridge is chosen at that moment. The scripted bridge records calls and
// key values and hands out prepared answers, while log lines show what Mgr wrote along the way.
class MgrTest : public sdktest::SdkTest {};

// "SdkMgr:" lines other than the always-written bridge line.
int GatedLines() {
    // A line such as "SdkMgr->Init Failed" is not counted either, as it lacks the colon straight
    // after the name.
    int n = 0;
    for (const std::string& line : engine::Log::LastLines())
        if (line.find("SdkMgr:") != std::string::npos && line.find("SdkMgr:bridge:") == std::string::npos) ++n;
    return n;
}

TEST_F(MgrTest, ABridgeThatCannotBeCreatedFallsBackToTheEmptyOneWhoseRewardVideoPaysAtOnce) {
    // The return type is spelled out because a lambda that only throws would deduce void and not
    // fit the factory.
    Mgr::SetPlatformBridgeFactory(
        []() -> std::unique_ptr<sdk::IBridge> { throw std::runtime_error("no native class"); });
    sdk::SDKManager::OnGameInit();
    EXPECT_TRUE(Sdk::IsEmptyPackage());
    EXPECT_EQ(sdktest::CountLog("SdkMgr->Init Failed Use EmptyProxy:no native class"), 1);
    EXPECT_EQ(sdktest::CountLog("[warning] SdkMgr:bridge:sdk::EmptyProxy"), 1);

    sdk::AdsManager::Init();
    int rewards = 0;
    sdk::SDKManager::OnAdClick(sdk::RewardAdsType::doubleDollar, [&] { ++rewards; });
    // The empty bridge calls the reward callback before OnAdClick returns; there is no Step in
    // between.
    EXPECT_EQ(rewards, 1);  // inside the tap, no frame needed
    EXPECT_EQ(Sdk::GetRewardAdTimes(), 1);
}

// Here the bridge is created without trouble and throws only when "GameInit" is sent to it, so the
// fallback has to cover the announcement as well as the factory.
TEST_F(MgrTest, AnAnnouncementThatFailsAlsoFallsBack) {
    struct Refusing : sdktest::ScriptedBridge {
        void On(const std::string&) override { throw std::runtime_error("sInstance missing"); }
    };
    Mgr::SetPlatformBridgeFactory([] { return std::make_unique<Refusing>(); });
    Sdk::OnGameInit();
    EXPECT_TRUE(Sdk::IsEmptyPackage());
    EXPECT_EQ(sdktest::CountLog("SdkMgr->Init Failed Use EmptyProxy:sInstance missing"), 1);
}

TEST_F(MgrTest, TheDesktopChoosesTheDefaultBridge) {
    Sdk::OnGameInit();
    EXPECT_NE(dynamic_cast<sdk::DefaultProxy*>(Mgr::Instance().getBridge()), nullptr);
    EXPECT_FALSE(Sdk::IsEmptyPackage());
    EXPECT_TRUE(Sdk::NeedLog());  // its test configuration switches logging on
    EXPECT_EQ(Sdk::GetSysLanguageCode(), "en");
    // Takes effect on the running bridge: the next query answers the new code without another
    // start.
    sdk::DefaultProxy::SetSystemLanguage("pt-BR");
    EXPECT_EQ(Sdk::GetSysLanguageCode(), "pt-BR");
    sdk::DefaultProxy::SetSystemLanguage("");
}

TEST_F(MgrTest, WithLoggingOffOnlyTheBridgeLineIsWritten) {
    Mgr::SetPlatformBridgeFactory([] { return std::make_unique<sdk::EmptyProxy>(); });
    Sdk::OnGameInit();
    EXPECT_FALSE(Sdk::NeedLog());
    EXPECT_TRUE(Sdk::IsNetworkOk());
    // The empty bridge leads to 0 and not to the passed default 2, unlike a scripted bridge
    // without content, which gives the default.
    EXPECT_EQ(Mgr::Instance().GetAb<int>("rate", "fun_rate_switch", 2), 0);
    EXPECT_EQ(GatedLines(), 0);
    EXPECT_EQ(sdktest::CountLog("SdkMgr:bridge:sdk::EmptyProxy"), 1);

    // The switch works in the middle of a run, so the very next query is logged.
    Sdk::SetNeedLog(true);
    Sdk::Is("NetworkOk");
    EXPECT_EQ(sdktest::CountLog("[info] SdkMgr:--Is-key:NetworkOk-True"), 1);
}

// The configuration says false, yet it must not clear a switch that was already on. The bridge is
// still told testMode "0".
TEST_F(MgrTest, LoggingSwitchedOnBeforeStartStaysOn) {
    sdktest::ScriptedBridge* bridge = UseScriptedBridge();
    bridge->strings["TestConfig"] = R"({"log": false})";
    sdk::TestMgr::Instance().NeedLog = true;
    Sdk::OnGameInit();
    EXPECT_TRUE(Sdk::NeedLog());
    EXPECT_EQ(bridge->keyVals["testMode"], "0");
}

TEST_F(MgrTest, TestConfigurationValuesConvertOrGiveTheDefault) {
    sdk::TestMgr& t = sdk::TestMgr::Instance();
    const std::pair<const char*, bool> cases[] = {
        {R"({"vantalog": true})", true},
        {R"({"vantalog": "true"})", true},
        {R"({"log": 1})", true},
        {R"({"vantalog": "yes"})", false},
        {"not json", false},
        {"[1,2]", false},
    };
    for (const auto& [config, expected] : cases) {
        // TestMgr is one shared instance, so what the previous row left has to go before the next
        // text is set.
        t.Reset();
        t._testConfig = config;
        // Each object row sets one of the two keys and the other falls to false, so the "or"
        // yields the converted value. The number 1 and the text "true" count as true; "yes" does
        // not convert and gives the default.
        EXPECT_EQ(t.GetTest<bool>("vantalog", false) || t.GetTest<bool>("log", false), expected) << config;
    }
}

TEST_F(MgrTest, TheSameAdListenerTwiceIsKeptOnceAndRegisteredWithTheBridgeOnce) {
    sdktest::ScriptedBridge* bridge = UseScriptedBridge();
    Sdk::OnGameInit();
    int heard = 0;
    // Held in a variable so that the same listener can be added twice and removed later.
    sdk::AdAction listener = [&](sdk::AdType) { ++heard; };
    Mgr::Instance().AddAdListener(7, listener);
    Mgr::Instance().AddAdListener(7, listener);
    Mgr::Instance().AddAdListener(7, sdk::AdAction([&](sdk::AdType) { heard += 10; }));
    EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "AddAdListener:7"), 1);
    Mgr::Instance().PostAdListener(7, sdk::AdType::AdShow);
    // 1 from the first listener and 10 from the second; had the repeated one been kept twice, this
    // would be 12. After its removal only the 10 is added, which makes 21.
    EXPECT_EQ(heard, 11);
    Mgr::Instance().RemoveAdListener(7, listener);
    Mgr::Instance().PostAdListener(7, sdk::AdType::AdShow);
    EXPECT_EQ(heard, 21);
}

TEST_F(MgrTest, AppCurrencyIsSentOnlyWithAUnit) {
    sdktest::ScriptedBridge* bridge = UseScriptedBridge();
    Sdk::OnGameInit();
    Sdk::SetAppCurrency("", 1.0, 2);
    EXPECT_FALSE(bridge->keyVals.contains("AppCurrency"));
    Sdk::SetAppCurrency("USD", 0.5, 2);
    // Compared as text, so the spelling of the keys and their order are part of what the bridge is
    // promised.
    EXPECT_EQ(bridge->keyVals["AppCurrency"], R"({"currenyUnit":"USD","currencyRate":0.5,"decimalPoint":2})");
}

TEST_F(MgrTest, RemoteValuesFallBackToTheDefault) {
    sdktest::ScriptedBridge* bridge = UseScriptedBridge();
    Sdk::OnGameInit();
    Sdk::SetNeedLog(true);
    // Nothing is prepared for "rate", so the default 2 comes back and the log says so.
    EXPECT_EQ(Mgr::Instance().GetAb<int>("rate", "fun_rate_switch", 2), 2);
    EXPECT_EQ(sdktest::CountLog("SdkMgr:--GetAb-default:serverName:rate--value:2"), 1);

    struct Case {
        const char* text;
        int expected;
    };
    // Text holding a number converts, and 2.0 becomes 2. An empty or non-numeric text, a missing
    // member, a root that is not an object, broken JSON and 99999999999, which is beyond a 32-bit
    // int, all give the default 7.
    const Case cases[] = {
        {R"({"v": 3})", 3},     {R"({"v": "4"})", 4},   {R"({"v": ""})", 7},
        {R"({"v": "abc"})", 7}, {R"({"other": 1})", 7}, {"[3]", 7},
        {"garbage", 7},         {R"({"v": 2.0})", 2},   {R"({"v": 99999999999})", 7},
    };
    for (const Case& c : cases) {
        bridge->abContent["cfg"] = c.text;
        EXPECT_EQ(Mgr::Instance().GetAb<int>("cfg", "v", 7), c.expected) << c.text;
    }
    bridge->abContent["cfg"] = R"({"v": 3})";
    // Drops the lines of the loop above, so the count of 1 belongs to the single call that
    // follows.
    engine::Log::Reset();
    Mgr::Instance().GetAb<int>("cfg", "v", 7);
    EXPECT_EQ(sdktest::CountLog(R"(--GetAb-GetJsonValue:jo:{"v":3}--childKey:v--defaultValue:7--result:3)"), 1);
}

TEST_F(MgrTest, ANullRemoteMemberIsAbsentAndGivesTheDefault) {
    sdktest::ScriptedBridge* bridge = UseScriptedBridge();
    Sdk::OnGameInit();
    // Only null counts as absent: the 0 in "n" is a real value and comes back as "0", not as the
    // default.
    bridge->abContent["cfg"] = R"({"v": null, "w": "text", "n": 0})";
    EXPECT_EQ(Mgr::Instance().GetAb<std::string>("cfg", "v", "dflt"), "dflt");
    EXPECT_EQ(Mgr::Instance().GetAb<int>("cfg", "v", 7), 7);
    EXPECT_EQ(Mgr::Instance().GetAb<std::string>("cfg", "w", "dflt"), "text");
    EXPECT_EQ(Mgr::Instance().GetAb<std::string>("cfg", "n", "dflt"), "0");  // other values as their text

    sdk::TestMgr& t = sdk::TestMgr::Instance();
    // TestMgr follows the same rule for null as the remote values do.
    t._testConfig = R"({"name": null, "other": "x"})";
    EXPECT_EQ(t.GetTest<std::string>("name", "dflt"), "dflt");
    EXPECT_EQ(t.GetTest<std::string>("other", "dflt"), "x");
}

TEST_F(MgrTest, NetworkTimeListenersWaitForTheAnswerUnlessItIsKnown) {
    sdktest::ScriptedBridge* bridge = UseScriptedBridge();
    Sdk::OnGameInit();
    int a = 0, b = 0;
    sdk::SdkCallback first = [&] { ++a; };
    Mgr::Instance().AddNtpListener(first);
    Mgr::Instance().AddNtpListener(first);
    Mgr::Instance().AddNtpListener([&] { ++b; });
    EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "AddNtpListener"), 1);
    // Delivery only queues the listeners, so both counters stay at 0 until the next frame. The
    // first one then runs once although it was added twice.
    bridge->DeliverNtp();
    EXPECT_EQ(a + b, 0);
    Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // Once the bridge reports the time as known, a new listener runs inside AddNtpListener, with
    // no frame to wait for.
    bridge->is["InitNtpTime"] = true;
    int late = 0;
    Mgr::Instance().AddNtpListener([&] { ++late; });
    EXPECT_EQ(late, 1);
}

TEST_F(MgrTest, BridgeOperationsBeforeStartAreErrors) { EXPECT_THROW(Sdk::Is("NetworkOk"), std::logic_error); }

TEST_F(MgrTest, TheStateDumpListsAdCallsAndEvents) {
    UseScriptedBridge();
    sdk::SdkState::RegisterDumpProviders();
    Sdk::OnGameInit();
    Mgr::Instance().Load2ShowAd(101, nullptr, nullptr);
    Mgr::Instance().LoadAd(5);
    sdk::SDKManager::Track512Commit("game_start", std::string("1"));
    // Ad calls are listed in the order they were made, and LoadAd has no "result" because it
    // answers nothing. The event was sent with one value, so value2 is an empty text.
    EXPECT_EQ(engine::automation::DumpMember("ads", nullptr),
              nlohmann::json::parse(
                  R"([{"call":"Load2ShowAd","position":101,"result":true},{"call":"LoadAd","position":5}])"));
    EXPECT_EQ(engine::automation::DumpMember("events", nullptr),
              nlohmann::json::parse(R"([{"name":"game_start","value1":"1","value2":""}])"));
    // The providers are registered with the engine's automation and not with this fixture, so the
    // test takes them out itself.
    engine::automation::ClearDumpProvider("ads");
    engine::automation::ClearDumpProvider("events");
}

}  // namespace

namespace {

// The second OnGameInit must ignore the newly set factory: the same bridge stays in place, and
// "GameInit" is not sent to it again.
TEST_F(MgrTest, TheBridgeIsChosenOncePerRun) {
    sdktest::ScriptedBridge* bridge = UseScriptedBridge();
    Sdk::OnGameInit();
    Mgr::SetPlatformBridgeFactory([] { return std::make_unique<sdk::EmptyProxy>(); });
    Sdk::OnGameInit();
    EXPECT_EQ(Mgr::Instance().getBridge(), bridge);
    EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "On:GameInit"), 1);
}

}  // namespace
