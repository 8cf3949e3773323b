// The level controller: the input lock and the animation count, the main-loop step, the
// new-day rule, and the flow of a level with the reward economy off (faces finished by
// painting or by skip, faces without slider turned past, the victory, a resumed level),
// plus the economy's between-face step.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BoxTestSupport.h"
#include "engine/Clock.h"

namespace {

using puzzletest::Item;
using puzzletest::LevelText;

constexpr glm::vec2 kRight{1, 0};
constexpr glm::vec2 kUp{0, 1};
const std::string kNoDouble = "播放全屏广告:noDouble";

class Controller : public puzzletest::PuzzleTest {
protected:
    Controller() : PuzzleTest({.realAssets = true, .scene = false}) {}
};

TEST_F(Controller, TheInputLockIsNeverShortenedAndRunsDownToJustBelowZero) {
    gm->SetInterval(1);
    gm->SetInterval(0.5f);
    EXPECT_FLOAT_EQ(gm->interval(), 1);
    gm->Update(0.25f);
    EXPECT_FLOAT_EQ(gm->interval(), 0.75f);
    gm->SetInterval(0.5f);
    EXPECT_FLOAT_EQ(gm->interval(), 0.75f);
    for (int i = 0; i < 3; ++i) gm->Update(0.25f);
    EXPECT_FLOAT_EQ(gm->interval(), 0);
    gm->Update(0.25f);
    EXPECT_FLOAT_EQ(gm->interval(), -0.25f);
    gm->Update(0.25f);  // below 0 it stays
    EXPECT_FLOAT_EQ(gm->interval(), -0.25f);
    gm->SetInterval(0.5f);
    EXPECT_FLOAT_EQ(gm->interval(), 0.5f);
}

TEST_F(Controller, TheAnimationCountNeverGoesBelowZero) {
    EXPECT_FALSE(gm->isPlayAnction());
    gm->SetPlayAnction(false);
    gm->SetPlayAnction(true);
    EXPECT_TRUE(gm->isPlayAnction());  // the early release did not bank a credit
    gm->SetPlayAnction(true);
    gm->SetPlayAnction(false);
    EXPECT_TRUE(gm->isPlayAnction());
    gm->SetPlayAnction(false);
    EXPECT_FALSE(gm->isPlayAnction());
}

TEST_F(Controller, TheMainLoopStepTimesEveryRedeemOrder) {
    record.dicGameOrderData[3] = {OrderData{.state = OrderEnum::red}, OrderData{.state = OrderEnum::gray}};
    record.dicGameOrderData[7] = {OrderData{.state = OrderEnum::yellow, .hasTime = 10}};
    gm->Update(0.5f);
    gm->Update(0.25f);
    EXPECT_FLOAT_EQ(record.dicGameOrderData[3][0].hasTime, 0.75f);
    EXPECT_FLOAT_EQ(record.dicGameOrderData[3][1].hasTime, 0.75f);
    EXPECT_FLOAT_EQ(record.dicGameOrderData[7][0].hasTime, 10.75f);
}

class NewDay : public Controller {
protected:
    ~NewDay() override { engine::Clock::UseSystemTime(); }
};

TEST_F(NewDay, TheDateMovesOnByDayMonthOrYear) {
    struct Case {
        engine::DateTime stamp;
        engine::DateTime now;
        bool newDay;
    };
    const std::vector<Case> cases = {
        {{2026, 1, 31, 23, 0, 0, 0}, {2026, 2, 1, 0, 30, 0, 0}, true},    // month greater
        {{2026, 12, 31, 22, 0, 0, 0}, {2027, 1, 1, 8, 0, 0, 0}, true},    // year greater
        {{2026, 3, 5, 8, 0, 0, 0}, {2026, 3, 6, 7, 0, 0, 0}, true},       // same month, later day
        {{2026, 3, 5, 8, 0, 0, 0}, {2026, 3, 5, 23, 59, 0, 0}, false},    // same day
        {{2027, 3, 15, 12, 0, 0, 0}, {2026, 4, 20, 12, 0, 0, 0}, true},   // month greater only
        {{2027, 3, 15, 12, 0, 0, 0}, {2026, 3, 10, 12, 0, 0, 0}, false},  // none holds
        {{1899, 12, 30, 0, 0, 0, 0}, {2026, 12, 23, 10, 0, 0, 0}, true},  // the fresh record's stamp 0
    };
    for (const Case& c : cases) {
        record.isNextStr = c.stamp.ToOADate();
        engine::Clock::Inject(c.now);
        const std::string what = c.stamp.ToIso8601() + " -> " + c.now.ToIso8601();
        EXPECT_EQ(gm->GetIsNextDay(), c.newDay) << what;
        EXPECT_DOUBLE_EQ(record.isNextStr, c.newDay ? c.now.ToOADate() : c.stamp.ToOADate()) << what;
    }
}

TEST_F(NewDay, TheResetClearsTheDailyAdCountsOfYellowOrdersAndSkinsOnly) {
    auto fill = [this] {
        record.dicGameOrderData[1] = {OrderData{.state = OrderEnum::yellow, .hasAdCount = 4},
                                      OrderData{.state = OrderEnum::red, .hasAdCount = 30}};
        record.dicGameOrderData[2] = {OrderData{.state = OrderEnum::green, .hasAdCount = 2}};
        record.dicSkinCount["skin"] = SkinChildData{.count = 3, .hasAdCount = 5};
    };
    auto expectReset = [this] {
        EXPECT_EQ(record.dicGameOrderData[1][0].hasAdCount, 0);
        EXPECT_EQ(record.dicGameOrderData[1][1].hasAdCount, 30);
        EXPECT_EQ(record.dicGameOrderData[2][0].hasAdCount, 2);
        EXPECT_EQ(record.dicSkinCount["skin"].hasAdCount, 0);
        EXPECT_FLOAT_EQ(record.dicSkinCount["skin"].count, 3);
    };
    fill();
    gm->ResetNextDayData();
    expectReset();

    // The controller's constructor runs the rule once: a new day resets, the same day does not.
    engine::Clock::Inject({2026, 12, 23, 10, 0, 0, 0});
    fill();
    record.isNextStr = engine::DateTime{2026, 12, 22, 10, 0, 0, 0}.ToOADate();
    { GameManager fresh; }
    expectReset();
    fill();
    { GameManager sameDay; }
    EXPECT_EQ(record.dicGameOrderData[1][0].hasAdCount, 4);
    EXPECT_EQ(record.dicSkinCount["skin"].hasAdCount, 5);
}

// Levels played on the box, with the economy off.
class Flow : public puzzletest::PuzzleTest {
protected:
    // Waits until the box has turned and the next slider (if any) has grown.
    void SettleTurn() {
        StepUntil([this] { return !mapManage->isRotate && gm->HuaKuai && !gm->HuaKuai->isMove; });
        Step(30);
    }
    float Yaw() const { return mapManage->GetTransform().LocalEulerAngles().y; }

