// The diamond lottery: the buttons of a free and of a paid spin, the reel landing on the drawn
// cell (10x on the very first spin, by the weights after it), the offer counted up and credited
// as the flight starts, the continuation run once when the player leaves (also after a failed
// ad), and what follows: the rating popup or, after a decline, the full-screen ad.

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ScreenTestWorld.h"
#include "core/MusicEnum.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RawImage.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "puzzle/MapManage55.h"
#include "puzzle/NiaoGift55.h"
#include "sdk/AdsTypes.h"
#include "ui/screens/UIDiamondMore55.h"

namespace screentest {
namespace {

constexpr int kDoubleDollar = 301;  // the rewarded ad position of a paid spin
constexpr const char* kNoDoubleShown = "SDK>>>>播放全屏广告:noDouble";

class ScreenDiamondMoreTest : public ScreenWorld {
protected:
    ScreenDiamondMoreTest() { BuildAndLoad(); }

    // Opens the lottery as the level flow does, with a continuation that counts its runs.
    UIDiamondMore55* Open() {
        Ui()->OpenUI(EUITYPE::UIDiamondMore, std::vector<std::any>{std::function<void()>([this] { ++nexts; })});
        return Screen<UIDiamondMore55>(EUITYPE::UIDiamondMore);
    }
    // Past the opening animation: every button has grown and clicks are allowed.
    void Opened() { Seconds(3.1); }
    static bool ShownSelf(const engine::Ref<engine::Transform>& t) { return t && t->GetGameObject().ActiveSelf(); }
    // Steps until the screen has gone (at most `limit` seconds).
    void UntilClosed(double limit = 12.0) {
        StepUntil([] { return Ui()->Registered(EUITYPE::UIDiamondMore) == nullptr; }, limit);
    }
    // The rating switch of the remote configuration.
    void RatingSwitch(bool on) {
        bridge->abContent["rate"] = on ? R"({"fun_rate_state": 1})" : R"({"fun_rate_switch": 0})";
    }

