// Callbacks of the native SDK through AndroidProxy's Java proxies: they arrive on Java
// threads, run on the main thread in the next frame, run each request's callbacks at most
// once, and ignore what is not theirs.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "AndroidProxyTestSupport.h"
#include "engine/Log.h"
#include "sdk/AndroidClass.h"
#include "sdk/EmptyProxy.h"
#include "sdk/ShareAndroidCallbackImpl.h"

namespace {

using sdk::AdType;

class AndroidProxyCallbacksTest : public sdktest::AndroidProxyTest {
protected:
    // Every event type the position's listeners hear, in order.
    void ListenTo(std::int32_t position) {
        sdk::Mgr::Instance().AddAdListener(position, [this](AdType type) { heard.push_back(type); });
        Calls();
    }
    std::vector<AdType> heard;
};

TEST_F(AndroidProxyCallbacksTest, RewardedThenClosedRunsTheRewardOnceAndInformsListenersOfBoth) {
    sdk::AndroidProxy& bridge = StartBridge();
    SetAdMode("none");
    ListenTo(201);
    int rewarded = 0, failed = 0;
    ASSERT_TRUE(bridge.ShowRewardAd(201, nullptr, [&] { ++rewarded; }, [&] { ++failed; }));
    Fire(201, "OnRewarded");
    EXPECT_EQ(rewarded, 0);  // queued for the main thread, not run on the Java thread
    Step();
    EXPECT_EQ(rewarded, 1);
    Fire(201, "OnAdClosed");
    Step();
    // The listener hears this second AdReward, yet the reward count stays at 1: using up the
    // request's callback does not silence the position's listeners.
    Fire(201, "OnRewarded");  // a late repeat finds no callback
    Step(2);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(heard, (std::vector<AdType>{AdType::AdReward, AdType::AdClose, AdType::AdReward}));
}

TEST_F(AndroidProxyCallbacksTest, AnEventForAForeignPositionIsIgnored) {
    sdk::AndroidProxy& bridge = StartBridge();
    SetAdMode("none");
    ListenTo(201);
    ListenTo(202);
    int rewarded = 0;
    bridge.ShowRewardAd(201, nullptr, [&] { ++rewarded; }, nullptr);
    // The callback belongs to 201 but the event names 202. Both positions have a listener and
    // neither may hear it: the event is dropped, not passed on to the position it names.
    Fire(201, "OnRewarded", 202);
    Step(2);
    EXPECT_EQ(rewarded, 0);
    EXPECT_TRUE(heard.empty());
    // Its own position still works afterwards.
    Fire(201, "OnRewarded", 201);
    Step();
    EXPECT_EQ(rewarded, 1);
}

TEST_F(AndroidProxyCallbacksTest, OfTwoRewardRequestsOnOnePositionOnlyTheSecondCanRun) {
    sdk::AndroidProxy& bridge = StartBridge();
    SetAdMode("none");
    int first = 0, second = 0, firstFail = 0;
    bridge.ShowRewardAd(201, nullptr, [&] { ++first; }, [&] { ++firstFail; });
    // The two kinds of reward request share one set of callbacks per position, so this call
    // replaces the success and the failure callback of the one before.
    bridge.Load2ShowRewardAd(201, nullptr, [&] { ++second; }, nullptr);
    Fire(201, "OnRewarded");
    // Finds nothing to run: the first request's failure callback was replaced and the second
    // passed nullptr. The OnRewarded after it finds the second's reward already used up.
    Fire(201, "OnAdFail");
    Fire(201, "OnRewarded");
    Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(firstFail, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AndroidProxyCallbacksTest, ARewardCallbackThatRequestsAgainKeepsTheNewRequestsCallbacks) {
    sdk::AndroidProxy& bridge = StartBridge();
    SetAdMode("none");
    int first = 0, second = 0;
    bridge.ShowRewardAd(201, nullptr, [&] {
        ++first;
        // The new request is made while the first one's callback is still running. If the stored
        // callbacks were cleared after that call returned, the new ones would be wiped with them;
        // they have to be taken out before the call.
        bridge.ShowRewardAd(201, nullptr, [&] { ++second; }, nullptr);
    }, nullptr);
    Fire(201, "OnRewarded");
    Step();
    ASSERT_EQ(first, 1);
    // The second request's callback survived the end of the first one's step.
    Fire(201, "OnRewarded");
    Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AndroidProxyCallbacksTest, AFailedRewardRunsTheFailCallbackOnly) {
    sdk::AndroidProxy& bridge = StartBridge();
    SetAdMode("fail");
    int rewarded = 0, failed = 0;
    bridge.ShowRewardAd(201, nullptr, [&] { ++rewarded; }, [&] { ++failed; });
    Settle();
    Step();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(rewarded, 0);
}

TEST_F(AndroidProxyCallbacksTest, AnInterstitialRunsItsCompletionOnCloseOnlyIfItHadCache) {
    sdk::AndroidProxy& bridge = StartBridge();
    SetAdMode("none");
    ListenTo(102);
    int done = 0;
    SetCache(102, false);
    // The false result means no ad was cached, and the completion is given up at that moment.
    // Listeners still hear the later show and close, so only the request's callback is affected.
    EXPECT_FALSE(bridge.ShowAd(102, nullptr, [&] { ++done; }));
    SetCache(102, true);  // loaded later, and shown after all
    Fire(102, "OnAdShow");
    Step();
    Fire(102, "OnAdClosed");
    Step();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(heard, (std::vector<AdType>{AdType::AdShow, AdType::AdClose}));

    // With a cached ad the same calls complete once, on close (not on show or click).
    EXPECT_TRUE(bridge.Load2ShowAd(102, nullptr, [&] { ++done; }));
    Fire(102, "OnAdShow");
    Fire(102, "OnAdClick");
    Step();
    EXPECT_EQ(done, 0);
    Fire(102, "OnAdClosed");
    // The second close in the same frame finds the completion already used, so it runs once.
    Fire(102, "OnAdClosed");
    Step();
    EXPECT_EQ(done, 1);
}

TEST_F(AndroidProxyCallbacksTest, ARemoteConfigurationAnswerCountsForItsOwnNameOnly) {
    StartBridge();
    std::vector<bool> answers;
    sdk::Mgr::Instance().AddAbListener("ab_a", [&](bool isCache) { answers.push_back(isCache); });
    Settle();  // the stand-in answers the cached configuration by itself
    Step();
    ASSERT_EQ(answers, (std::vector<bool>{true}));
    // The first name picks the registered callback, the second is the one the answer carries. The
    // value false differs from the earlier true, so a wrongly accepted answer would show up in the
    // list.
    engine::JavaObject::CallStatic(sdktest::kStandIn, "fireAb", std::string("ab_a"), std::string("ab_b"), false);
    Step(2);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    engine::JavaObject::CallStatic(sdktest::kStandIn, "fireAb", std::string("ab_a"), std::string("ab_a"), false);
    Step();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(AndroidProxyCallbacksTest, CallbacksFromJavaThreadsRunOnTheMainThreadInTheNextFrame) {
    sdk::AndroidProxy& bridge = StartBridge();
    SetAdMode("reward");  // shown, rewarded and closed by the stand-in's own thread
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> ran;
    std::vector<std::thread::id> threads;
    auto note = [&](const char* what) {
        ran.push_back(what);
        threads.push_back(std::this_thread::get_id());
    };
    bridge.ShowRewardAd(201, nullptr, [&] { note("reward"); }, [&] { note("fail"); });
    bridge.AddNtpListener([&] { note("ntp"); });
    sdk::ShareType shareType{};
    double balance = 0.0;
    bool fission = false;
    bridge.SetFissionListener([&](sdk::ShareType type, std::int32_t, double, std::int32_t, bool open, bool,
                                  double withdraw) {
        shareType = type;
        fission = open;
        balance = withdraw;
        note("share");
    });
    Settle();
    // Reading ran without a lock is fine while callbacks run on the main thread alone; an entry
    // here would mean that one ran on a Java thread.
    EXPECT_TRUE(ran.empty());  // everything waits for the main thread
    Step();
    // The three answers come from independent sources, so their order is not fixed. Sorting makes
    // the comparison stable, and a call of the failure callback would appear as a fourth entry.
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (std::vector<std::string>{"ntp", "reward", "share"}));
    for (const auto& id : threads) EXPECT_EQ(id, main);
    EXPECT_EQ(shareType, sdk::ShareType::StateChage);
    // fission started as false and balance as 0.0, so these values can only have come through the
    // callback.
    EXPECT_TRUE(fission);
    EXPECT_DOUBLE_EQ(balance, 10.0);
    EXPECT_TRUE(bridge.Is("InitNtpTime"));
}

TEST_F(AndroidProxyCallbacksTest, ShareNotificationsCarryTheLastValueOfEveryField) {
    struct Heard {
        sdk::ShareType type;
        std::int32_t rewardType;
        double rewardVal;
        std::int32_t animType;
        bool fission, cross;
        double balance;
        // The defaulted comparison tests doubles exactly, which works because 1.5 and 12.25 have
        // exact binary forms.
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heardShares;
    auto share = sdk::ShareAndroidCallbackImpl::Create(
        [&](sdk::ShareType type, std::int32_t rewardType, double rewardVal, std::int32_t animType, bool fission,
            bool cross, double balance) {
            heardShares.push_back({type, rewardType, rewardVal, animType, fission, cross, balance});
        },
        "org.boxpaint.sdkstub.IShareCallback");
    const engine::JavaObject& java = share->javaObject;
    // All four calls are made before one Step(), so each notification must carry the values as
    // they stood at its call. If the fields were read when the queue runs, the first entry would
    // already show animation type 5, fission true and a balance of 12.25.
    java.Call("ShowIconAnimation", std::int32_t{4});
    java.Call("ShowFissionRewardAnimation", std::int32_t{2}, 1.5);
    java.Call("OnFissionSwitchStateChange", true, false, 12.25);
    java.Call("ShowIconAnimation", std::int32_t{5});
    EXPECT_TRUE(heardShares.empty());
    Step();
    using sdk::ShareType;
    EXPECT_EQ(heardShares, (std::vector<Heard>{{ShareType::IconAnim, 0, 0.0, 4, false, false, 0.0},
                                               {ShareType::RewardAnim, 2, 1.5, 4, false, false, 0.0},
                                               {ShareType::StateChage, 2, 1.5, 4, true, false, 12.25},
                                               {ShareType::IconAnim, 2, 1.5, 5, true, false, 12.25}}));
}

TEST_F(AndroidProxyCallbacksTest, AClassTableMissingAMemberReadsAsNoName) {
    // The table is set before StartBridge(), since the bridge takes its class name from it.
    SetClassTable("{\"bridge\":\"org.boxpaint.sdkstub.SdkBridge\",\"iad\":\"org.boxpaint.sdkstub.IAdCallback\","
                  "\"ishare\":7}");
    sdk::AndroidProxy& bridge = StartBridge();
    const sdk::AndroidClass& table = sdk::AndroidClass::Instance();
    EXPECT_EQ(table.getBridgeClass(), "org.boxpaint.sdkstub.SdkBridge");
    EXPECT_EQ(table.getIAbClass(), "");
    EXPECT_EQ(table.getINtpClass(), "");
    EXPECT_EQ(table.getIShareClass(), "");  // not a string: no name either
    // Without a share interface nothing is called; without the others the call fails as logged.
    bridge.SetFissionListener([](auto...) {});
    EXPECT_TRUE(Calls().empty());
    // The count is taken after the share call and compared as a difference, so earlier errors do
    // not matter; the single new one belongs to AddNtpListener().
    const int errors = engine::Log::ErrorCount();
    bridge.AddNtpListener([] {});
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    EXPECT_TRUE(Calls().empty());
    // The ads, whose interface is named, work.
    EXPECT_TRUE(bridge.HadCache(3));
}

TEST_F(AndroidProxyCallbacksTest, ATableWithoutABridgeClassFallsBackToTheEmptyBridge) {
    SetClassTable("{\"iad\":\"org.boxpaint.sdkstub.IAdCallback\"}");
    // The factory is installed by hand because StartBridge() hands out an AndroidProxy, and none
    // comes up without a bridge class. Mgr must still end up with a usable bridge, here the
    // EmptyProxy, and nothing may reach the Java side.
    sdk::Mgr::SetPlatformBridgeFactory([] { return sdk::AndroidProxy::Create(); });
    sdk::Mgr::Instance().OnGameInit();
    EXPECT_NE(dynamic_cast<sdk::EmptyProxy*>(sdk::Mgr::Instance().getBridge()), nullptr);
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