    // The economy's screens as a player meets them: the lottery keeps its continuation
    // until Leave.
    struct Rewards : LevelRewards {
        void OpenDiamondMore(std::function<void()> then) override {
            ++lotteries;
            next = std::move(then);
        }
        void OpenBonus() override { ++chests; }
        void Leave() {
            ASSERT_TRUE(next);
            std::exchange(next, nullptr)();
        }
        int lotteries = 0;
        int chests = 0;
        std::function<void()> next;
    } rewards;
};

TEST_F(Flow, FacesWithoutSliderAreTurnedPastWithOneReportAndTheLastFaceWins) {
    // 2 x 1 x 2: every face has two tiles. Front, back and left have sliders; the right face
    // has only a crate in one case and no item at all in the other.
    for (bool rightHasItem : {true, false}) {
        SCOPED_TRACE(rightHasItem ? "right face with a crate" : "right face without items");
        std::vector<Item> items = {{1, 0, 1}, {1, 0, 0}, {1, 2, 0}};
        if (rightHasItem) items.push_back({2, 3, 1});
        PutLevel(rightHasItem ? 0 : 1, LevelText(2, 1, 2, items));
        const int level = rightHasItem ? 0 : 1;
        record = GameData();
        house->recycleAll();
        faceEnd->Stop();
        Play(level);
        ASSERT_EQ(record.smallLevel, std::vector<int>{0});
        gm->Update(2.0f);  // no lock left from the previous round
        ClearLog();

        Swipe(kRight);  // paints the second front tile: the front is done
        EXPECT_EQ(LinesContaining(kNoDouble), 1);
        EXPECT_TRUE(faceEnd->IsPlaying());  // fireworks after a face of two paintings
        EXPECT_EQ(gm->showingDir, dirEunm::right);
        EXPECT_FLOAT_EQ(gm->interval(), 1.0f);
        EXPECT_EQ(gm->hasPaint, 0);
        EXPECT_TRUE(mapManage->isRotate);
        faceEnd->Stop();

        SettleTurn();
        // The right face counted as done by one report: one more interstitial, no fireworks.
        EXPECT_EQ(gm->showingDir, dirEunm::back);
        EXPECT_EQ(LinesContaining(kNoDouble), 2);
        EXPECT_FALSE(faceEnd->IsPlaying());
        EXPECT_EQ(record.smallLevel, (std::vector<int>{0, 2}));
        ASSERT_NE(gm->HuaKuai, nullptr);
        EXPECT_EQ(gm->HuaKuai->dir, dirEunm::back);
        EXPECT_NEAR(Yaw(), 180, 0.01f);

        Swipe(kRight);
        SettleTurn();
        EXPECT_EQ(gm->showingDir, dirEunm::left);
        EXPECT_EQ(record.smallLevel, (std::vector<int>{0, 2, 3}));

        gm->Update(2.0f);  // the lock of the last turn has run out
        Swipe(kRight);     // the last face
        EXPECT_TRUE(gm->isWin);
        EXPECT_EQ(record.level, level + 1);
        EXPECT_TRUE(record.smallLevel.empty());
        EXPECT_EQ(gm->hasPaint, 0);
        EXPECT_FLOAT_EQ(gm->interval(), 0.5f);
        EXPECT_EQ(LinesContaining(kNoDouble), 4);
        EXPECT_EQ(LinesContaining("胜利"), 1);
        EXPECT_EQ(gm->HuaKuai, nullptr);  // the slider of the won level is gone
        const float yaw = Yaw();
        Step(20);
        EXPECT_GT(std::abs(Yaw() - yaw), 1.0f);  // the victory spin
    }
}

TEST_F(Flow, GetLevelCountsTheFacesReachedPlusThreePerLevel) {
    PutLevel(5, LevelText(2, 1, 2, {{1, 0, 1}, {1, 3, 1}, {1, 0, 0}, {1, 2, 0}}));
    Play(5);
    EXPECT_EQ(gm->getLevel(), 1 + 15);
    Swipe(kRight);
    SettleTurn();
    EXPECT_EQ(gm->showingDir, dirEunm::right);
    EXPECT_EQ(gm->getLevel(), 17);
}

TEST_F(Flow, AResumedLevelStartsOnTheLastFaceWithTheEarlierOnesPainted) {
    PutLevel(0, LevelText(2, 2, 2, {{1, 0, 2}, {2, 1, 3}, {1, 2, 2}, {1, 0, 0}, {1, 2, 0}}));
    record.smallLevel = {0, 1, 2};
    Play(0);
    EXPECT_EQ(gm->showingDir, dirEunm::back);
    EXPECT_EQ(record.smallLevel, (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(Yaw(), 180, 0.01f);
    ASSERT_NE(gm->HuaKuai, nullptr);
    EXPECT_EQ(gm->HuaKuai->dir, dirEunm::back);
    for (const auto& [x, column] : house->dicPlan) {
        for (const auto& [y, plan] : column) {
            const std::string what = std::to_string(x) + "," + std::to_string(y);
            if (plan->dir == dirEunm::font || plan->dir == dirEunm::right) {
                EXPECT_TRUE(plan->hasBePaint) << what;
            } else if (plan->dir == dirEunm::left) {
                EXPECT_FALSE(plan->hasBePaint) << what;
            }
        }
    }
    EXPECT_EQ(PaintedOn(dirEunm::back), 1);  // only the slider's start tile
    EXPECT_EQ(gm->hasPaint, 1);
}

TEST_F(Flow, SkippingAFaceFinishesItAsIfPainted) {
    // Front 3 x 2 with a crate; right, back and left with sliders.
    PutLevel(0, LevelText(3, 2, 2, {{1, 0, 2}, {2, 1, 3}, {1, 3, 2}, {1, 0, 0}, {1, 3, 0}}));
    Play(0);
    HuaKuai55* slider = gm->HuaKuai;
    ASSERT_NE(slider, nullptr);
    ClearLog();

    gm->toNextMian();
    EXPECT_EQ(gm->HuaKuai, nullptr);
    EXPECT_EQ(PaintedOn(dirEunm::font), 5);
    EXPECT_EQ(PaintedOn(dirEunm::right), 0);
    EXPECT_EQ(gm->showingDir, dirEunm::right);
    EXPECT_EQ(LinesContaining(kNoDouble), 1);
    EXPECT_TRUE(faceEnd->IsPlaying());
    SettleTurn();
    ASSERT_NE(gm->HuaKuai, nullptr);
    EXPECT_EQ(gm->HuaKuai->dir, dirEunm::right);
    EXPECT_EQ(record.smallLevel, (std::vector<int>{0, 1}));

    // Skipping the remaining faces wins the level.
    gm->toNextMian();
    SettleTurn();
    gm->toNextMian();
    SettleTurn();
    gm->toNextMian();
    EXPECT_TRUE(gm->isWin);
    EXPECT_EQ(record.level, 1);
    gm->toNextMian();  // nothing left to skip
    EXPECT_EQ(record.level, 1);
}

TEST_F(Flow, WithTheEconomyOnAFaceOfOnePaintingTurnsAtOnceAndALongerOneWaits) {
    WZManage::isForecOpen = true;
    gm->rewards = &rewards;
    // Front: two tiles, one under a crate; right: three free tiles.
    PutLevel(0, LevelText(2, 1, 3, {{1, 0, 1}, {2, 1, 1}, {1, 2, 1}, {1, 0, 0}, {1, 2, 0}}));
    Play(0);
    // The start tile was the only one to paint: the box is already turning.
    EXPECT_EQ(gm->showingDir, dirEunm::right);
    EXPECT_FALSE(faceEnd->IsPlaying());
    SettleTurn();
    ASSERT_NE(gm->HuaKuai, nullptr);
    EXPECT_EQ(gm->HuaKuai->dir, dirEunm::right);

    Swipe(kRight);
    // Three paintings: fireworks, and the turn waits for the diamond screen.
    EXPECT_EQ(gm->showingDir, dirEunm::back);
    EXPECT_TRUE(faceEnd->IsPlaying());
    Step(30);
    EXPECT_FALSE(mapManage->isRotate);
    EXPECT_NEAR(Yaw(), 90, 0.01f);
    // 0.8 s after the face the lottery opens with the turn as its continuation; the box
    // turns only when the player leaves it.
    ASSERT_TRUE(StepUntil([&] { return rewards.lotteries == 1; }, 30));
    Step(60);
    EXPECT_NEAR(Yaw(), 90, 0.01f);
    rewards.Leave();
    SettleTurn();
    EXPECT_NEAR(Yaw(), 180, 0.01f);
    ASSERT_NE(gm->HuaKuai, nullptr);
    EXPECT_EQ(gm->HuaKuai->dir, dirEunm::back);
}

TEST_F(Flow, WithTheEconomyOnTheLotteryOpensEightTenthsOfASecondAfterTheFaceAndItsLeavingTurnsOnce) {
    WZManage::isForecOpen = true;
    gm->rewards = &rewards;
    PutLevel(0, LevelText(2, 1, 3, {{1, 0, 1}, {2, 1, 1}, {1, 2, 1}, {1, 0, 0}, {1, 2, 0}}));
    Play(0);
    SettleTurn();
    // Right: three paintings. Frames from the face's end (the controller moves on to the next
    // face at once) to the lottery.
    gm->HuaKuai->HuaKuaiMove(kRight, true);
    ASSERT_TRUE(StepUntil([&] { return gm->showingDir == dirEunm::back; }, 60));
    int frames = 0;
    while (rewards.lotteries == 0 && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_EQ(rewards.lotteries, 1);
    EXPECT_NEAR(frames, 48, 1) << "0.8 s at 60 frames a second";
    rewards.Leave();
    SettleTurn();
    EXPECT_NEAR(Yaw(), 180, 0.01f);
    Step(120);
    EXPECT_EQ(rewards.lotteries, 1) << "one lottery for one face";
    EXPECT_NEAR(Yaw(), 180, 0.01f) << "one turn for one leaving";
}

TEST_F(Flow, WithTheEconomyOnButNoLotteryScreensTheTurnStillComes) {
    WZManage::isForecOpen = true;
    gm->rewards = nullptr;  // a level controller nobody wired to the screens
    PutLevel(0, LevelText(2, 1, 3, {{1, 0, 1}, {2, 1, 1}, {1, 2, 1}, {1, 0, 0}, {1, 2, 0}}));
    Play(0);
    SettleTurn();
    Swipe(kRight);
    EXPECT_EQ(gm->showingDir, dirEunm::back);
    SettleTurn();
    EXPECT_NEAR(Yaw(), 180, 0.01f);
    ASSERT_NE(gm->HuaKuai, nullptr);
    EXPECT_EQ(gm->HuaKuai->dir, dirEunm::back);
}

TEST_F(Flow, AVictoryOpensTheChestsOneSecondLaterOnlyWithTheEconomyOn) {
    gm->rewards = &rewards;
    PutLevel(0, LevelText(2, 1, 2, {{1, 0, 1}, {1, 3, 1}, {1, 0, 0}, {1, 2, 0}}));
    for (const bool economy : {true, false}) {
        SCOPED_TRACE(economy ? "economy on" : "economy off");
        WZManage::isForecOpen = economy;
        rewards.chests = 0;
        Play(0);
        gm->Update(2.0f);  // no lock left from the start
        gm->onVictory();
        EXPECT_FLOAT_EQ(gm->interval(), economy ? 1.0f : 0.5f);
        Step(57);  // 0.95 s
        EXPECT_EQ(rewards.chests, 0);
        Step(6);  // 1.05 s
        EXPECT_EQ(rewards.chests, economy ? 1 : 0);
        Step(120);
        EXPECT_EQ(rewards.chests, economy ? 1 : 0) << "once a victory";
        house->recycleAll();
    }
}

}  // namespace