    int nexts = 0;
};

TEST_F(ScreenDiamondMoreTest, ANewPlayersFirstLotteryOffersOnlyTheFreeSpinWhichLandsOnTenTimes) {
    UIDiamondMore55* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    Opened();
    EXPECT_TRUE(ShownSelf(lottery->chouJiangBtnFree));
    EXPECT_FALSE(ShownSelf(lottery->chouJiangBtn));
    EXPECT_FALSE(ShownSelf(lottery->closeBtn)) << "a free spin cannot be declined";
    EXPECT_FLOAT_EQ(lottery->willGet, 150.0f) << "the first level reward of a new record";
    EXPECT_EQ(lottery->willGetText->GetText(), "+150");
    const double balance = Record().zuanShi;

    Click(lottery, "btnMore");
    EXPECT_EQ(Record().diamondMoreFreeCount, 1);
    EXPECT_EQ(lottery->toIndex, 8);
    // Half way the reel is still turning, well past its start, and the offer is untouched.
    const float start = lottery->rollBar->uvRect.x;
    Seconds(1.5);
    EXPECT_GT(lottery->rollBar->uvRect.x, start + 1.0f);
    EXPECT_LT(lottery->rollBar->uvRect.x, lottery->ReelOffset(8) + 0.2f);
    EXPECT_FALSE(lottery->fanBeiImg->GetGameObject().ActiveSelf());
    EXPECT_EQ(Record().zuanShi, balance);

    // The flight starts after the count-up: the balance has grown by ten times the offer
    // while the screen is still there and the game still waits.
    StepUntil([&] { return Record().zuanShi != balance; }, 6.0);
    ASSERT_NE(Ui()->Registered(EUITYPE::UIDiamondMore), nullptr);
    EXPECT_DOUBLE_EQ(Record().zuanShi, balance + 1500.0);
    EXPECT_EQ(nexts, 0);
    EXPECT_NEAR(lottery->rollBar->uvRect.x, lottery->ReelOffset(8), 1e-4f) << "the reel stopped on cell 8";
    EXPECT_EQ(engine::Resources::PathOf(lottery->fanBeiImg->sprite.get()), "UIRes/chouJiang/x10");
    EXPECT_EQ(lottery->willGetText->GetText(), "+1500");
    EXPECT_TRUE(lottery->spine->GetGameObject().ActiveSelf());
    EXPECT_EQ(lottery->spine->CurrentAnimationName(), "40");

    UntilClosed();
    EXPECT_EQ(nexts, 1);
    Seconds(2);
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(Record().zuanShi, balance + 1500.0);
}

TEST_F(ScreenDiamondMoreTest, TheSecondAndThirdFreeSpinsLandByTheWeightsAndNeverOnSevenOrTenTimes) {
    const std::vector<float> weights{2, 4, 6, 6, 8, 3, 1, 0, 0};
    // The draw a spin makes after Seed(seed): r uniform in [0, 30], the first running total >= r.
    const auto drawn = [&](std::uint64_t seed) {
        engine::Random::Seed(seed);
        return WZManage::WeightIndexFor(weights, engine::Random::Float(0, 30));
    };
    std::uint64_t smallest = 1;  // a seed that draws cell 0, whose highlight shows
    while (drawn(smallest) != 0) ++smallest;
    for (int used : {1, 2}) {
        for (std::uint64_t seed : {std::uint64_t{3}, std::uint64_t{11}, std::uint64_t{29}, smallest}) {
            SCOPED_TRACE(testing::Message() << "free spins used " << used << ", seed " << seed);
            Record().diamondMoreFreeCount = used;
            UIDiamondMore55* lottery = Open();
            ASSERT_NE(lottery, nullptr);
            Opened();
            ASSERT_TRUE(ShownSelf(lottery->chouJiangBtnFree));
            const float offer = lottery->willGet;
            const int expected = drawn(seed);
            engine::Random::Seed(seed);
            Click(lottery, "btnMore");
            EXPECT_EQ(lottery->toIndex, expected);
            ASSERT_LT(lottery->toIndex, 7);
            const float multiplier = lottery->config[static_cast<std::size_t>(expected)];
            const double balance = Record().zuanShi;
            // Landed: the reel on the drawn cell, its badge, the highlight only on cell 0.
            StepUntil([&] { return Record().zuanShi != balance; }, 6.0);
            EXPECT_NEAR(lottery->rollBar->uvRect.x, lottery->ReelOffset(expected), 1e-4f);
            EXPECT_EQ(engine::Resources::PathOf(lottery->fanBeiImg->sprite.get()),
                      "UIRes/chouJiang/x" + std::string(std::array{"1.1", "1.5", "2", "2.5", "3", "4", "5"}[expected]));
            EXPECT_EQ(lottery->oneNode->ActiveSelf(), expected == 0);
            EXPECT_EQ(lottery->spine->CurrentAnimationName(), lottery->spineConfig[static_cast<std::size_t>(expected)]);
            UntilClosed();
            EXPECT_NEAR(Record().zuanShi - balance, offer * multiplier, 0.5) << "x" << multiplier;
        }
    }
    EXPECT_EQ(Record().diamondMoreFreeCount, 3);
    EXPECT_EQ(nexts, 8);
}

TEST_F(ScreenDiamondMoreTest, FromTheFourthLotteryTheSpinCostsARewardedAdAndCanBeDeclined) {
    Record().diamondMoreFreeCount = 3;
    RatingSwitch(false);
    UIDiamondMore55* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    Opened();
    EXPECT_FALSE(ShownSelf(lottery->chouJiangBtnFree));
    EXPECT_TRUE(ShownSelf(lottery->chouJiangBtn));
    EXPECT_TRUE(ShownSelf(lottery->closeBtn));
    const double balance = Record().zuanShi;

    Click(lottery, "btnAdMore");
    EXPECT_EQ(Calls("Load2ShowRewardAd:" + std::to_string(kDoubleDollar)), 1);
    Seconds(5);
    EXPECT_NEAR(lottery->rollBar->uvRect.x, lottery->ReelOffset(0) - 5.0f, 1e-5f)
        << "no spin before the ad was watched";
    EXPECT_EQ(Record().diamondMoreFreeCount, 3);

    engine::Log::Reset();
    bridge->DeliverAd(kDoubleDollar, sdk::AdType::AdReward);
    Step();
    EXPECT_EQ(Record().diamondMoreFreeCount, 3) << "a paid spin is not a free one";
    UntilClosed();
    EXPECT_EQ(nexts, 1);
    EXPECT_GT(Record().zuanShi, balance);
    Seconds(1);
    EXPECT_EQ(sdktest::CountLog(kNoDoubleShown), 0) << "a spin never shows a full-screen ad";
}

TEST_F(ScreenDiamondMoreTest, AnAdThatFailsClosesTheLotteryWithoutRewardAndTheGameGoesOn) {
    Record().diamondMoreFreeCount = 3;
    RatingSwitch(true);
    Record().level = 1;  // the rating rule would allow the popup
    UIDiamondMore55* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    Opened();
    const double balance = Record().zuanShi;
    Click(lottery, "btnAdMore");
    engine::Log::Reset();
    bridge->DeliverAd(kDoubleDollar, sdk::AdType::AdFail);
    UntilClosed();
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(Record().zuanShi, balance);
    Seconds(1);
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(sdktest::CountLog(kNoDoubleShown), 0);
    EXPECT_FALSE(Shown(EUITYPE::UIFiveStar)) << "no reward, no rating";
}

TEST_F(ScreenDiamondMoreTest, DecliningShowsTheFullScreenAdUnlessTheRatingPopupOpens) {
    struct Case {
        bool ratingAllowed;
        bool fullScreenAd;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.ratingAllowed);
        Record().diamondMoreFreeCount = 3;
        Record().level = 1;
        Record().smallLevel = {0};
        RatingSwitch(c.ratingAllowed);
        UIDiamondMore55* lottery = Open();
        ASSERT_NE(lottery, nullptr);
        Opened();
        const float offer = lottery->willGet;
        const double balance = Record().zuanShi;
        engine::Log::Reset();
        Click(lottery, "btnNoThanks");
        EXPECT_DOUBLE_EQ(Record().zuanShi, balance + offer) << "the offer as it is";
        UntilClosed();
        EXPECT_EQ(nexts, 1);
        EXPECT_EQ(sdktest::CountLog(kNoDoubleShown), c.fullScreenAd ? 1 : 0);
        EXPECT_EQ(Shown(EUITYPE::UIFiveStar), c.ratingAllowed);
        Ui()->CloseUI(EUITYPE::UIFiveStar);
        Step();
        nexts = 0;
    }
}

TEST_F(ScreenDiamondMoreTest, OnceChosenEveryButtonIsGreyAndFurtherClicksChangeNothing) {
    Record().diamondMoreFreeCount = 3;
    RatingSwitch(false);
    UIDiamondMore55* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    Opened();
    const double balance = Record().zuanShi;
    const float offer = lottery->willGet;
    Click(lottery, "btnNoThanks");
    for (const char* tag : {"btnNoThanks", "btnAdMore", "btnMore"}) Click(lottery, tag);
    EXPECT_EQ(Calls("Load2ShowRewardAd:"), 0);
    EXPECT_DOUBLE_EQ(Record().zuanShi, balance + offer);
    UntilClosed();
    EXPECT_EQ(nexts, 1);
}

TEST_F(ScreenDiamondMoreTest, TheResultIsShownAndCreditedAtTheDecimalsShown) {
    // 0.004 diamonds (three decimals shown) at 1.5x: 0.006, not 0.0060000005.
    Record().diamondMoreFreeCount = 1;
    Record().diamondBaoLiuCount = 3;
    const std::vector<float> weights{2, 4, 6, 6, 8, 3, 1, 0, 0};
    std::uint64_t seed = 1;
    for (;; ++seed) {
        engine::Random::Seed(seed);
        if (WZManage::WeightIndexFor(weights, engine::Random::Float(0, 30)) == 1) break;
    }
    UIDiamondMore55* lottery = Open();
    ASSERT_NE(lottery, nullptr);
    Opened();
    lottery->willGet = 0.004f;
    const double balance = Record().zuanShi;
    engine::Random::Seed(seed);
    Click(lottery, "btnMore");
    ASSERT_EQ(lottery->toIndex, 1);
    StepUntil([&] { return Record().zuanShi != balance; }, 6.0);
    EXPECT_EQ(lottery->willGetText->GetText(), "+0.006");
    EXPECT_FLOAT_EQ(lottery->willGet, 0.006f);
    EXPECT_NEAR(Record().zuanShi - balance, 0.006, 1e-7);
}

TEST_F(ScreenDiamondMoreTest, TheBirdHoldsStillWhileTheLotteryAndTheRatingCoverTheSceneAndFliesAfterTheFirstFace) {
    engine::GameObject* map = engine::GameObject::Create("Map");
    auto* mapManage = map->AddComponent<MapManage55>();
    engine::GameObject* pivot = engine::GameObject::Create("Niao");
    auto* bird = pivot->AddComponent<NiaoGift55>();
    mapManage->niaoCom.Reset(bird);
    ASSERT_EQ(App::GameManager->MapManage, mapManage);
    App::GameManager->size = glm::vec3(4, 5, 6);
    struct Case {
        int level;
        std::vector<int> faces;
        bool rating;
        bool tutorialFlight;
    };
    const std::vector<Case> cases = {
        {0, {0}, false, true},  // the first face of the game
        {0, {0, 1}, false, false},
        {1, {0}, true, false},  // and the rating after it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", faces " << c.faces.size());
        bird->CloseGift();
        bird->isRun = false;
        Record().level = c.level;
        Record().smallLevel = c.faces;
        RatingSwitch(c.rating);
        UIDiamondMore55* lottery = Open();
        ASSERT_NE(lottery, nullptr);
        EXPECT_TRUE(bird->isPause) << "paused while the lottery is open";
        Opened();
        Click(lottery, lottery->chouJiangBtnFree->GetGameObject().ActiveSelf() ? "btnMore" : "btnNoThanks");
        UntilClosed();
        if (c.rating) {
            ASSERT_TRUE(Shown(EUITYPE::UIFiveStar));
            EXPECT_TRUE(bird->isPause) << "paused while the rating is open";
            Seconds(5.6);
            Click(Screen<UIBase>(EUITYPE::UIFiveStar), "btnClose");
            Seconds(1);
        }
        EXPECT_FALSE(bird->isPause);
        EXPECT_EQ(bird->isRun, c.tutorialFlight);
        if (c.tutorialFlight) {
            EXPECT_TRUE(pivot->ActiveSelf()) << "the tutorial flight round the box";
        }
    }
}

TEST_F(ScreenDiamondMoreTest, OpenedWithoutAContinuationItStillClosesAfterTheReward) {
    // The test panel opens it with no continuation (and a number as its second parameter).
    Ui()->OpenUI(EUITYPE::UIDiamondMore, std::vector<std::any>{std::function<void()>(), 3});
    auto* lottery = Screen<UIDiamondMore55>(EUITYPE::UIDiamondMore);
    ASSERT_NE(lottery, nullptr);
    Opened();
    Click(lottery, "btnMore");
    UntilClosed();
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIDiamondMore), nullptr);
}

}  // namespace
}  // namespace screentest
