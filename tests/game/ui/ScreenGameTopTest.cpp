// The top bar as the game screen and the economy drive it: it comes and goes with the economy
// switch and with the game screen, shows the balances the economy refreshes, dresses itself in
// the level's theme, shows its shortcut buttons one at a time, leads to the redeem and skin
// pages (not built yet: the manager's missing-template line and nothing else) and knows the
// levels that carry the flying gift.

#include <gtest/gtest.h>

#include <string>

#include "ScreenTestWorld.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "puzzle/MapManage55.h"
#include "puzzle/NiaoGift55.h"
#include "ui/screens/UIGame55.h"
#include "ui/screens/ScreenServices.h"
#include "ui/screens/UIGameTop55.h"

namespace screentest {
namespace {

// Stands for the flying gift: takes the start of a flight by name, as the scene's gift does.
class ScreenGameTopTest : public ScreenWorld {
protected:
    // As the effect tests: the economy on, the games chosen and the tutorial done.
    ScreenGameTopTest() {
        WZManage::isForecOpen = true;
        StoreRecord({{"arrSelectSkinId", {1}}, {"hasGuide", 1}});
        engine::Log::Reset();
        BuildAndLoad();
    }
    UIGameTop55* Top() { return Screen<UIGameTop55>(EUITYPE::UIGameTop); }
    UIGame55& Game() { return *Screen<UIGame55>(EUITYPE::UIGame); }
    static float ScaleOf(const engine::Ref<engine::Transform>& t) { return t->LocalScale().x; }
};

TEST_F(ScreenGameTopTest, TheTopBarFollowsTheEconomySwitchAndTheGameScreen) {
    ASSERT_NE(Top(), nullptr);
    EXPECT_TRUE(Shown(EUITYPE::UIGameTop));
    EXPECT_EQ(sdktest::CountLog("适配刘海屏！！"), 2) << "the game screen and the top bar fit the notch";

    // The economy reports its switch through the screen links, which reach RefreshWz.
    WZManage::isForecOpen = false;
    WZManage::screens->RefreshWz();
    Step();
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIGameTop), nullptr);
    WZManage::isForecOpen = true;
    Record().jinBi = 42.0f;
    WZManage::screens->RefreshWz();
    ASSERT_NE(Top(), nullptr);
    EXPECT_TRUE(Shown(EUITYPE::UIGameTop));
    EXPECT_EQ(Top()->jinBi->GetText(), "42") << "a new bar shows the balance at once";

    // Closing the game screen takes the bar with it.
    Ui()->CloseUI(EUITYPE::UIGame);
    Step();
    EXPECT_EQ(Ui()->Registered(EUITYPE::UIGameTop), nullptr);
}

