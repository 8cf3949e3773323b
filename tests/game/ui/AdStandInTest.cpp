// The desktop's ad stand-in over the game: its countdown, its close button before and after
// the end, the player's own ads that wait to be closed, and the game's touches it takes.

#include <gtest/gtest.h>

#include "ScreenTestWorld.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "sdk/DefaultProxy.h"
#include "sdk/Mgr.h"
#include "sdk/SDKManager.h"
#include "ui/screens/AdStandIn55.h"
#include "ui/screens/UIGame55.h"

namespace screentest {
namespace {

using sdk::AdsMode;
using sdk::DefaultProxy;

class AdStandInTest : public ScreenWorld {
protected:
    // The game after loading, on the desktop's bridge, whose ads the stand-in draws.
    AdStandInTest() {
        UseDesktopBridge();
        BuildAndLoad();
    }
    // The mode is static and would otherwise carry over from a test that changed it into the next
    // one.
    ~AdStandInTest() override { DefaultProxy::SetAdsMode(AdsMode::Watch); }

    void AskForReward() {
        sdk::SDKManager::OnAdClick(
            sdk::RewardAdsType::useTool, [this] { ++rewards; }, [this] { ++failures; });
    }
    static AdStandIn55* Ad() { return AdStandIn55::Shown(); }
    static std::string Countdown() {
        engine::Text* text = Ad() ? Ad()->countdown.Get() : nullptr;
        // An empty string stands for no ad, no text or a hidden text alike, so a test that expects
        // it must check separately that the ad is up.
        if (!text || !text->GetGameObject().ActiveInHierarchy()) return "";
        return text->GetText();
    }

    int rewards = 0, failures = 0;
};

TEST_F(AdStandInTest, ARewardedAdCountsDownThreeSecondsThenPays) {
    ASSERT_NE(DefaultProxy::presenter, nullptr) << "the composition root gives the bridge its presenter";
    AskForReward();
    ASSERT_NE(Ad(), nullptr) << "the stand-in is up at once";
    EXPECT_EQ(Ad()->Kind(), sdk::AdKind::Rewarded);
    EXPECT_EQ(Countdown(), "3");
    // The number is the remaining time rounded up: 2.5 seconds left still reads 3, 1.5 reads 2 and
    // 0.5 reads 1. Sampling at half seconds keeps the checks away from the moments when it
    // changes.
    Seconds(0.5);
    EXPECT_EQ(Countdown(), "3");
    Seconds(1.0);
    EXPECT_EQ(Countdown(), "2");
    Seconds(1.0);
    EXPECT_EQ(Countdown(), "1");
    EXPECT_EQ(rewards, 0);
    // This brings the total to 3.1 seconds, leaving a few frames after the end for the outcome to
    // arrive.
    Seconds(0.6);
    EXPECT_EQ(Ad(), nullptr) << "a watched ad closes by itself";
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(AdStandInTest, ClosingARewardedAdBeforeItsEndPaysNothingAndRunsTheFailurePath) {
    AskForReward();
    Seconds(1.5);
    ASSERT_NE(Ad(), nullptr);
    ASSERT_NE(Ad()->closeBtn, nullptr);
    Ad()->closeBtn->Press();
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(failures, 0) << "the outcome arrives on a later frame, as a phone's does";
    Step();
    EXPECT_EQ(failures, 1);
    // Runs past the moment when the countdown would have ended, to show that a closed ad neither
    // pays late nor fails a second time.
    Seconds(3.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(failures, 1);
}

TEST_F(AdStandInTest, APlayersAdWaitsAfterItsCountdownUntilItIsClosedThenPays) {
    DefaultProxy::SetAdsMode(AdsMode::Player);
    AskForReward();
    // Ten seconds is far beyond the three-second countdown, so only the mode can be keeping the ad
    // up.
    Seconds(10.0);
    ASSERT_NE(Ad(), nullptr) << "still up, waiting for the player";
    EXPECT_EQ(Countdown(), "") << "only the close button is left";
    EXPECT_EQ(rewards, 0);
    // The same press that fails a rewarded ad at 1.5 seconds pays here, because the countdown is
    // already over.
    Ad()->closeBtn->Press();
    Step();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(AdStandInTest, AFullScreenAdCountsDownTwoSecondsAndEndsNormallyWhenClosed) {
    DefaultProxy::SetAdsMode(AdsMode::Player);
    int closed = 0;
    EXPECT_TRUE(sdk::Mgr::Instance().Load2ShowAd(201, nullptr, [&] { ++closed; }));
    ASSERT_NE(Ad(), nullptr);
    EXPECT_EQ(Ad()->Kind(), sdk::AdKind::FullScreen);
    EXPECT_EQ(Countdown(), "2");
    // Half a second into a two-second countdown, so the press below is clearly an early one.
    Seconds(0.5);
    Ad()->closeBtn->Press();  // before its end: a full-screen ad still ends normally
    Step();
    EXPECT_EQ(closed, 1);
}

TEST_F(AdStandInTest, TheStandInCoversTheGameAndTakesItsTouchesAndKeys) {
    const glm::vec2 centre(static_cast<float>(engine::Screen::Width()) * 0.5f,
                           static_cast<float>(engine::Screen::Height()) * 0.5f);
    // A point near the screen's edge lies outside the card, so it tests the shade, which has to
    // cover the rest of the screen.
    const glm::vec2 corner(4.0f, 4.0f);
    const auto topmost = [](glm::vec2 point) -> std::string {
        const auto hits = engine::EventSystem::RaycastAll(point);
        return hits.empty() ? "" : hits.front().gameObject->Name();
    };
    UIGame55* game = Screen<UIGame55>(EUITYPE::UIGame);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->PopupOpen());
    AskForReward();
    EXPECT_EQ(topmost(centre), "card");
    EXPECT_EQ(topmost(corner), "shade");
    // Desktop keys, which have no position, ask the game screen whether something covers it.
    EXPECT_TRUE(game->PopupOpen());
    // Just over the three-second countdown. The next check names only what must be gone, since
    // whatever the game has in that corner may be hit instead.
    Seconds(3.2);
    EXPECT_NE(topmost(corner), "shade");
    EXPECT_FALSE(game->PopupOpen());
}

TEST_F(AdStandInTest, WithCloseOrNoneNoStandInIsShown) {
    for (const AdsMode mode : {AdsMode::Close, AdsMode::None}) {
        DefaultProxy::SetAdsMode(mode);
        AskForReward();
        EXPECT_EQ(Ad(), nullptr);
        // The failure arrives on a later frame, so each mode gets its own step. The counts add up
        // over the loop: one failure per mode makes two.
        Step();
    }
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace screentest
