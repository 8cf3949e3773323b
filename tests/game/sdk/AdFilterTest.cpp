// Show filters of interstitials: the three-filter scenario step by step on the injected
// clock, remote thresholds, a shared interval, and records that survive a restart.

#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "engine/Clock.h"
#include "engine/Preferences.h"
#include "sdk/AdFilterCount.h"
#include "sdk/AdFilterFirstNoShow.h"
#include "sdk/AdFilterTime.h"
#include "sdk/AdFilterVip.h"
#include "sdk/BannerAd.h"
#include "sdk/FullAd.h"
#include "sdk/RewardAd.h"
#include "sdk/Sdk.h"

namespace {

using engine::Prefs;

// Drives interstitial, banner and filter objects against a scripted bridge that records native
// calls, and moves an injected clock by hand. An offer goes through CheckShow(), which asks the
// filters in list order; the first refusal ends it, otherwise the bridge is asked to show. The
// filters keep their state in engine::Prefs under a record key, so the tests read the stored
// values, the bridge's calls and the log to see which filter decided. After a Restart(), Start()
// has to run again before new ads are offered.
class AdFilterTest : public sdktest::SdkTest {
protected:
    AdFilterTest() { Start(); }
    void Start() {
        // The bridge is installed before OnGameInit(), and the raw pointer is taken anew on each
        // start, so code after a restart looks at the new bridge.
        bridge = UseScriptedBridge();
        sdk::Sdk::OnGameInit();
        Sdk::SetNeedLog(true);
    }
    // The position of the scenario: first-no-show 2, interval 30 s, count 3.
    std::shared_ptr<sdk::FullAd> Scenario() {
        auto ad = std::make_shared<sdk::FullAd>("fl_test", 9);
        ad->AddAdFilter({std::make_shared<sdk::AdFilterFirstNoShow>("fl_test", "", "", 2, false),
                         std::make_shared<sdk::AdFilterTime>("fl_all", "", "", 30, false),
                         std::make_shared<sdk::AdFilterCount>("fl_test", "", "", 3, false)});
        return ad;
    }
    int Shows() const {
        // rfind with position 0 is a starts-with test. The colon after 9 ends the id, so a
        // position such as 90 would not match.
        return static_cast<int>(std::count_if(bridge->calls.begin(), bridge->calls.end(),
                                              [](const std::string& c) { return c.rfind("Load2ShowAd:9:", 0) == 0; }));
    }
    using Sdk = sdk::Sdk;
    sdktest::ScriptedBridge* bridge = nullptr;
};

TEST_F(AdFilterTest, FirstNoShowThenIntervalThenCountStepByStep) {
    auto ad = Scenario();
    // Offers 1 and 2: refused by the first filter; the others are not asked.
    EXPECT_FALSE(ad->CheckShow(nullptr, nullptr));
    // Both offers stop at the first filter, which records 2; the missing time and count keys prove
    // that later filters leave no trace when an earlier one refuses.
    EXPECT_FALSE(ad->CheckShow(nullptr, nullptr));
    EXPECT_EQ(Prefs::GetInt("AdFilter_First__fl_test"), 2);
    EXPECT_FALSE(Prefs::HasKey("AdFilter_Time__fl_all"));
    EXPECT_FALSE(Prefs::HasKey("AdFilter_Count__fl_test"));
    EXPECT_EQ(sdktest::CountLog("[FullAd,name:fl_test,pId:9]---AdFilterFirstNoShow:NO---hadCheckTimes:1---target:2"),
              1);

    // Offer 3: the count has never seen a show; the ad shows, the count resets, the time is stored.
    EXPECT_TRUE(ad->CheckShow(nullptr, nullptr));
    EXPECT_EQ(sdktest::CountLog("---AdFilterCount:YES(Never)---target:3"), 1);
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(bridge->calls.back(), "Load2ShowAd:9:ext_key1,fl_test#");
    // The fallback -1 separates a stored 0 from a missing record, which would otherwise read the
    // same.
    EXPECT_EQ(Prefs::GetInt("AdFilter_Count__fl_test", -1), 0);
    const std::string shownAt = Prefs::GetString("AdFilter_Time__fl_all");
    // An exact match is possible because the injected clock has not moved since the show.
    EXPECT_EQ(shownAt, std::to_string(sdk::NowUnixMilliseconds()));
    EXPECT_EQ(ad->dailyCount(), 1);
    EXPECT_EQ(Prefs::GetInt("Daily_Count_fl_test"), 1);

    // Within 30 s: refused by the interval, the count does not move.
    engine::Clock::Advance(10);
    EXPECT_FALSE(ad->CheckShow(nullptr, nullptr));
    // 10 + 19.5 gives 29.5 s: still below 30, and logged as 29 because the fraction is cut. The
    // colon before 30 in the expected text is a full-width character and has to match the log
    // exactly.
    engine::Clock::Advance(19.5);
    EXPECT_FALSE(ad->CheckShow(nullptr, nullptr));
    EXPECT_EQ(Prefs::GetInt("AdFilter_Count__fl_test", -1), 0);
    EXPECT_EQ(sdktest::CountLog("---AdFilterTime:NO---hasTime:29's---target：30's"), 1);

    // After 30 s: three refusals by the count, then the fourth offer shows.
    engine::Clock::Advance(0.5);
    // At exactly 30 s the interval allows, so the boundary belongs to the allowed side. The count
    // then refuses at 0, 1 and 2, storing 1, 2 and 3, and lets the next offer through.
    for (int refused = 1; refused <= 3; ++refused) {
        EXPECT_FALSE(ad->CheckShow(nullptr, nullptr)) << refused;
        EXPECT_EQ(Prefs::GetInt("AdFilter_Count__fl_test", -1), refused);
    }
    EXPECT_EQ(Shows(), 1);
    EXPECT_TRUE(ad->CheckShow(nullptr, nullptr));
    EXPECT_EQ(Shows(), 2);
    EXPECT_EQ(Prefs::GetInt("AdFilter_Count__fl_test", -1), 0);
    // The first filter counts offers even after it has opened: two refused, one shown, two stopped
    // by the interval, three by the count and one shown make 9.
    EXPECT_EQ(Prefs::GetInt("AdFilter_First__fl_test"), 9);
}

TEST_F(AdFilterTest, ANativeRefusalLeavesTheCountersAsTheFiltersLeftThem) {
    auto ad = Scenario();
    // The filters say yes to the third offer, but the bridge reports no show. Time, count and
    // daily count must move on a real show, not on the filters' approval; otherwise a failed ad
    // would block the following ones.
    bridge->showResult = false;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ad->CheckShow(nullptr, nullptr));
    EXPECT_EQ(Shows(), 1);  // asked once, not shown
    EXPECT_FALSE(Prefs::HasKey("AdFilter_Time__fl_all"));
    EXPECT_FALSE(Prefs::HasKey("AdFilter_Count__fl_test"));
    EXPECT_EQ(ad->dailyCount(), 0);
}