TEST_F(ScreenGameTopTest, TheEconomysRefreshReachesTheBalances) {
    struct Case {
        float jinBi;
        double zuanShi;
        int decimals;
        const char* coins;
        const char* diamonds;
    };
    const Case cases[] = {
        {1234.9f, 12.3456, 3, "1234", "12.346"},
        {0.0f, 0.0, 0, "0", "0"},
        {1199000.0f, 9999.95, 2, "1199000", "9999.95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Record().jinBi = c.jinBi;
        Record().zuanShi = c.zuanShi;
        Record().diamondBaoLiuCount = c.decimals;
        WZManage::RefreshAllDiamondStr();
        EXPECT_EQ(Top()->jinBi->GetText(), c.coins);
        EXPECT_EQ(Top()->zuanShi->GetText(), c.diamonds);
    }
}

TEST_F(ScreenGameTopTest, EachLevelDressesTheBarInItsTheme) {
    ASSERT_EQ(Top()->arrImages.size(), Top()->arrImgUrl.size());
    struct Case {
        int level;
        bool reopened;  // the bar opened during the level, as when the economy is switched on
    };
    for (const Case c : {Case{0, false}, Case{10, false}, Case{10, true}, Case{0, true}}) {
        SCOPED_TRACE(c.level);
        SCOPED_TRACE(c.reopened);
        Record().level = c.level;
        App::GameManager->LoadGame();
        App::GameManager->startGame();
        if (c.reopened) {
            Ui()->CloseUI(EUITYPE::UIGameTop);
            Step();
            Game().RefreshWz();
        }
        const int theme = App::GameManager->themeColor;
        for (std::size_t i = 0; i < Top()->arrImages.size(); ++i) {
            engine::Image* image = Top()->arrImages[i].Get();
            ASSERT_NE(image, nullptr) << i;
            ASSERT_NE(image->sprite, nullptr) << "drawn for every theme: " << Top()->ThemedPath(theme, i);
            EXPECT_EQ(engine::Resources::PathOf(image->sprite.get()), Top()->ThemedPath(theme, i));
        }
    }
    EXPECT_EQ(Top()->ThemedPath(0, 5), "UIRes/gameTop/0/zuanshi");
}

TEST_F(ScreenGameTopTest, TheShortcutButtonsTakeTurnsEveryThreeSeconds) {
    ASSERT_EQ(Top()->arrBtnAni.size(), 2u);
    // A new bar, so that the row starts now.
    Ui()->CloseUI(EUITYPE::UIGameTop);
    Step();
    Game().RefreshWz();
    const auto& first = Top()->arrBtnAni[0];
    const auto& second = Top()->arrBtnAni[1];
    Step(42);  // 0.7 s
    EXPECT_EQ(ScaleOf(first), 1.0f);
    EXPECT_EQ(ScaleOf(second), 0.0f);
    Step(180);  // 3.7 s
    EXPECT_EQ(Top()->aniIndex, 1);
    EXPECT_EQ(ScaleOf(first), 0.0f);
    EXPECT_EQ(ScaleOf(second), 1.0f);
    Step(180);  // 6.7 s
    EXPECT_EQ(Top()->aniIndex, 0);
    EXPECT_EQ(ScaleOf(first), 1.0f);
    // The diamond button the redeem tutorial points at is not part of the row: always shown.
    for (const auto& entry : Top()->arrBtnAni) EXPECT_NE(entry.Get(), Top()->btnZuanSi.Get());
    EXPECT_EQ(Top()->btnZuanSi->LocalScale().x, 1.0f);
}

TEST_F(ScreenGameTopTest, TheButtonsLeadToTheRedeemAndSkinPagesAndTheSettings) {
    // The balances open the redeem page, the skin button the skin page.
    for (const char* tag : {"jinbi", "zuanShi", "btnZhuanShi"}) {
        SCOPED_TRACE(tag);
        engine::Log::Reset();
        Click(Top(), tag);
        Step();
        EXPECT_TRUE(Shown(EUITYPE::UIWithdraw));
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
        EXPECT_TRUE(Shown(EUITYPE::UIGameTop));
        EXPECT_TRUE(Shown(EUITYPE::UIGame));
        screens::CloseUI(EUITYPE::UIWithdraw);
        Step();
        EXPECT_FALSE(Shown(EUITYPE::UIWithdraw));
    }
    // The skin button opens the skin page over the game.
    Click(Top(), "btnRedeem");
    Step();
    EXPECT_TRUE(Shown(EUITYPE::UISkinExchange));
    Ui()->CloseUI(EUITYPE::UISkinExchange);
    Step();
    Click(Top(), "btnSet");
    EXPECT_TRUE(Shown(EUITYPE::UISet));
    Click(Top(), "btnNothing");
    EXPECT_EQ(sdktest::CountLog("点击了btnNothing未处理"), 1);
}

TEST_F(ScreenGameTopTest, EachLevelStartStartsTheFlyingGiftOnTheLevelsThatCarryOne) {
    // The box-turning manager with its gift, as the scene has them.
    engine::GameObject* pivot = engine::GameObject::Create("niao");
    auto* gift = pivot->AddComponent<NiaoGift55>();
    engine::GameObject* turner = engine::GameObject::Create("map");
    auto* map = turner->AddComponent<MapManage55>();
    map->niaoCom.Reset(gift);
    ASSERT_EQ(App::GameManager->MapManage, map);

    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE(level);
        Record().level = level;
        App::GameManager->LoadGame();
        gift->CloseGift();
        gift->isRun = false;
        Game().OnStartGame();  // what the level controller's startGame calls
        EXPECT_EQ(gift->isRun, level % 2 == 1);
        EXPECT_EQ(pivot->ActiveSelf(), level % 2 == 1);
    }
    // Without a gift in the scene the bar starts nothing and nothing goes wrong.
    map->niaoCom.Reset(nullptr);
    Record().level = 1;
    engine::Log::Reset();
    Top()->ShowGift();
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
    App::GameManager->MapManage = nullptr;
}

}  // namespace
}  // namespace screentest
