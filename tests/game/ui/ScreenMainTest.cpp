// The main menu (opened by no flow, kept working) and the effect layer: the economy's
// shortcuts, the buttons shown one at a time, the start button, and the layer that stays on
// top without taking touches.

#include <gtest/gtest.h>

#include "ScreenTestWorld.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "ui/screens/UIEffect55.h"
#include "ui/screens/UIGame55.h"
#include "ui/screens/UIMain55.h"

namespace screentest {
namespace {

class ScreenMainTest : public ScreenWorld {
protected:
    ScreenMainTest() { Build(); }
    UIMain55* Open() {
        Ui()->OpenUI(EUITYPE::UIMain);
        return Screen<UIMain55>(EUITYPE::UIMain);
    }
    static float ScaleOf(const engine::Ref<engine::Transform>& t) { return t->LocalScale().x; }
};

TEST_F(ScreenMainTest, TheEconomyShortcutsFollowTheSwitch) {
    for (const bool economy : {true, false}) {
        SCOPED_TRACE(economy);
        WZManage::isForecOpen = economy;
        UIMain55* menu = Open();
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->arrWZNode.empty());
        for (const auto& node : menu->arrWZNode) EXPECT_EQ(node->ActiveSelf(), economy);
        Ui()->CloseUI(EUITYPE::UIMain);
        Step();
    }
}

TEST_F(ScreenMainTest, TheRowShowsOneButtonAtATimeEachForThreeSeconds) {
    UIMain55* menu = Open();
    ASSERT_EQ(menu->arrBtnAni.size(), 2u);
    const auto& first = menu->arrBtnAni[0];
    const auto& second = menu->arrBtnAni[1];
    Step(12);  // 0.2 s: the first waits for its 0.3 s delay, the second shrinks
    EXPECT_EQ(ScaleOf(first), 1.0f);
    EXPECT_LT(ScaleOf(second), 1.0f);
    Step(30);  // 0.7 s
    EXPECT_EQ(ScaleOf(first), 1.0f);
    EXPECT_EQ(ScaleOf(second), 0.0f);
    EXPECT_EQ(menu->aniIndex, 0);

    Step(150);  // 3.2 s: the second's turn has begun
    EXPECT_EQ(menu->aniIndex, 1);
    Step(30);  // 3.7 s
    EXPECT_EQ(ScaleOf(first), 0.0f);
    EXPECT_EQ(ScaleOf(second), 1.0f);

    Step(180);  // 6.7 s: back to the first, wrapping round
    EXPECT_EQ(menu->aniIndex, 0);
    EXPECT_EQ(ScaleOf(first), 1.0f);
    EXPECT_EQ(ScaleOf(second), 0.0f);
}

TEST_F(ScreenMainTest, StartLeavesTheMenuForTheGameScreenAndStartsTheLevel) {
    UIMain55* menu = Open();
    Click(menu, "start");
    Step();
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIMain), nullptr);
    auto* game = Screen<UIGame55>(EUITYPE::UIGame);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(Shown(EUITYPE::UIGame));
    EXPECT_EQ(App::GameManager->UIGame, game);
    EXPECT_EQ(game->level->GetText(), "LEVEL 1");
    EXPECT_TRUE(game->guide->ActiveSelf());
}

TEST_F(ScreenMainTest, TheEffectLayerIsDrawnAboveThePopupsAndTakesNoTouches) {
    auto* effect = Screen<UIEffect55>(EUITYPE::UIEffect);
    ASSERT_NE(effect, nullptr);
    Ui()->OpenUI(EUITYPE::UISet);
    const engine::Transform* effectLayer = effect->GetTransform().Parent();
    const engine::Transform* popupLayer = Screen<UIBase>(EUITYPE::UISet)->GetTransform().Parent();
    EXPECT_EQ(effectLayer->GetGameObject().Name(), "TipRoot");
    EXPECT_GT(effectLayer->SiblingIndex(), popupLayer->SiblingIndex());
    for (engine::Graphic* g : effect->GetGameObject().GetComponentsInChildren<engine::Graphic>(true))
        EXPECT_FALSE(g->raycastTarget) << g->GetGameObject().Name();
}

}  // namespace
}  // namespace screentest