TEST_F(AdFilterTest, ARemoteThresholdOfZeroSwitchesTheFilterOffAndTheLastValueStays) {
    auto ad = std::make_shared<sdk::FullAd>("fl_remote", 9);
    ad->AddAdFilter({std::make_shared<sdk::AdFilterFirstNoShow>("fl_remote", "ads_config", "first", 5, false),
                     std::make_shared<sdk::AdFilterCount>("fl_remote", "ads_config", "count", 4, false)});
    EXPECT_FALSE(ad->CheckShow(nullptr, nullptr));  // the default 5 stands

    bridge->abContent["ads_config"] = R"({"first": 0, "count": 0})";
    EXPECT_TRUE(ad->CheckShow(nullptr, nullptr));
    EXPECT_EQ(sdktest::CountLog("---AdFilterFirstNoShow:YES---target:0"), 1);
    EXPECT_TRUE(ad->CheckShow(nullptr, nullptr));  // the count, switched off, allows right after a show
    // Both offers log the plain YES. The first had no count record, yet it does not log
    // YES(Never), so a threshold of zero is decided before the missing record is looked at.
    EXPECT_EQ(sdktest::CountLog("---AdFilterCount:YES---target:0"), 2);

    bridge->abContent["ads_config"] = R"({"unrelated": 1})";
    // This is the fourth offer. Falling back to the default 5 would refuse it, so the pass shows
    // that the last remote value is kept.
    EXPECT_TRUE(ad->CheckShow(nullptr, nullptr));  // 0 stays when the member disappears
}

