// The effect layer's flights and tips in the game as the player meets it with the economy on:
// the balance is credited when a flight starts, the counter steps with each of the six icons,
// the target rides above every screen while the flight runs and every button waits for it;
// without a target the reward is still credited and the caller goes on at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestWorld.h"
#include "core/MusicEnum.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIGame55.h"
#include "ui/screens/UIGameTop55.h"

namespace screentest {
namespace {

class ScreenEffectTest : public ScreenWorld {
protected:
    // The first level started with the economy on by a player who has chosen the games and
    // done the tutorial: the top bar is open and no popup is.
    ScreenEffectTest() {
        WZManage::isForecOpen = true;
        StoreRecord({{"arrSelectSkinId", {1}}, {"hasGuide", 1}});
        BuildAndLoad();
    }

    UIEffect55& Effect() { return *Screen<UIEffect55>(EUITYPE::UIEffect); }
    UIGameTop55* Top() { return Screen<UIGameTop55>(EUITYPE::UIGameTop); }
    static bool Busy() { return App::GameManager->isPlayAnction(); }
    static int ActiveChildren(const engine::Transform& holder) {
        int n = 0;
        for (const engine::Transform* child : holder.Children()) n += child->GetGameObject().ActiveSelf() ? 1 : 0;
        return n;
    }
    static int Sounds(const std::string& name) {
        int n = 0;
        for (const std::string& s : engine::Audio::SoundLog()) n += s == name ? 1 : 0;
        return n;
    }

