// The desktop bridge's ads with nobody drawing them: each mode of --ads through the game's
// own entry points, answered later in game time as a phone's native side answers.

#include <gtest/gtest.h>

#include <vector>

#include "SdkTestSupport.h"
#include "engine/Preferences.h"
#include "sdk/AdsManager.h"
#include "sdk/DefaultProxy.h"
#include "sdk/Mgr.h"
#include "sdk/SDKManager.h"
#include "sdk/Sdk.h"
#include "sdk/SdkJournal.h"

namespace {

using sdk::AdsMode;
using sdk::AdType;
using sdk::DefaultProxy;

class DesktopAdsTest : public sdktest::SdkTest {
protected:
    DesktopAdsTest() {
        DefaultProxy::presenter = nullptr;
        sdk::SDKManager::OnGameInit();  // the desktop's own bridge
        sdk::AdsManager::Init();
    }
    ~DesktopAdsTest() override { DefaultProxy::SetAdsMode(AdsMode::Watch); }

    // Records the events a position's listeners hear.
    void Listen(std::int32_t position) {
        sdk::Mgr::Instance().AddAdListener(position, sdk::AdAction([this](AdType type) { heard.push_back(type); }));
    }
    // The last answer the journal holds for a call.
    static nlohmann::json LastAd(const std::string& call) {
        nlohmann::json last;
        for (const auto& entry : sdk::SdkJournal::Ads())
            if (entry["call"] == call) last = entry;
        return last;
    }

    std::vector<AdType> heard;
};

TEST_F(DesktopAdsTest, ARewardedAdAnswersAsItsModeSaysAndNeverInsideTheTap) {
    struct Case {
        AdsMode mode;
        double answersAfter;  // seconds of game time until its outcome
        int rewards, failures;
        std::vector<AdType> events;
        int shows;  // shows counted by the position
    };
    const Case cases[] = {
        {AdsMode::Watch, DefaultProxy::kRewardedSeconds, 1, 0, {AdType::AdShow, AdType::AdReward, AdType::AdClose}, 1},
        {AdsMode::Close, 0.0, 0, 1, {AdType::AdShow, AdType::AdClose}, 1},
        {AdsMode::None, 0.0, 0, 1, {AdType::AdFail}, 0},
    };
    Listen(305);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        DefaultProxy::SetAdsMode(c.mode);
        heard.clear();
        const int showsBefore = engine::Prefs::GetInt("Daily_Count_rv_usetool", 0);
        const int timesBefore = sdk::Sdk::GetRewardAdTimes();
        int rewards = 0, failures = 0;
        sdk::SDKManager::OnAdClick(
            sdk::RewardAdsType::useTool, [&] { ++rewards; }, [&] { ++failures; });
        EXPECT_EQ(rewards + failures, 0) << "answered inside the tap";
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(sdk::Mgr::Instance().HadCache(305), c.mode != AdsMode::None);

        if (c.answersAfter > 0.0) {
            Seconds(c.answersAfter - 0.1);
            EXPECT_EQ(rewards + failures, 0) << "answered before the end of the countdown";
            EXPECT_EQ(heard, std::vector<AdType>{AdType::AdShow});
            Seconds(0.1);
        }
        Step();
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(heard, c.events);
        EXPECT_EQ(engine::Prefs::GetInt("Daily_Count_rv_usetool", 0) - showsBefore, c.shows);
        EXPECT_EQ(sdk::Sdk::GetRewardAdTimes() - timesBefore, c.shows);
        // Each callback runs once: nothing more comes later.
        Seconds(5.0);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(failures, c.failures);
    }
}

TEST_F(DesktopAdsTest, AFullScreenAdIsShownClosedOrMissingAsItsModeSays) {
    struct Case {
        AdsMode mode;
        bool shown;
        double closesAfter;
        std::vector<AdType> events;
    };
    const Case cases[] = {
        {AdsMode::Watch, true, DefaultProxy::kFullScreenSeconds, {AdType::AdShow, AdType::AdClose}},
        {AdsMode::Close, true, 0.0, {AdType::AdShow, AdType::AdClose}},
        {AdsMode::None, false, 0.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        sdktest::SdkTest::ResetLayer();
        Restart();
        engine::Prefs::DeleteAll();
        DefaultProxy::presenter = nullptr;
        sdk::SDKManager::OnGameInit();
        sdk::AdsManager::Init();
        DefaultProxy::SetAdsMode(c.mode);
        heard.clear();
        Listen(201);
        // The first two offers of a new player are refused by the position's filters.
        int continued = 0;
        for (int offer = 0; offer < 3; ++offer)
            sdk::SDKManager::OnAdClick(sdk::FullAdsType::noDouble, [&] { ++continued; });
        EXPECT_EQ(continued, 3) << "the game goes on at once, ad or not";
        EXPECT_EQ(LastAd("Load2ShowAd")["result"], c.shown);
        EXPECT_EQ(sdk::Sdk::GetFullAdTimes(), c.shown ? 1 : 0);
        EXPECT_TRUE(heard.empty());

        if (c.closesAfter > 0.0) {
            Seconds(c.closesAfter - 0.1);
            EXPECT_EQ(heard, std::vector<AdType>{AdType::AdShow});
            Seconds(0.1);
        }
        Step();
        EXPECT_EQ(heard, c.events);
        // A shown ad counts for the filters: the next offer comes too soon.
        EXPECT_EQ(engine::Prefs::GetInt("Daily_Count_fl_nodouble", 0), c.shown ? 1 : 0);
    }
}

TEST_F(DesktopAdsTest, AFullScreenAdsCompletionCallbackRunsWhenItCloses) {
    int closed = 0;
    EXPECT_TRUE(sdk::Mgr::Instance().Load2ShowAd(201, nullptr, [&] { ++closed; }));
    Step();
    EXPECT_EQ(closed, 0);
    Seconds(DefaultProxy::kFullScreenSeconds);
    Step();
    EXPECT_EQ(closed, 1);

    // With nothing to show, nothing is kept to run.
    DefaultProxy::SetAdsMode(AdsMode::None);
    EXPECT_FALSE(sdk::Mgr::Instance().Load2ShowAd(201, nullptr, [&] { ++closed; }));
    Seconds(3.0);
    EXPECT_EQ(closed, 1);
}

TEST_F(DesktopAdsTest, AnAdPendingWhenTheBridgeGoesIsDroppedSilently) {
    int rewards = 0;
    sdk::SDKManager::OnAdClick(sdk::RewardAdsType::useTool, [&] { ++rewards; });
    sdk::Mgr::Reset();  // the bridge and its requests go (a new run in the same process)
    Seconds(4.0);
    EXPECT_EQ(rewards, 0);
}

}  // namespace