TEST_F(AdFilterTest, OneIntervalFilterOnTwoPositionsRulesBoth) {
    // The same filter object sits in both lists, and its record key is fl_all rather than a
    // position's name, so a show of either ad starts the 30 s for both.
    auto interval = std::make_shared<sdk::AdFilterTime>("fl_all", "", "", 30, false);
    sdk::FullAd a("fl_a", 1), b("fl_b", 2);
    a.AddAdFilter({interval});
    b.AddAdFilter({interval});
    EXPECT_TRUE(a.CheckShow(nullptr, nullptr));
    EXPECT_FALSE(b.CheckShow(nullptr, nullptr));
    engine::Clock::Advance(30);
    EXPECT_TRUE(b.CheckShow(nullptr, nullptr));
    EXPECT_FALSE(a.CheckShow(nullptr, nullptr));
    // A clock moved backwards counts as time passed, too.
    engine::Clock::Advance(-40);
    EXPECT_TRUE(a.CheckShow(nullptr, nullptr));
}

TEST_F(AdFilterTest, FilterRecordsSurviveARestart) {
    EXPECT_FALSE(Scenario()->CheckShow(nullptr, nullptr));
    Restart();
    Start();
    EXPECT_EQ(Prefs::GetInt("AdFilter_First__fl_test"), 1);
    EXPECT_FALSE(Scenario()->CheckShow(nullptr, nullptr));
    // Each Scenario() builds a new ad with new filters, so offers 1, 2 and 3 add up through the
    // stored records alone, across the restart and across objects.
    EXPECT_TRUE(Scenario()->CheckShow(nullptr, nullptr));
    Restart();
    Start();
    auto ad = Scenario();
    EXPECT_EQ(ad->dailyCount(), 1);
    engine::Clock::Advance(5);
    EXPECT_FALSE(ad->CheckShow(nullptr, nullptr));  // the interval remembers the show
    EXPECT_EQ(sdktest::CountLog("---AdFilterTime:NO---hasTime:5's"), 1);
}

TEST_F(AdFilterTest, ADamagedTimeRecordCountsAsNeverShown) {
    Prefs::SetString("AdFilter_Time__fl_all", "soon");
    sdk::FullAd a("fl_a", 1);
    a.AddAdFilter({std::make_shared<sdk::AdFilterTime>("fl_all", "", "", 30, false)});
    EXPECT_TRUE(a.CheckShow(nullptr, nullptr));
    EXPECT_EQ(sdktest::CountLog("[error] SDK>>>>AdFilter_Time__fl_all is not a time: soon"), 1);
}

TEST_F(AdFilterTest, AVipRefusesLoadingAndShowingAndOnlyVipFiltersGateLoading) {
    bool vip = true;
    sdk::FullAd ad("fl_vip", 3);
    ad.AddAdFilter({std::make_shared<sdk::AdFilterFirstNoShow>("fl_vip", "", "", 5, false),
                    std::make_shared<sdk::AdFilterVip>([&] { return vip; })});
    EXPECT_FALSE(ad.PreShow());
    vip = false;
    EXPECT_TRUE(ad.PreShow());  // the first-no-show filter is not asked for loading
    EXPECT_FALSE(Prefs::HasKey("AdFilter_First__fl_vip"));
    EXPECT_EQ(bridge->calls.back(), "LoadAd:3");
}

TEST_F(AdFilterTest, TheBannerIsRequestedOnceAndHidesOnlyWhenShown) {
    sdk::BannerAd banner("bn", 100);
    banner.SetVisible(true, nullptr);
    banner.SetVisible(true, nullptr);
    banner.SetVisible(false, nullptr);
    banner.SetVisible(true, nullptr);
    // The first SetVisible(true) requests the banner and sends no visibility call; from then on
    // each call is passed on, even a repeated one.
    const std::vector<std::string> expected{"Load2ShowBanner:100", "SetBannerVisible:1", "SetBannerVisible:0",
                                            "SetBannerVisible:1"};
    std::vector<std::string> bannerCalls;
    for (const std::string& c : bridge->calls)
        if (c.find("Banner") != std::string::npos) bannerCalls.push_back(c);
    EXPECT_EQ(bannerCalls, expected);
}

}  // namespace