    // Runs a flight to its end and returns the counter's text at each icon's arrival, then
    // its text once the flight is over.
    std::vector<std::string> CounterSteps(engine::Transform& holder, engine::Text& counter, bool& done) {
        std::vector<std::string> steps;
        int flying = ActiveChildren(holder);
        for (int frame = 0; frame < 600 && !done; ++frame) {
            Step();
            const int now = ActiveChildren(holder);
            for (int k = now; k < flying; ++k) steps.push_back(counter.GetText());
            flying = now;
        }
        steps.push_back(counter.GetText());
        return steps;
    }
};

TEST_F(ScreenEffectTest, TheBalanceChangesWhenTheFlightStartsAndTheCounterStepsWithEachIcon) {
    ASSERT_TRUE(Shown(EUITYPE::UIGameTop));
    struct Case {
        bool diamonds;
        double from;
        float add;
        int decimals;
        std::vector<std::string> steps;  // at each of the six arrivals, then at the end
    };
    const Case cases[] = {
        {true, 12.0, 0.004f, 3, {"12.000", "12.001", "12.002", "12.002", "12.003", "12.004", "12.004"}},
        {true, 100.0, 50.0f, 0, {"100", "110", "120", "130", "140", "150", "150"}},
        {false, 1500.0, 1000.0f, 0, {"1500", "1700", "1900", "2100", "2300", "2500", "2500"}},
        // A flight of nothing still plays, and every step shows the unchanged balance.
        {false, 1500.0, 0.0f, 0, {"1500", "1500", "1500", "1500", "1500", "1500", "1500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps[5]);
        Record().zuanShi = c.diamonds ? c.from : 0.0;
        Record().jinBi = c.diamonds ? 0.0f : static_cast<float>(c.from);
        Record().diamondBaoLiuCount = c.decimals;
        const float allBefore = Record().allZuanShi;
        Top()->RefreshJinBi();
        engine::Transform& holder = *(c.diamonds ? Effect().zuanShiEfParent : Effect().jinBiParent);
        engine::Text& counter = *(c.diamonds ? Top()->zuanShi : Top()->jinBi);
        const int reached = Sounds(MusicEnum::diamond_reach);

        bool done = false;
        if (c.diamonds)
            Effect().AddZuanShiEffect({0, 0, 0}, c.add, [&done] { done = true; });
        else
            Effect().AddJinBiEffect({0, 0, 0}, c.add, [&done] { done = true; });

        // Credited at once; the counter has not moved yet and every click now waits.
        if (c.diamonds) {
            EXPECT_NEAR(Record().zuanShi, c.from + c.add, 1e-9);
            EXPECT_FLOAT_EQ(Record().allZuanShi, allBefore + c.add);
        } else {
            EXPECT_FLOAT_EQ(Record().jinBi, static_cast<float>(c.from) + c.add);
        }
        EXPECT_EQ(counter.GetText(), c.steps[0]);
        EXPECT_TRUE(Busy());
        EXPECT_EQ(ActiveChildren(holder), 6);
        EXPECT_FALSE(done);

        EXPECT_EQ(CounterSteps(holder, counter, done), c.steps);
        EXPECT_TRUE(done);
        EXPECT_FALSE(Busy());
        EXPECT_FALSE(holder.GetGameObject().ActiveSelf());
        EXPECT_EQ(Sounds(MusicEnum::diamond_reach) - reached, 6);
    }
}

TEST_F(ScreenEffectTest, TheTargetRidesAboveEveryScreenPulsesAndGoesBackToItsPlace) {
    engine::Transform& target = *Top()->zuanShiNode;
    engine::Transform* home = target.Parent();
    const int index = target.SiblingIndex();
    const glm::vec3 at = target.Position();
    bool done = false;
    Effect().AddZuanShiEffect(
        {0, 0, 0}, 5.0f, [&done] { done = true; }, true);
    EXPECT_EQ(target.Parent(), Effect().tragetContent.Get());
    EXPECT_EQ(target.Position(), at) << "lifted where it stands";

    // A second flight into the same place while the first runs: the target goes back only
    // once both are over, to where it came from.
    bool second = false;
    Step(20);
    Effect().AddZuanShiEffect(
        {0, 0, 0}, 5.0f, [&second] { second = true; }, true);
    float largest = 0.0f;
    while (!done) {
        Step();
        largest = std::max(largest, target.LocalScale().x);
    }
    EXPECT_FALSE(second);
    EXPECT_EQ(target.Parent(), Effect().tragetContent.Get()) << "the second flight still runs";
    StepUntil([&second] { return second; }, 5.0);
    EXPECT_TRUE(second);
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(target.Parent(), home);
    EXPECT_EQ(target.SiblingIndex(), index);
    EXPECT_EQ(target.LocalScale().x, 1.0f);
    EXPECT_FALSE(Busy());
    EXPECT_NEAR(Record().zuanShi, 10.0, 1e-9);
}

TEST_F(ScreenEffectTest, WhileAFlightRunsTheButtonsOfEveryScreenIgnoreClicks) {
    // The game screen, the top bar and a popup over them, its opening over.
    Ui()->OpenUI(EUITYPE::UISet);
    StepUntil([] { return !Busy(); }, 5.0);
    Effect().AddJinBiEffect({0, 0, 0}, 100.0f);
    std::vector<UIBase*> screens;
    for (EUILEVELTYPE layer : {EUILEVELTYPE::Main, EUILEVELTYPE::Middle, EUILEVELTYPE::Pop})
        for (UIBase* screen : Ui()->VisibleList(layer)) screens.push_back(screen);
    ASSERT_EQ(screens.size(), 3u) << "the game screen, the top bar and the settings";
    engine::Log::Reset();
    int clicks = 0;
    for (UIBase* screen : screens)
        for (engine::Button* button : screen->GetGameObject().GetComponentsInChildren<engine::Button>(true)) {
            SCOPED_TRACE(button->GetGameObject().Name());
            const int refused = sdktest::CountLog("isPlayAnction");
            screen->OnClick(&button->GetGameObject());
            EXPECT_EQ(sdktest::CountLog("isPlayAnction"), refused + 1);
            ++clicks;
        }
    EXPECT_GE(clicks, 10);
    Step(20);
    EXPECT_TRUE(Shown(EUITYPE::UISet)) << "no click got through, not even the settings' close";
    EXPECT_EQ(sdktest::CountLog("点击了"), 0);

    StepUntil([] { return !Busy(); }, 5.0);
    Screen<UIBase>(EUITYPE::UISet)
        ->OnClick(&Screen<UIBase>(EUITYPE::UISet)->GetTransform().Find("content/btnClose")->GetGameObject());
    StepUntil([] { return !Shown(EUITYPE::UISet); }, 2.0);
    EXPECT_FALSE(Shown(EUITYPE::UISet)) << "after the flight clicks work again";
}

TEST_F(ScreenEffectTest, AFlightWhoseTargetScreenClosesStillEndsAndFreesTheClicks) {
    bool done = false;
    Effect().AddZuanShiEffect({0, 0, 0}, 5.0f, [&done] { done = true; });
    Step(10);
    Ui()->CloseUI(EUITYPE::UIGameTop);
    StepUntil([&done] { return done; }, 5.0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Busy());
    Step();
    EXPECT_EQ(Effect().tragetContent->ChildCount(), 0) << "the lifted piece went with its screen";
}

TEST_F(ScreenEffectTest, WithoutATargetTheRewardIsCreditedTheErrorLoggedAndTheCallerGoesOnAtOnce) {
    WZManage::isForecOpen = false;
    Screen<UIGame55>(EUITYPE::UIGame)->RefreshWz();
    Step();
    ASSERT_FALSE(Shown(EUITYPE::UIGameTop));
    Record().zuanShi = 10.0;
    Record().jinBi = 10.0f;
    struct Case {
        const char* error;
        std::function<void(UIEffect55&, std::function<void()>)> start;
        double zuanShi;
        float jinBi;
    };
    const Case cases[] = {
        {"没获取到钻石节点", [](UIEffect55& e, std::function<void()> cb) { e.AddZuanShiEffect({}, 2.5f, cb); }, 12.5,
         10.0f},
        {"没获取到金币节点", [](UIEffect55& e, std::function<void()> cb) { e.AddJinBiEffect({}, 300.0f, cb); }, 12.5,
         310.0f},
        {"没有找到卡牌节点", [](UIEffect55& e, std::function<void()> cb) { e.AddCardEffect({}, cb); }, 12.5, 310.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const int errors = sdktest::CountLog(c.error);
        int called = 0;
        c.start(Effect(), [&called] { ++called; });
        EXPECT_EQ(called, 1);
        EXPECT_EQ(sdktest::CountLog(c.error), errors + 1);
        EXPECT_NEAR(Record().zuanShi, c.zuanShi, 1e-9);
        EXPECT_FLOAT_EQ(Record().jinBi, c.jinBi);
        EXPECT_FALSE(Busy());
    }
}

TEST_F(ScreenEffectTest, CardsFlyIntoTheCardIconAndComeBackHiddenToTheirPlace) {
    // Two cards on the game screen stand for a reward screen's cards.
    engine::Transform& board = Screen<UIGame55>(EUITYPE::UIGame)->GetTransform();
    std::vector<engine::Transform*> cards;
    for (const char* name : {"card0", "card1"}) {
        engine::GameObject* card = engine::GameObject::Create(name, &board, true);
        card->GetTransform().SetLocalPosition({100.0f, -200.0f, 0.0f});
        cards.push_back(&card->GetTransform());
    }
    const int reached = Sounds(MusicEnum::skin_reach);
    bool done = false;
    Effect().AddCardEffect(cards, [&done] { done = true; });
    EXPECT_TRUE(Busy());
    EXPECT_EQ(Top()->cardNode->Parent(), Effect().tragetContent.Get());
    EXPECT_EQ(cards[0]->Parent(), &Effect().GetTransform());
    StepUntil([&done] { return done; }, 5.0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(Sounds(MusicEnum::skin_reach) - reached, 2);
    for (engine::Transform* card : cards) {
        EXPECT_EQ(card->Parent(), &board);
        EXPECT_FALSE(card->GetGameObject().ActiveSelf());
        EXPECT_EQ(card->LocalPosition(), glm::vec3(100.0f, -200.0f, 0.0f));
    }
    EXPECT_EQ(Top()->cardNode->Parent()->GetGameObject().Name(), "topNode");
}

TEST_F(ScreenEffectTest, TwoTipsAtOnceAreTwoObjectsBothShownThenBothGone) {
    engine::Transform& tips = *Effect().strTipContent;
    Localization::curLanguage = "de";
    Effect().ShowStrTip("Redeem");
    Effect().ShowStrTip("no such key");
    Step(10);
    std::vector<const engine::Transform*> shown;
    for (const engine::Transform* tip : tips.Children())
        if (tip->GetGameObject().ActiveSelf()) shown.push_back(tip);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[0]->GetGameObject().GetComponentInChildren<engine::Text>()->GetText(),
              Localization::GetValue("Redeem"));
    EXPECT_NE(Localization::GetValue("Redeem"), "Redeem") << "translated";
    EXPECT_EQ(shown[1]->GetGameObject().GetComponentInChildren<engine::Text>()->GetText(), "no such key");
    EXPECT_GT(shown[0]->LocalScale().x, 0.0f);
    EXPECT_EQ(shown[1]->SiblingIndex(), tips.ChildCount() - 1) << "the newest on top";

    Step(60 * 2);  // 0.5 s growing, 0.8 s standing, 0.5 s rising
    EXPECT_EQ(ActiveChildren(tips), 0);
    EXPECT_FLOAT_EQ(shown[0]->LocalPosition().y, 350.0f);
    // A third tip takes a hidden one instead of another copy.
    const int count = tips.ChildCount();
    Effect().ShowStrTip("Redeem");
    EXPECT_EQ(tips.ChildCount(), count);
    EXPECT_FALSE(Busy()) << "tips never hold the clicks";
}

}  // namespace
}  // namespace screentest
