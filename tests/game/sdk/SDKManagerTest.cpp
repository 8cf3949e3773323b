// The game-side SDK manager: start-up with the crash reporter, the loading bar and what
// completes with it, the tap throttle, and the share relay.

#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "engine/CrashReporter.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Preferences.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "sdk/AdsManager.h"
#include "sdk/QuickUtils.h"
#include "sdk/SDKManager.h"
#include "sdk/Sdk.h"
#include "sdk/SdkShare.h"
#include "sdk/ShareMgr.h"

namespace {

using sdk::SDKManager;

// Drives the SDK manager on stepped game time and checks what reaches the label, the bridge, the
// preferences and the log. The fixture builds a bar and a label, and Load passes both to
// OnGameEnter with a callback that raises completed, the signal that ends its loop. The loading
// tests call OnGameInit first, and the one that scripts its bridge installs it before that. The
// throttle and share tests leave the bar alone and look only at return values and listener calls.
class SDKManagerTest : public sdktest::SdkTest {
protected:
    SDKManagerTest() {
        engine::GameObject* bar = engine::GameObject::Create("bar", nullptr, true);
        image = bar->AddComponent<engine::Image>();
        image->type = engine::ImageType::Filled;
        image->SetFillAmount(0.0f);
        label = engine::GameObject::Create("label", nullptr, true)->AddComponent<engine::Text>();
        label->SetText("0%");
    }
    // Steps until the bar's completion callback runs; the game time it took.
    double Load(double limitSeconds = 20.0) {
        SDKManager::OnGameEnter(
            image, [this] { ++completed; }, label);
        texts.push_back(label->GetText());
        const double start = engine::Time::Now();
        // The limit keeps a loading that never completes from hanging the test; the default of 20
        // seconds leaves room for the slowest expected fill of 15.
        while (completed == 0 && engine::Time::Now() - start < limitSeconds) {
            Step();
            // Only changes are stored, so texts is the sequence of different labels rather than
            // one entry per frame.
            if (texts.back() != label->GetText()) texts.push_back(label->GetText());
        }
        return engine::Time::Now() - start;
    }

    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    // A count rather than a flag, so that a callback run twice would show as 2.
    int completed = 0;
    std::vector<std::string> texts;
};

TEST_F(SDKManagerTest, WithTheDesktopBridgeLoadingCompletesIn15Over3Point5SecondsAndEntersTheGame) {
    SDKManager::OnGameInit();
    EXPECT_TRUE(engine::CrashReporter::IsStarted());
    EXPECT_EQ(engine::CrashReporter::AppId(), SDKManager::VorpaId());
    EXPECT_TRUE(engine::CrashReporter::IsUncaughtErrorHandlerEnabled());
    EXPECT_EQ(sdktest::CountLog("VorpaId未填写"), 0);

    const double seconds = Load();
    EXPECT_EQ(completed, 1);
    // 15 / 3.5 is about 4.286 seconds. The tolerance of 0.05 is three frames of 1/60 second,
    // because the end is noticed only between frames.
    EXPECT_NEAR(seconds, 15.0 / 3.5, 0.05);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    // The caller's own text stays until the first step.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "0%");
    EXPECT_EQ(texts[1], "0 %");
    EXPECT_EQ(texts.back(), "100 %");
    EXPECT_EQ(engine::Prefs::GetInt("InitOpenAds"), 1);
    EXPECT_EQ(sdk::AdsManager::FullAds.size(), 2u);
    EXPECT_EQ(sdktest::CountLog("SdkMgr:--OnGameEnter"), 1);
    Step(120);
    EXPECT_EQ(completed, 1);
}

TEST_F(SDKManagerTest, WithoutReadinessTheBarTakesTheFull15SecondsAndTellsTheBridge) {
    sdktest::ScriptedBridge* bridge = UseScriptedBridge();
    // The scripted bridge answers true to this key by default, so readiness is withdrawn before
    // loading starts and stays false to the end.
    bridge->is["LoadingReady"] = false;
    SDKManager::OnGameInit();
    const double seconds = Load();
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(seconds, 15.0, 0.05);
    EXPECT_EQ(bridge->calls.back(), "On:GameEnter");
    EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "On:GameInit"), 1);
}

TEST_F(SDKManagerTest, ABarDestroyedWhileFillingStillCompletesTheLoading) {
    SDKManager::OnGameInit();
    SDKManager::OnGameEnter(
        image, [this] { ++completed; }, label);
    Step(10);
    // Ten frames are about 0.17 seconds, well short of the 4.29 the fill needs. The five seconds
    // that follow pass that end, so completion must not depend on either object still existing.
    engine::World::Current().Destroy(&image->GetGameObject());
    engine::World::Current().Destroy(&label->GetGameObject());
    Seconds(5.0);
    EXPECT_EQ(completed, 1);
}

TEST_F(SDKManagerTest, TheTapThrottleAnswersOncePerSecondOfUnscaledTime) {
    EXPECT_TRUE(sdk::QuickUtils::IsValid());
    EXPECT_FALSE(sdk::QuickUtils::IsValid());
    engine::Time::SetTimeScale(0.0f);
    // With the scale at zero only unscaled time advances. The refused call at 0.9 seconds must not
    // restart the wait: 0.9 + 0.15 is 1.05 since the accepted call, but only 0.15 since the
    // refused one.
    Seconds(0.9);
    EXPECT_FALSE(sdk::QuickUtils::IsValid());
    Seconds(0.15);
    EXPECT_TRUE(sdk::QuickUtils::IsValid());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SDKManagerTest, TheDesktopShareListenerHearsTheStateAndTheEnterShareReward) {
    SDKManager::OnGameInit();
    std::vector<std::string> heard;
    sdk::ShareAction listener = [&](sdk::ShareType t, std::int32_t rewardType, double, std::int32_t, bool fission,
                                    bool cross, double balance) {
        // Packs a call into one string: type, reward type, the fission and cross flags as two
        // digits, then the balance cut to a whole number. "2:-1:10:10" is type 2, reward type -1,
        // fission on, cross off, balance 10.
        heard.push_back(std::to_string(static_cast<int>(t)) + ":" + std::to_string(rewardType) + ":" +
                        (fission ? "1" : "0") + (cross ? "1" : "0") + ":" + std::to_string(static_cast<int>(balance)));
    };
    SDKManager::AddShareListener(listener);
    // The desktop's switches: economy on, review mode off ("audit_mode_switch": 2 is not 1).
    EXPECT_EQ(heard, std::vector<std::string>{"2:-1:10:10"});
    SDKManager::EnterShare(3);
    EXPECT_EQ(heard.back(), "0:2:11:10");

    // A late listener hears the cached state, and the reward only if it came with no listener.
    std::vector<std::string> late;
    sdk::SdkShare::AddListener([&](sdk::ShareType t, std::int32_t, double, std::int32_t, bool, bool, double) {
        late.push_back(std::to_string(static_cast<int>(t)));
    });
    EXPECT_EQ(late, std::vector<std::string>{"2"});
}

}  // namespace
