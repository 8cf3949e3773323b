// The ads configuration and the ad manager: positions built from the file, the opening ad
// over two runs, interstitial moments, and reward videos answered from another thread.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "SdkTestSupport.h"
#include "engine/Preferences.h"
#include "sdk/AdFilterCount.h"
#include "sdk/AdFilterFirstNoShow.h"
#include "sdk/AdFilterTime.h"
#include "sdk/AdsConfig.h"
#include "sdk/AdsData.h"
#include "sdk/AdsManager.h"
#include "sdk/SDKManager.h"
#include "sdk/Sdk.h"

namespace {

using sdk::AdsManager;
using sdk::AdType;
using sdk::FullAdsType;
using sdk::RewardAdsType;

// Runs the ad manager on a scripted bridge, from the JSON configuration to the callbacks of a
// click. OnGameInit() comes first and may already build the opening ad; AdsManager::Init() then
// builds the interstitials and reward videos, and a click before it throws. Clicks are looked up
// by moment name and end as recorded bridge calls. DeliverAd() plays the native answer, which
// waits in a queue until Step() runs a frame on the main thread.
class AdsManagerTest : public sdktest::SdkTest {
protected:
    // The SDK started on the scripted bridge and the positions built, as after loading.
    void StartAndInit() {
        bridge = UseScriptedBridge();
        sdk::SDKManager::OnGameInit();
        AdsManager::Init();
    }
    // A packaged root of this test with its own ads configuration, searched first.
    void UseConfig(const std::string& json) {
        // The file has to be written before Restart(), and StartAndInit() has to follow. The
        // temporary stream is destroyed at the end of its statement, which flushes and closes the
        // file in time.
        std::filesystem::create_directories(packaged.Path() / "StreamingAssets" / "Config");
        std::ofstream(packaged.Path() / "StreamingAssets" / "Config" / "AdsConfig.json") << json;
        extraRoots = {packaged.Path()};
        Restart();
    }
    int CallsStartingWith(const std::string& prefix) const {
        // A prefix also matches longer ids: Load2ShowAd:1 would count position 101 as well, so
        // callers with short ids end the prefix with a colon.
        return static_cast<int>(std::count_if(bridge->calls.begin(), bridge->calls.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    sdktest::TempDir packaged;
    sdktest::ScriptedBridge* bridge = nullptr;
};

TEST(AdsConfig, MissingAndNullMembersKeepTheirDefaultsAndAWrongTypeIsRefused) {
    // A null member is treated like a missing one: an empty string or 0. The spelling adsFiletr is
    // the key in the file as well as the member's name, so the two belong together.
    const auto ads = nlohmann::json::parse(R"({"serverIdKey": null, "adsIntervalKey": "gap",
        "openAds": {"adsName": "open", "adsId": null},
        "fullAds": [{"adsName": "noDouble", "adsFiletr": [{"type": 2, "abKey": null}]}]})")
                         .get<sdk::Ads>();
    EXPECT_EQ(ads.serverIdKey, "");
    EXPECT_EQ(ads.adsIntervalKey, "gap");
    EXPECT_EQ(ads.openAds.adsName, "open");
    EXPECT_EQ(ads.openAds.adsId, 0);
    ASSERT_EQ(ads.fullAds.size(), 1u);
    ASSERT_EQ(ads.fullAds[0].adsFiletr.size(), 1u);
    EXPECT_EQ(ads.fullAds[0].adsFiletr[0].type, 2);
    EXPECT_EQ(ads.fullAds[0].adsFiletr[0].abKey, "");
    EXPECT_TRUE(ads.rewardAds.empty());
    // An object where a list belongs and the string "7" where a number belongs both throw; nothing
    // is converted, so a mistyped file cannot pass as defaults.
    EXPECT_THROW(nlohmann::json::parse(R"({"fullAds": {"adsName": 1}})").get<sdk::Ads>(), nlohmann::json::type_error);
    EXPECT_THROW(nlohmann::json::parse(R"({"openAds": {"adsId": "7"}})").get<sdk::Ads>(), nlohmann::json::type_error);
}

TEST_F(AdsManagerTest, ThePackagedConfigurationServesEveryMoment) {
    auto ads = sdk::AdsData::Instance().ads;
    ASSERT_TRUE(ads);
    EXPECT_FALSE(ads->bannerAds.adsName.empty());
    EXPECT_FALSE(ads->openAds.adsName.empty());
    for (FullAdsType t : {FullAdsType::noDouble, FullAdsType::noGetBox}) {
        auto it = std::find_if(ads->fullAds.begin(), ads->fullAds.end(),
                               [&](const sdk::AdsInfo& i) { return i.adsName == sdk::ToString(t); });
        ASSERT_NE(it, ads->fullAds.end()) << sdk::ToString(t);
        std::set<int> types;
        for (const auto& f : it->adsFiletr) types.insert(f.type);
        // A set ignores the order and repetition of the entries, so this checks just that both
        // types are present.
        EXPECT_EQ(types, (std::set<int>{1, 2})) << sdk::ToString(t);
    }
    // The loop casts 0 to 5 to the enum, so a new reward moment needs a higher bound here. The
    // count must be exactly 1, which catches a doubled entry as well as a missing one.
    for (int t = 0; t <= 5; ++t) {
        const char* name = sdk::ToString(static_cast<RewardAdsType>(t));
        EXPECT_EQ(std::count_if(ads->rewardAds.begin(), ads->rewardAds.end(),
                                [&](const sdk::AdsInfo& i) { return i.adsName == name; }),
                  1)
            << name;
    }
}

TEST_F(AdsManagerTest, InterstitialFiltersAreFirstNoShowIntervalCountWhateverTheFileOrder) {
    StartAndInit();
    ASSERT_EQ(AdsManager::FullAds.size(), 2u);
    // Reads the first ad's second filter as the reference, which is valid only because the size of
    // FullAds was asserted before. The file lists two filter types for an interstitial; the third,
    // the interval, is added when the ads are built.
    const auto* interval = (*AdsManager::FullAds[0]->Filters())[1].get();
    for (const auto& ad : AdsManager::FullAds) {
        const auto& filters = *ad->Filters();
        ASSERT_EQ(filters.size(), 3u) << ad->Name;
        EXPECT_NE(dynamic_cast<sdk::AdFilterFirstNoShow*>(filters[0].get()), nullptr) << ad->Name;
        EXPECT_NE(dynamic_cast<sdk::AdFilterTime*>(filters[1].get()), nullptr) << ad->Name;
        EXPECT_NE(dynamic_cast<sdk::AdFilterCount*>(filters[2].get()), nullptr) << ad->Name;
        EXPECT_EQ(filters[1].get(), interval) << "one interval filter for all interstitials";
        EXPECT_EQ(filters[1]->GetRecordKey(), "AdFilter_Time__fl_all");
    }
    // The packaged noGetBox entry lists its count filter first.
    EXPECT_EQ(sdk::AdsData::Instance().ads->fullAds[1].adsFiletr[0].type, 2);
    EXPECT_EQ(AdsManager::RewardAds.size(), 6u);
    EXPECT_EQ(CallsStartingWith("LoadAd:301"), 1);  // the first reward video is preloaded
    EXPECT_EQ(CallsStartingWith("LoadAd:100"), 1);  // and the banner
}

TEST_F(AdsManagerTest, TheOpeningAdWaitsForTheSecondRun) {
    StartAndInit();
    EXPECT_EQ(AdsManager::openAd, nullptr);
    // In the first run there is no opening ad, and the request must pass quietly: no load, no
    // show, no crash on the null pointer. The stored InitOpenAds of 1 is what the first run leaves
    // behind.
    AdsManager::ShowOpenAd(nullptr);
    EXPECT_EQ(CallsStartingWith("LoadAd:101"), 0);
    EXPECT_EQ(CallsStartingWith("Load2ShowAd:101"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("InitOpenAds"), 1);

    Restart();
    bridge = UseScriptedBridge();
    sdk::SDKManager::OnGameInit();
    // Checked before Init(): the opening ad is built and loaded by OnGameInit() alone, so it can
    // be ready before the other positions exist.
    ASSERT_NE(AdsManager::openAd, nullptr);
    EXPECT_EQ(CallsStartingWith("LoadAd:101"), 1);
    EXPECT_EQ(sdktest::CountLog("SDK>>>>初始化启动广告:op_launch"), 1);
    AdsManager::Init();
    AdsManager::ShowOpenAd(nullptr);
    EXPECT_EQ(CallsStartingWith("Load2ShowAd:101:ext_key1,op_launch#"), 1);
    EXPECT_EQ(sdktest::CountLog("SDK>>>>展示开屏广告"), 1);
}

TEST_F(AdsManagerTest, AMomentWithoutAnEntryDoesNothingAndTwoMomentsShareTheInterval) {
    UseConfig(R"({"serverIdKey": "cfg", "adsIntervalKey": "gap",
                  "fullAds": [{"adsName": "noDouble", "adsId": 1, "adsServerId": "fl_one"}],
                  "rewardAds": []})");
    StartAndInit();
    int ran = 0;
    // The call count is taken after start-up, so its own loads do not matter. Three requests
    // without an entry must add no bridge call, run no callback and log nothing.
    const std::size_t before = bridge->calls.size();
    sdk::SDKManager::OnAdClick(FullAdsType::noGetBox, [&] { ++ran; });
    sdk::SDKManager::OnUIShow(RewardAdsType::giftAD);
    sdk::SDKManager::OnAdClick(RewardAdsType::giftAD, [&] { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(bridge->calls.size(), before);
    EXPECT_EQ(sdktest::CountLog("播放"), 0);

    // The interstitial's callback runs at once, shown or not.
    sdk::SDKManager::OnAdClick(FullAdsType::noDouble, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(CallsStartingWith("Load2ShowAd:1:"), 1);
    // Two log lines are expected for one show, one with the moment's name and one with the ad's
    // adsServerId.
    EXPECT_EQ(sdktest::CountLog("SDK>>>>播放全屏广告:noDouble"), 1);
    EXPECT_EQ(sdktest::CountLog("SDK>>>>播放全屏广告:fl_one"), 1);
}

TEST_F(AdsManagerTest, AnIntervalShownAtOneMomentBlocksTheOther) {
    UseConfig(R"({"serverIdKey": "cfg", "adsIntervalKey": "gap",
                  "fullAds": [{"adsName": "noDouble", "adsId": 1, "adsServerId": "fl_one"},
                              {"adsName": "noGetBox", "adsId": 2, "adsServerId": "fl_two"}]})");
    StartAndInit();
    // The remote value is set after Init() and still takes effect, so the threshold is not fixed
    // when the filters are built. The serverIdKey names the content and the adsIntervalKey the
    // member inside it.
    bridge->abContent["cfg"] = R"({"gap": 60})";
    sdk::SDKManager::OnAdClick(FullAdsType::noDouble);
    sdk::SDKManager::OnAdClick(FullAdsType::noGetBox);
    EXPECT_EQ(CallsStartingWith("Load2ShowAd:1:"), 1);
    EXPECT_EQ(CallsStartingWith("Load2ShowAd:2:"), 0);
    engine::Clock::Advance(45);  // past the default 30, within the remote 60
    sdk::SDKManager::OnAdClick(FullAdsType::noGetBox);
    EXPECT_EQ(CallsStartingWith("Load2ShowAd:2:"), 0);
    // 45 + 15 reaches 60 s, and an interval that has just been reached allows the show. Neither
    // entry lists filters, so the refusals before this come from the shared interval alone.
    engine::Clock::Advance(15);
    sdk::SDKManager::OnAdClick(FullAdsType::noGetBox);
    EXPECT_EQ(CallsStartingWith("Load2ShowAd:2:"), 1);
}

TEST_F(AdsManagerTest, ARewardArrivesFromTheNativeThreadOnTheMainThreadInTheNextFrameOnce) {
    StartAndInit();
    sdk::SDKManager::OnUIShow(RewardAdsType::doubleDollar);
    // LoadAd is the last call, so the page-show report goes out before the load is requested.
    EXPECT_EQ(bridge->calls.back(), "LoadAd:301");
    EXPECT_EQ(CallsStartingWith("AdPageShow:301:ext_key1,rv_doubledollar#"), 1);

    int rewards = 0;
    std::thread::id rewardThread;
    sdk::SDKManager::OnAdClick(RewardAdsType::doubleDollar, [&] {
        ++rewards;
        // Stores the thread that runs the reward; the test compares it with its own thread to
        // prove that the callback moved over from the delivering one.
        rewardThread = std::this_thread::get_id();
    });
    EXPECT_EQ(CallsStartingWith("AdPageClick:301"), 1);
    EXPECT_EQ(CallsStartingWith("AddAdListener:301"), 1);
    EXPECT_EQ(CallsStartingWith("Load2ShowRewardAd:301:ext_key1,rv_doubledollar#"), 1);

    bridge->DeliverAd(301, AdType::AdShow);
    Step();
    bridge->DeliverAd(301, AdType::AdReward);
    EXPECT_EQ(rewards, 0);  // nothing runs on the native thread
    Step();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(rewardThread, std::this_thread::get_id());
    EXPECT_EQ(AdsManager::RewardAds[0]->dailyCount(), 1);  // the show was counted

    // The close ends a request that has already paid. Three frames leave room for a second reward
    // that was wrongly queued.
    bridge->DeliverAd(301, AdType::AdClose);
    Step(3);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, CloseWithoutRewardAndFailurePayNothingAndFailureRunsItsCallback) {
    StartAndInit();
    int rewards = 0, failures = 0;
    sdk::SDKManager::OnAdClick(
        RewardAdsType::useTool, [&] { ++rewards; }, [&] { ++failures; });
    bridge->DeliverAd(305, AdType::AdClose);
    Step();
    // Neither counter ever goes down, so a sum of 0 proves that both are 0: closing early is
    // neither a reward nor a failure.
    EXPECT_EQ(rewards + failures, 0);

    sdk::SDKManager::OnAdClick(
        RewardAdsType::useTool, [&] { ++rewards; }, [&] { ++failures; });
    bridge->DeliverAd(305, AdType::AdFail);
    Step();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(failures, 1);
    // A repeated failure finds no callback left, so one request reports at most one failure.
    bridge->DeliverAd(305, AdType::AdFail);
    Step();
    EXPECT_EQ(failures, 1);
}

TEST_F(AdsManagerTest, ASecondRequestBeforeTheAnswerReplacesTheFirstsCallbacks) {
    StartAndInit();
    int first = 0, second = 0;
    sdk::SDKManager::OnAdClick(RewardAdsType::giftAD, [&] { ++first; });
    sdk::SDKManager::OnAdClick(RewardAdsType::giftAD, [&] { ++second; });
    // Both events are queued before a single Step(), so reward and close are handled in the same
    // frame. The first request's callback is dropped without being called: one reward pays one
    // request, not two.
    bridge->DeliverAd(306, AdType::AdReward);
    bridge->DeliverAd(306, AdType::AdClose);
    Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, ListenersHearEventsInRegistrationOrderAndAClickKeepsThePositionListening) {
    StartAndInit();
    std::vector<std::string> heard;
    sdk::AdAction self;
    // self is declared before it is assigned because the lambda needs it as the handle to remove.
    // The removal happens while the listeners are being run, and the next one must still be called
    // in that same run.
    self = [&](AdType t) {
        heard.push_back(std::string("self:") + sdk::ToString(t));
        sdk::Mgr::Instance().RemoveAdListener(303, self);  // removes itself mid-run
    };
    sdk::AdAction other = [&](AdType t) { heard.push_back(std::string("other:") + sdk::ToString(t)); };
    sdk::Mgr::Instance().AddAdListener(303, self);
    sdk::Mgr::Instance().AddAdListener(303, other);
    // The click registers the position's own listener behind the two from the test. It stays
    // through AdClick, counts the following AdShow and leaves on AdClose.
    sdk::SDKManager::OnAdClick(RewardAdsType::getExtraSkin, [] {});

    bridge->DeliverAd(303, AdType::AdClick);
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"self:AdClick", "other:AdClick"}));

    // The position still listens after the click: the show is counted.
    bridge->DeliverAd(303, AdType::AdShow);
    Step();
    EXPECT_EQ(AdsManager::RewardAds[2]->dailyCount(), 1);
    bridge->DeliverAd(303, AdType::AdClose);
    Step();
    // After the close the position no longer listens: a later show is not counted.
    bridge->DeliverAd(303, AdType::AdShow);
    Step();
    EXPECT_EQ(AdsManager::RewardAds[2]->dailyCount(), 1);
    // The listener added directly to Mgr outlives the position's close; the two registrations are
    // independent.
    EXPECT_EQ(heard.back(), "other:AdShow");
}

TEST_F(AdsManagerTest, AnInterstitialWithoutCacheRunsNoCompletionEvenWhenShownLater) {
    StartAndInit();
    bridge->hadCache[201] = false;
    int closed = 0;
    // Whether the completion is kept is settled at the moment of the request. Without a cached ad
    // it is dropped, so the later show and close of the same position find nothing to run.
    sdk::Mgr::Instance().Load2ShowAd(201, nullptr, [&] { ++closed; });
    bridge->DeliverAd(201, AdType::AdShow);
    bridge->DeliverAd(201, AdType::AdClose);
    Step();
    EXPECT_EQ(closed, 0);

    bridge->hadCache[201] = true;
    sdk::Mgr::Instance().Load2ShowAd(201, nullptr, [&] { ++closed; });
    bridge->DeliverAd(201, AdType::AdClose);
    Step();
    // The result is 1 and not 2: the second request runs its own completion and does not bring
    // back the first.
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsManagerTest, RequestsBeforeInitAreErrors) {
    bridge = UseScriptedBridge();
    sdk::SDKManager::OnGameInit();
    // Unlike a moment missing from the configuration, which is ignored, a request before Init() is
    // a programming error and throws.
    EXPECT_THROW(sdk::SDKManager::OnAdClick(FullAdsType::noDouble), std::logic_error);
}

}  // namespace
